#pragma once

#include "EngineTest.h"

#include "engine/data/AssetDatabase.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace Support {

// The engine fixture with an asset root of its own in the test's data folder; each test writes the few files
// it needs there.
class MapTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        m_Root = DataDir() / "assets";
        std::filesystem::create_directories(m_Root / "Resources");
        Engine::AssetDatabase::SetRoot(m_Root.string());
    }

    // Writes <root>/<relative> and re-reads the guid index.
    void Write(const std::string& relative, const std::string& text) {
        const std::filesystem::path path = m_Root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
        Engine::AssetDatabase::SetRoot(m_Root.string());
    }

    // A settings file of the type with the fields (a JSON object's members).
    void WriteSettings(const std::string& relative, const std::string& guid, const std::string& type,
                       const std::string& fields) {
        Write(relative, "{\"guid\": \"" + guid + "\", \"type\": \"" + type + "\", \"fields\": {" + fields + "}}");
    }

    const std::filesystem::path& Root() const { return m_Root; }

private:
    std::filesystem::path m_Root;
};

} // namespace Support
