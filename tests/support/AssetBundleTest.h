#pragma once

#include "MapTest.h"

#include "src/core/assetbundles/AssetBundleMap.h"

#include "engine/data/AssetStore.h"
#include "engine/data/Files.h"
#include "engine/data/FolderMount.h"

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Support {

// The map fixture with a generated-content folder of its own (AERIVO_GENERATED_DIR): the bundle map the test
// writes or packs lies over the asset root as the build's would, and packaged bundles are read from its
// bundles/ folder. Bundles are packed from their folders below the root (<root>/Bundles/<name>/, or folders whose
// sidecar names the bundle) by the build's own packer.
class AssetBundleTest : public MapTest {
public:
    void SetUp() override {
        static int s_Count = 0;
        m_Generated = std::filesystem::temp_directory_path() /
                      ("aerivo-bundles-" + std::to_string(::getpid()) + "-" + std::to_string(++s_Count));
        std::filesystem::remove_all(m_Generated);
        std::filesystem::create_directories(m_Generated);
        ::setenv("AERIVO_GENERATED_DIR", m_Generated.c_str(), 1);
        MapTest::SetUp();
        RemoveMap();
    }
    void TearDown() override {
        MapTest::TearDown();
        ::unsetenv("AERIVO_GENERATED_DIR");
        std::error_code code;
        std::filesystem::remove_all(m_Generated, code);
    }

    std::filesystem::path BundleFolder() const { return m_Generated / "bundles"; }

    // Replaces the bundle map's text; the map is read again on next use.
    void WriteMap(const std::string& text) {
        const std::filesystem::path file = NewMapFile();
        Engine::Files::WriteReplace(file.string(), text);
        MountMap(file);
    }
    // No bundle map at all.
    void RemoveMap() { MountMap(NewMapFile()); }

    // Packs the bundles of the names (every bundle when none is given) into BundleFolder() and writes their map;
    // false when the packer failed.
    bool Pack(const std::vector<std::string>& names) {
        const std::filesystem::path file = NewMapFile();
        std::string command = PackerTool().string() + " '" + Root().string() + "' '" + BundleFolder().string() + "' '" +
                              file.string() + "'";
        for (const std::string& name : names)
            command += " '" + name + "'";
        const bool ok = std::system(command.c_str()) == 0;
        MountMap(file);
        return ok;
    }

    // The map file the test wrote or packed last.
    nlohmann::json CurrentMap() const {
        return nlohmann::json::parse(Engine::Files::Read(m_MapFile.string()).value_or("{}"), nullptr, false);
    }
    // The current map with the fields of one bundle's entry replaced (a null value removes the entry).
    void ChangeMapEntry(const std::string& name, const nlohmann::json& fields) {
        nlohmann::json map = CurrentMap();
        nlohmann::json kept = nlohmann::json::array();
        for (nlohmann::json& entry : map["assetBundles"]) {
            if (entry["name"] == name) {
                if (fields.is_null()) continue;
                entry.update(fields);
            }
            kept.push_back(entry);
        }
        map["assetBundles"] = kept;
        WriteMap(map.dump());
    }
    void AddMapEntry(const nlohmann::json& entry) {
        nlohmann::json map = CurrentMap();
        map["assetBundles"].push_back(entry);
        WriteMap(map.dump());
    }

    // Steps (giving the transfer thread time) until the request is done; false when it is not within the frames.
    template <class Request> bool StepUntilDone(const Request& request, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !request->IsDone(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            Step();
        }
        return request->IsDone();
    }

private:
    // The build's packer: <build>/tools/bundle_packer; test executables live in <build>/tests.
    static std::filesystem::path PackerTool() {
        return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "tools" / "bundle_packer";
    }

    // Each map lives in a folder of its own, listed complete when it is mounted, so taking the previous one off
    // also drops the map asset read from it.
    std::filesystem::path NewMapFile() {
        const std::filesystem::path folder = m_Generated / ("maps-" + std::to_string(++m_MapCount));
        std::filesystem::create_directories(folder / "Resources");
        return folder / "Resources" / "AssetBundleMap.json";
    }
    void MountMap(const std::filesystem::path& file) {
        m_MapFile = file;
        Engine::AssetStore& store = Engine::AssetStore::Get();
        if (m_Mount) store.Unmount(m_Mount.get(), true);
        m_Mount = std::make_shared<Engine::FolderMount>(file.parent_path().parent_path().string());
        store.Mount(m_Mount);
        PelkCore::AssetBundles::AssetBundleMap::ResetStatics();
    }

    std::filesystem::path m_Generated;
    std::shared_ptr<Engine::FolderMount> m_Mount;
    int m_MapCount = 0;
    std::filesystem::path m_MapFile;
};

} // namespace Support
