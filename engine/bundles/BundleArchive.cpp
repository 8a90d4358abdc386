/*
 * Unpacks a whole zip archive into memory and checks it on the way, so that a bundle is either
 * complete or refused with an error text. Open first adds up the declared sizes, then reads each
 * entry through ReadEntry, and last checks the manifest against the files it has read. File
 * contents are kept under their path without "Assets/", while the manifest's asset list keeps the
 * full paths. The zip itself is closed when Open returns; Files and Read work on the copies.
 */
#include "engine/bundles/BundleArchive.h"

#include "engine/bundles/BundleNames.h"

#include <nlohmann/json.hpp>
#include <zip.h>

#include <algorithm>

namespace Engine {

namespace {

constexpr std::string_view AssetsPrefix = "Assets/";

struct ArchiveCloser {
    // Closes the archive without writing anything back, and frees the source it took over.
    void operator()(zip_t* archive) const { zip_discard(archive); }
};

// Reads an entry to its end in pieces, so that what is held grows with what was read, never with the declared
// size: why it is unusable ("" when it is not): more or fewer bytes than declared, a failed CRC check, damaged
// data, or the archive's total passing BundleArchive::TotalLimit. `unpacked` counts the archive's bytes so far.
std::string ReadEntry(zip_file_t* file, uint64_t declared, uint64_t& unpacked, std::string& contents) {
    char buffer[64 * 1024];
    for (;;) {
        // Reading goes on until a read returns 0, even once the declared size is reached: that is
        // how surplus bytes show up and how libzip gets to compare the checksum at the end of the
        // data.
        const zip_int64_t read = zip_fread(file, buffer, sizeof(buffer));
        if (read < 0)
            return zip_error_code_zip(zip_file_get_error(file)) == ZIP_ER_CRC ? "fails its CRC check" : "is damaged";
        if (read == 0) break;
        const auto bytes = static_cast<uint64_t>(read);
        // Tested before the append, so contents never grows past the declared size.
        if (contents.size() + bytes > declared)
            return "holds more than the " + std::to_string(declared) + " bytes it declares";
        unpacked += bytes;
        if (unpacked > BundleArchive::TotalLimit)
            return "takes the archive past " + std::to_string(BundleArchive::TotalLimit) + " unpacked bytes";
        contents.append(buffer, bytes);
    }
    // Surplus bytes were caught in the loop, so a difference here means the data ended early.
    if (contents.size() != declared)
        return "holds " + std::to_string(contents.size()) + " bytes, not the " + std::to_string(declared) +
               " it declares";
    return {};
}

} // namespace

std::shared_ptr<BundleArchive> BundleArchive::Open(const std::string& bytes, std::string& error) {
    zip_error_t zipError;
    zip_error_init(&zipError);
    // The 0 tells libzip not to free the buffer. It does not copy it either, so bytes must stay
    // alive while the archive is open, which here is no longer than this call.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &zipError);
    std::unique_ptr<zip_t, ArchiveCloser> archive(source ? zip_open_from_source(source, ZIP_RDONLY, &zipError)
                                                         : nullptr);
    if (!archive) {
        error = std::string("not a bundle archive: ") + zip_error_strerror(&zipError);
        // An opened archive owns its source, but after a failed open the source still belongs to
        // the caller. The error text is taken first, as zip_error_fini releases what it may point
        // to.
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
    // Each size is capped at TotalLimit + 1 before it is added, so an entry that declares close to
    // 2^64 bytes trips the limit instead of wrapping the sum round to a small number. Entries that
    // cannot be read are passed over here and refused in the second loop.
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(i), 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE))
            total += std::min<uint64_t>(stat.size, TotalLimit + 1);
        if (total > TotalLimit) {
            error = "the archive unpacks to more than " + std::to_string(TotalLimit) + " bytes";
            return nullptr;
        }
    }
    uint64_t unpacked = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(i), 0, &stat) != 0 || !stat.name) {
            error = "an entry of the archive cannot be read";
            return nullptr;
        }
        const std::string name = stat.name;
        if (!name.empty() && name.back() == '/') continue; // a folder entry
        const bool isManifest = name == ManifestName;
        // Apart from the manifest, each file must lie under "Assets/", and the part after the
        // prefix must pass the path check, since that part becomes the key in m_Files. For
        // "Assets/Bundles/demo/Greeting.txt" the check sees "Bundles/demo/Greeting.txt".
        if (!isManifest && (name.compare(0, AssetsPrefix.size(), AssetsPrefix) != 0 ||
                            !BundleNames::IsSafeRelativePath(name.substr(AssetsPrefix.size())))) {
            error = "the entry '" + name + "' is not a safe asset path";
            return nullptr;
        }
        // An entry without a known size is refused as well, because ReadEntry needs the declared
        // size to hold the data to.
        if (!(stat.valid & ZIP_STAT_SIZE) || stat.size > EntryLimit) {
            error = "the entry '" + name + "' is too large";
            return nullptr;
        }
        // Stored data is its own size: a stored entry whose sizes differ lies about one of them.
        if ((stat.valid & ZIP_STAT_COMP_SIZE) && (stat.valid & ZIP_STAT_COMP_METHOD) &&
            stat.comp_method == ZIP_CM_STORE && stat.comp_size != stat.size) {
            error = "the entry '" + name + "' does not hold the size it declares";
            return nullptr;
        }
        zip_file_t* file = zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(i), 0);
        if (!file) {
            error = "the entry '" + name + "' cannot be opened";
            return nullptr;
        }
        std::string contents;
        const std::string problem = ReadEntry(file, stat.size, unpacked, contents);
        // Closed before the result is looked at, so that the error return does not leave the entry
        // open.
        zip_fclose(file);
        if (!problem.empty()) {
            error = "the entry '" + name + "' " + problem;
            return nullptr;
        }
        if (isManifest) {
            manifestText = std::move(contents);
            hasManifest = true;
        } else {
            // If two entries share a path, the later one's contents replace the earlier one's.
            bundle->m_Files[name.substr(AssetsPrefix.size())] = std::move(contents);
        }
    }
    if (!hasManifest) {
        error = "the archive has no manifest.json";
        return nullptr;
    }
    // With exceptions off, malformed text gives a discarded value that is not an object, so it
    // ends in the same error as a manifest of the wrong shape. Each contains call must precede its
    // lookup, as reading a missing key of a const object is undefined.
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
        // A list item that is not a string becomes an empty path, which fails the prefix test and
        // is refused like a missing file.
        const std::string path = asset.is_string() ? asset.get<std::string>() : std::string();
        if (path.compare(0, AssetsPrefix.size(), AssetsPrefix) != 0 ||
            !bundle->m_Files.count(path.substr(AssetsPrefix.size()))) {
            error = "manifest.json lists '" + path + "', which the archive does not hold";
            return nullptr;
        }
        // Keeps the manifest's order. A file the manifest does not list stays in m_Files, so Read
        // finds it although AssetPaths does not name it.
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

// Takes the path without "Assets/". An empty file gives an empty string, a path the archive lacks
// gives nullopt.
std::optional<std::string> BundleArchive::Read(const std::string& relativePath) const {
    auto it = m_Files.find(relativePath);
    if (it == m_Files.end()) return std::nullopt;
    return it->second;
}

} // namespace Engine
