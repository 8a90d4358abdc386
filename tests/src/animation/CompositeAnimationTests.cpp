/*
 * Writes three settings files below the test's data folder, loads the composite one by its guid
 * and checks that its two references lead to the other two assets. It then clears one reference
 * through the setter.
 */
#include "EngineTest.h"

#include "src/animation/CompositeAnimation.h"

#include "engine/data/AssetDatabase.h"

#include <filesystem>
#include <fstream>

namespace {

class CompositeAnimationTest : public Support::EngineTest {};

TEST_F(CompositeAnimationTest, PairsAMeshAnimationWithItsAudioCuesFromAFile) {
    const std::filesystem::path root = DataDir() / "assets";
    std::filesystem::create_directories(root);
    std::ofstream(root / "Walk.settings")
        << R"({"guid": "60000000000000000000000000000001", "type": "PelkMesh.MeshAnimation", "fields": {"m_FramesPerSecond": 15}})";
    // No name is given in the fields, yet the test expects "Steps" below, which is the file's name
    // without its extension.
    std::ofstream(root / "Steps.settings")
        << R"({"guid": "60000000000000000000000000000002", "type": "PelkAudio.AudioAnimation", "fields": {}})";
    std::ofstream(root / "Walking.settings") << R"({"guid": "60000000000000000000000000000003",
        "type": "PelkAnimation.CompositeAnimation", "fields": {
        "m_AudioAnimation": {"guid": "60000000000000000000000000000002"},
        "m_MeshAnimation": {"guid": "60000000000000000000000000000001"}}})";
    Engine::AssetDatabase::SetRoot(root.string());

    auto pair = Engine::AssetDatabase::LoadAsset<PelkAnimation::CompositeAnimation>("60000000000000000000000000000003");
    // The ASSERT checks end the test on a null pointer, before the next line would dereference it.
    ASSERT_NE(pair, nullptr);
    ASSERT_NE(pair->MeshAnimation(), nullptr);
    EXPECT_EQ(pair->MeshAnimation()->FramesPerSecond(), 15);
    ASSERT_NE(pair->AudioAnimation(), nullptr);
    EXPECT_EQ(pair->AudioAnimation()->Name(), "Steps");
    // Catches a problem that was only logged while the assets still loaded.
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);

    pair->SetMeshAnimation(nullptr);
    EXPECT_EQ(pair->MeshAnimation(), nullptr);
}

} // namespace
