// Packs the content's bundle folders (see BundleFolders.h) into bundle archives and writes the bundle map.
//
//   bundle_packer <asset root> <bundle folder> <map file> [<name>...]
//
// Without names every bundle that a folder gives is packed.
// Each bundle is a zip archive (see engine/bundles/BundleArchive.h) whose bytes depend only on the files: entries
// in path order with a fixed date. The map lists every bundle with its content hash and the CRC-32 of its file,
// as a packaged bundle (adaptor type 1) with an empty host path.
#include "BundleFolders.h"

#include "engine/bundles/BundleArchive.h"
#include "engine/bundles/BundleNames.h"
#include "engine/bundles/Crc32.h"
#include "engine/bundles/Hash128.h"
#include "engine/data/Files.h"

#include <nlohmann/json.hpp>
#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int PackagedAdaptorType = 1;

struct Entry {
    std::string name; // inside the archive
    std::string bytes;
};

bool AddEntry(zip_t* archive, const Entry& entry) {
    zip_source_t* source = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
    if (!source) return false;
    const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        return false;
    }
    const auto i = static_cast<zip_uint64_t>(index);
    // 1980-01-01 00:00 in DOS form, and no Unix attributes, so the bytes are the same on every build.
    return zip_file_set_dostime(archive, i, 0, 0x21, 0) == 0 &&
           zip_file_set_external_attributes(archive, i, 0, ZIP_OPSYS_DOS, 0) == 0;
}

bool Pack(const Tools::BundleFolders& folders, const fs::path& root, const fs::path& outFolder, const std::string& name,
          nlohmann::ordered_json& record) {
    if (!Engine::BundleNames::IsSafeName(name)) {
        std::cerr << "bundle_packer: '" << name << "' is not a bundle name\n";
        return false;
    }
    const std::vector<std::string> files = folders.FilesOf(name);
    if (files.empty()) {
        std::cerr << "bundle_packer: no folder below " << root << " holds files of the bundle " << name << "\n";
        return false;
    }

    std::vector<Entry> entries;
    nlohmann::ordered_json manifest;
    manifest["name"] = name;
    manifest["assets"] = nlohmann::json::array();
    for (const std::string& file : files) {
        const std::string assetPath = "Assets/" + file;
        std::optional<std::string> bytes = Engine::Files::Read((root / file).string());
        if (!bytes || !Engine::BundleNames::IsSafeRelativePath(file)) {
            std::cerr << "bundle_packer: cannot pack " << (root / file) << "\n";
            return false;
        }
        if (fs::path(file).extension() != ".meta") manifest["assets"].push_back(assetPath);
        entries.push_back({assetPath, std::move(*bytes)});
    }
    const std::string manifestText = manifest.dump(4) + "\n";
    entries.insert(entries.begin(), Entry{Engine::BundleArchive::ManifestName, manifestText});

    Engine::Hash128 hash = Engine::Hash128::Start();
    for (const Entry& entry : entries) {
        hash.Append(entry.name).Append(std::string(1, '\0'));
        hash.Append(std::to_string(entry.bytes.size())).Append(std::string(1, '\0')).Append(entry.bytes);
    }

    std::error_code code;
    fs::create_directories(outFolder, code);
    const std::string target = (outFolder / name).string();
    const std::string temporary = target + ".tmp";
    int error = 0;
    zip_t* archive = zip_open(temporary.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    bool ok = archive != nullptr;
    for (const Entry& entry : entries)
        ok = ok && AddEntry(archive, entry);
    if (archive && (!ok || zip_close(archive) != 0)) {
        std::cerr << "bundle_packer: cannot write " << temporary << ": " << zip_strerror(archive) << "\n";
        zip_discard(archive);
        return false;
    }
    if (!ok) return false;
    fs::rename(temporary, target, code);
    uint32_t crc = 0;
    std::string openError;
    const std::optional<std::string> written = Engine::Files::Read(target);
    if (code || !written || !Engine::Crc32::OfFile(target, crc) || !Engine::BundleArchive::Open(*written, openError)) {
        std::cerr << "bundle_packer: the packed " << target << " does not read back " << openError << "\n";
        return false;
    }
    record["name"] = name;
    record["hash"] = hash.ToString();
    record["crc"] = crc;
    record["path"] = "";
    record["adaptorType"] = PackagedAdaptorType;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: bundle_packer <asset root> <bundle folder> <map file> [<name>...]\n";
        return 2;
    }
    const Tools::BundleFolders folders(argv[1]);
    if (folders.HasErrors()) return 1;
    std::vector<std::string> names(argv + 4, argv + argc);
    if (names.empty()) names = folders.Names();
    nlohmann::ordered_json map;
    map["assetBundles"] = nlohmann::json::array();
    for (const std::string& name : names) {
        nlohmann::ordered_json record;
        if (!Pack(folders, argv[1], argv[2], name, record)) return 1;
        map["assetBundles"].push_back(record);
    }
    std::string error;
    if (!Engine::Files::WriteReplace(argv[3], map.dump(4) + "\n", &error)) {
        std::cerr << "bundle_packer: cannot write " << argv[3] << ": " << error << "\n";
        return 1;
    }
    return 0;
}
