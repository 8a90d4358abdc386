#include "engine/bundles/BundleArchive.h"

#include "engine/bundles/BundleNames.h"

#include <nlohmann/json.hpp>
#include <zip.h>

#include <algorithm>

namespace Engine {

namespace {

constexpr std::string_view AssetsPrefix = "Assets/";

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};

} // namespace

std::shared_ptr<BundleArchive> BundleArchive::Open(const std::string& bytes, std::string& error) {
    zip_error_t zipError;
    zip_error_init(&zipError);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &zipError);
    std::unique_ptr<zip_t, ArchiveCloser> archive(source ? zip_open_from_source(source, ZIP_RDONLY, &zipError)
                                                         : nullptr);
    if (!archive) {
        error = std::string("not a bundle archive: ") + zip_error_strerror(&zipError);
        if (source) zip_source_free(source);
        zip_error_fini(&zipError);
        return nullptr;
    }
    zip_error_fini(&zipError);

    auto bundle = std::make_shared<BundleArchive>();
    std::string manifestText;
    bool hasManifest = false;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    // The declared sizes are checked before anything is unpacked: a small file of compressed zeros can claim
    // more than a device holds.
    uint64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(i), 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE))
            total += std::min<uint64_t>(stat.size, TotalLimit + 1);
        if (total > TotalLimit) {
            error = "the archive unpacks to more than " + std::to_string(TotalLimit) + " bytes";
            return nullptr;
        }
    }
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(i), 0, &stat) != 0 || !stat.name) {
            error = "an entry of the archive cannot be read";
            return nullptr;
        }
        const std::string name = stat.name;
        if (!name.empty() && name.back() == '/') continue; // a folder entry
        const bool isManifest = name == ManifestName;
        if (!isManifest && (name.compare(0, AssetsPrefix.size(), AssetsPrefix) != 0 ||
                            !BundleNames::IsSafeRelativePath(name.substr(AssetsPrefix.size())))) {
            error = "the entry '" + name + "' is not a safe asset path";
            return nullptr;
        }
        if (!(stat.valid & ZIP_STAT_SIZE) || stat.size > EntryLimit) {
            error = "the entry '" + name + "' is too large";
            return nullptr;
        }
        zip_file_t* file = zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(i), 0);
        if (!file) {
            error = "the entry '" + name + "' cannot be opened";
            return nullptr;
        }
        std::string contents(static_cast<size_t>(stat.size), '\0');
        const zip_int64_t read = contents.empty() ? 0 : zip_fread(file, contents.data(), contents.size());
        // Reading on to the end is what checks the entry's CRC, and finds data beyond its declared size.
        char beyond = 0;
        const zip_int64_t rest = read == static_cast<zip_int64_t>(contents.size()) ? zip_fread(file, &beyond, 1) : -1;
        const bool badCrc = rest < 0 && zip_error_code_zip(zip_file_get_error(file)) == ZIP_ER_CRC;
        zip_fclose(file);
        if (read != static_cast<zip_int64_t>(contents.size()) || rest != 0) {
            error = "the entry '" + name + (badCrc ? "' fails its CRC check" : "' is damaged");
            return nullptr;
        }
        if (isManifest) {
            manifestText = std::move(contents);
            hasManifest = true;
        } else {
            bundle->m_Files[name.substr(AssetsPrefix.size())] = std::move(contents);
        }
    }
    if (!hasManifest) {
        error = "the archive has no manifest.json";
        return nullptr;
    }
    const nlohmann::json manifest = nlohmann::json::parse(manifestText, nullptr, false);
    if (!manifest.is_object() || !manifest.contains("name") || !manifest["name"].is_string() ||
        !manifest.contains("assets") || !manifest["assets"].is_array()) {
        error = "manifest.json is not an object with a \"name\" and an \"assets\" list";
        return nullptr;
    }
    bundle->m_Name = manifest["name"].get<std::string>();
    if (!BundleNames::IsSafeName(bundle->m_Name)) {
        error = "manifest.json names the bundle '" + bundle->m_Name + "', which is not a safe name";
        return nullptr;
    }
    for (const auto& asset : manifest["assets"]) {
        const std::string path = asset.is_string() ? asset.get<std::string>() : std::string();
        if (path.compare(0, AssetsPrefix.size(), AssetsPrefix) != 0 ||
            !bundle->m_Files.count(path.substr(AssetsPrefix.size()))) {
            error = "manifest.json lists '" + path + "', which the archive does not hold";
            return nullptr;
        }
        bundle->m_Assets.push_back(path);
    }
    return bundle;
}

std::vector<std::string> BundleArchive::Files() const {
    std::vector<std::string> files;
    for (const auto& [path, contents] : m_Files)
        files.push_back(path);
    return files;
}

std::optional<std::string> BundleArchive::Read(const std::string& relativePath) const {
    auto it = m_Files.find(relativePath);
    if (it == m_Files.end()) return std::nullopt;
    return it->second;
}

} // namespace Engine
