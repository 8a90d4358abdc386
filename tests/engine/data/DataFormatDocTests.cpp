/*
 * Keeps the format document and the fixtures in step. The document is scanned for fenced blocks
 * marked with a fixture path; each block is compared with that fixture's text, and the fixture is
 * then loaded in the way its extension calls for. At the end no error may have been logged, and
 * one template is checked value by value.
 */
#include "DataTest.h"

#include "engine/core/SceneManager.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Files.h"
#include "engine/data/StoredSettings.h"
#include "engine/data/TextAsset.h"

#include <filesystem>
#include <sstream>

namespace {

class DataFormatDocTest : public Support::DataTest {};

struct Example {
    std::string fixture; // below tests/fixtures/data
    std::string text;
};

// The fenced blocks of docs/data-format.md that follow a "<!-- fixture: path -->" line.
std::vector<Example> Examples() {
    std::optional<std::string> doc = Engine::Files::Read(AERIVO_TEST_FIXTURES "/../../docs/data-format.md");
    // ASSERT needs a function that returns void, so this carries on with an empty text, and the
    // caller's count of examples fails as well.
    EXPECT_TRUE(doc);
    std::vector<Example> examples;
    std::istringstream lines(doc.value_or(""));
    std::string line;
    const std::string marker = "<!-- fixture: ";
    while (std::getline(lines, line)) {
        if (line.rfind(marker, 0) != 0) continue;
        // Cuts the marker and the four characters " -->" off the line: "<!-- fixture: assets/a.txt
        // -->" has 30 characters, and 30 - 14 - 4 leaves the 12 of "assets/a.txt".
        Example example{line.substr(marker.size(), line.size() - marker.size() - 4), {}};
        std::getline(lines, line); // the opening fence
        // getline strips the line end and the loop puts it back, so a fixture has to end in a
        // newline to match.
        while (std::getline(lines, line) && line != "```")
            example.text += line + "\n";
        examples.push_back(example);
    }
    return examples;
}

// Every example in the format document is a fixture, word for word, and loads without an error.
TEST_F(DataFormatDocTest, EveryExampleIsAFixtureThatLoads) {
    const std::vector<Example> examples = Examples();
    // Without this count, a marker that no longer matches would drop its example from the loop
    // unnoticed.
    EXPECT_EQ(examples.size(), 7u);
    for (const Example& example : examples) {
        const std::string path = Fixtures() + "/" + example.fixture;
        EXPECT_EQ(Engine::Files::Read(path), example.text) << example.fixture;
        const std::string extension = std::filesystem::path(path).extension().string();
        // Swaps the leading "assets/" for "Assets/". The result has meaning just for fixtures in
        // that folder; the last branch below does not use it.
        const std::string assetPath = "Assets/" + example.fixture.substr(std::string("assets/").size());
        if (extension == ".settings" || extension == ".template" || extension == ".txt") {
            EXPECT_NE(Engine::AssetDatabase::LoadAssetAtPath(assetPath), nullptr) << example.fixture;
        } else if (extension == ".scene") {
            EXPECT_TRUE(Engine::SceneManager::LoadScene(assetPath, Engine::LoadSceneMode::Additive).IsLoaded());
        } else if (extension == ".meta") {
            // Removes the five characters of ".meta" to get the path of the asset that the file
            // describes.
            const std::string asset = assetPath.substr(0, assetPath.size() - 5);
            const std::string guid = Engine::AssetDatabase::AssetPathToGuid(asset);
            EXPECT_FALSE(guid.empty()) << example.fixture;
            EXPECT_NE(Engine::AssetDatabase::LoadAsset(guid), nullptr) << example.fixture;
        } else {
            // copy_file throws when the target exists, so this branch can serve one example per
            // run.
            std::filesystem::copy_file(path, Engine::StoredSettings::FilePath());
            EXPECT_TRUE(Engine::StoredSettings::HasKey("forParents"));
        }
    }
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
    // The template's values, as the document describes them.
    auto kite = Engine::AssetDatabase::LoadAssetAtPath<Sample::Mover>("Assets/Docs/Kite.template");
    ASSERT_TRUE(kite);
    EXPECT_EQ(kite->m_Shape, Sample::Shape::Capsule);
    EXPECT_EQ(kite->m_Palette->m_Title, "Sunset");
    EXPECT_EQ(kite->m_Target->Name(), "Tail");
}

} // namespace
