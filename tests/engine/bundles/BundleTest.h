#pragma once

#include "EngineTest.h"
#include "support/LoopbackServer.h"

#include "engine/data/AssetDatabase.h"

#include <zip.h>

#include <filesystem>
#include <map>
#include <string>
#include <thread>

namespace Support {

// The engine fixture with an empty asset root (so what loads comes from a bundle), and a way to make bundle
// archives from a table of entries.
class BundleTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        m_Root = DataDir() / "root";
        std::filesystem::create_directories(m_Root);
        Engine::AssetDatabase::SetRoot(m_Root.string());
    }

    // A zip archive of the entries (name -> bytes) in name order, compressed unless `stored`.
    static std::string Zip(const std::map<std::string, std::string>& entries, bool stored = false) {
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
        zip_source_keep(target);
        zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
        for (const auto& [name, bytes] : entries) {
            zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
            const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
            if (stored) zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
        }
        zip_close(archive);
        zip_source_open(target);
        zip_source_seek(target, 0, SEEK_END);
        const zip_int64_t size = zip_source_tell(target);
        zip_source_seek(target, 0, SEEK_SET);
        std::string bytes(static_cast<size_t>(size), '\0');
        zip_source_read(target, bytes.data(), static_cast<zip_uint64_t>(size));
        zip_source_close(target);
        zip_source_free(target);
        zip_error_fini(&error);
        return bytes;
    }

    // The archive with the uncompressed size of the entry `name` declared as `size`, in its local header and in
    // the central directory alike.
    static std::string WithDeclaredSize(std::string bytes, const std::string& name, uint32_t size) {
        auto patch = [&](const char* signature, size_t nameAt, size_t sizeAt) {
            for (size_t at = bytes.find(signature, 0, 4); at != std::string::npos;
                 at = bytes.find(signature, at + 4, 4)) {
                if (bytes.compare(at + nameAt, name.size(), name) != 0) continue;
                for (int i = 0; i < 4; ++i)
                    bytes[at + sizeAt + i] = static_cast<char>((size >> (8 * i)) & 0xff);
            }
        };
        patch("PK\x03\x04", 30, 22);
        patch("PK\x01\x02", 46, 24);
        return bytes;
    }

    // A bundle "kite" holding a text asset and a scene.
    static std::string KiteBundle(const std::string& name = "kite") {
        return Zip({
            {"manifest.json",
             R"({"name": ")" + name +
                 R"(", "assets": ["Assets/Bundles/kite/Note.txt", "Assets/Bundles/kite/Hill.scene"]})"},
            {"Assets/Bundles/kite/Note.txt", "a note"},
            {"Assets/Bundles/kite/Note.txt.meta", R"({"guid": "7b000000000000000000000000000001"})"},
            {"Assets/Bundles/kite/Hill.scene",
             R"({"guid": "7b000000000000000000000000000002", "roots": [{"name": "Hill"}]})"},
        });
    }

    template <class Request> bool StepUntilDone(const std::shared_ptr<Request>& request, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !request->IsDone(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            Step();
        }
        return request->IsDone();
    }

    std::filesystem::path m_Root;
};

} // namespace Support
