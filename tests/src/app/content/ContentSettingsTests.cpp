/*
 * Checks the settings records that mirror the engine's 3D physics, 2D physics and time settings.
 * Pull copies the engine's current values into a record and Push writes them back, so the tests
 * set the engine, pull, change one side and compare the other. The engine's settings are global
 * state shared by the calls in a test, which makes the order of setting, pulling and pushing
 * matter. Further tests load records from settings files, where fields left out take the records'
 * own defaults, and look up layer names, masks and link aliases.
 */
#include "MapTest.h"

#include "src/app/content/DynamicsManager.h"
#include "src/app/content/GraphicsSettings.h"
#include "src/app/content/LayerMask.h"
#include "src/app/content/Physics2DSettings.h"
#include "src/app/content/SkinnyAliases.h"
#include "src/app/content/TagManager.h"
#include "src/app/content/TimeManager.h"

#include "engine/core/LogType.h"
#include "engine/core/Time.h"
#include "engine/data/Resources.h"
#include "engine/physics/Physics.h"
#include "engine/physics2d/LayerMask.h"
#include "engine/physics2d/Physics2D.h"

#include <memory>

namespace {

using namespace PelkApp::Content;

class ContentSettingsTest : public Support::MapTest {};

// Engine settings far from the defaults, with one pair of layers kept apart.
Engine::PhysicsSettings Unusual3D() {
    Engine::PhysicsSettings settings;
    settings.gravity = Engine::Vector3(1.0f, -3.0f, 0.5f);
    settings.bounceThreshold = 4.0f;
    settings.sleepThreshold = 0.25f;
    settings.defaultContactOffset = 0.03f;
    settings.defaultSolverIterations = 11;
    settings.queriesHitTriggers = false;
    // The matrix holds a pair twice, as bit 7 of row 3 and bit 3 of row 7. Both are cleared
    // because the whole structure is compared after the Push, and a one-sided matrix would not
    // equal what the engine gives back.
    settings.layerCollisionMatrix[3] &= ~(1u << 7);
    settings.layerCollisionMatrix[7] &= ~(1u << 3);
    return settings;
}

// Changes the 2D settings and keeps two pairs of layers apart: 3 with 7, and 0 with 31. The second
// pair reaches the top bit of row 0, where a signed shift or a wrong row width would show. Each
// call builds a new equal value, so the same function supplies both the input and the expected
// result.
Engine::Physics2DSettings Unusual2D() {
    Engine::Physics2DSettings settings;
    settings.gravity = Engine::Vector2(0.5f, -2.0f);
    settings.velocityIterations = 5;
    settings.positionIterations = 7;
    settings.velocityThreshold = 0.75f;
    settings.maxLinearCorrection = 0.4f;
    settings.maxAngularCorrection = 6.0f;
    settings.maxTranslationSpeed = 50.0f;
    settings.maxRotationSpeed = 180.0f;
    settings.defaultContactOffset = 0.02f;
    settings.baumgarteScale = 0.3f;
    settings.baumgarteTimeOfImpactScale = 0.5f;
    settings.timeToSleep = 1.5f;
    settings.linearSleepTolerance = 0.05f;
    settings.angularSleepTolerance = 3.0f;
    settings.queriesHitTriggers = false;
    settings.queriesStartInColliders = false;
    settings.layerCollisionMatrix[3] &= ~(1u << 7);
    settings.layerCollisionMatrix[7] &= ~(1u << 3);
    settings.layerCollisionMatrix[0] &= ~(1u << 31);
    settings.layerCollisionMatrix[31] &= ~1u;
    return settings;
}

// Sends the settings from the engine to the records and back. The engine is put back to its
// defaults between Pull and Push; without that step a Push that did nothing would still pass,
// since the engine would still hold the values set at the start.
TEST_F(ContentSettingsTest, PullThenPushRestoresTheEngineSettings) {
    Engine::Physics::SetSettings(Unusual3D());
    Engine::Physics2D::SetSettings(Unusual2D());
    Engine::TimeSettings time = Engine::Time::GetSettings();
    time.fixedDeltaTime = 0.01f;
    time.maximumDeltaTime = 0.1f;
    time.timeScale = 2.0f;
    Engine::Time::SetSettings(time);

    auto dynamics = std::make_shared<DynamicsManager>();
    auto physics2D = std::make_shared<Physics2DSettings>();
    auto timeManager = std::make_shared<TimeManager>();
    dynamics->Pull();
    physics2D->Pull();
    timeManager->Pull();

    // Back to the engine's defaults, then the records pushed.
    Engine::Physics::SetSettings(Engine::PhysicsSettings());
    Engine::Physics2D::SetSettings(Engine::Physics2DSettings());
    Engine::TimeSettings defaults;
    // This field is carried over by hand, because the final check compares the whole time
    // structure and should not depend on the record restoring it. The other fields really do go
    // back to their defaults here.
    defaults.maximumParticleDeltaTime = time.maximumParticleDeltaTime;
    Engine::Time::SetSettings(defaults);
    dynamics->Push();
    physics2D->Push();
    timeManager->Push();

    EXPECT_EQ(Engine::Physics::GetSettings(), Unusual3D());
    EXPECT_EQ(Engine::Physics2D::GetSettings(), Unusual2D());
    EXPECT_EQ(Engine::Time::GetSettings(), time);
    // The higher layer is named first on purpose: the answer must be the same whichever way round
    // the pair is given, although the record keeps it in the lower row.
    EXPECT_TRUE(Engine::Physics::GetIgnoreLayerCollision(7, 3));
    EXPECT_TRUE(Engine::Physics2D::GetIgnoreLayerCollision(31, 0));
    // 0.02 is the defaultContactOffset set by Unusual2D, so this shows which property of the
    // record receives that engine field.
    EXPECT_FLOAT_EQ(physics2D->MinPenetrationForPenalty(), 0.02f) << "the engine's default contact offset";
    EXPECT_EQ(CountLogs(Engine::LogType::Error) + CountLogs(Engine::LogType::Warning), 0u);
}

TEST_F(ContentSettingsTest, ThePairOfLayersIsOneBitOfTheLowerRow) {
    Engine::Physics::IgnoreLayerCollision(3, 7, true);
    auto dynamics = std::make_shared<DynamicsManager>();
    dynamics->Pull();
    // Only the half with column >= row is written; the collision of 3 and 7 is bit 7 of row 3.
    EXPECT_EQ(static_cast<uint32_t>(dynamics->LayerCollisionRows()[3]), 0xFFFFFFF8u & ~(1u << 7));
    EXPECT_EQ(static_cast<uint32_t>(dynamics->LayerCollisionRows()[31]), 0x80000000u);

    // This record is never pulled, so its rows start at zero and a set bit can come only from the
    // calls below.
    auto physics2D = std::make_shared<Physics2DSettings>();
    struct Case {
        int a, b;
    };
    // The first turn ignores a pair whose bit is already clear, then sets bit 7 of row 3, giving
    // 0x80. The second turn starts from that 0x80, so its first call has a bit to clear. Each turn
    // swaps the arguments between ignoring and allowing, which proves that both orders reach the
    // same bit.
    for (const Case c : {Case{3, 7}, Case{7, 3}}) {
        physics2D->IgnoreLayerCollision(c.a, c.b, true);
        EXPECT_EQ(static_cast<uint32_t>(physics2D->LayerCollisionRows()[3]), 0u) << c.a << "," << c.b;
        EXPECT_TRUE(physics2D->GetIgnoreLayerCollision(3, 7));
        EXPECT_TRUE(physics2D->GetIgnoreLayerCollision(7, 3));
        physics2D->IgnoreLayerCollision(c.b, c.a, false);
        EXPECT_EQ(static_cast<uint32_t>(physics2D->LayerCollisionRows()[3]), 1u << 7) << c.a << "," << c.b;
        EXPECT_FALSE(physics2D->GetIgnoreLayerCollision(c.a, c.b));
        EXPECT_EQ(static_cast<uint32_t>(physics2D->LayerCollisionRows()[7]), 0u) << "the other row stays";
    }
    // Bit 31 of row 0, without overflow.
    physics2D->IgnoreLayerCollision(31, 0, false);
    EXPECT_EQ(static_cast<uint32_t>(physics2D->LayerCollisionRows()[0]), 0x80000000u);

    // Layers outside 0..31 are refused.
    physics2D->IgnoreLayerCollision(32, 0, false);
    EXPECT_FALSE(physics2D->GetIgnoreLayerCollision(-1, 4));
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "Layer index is out of bounds"), 2u);
    // Row 0 is unchanged by the refused call. Had layer 32 wrapped round to 0, bit 0 would be set
    // as well and the row would read 0x80000001.
    EXPECT_EQ(static_cast<uint32_t>(physics2D->LayerCollisionRows()[0]), 0x80000000u);
}

// Some fields are kept in the record without having a counterpart in the engine. The first Pull
// and Push settle the engine before the snapshot is taken, so a difference after the second Push
// could come only from the carried fields.
TEST_F(ContentSettingsTest, CarriedFieldsDoNotReachTheEngine) {
    auto dynamics = std::make_shared<DynamicsManager>();
    auto physics2D = std::make_shared<Physics2DSettings>();
    dynamics->Pull();
    physics2D->Pull();
    dynamics->Push();
    physics2D->Push();
    const Engine::PhysicsSettings settings3D = Engine::Physics::GetSettings();
    const Engine::Physics2DSettings settings2D = Engine::Physics2D::GetSettings();

    // The flags are inverted rather than set to a constant, so that they change whatever their
    // starting value is.
    dynamics->SetEnableAdaptiveForce(!dynamics->EnableAdaptiveForce());
    dynamics->SetDefaultMaterial(std::make_shared<TagManager>());
    physics2D->SetChangeStopsCallbacks(!physics2D->ChangeStopsCallbacks());
    physics2D->SetDefaultMaterial(std::make_shared<TagManager>());
    dynamics->Push();
    physics2D->Push();
    EXPECT_EQ(Engine::Physics::GetSettings(), settings3D);
    EXPECT_EQ(Engine::Physics2D::GetSettings(), settings2D);
}

TEST_F(ContentSettingsTest, DefaultRecordsAreMadeOnceFromTheEngineAsItWas) {
    Engine::TimeSettings time = Engine::Time::GetSettings();
    time.timeScale = 0.25f;
    Engine::Time::SetSettings(time);
    // Needs the shared default record to be unset when the test begins; a record left by earlier
    // code would make this check and the 0.25 below fail.
    EXPECT_EQ(TimeManager::DefaultTimeManager(), nullptr);

    const Engine::Asset<TimeManager> created = TimeManager::CreateDefaultTimeManager();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(TimeManager::DefaultTimeManager(), created);
    EXPECT_EQ(created->Name(), "DefaultTimeManager");
    EXPECT_EQ(created->GetHideFlags(), Engine::HideFlags::HideAndDontSave);
    EXPECT_FLOAT_EQ(created->TimeScale(), 0.25f);
    time.timeScale = 3.0f;
    Engine::Time::SetSettings(time);
    // A second call returns the existing record and does not pull again: the engine now runs at
    // 3.0 while the record still says 0.25.
    EXPECT_EQ(TimeManager::CreateDefaultTimeManager(), created) << "only once";
    EXPECT_FLOAT_EQ(created->TimeScale(), 0.25f);

    EXPECT_EQ(DynamicsManager::CreateDefaultDynamicsManager()->Name(), "DefaultDynamicsManager");
    EXPECT_EQ(Physics2DSettings::CreateDefaultPhysics2DSettings()->Name(), "DefaultPhysics2DSettings");
    EXPECT_EQ(Physics2DSettings::CreateDefaultPhysics2DSettings(), Physics2DSettings::DefaultPhysics2DSettings());
}

TEST_F(ContentSettingsTest, FilesStartFromTheAuthoringDefaults) {
    // WriteSettings takes a path below the assets folder, while LoadAssetAtPath wants the same
    // path with "Assets/" in front.
    WriteSettings("Content/Time.settings", "000000000000000000000000000a0001", "PelkApp.Content.TimeManager",
                  R"("m_TimeScale": 0.5)");
    WriteSettings("Content/Tags.settings", "000000000000000000000000000a0002", "PelkApp.Content.TagManager", "");
    WriteSettings("Content/Dynamics.settings", "000000000000000000000000000a0003", "PelkApp.Content.DynamicsManager",
                  R"("m_SolverIterationCount": 9)");
    auto time = Engine::AssetDatabase::LoadAssetAtPath<TimeManager>("Assets/Content/Time.settings");
    ASSERT_NE(time, nullptr);
    EXPECT_FLOAT_EQ(time->FixedTimestep(), 0.02f);
    EXPECT_FLOAT_EQ(time->MaximumAllowedTimestep(), 0.3333333f);
    EXPECT_FLOAT_EQ(time->TimeScale(), 0.5f);

    auto tags = Engine::AssetDatabase::LoadAssetAtPath<TagManager>("Assets/Content/Tags.settings");
    ASSERT_NE(tags, nullptr);
    ASSERT_EQ(tags->Layers().size(), 32u);
    EXPECT_EQ(tags->Layers(), TagManager::DefaultLayers());
    EXPECT_EQ(tags->Layers()[2], "Ignore Raycast");
    EXPECT_EQ(tags->Layers()[3], "");
    EXPECT_TRUE(tags->Tags().empty());

    auto dynamics = Engine::AssetDatabase::LoadAssetAtPath<DynamicsManager>("Assets/Content/Dynamics.settings");
    ASSERT_NE(dynamics, nullptr);
    EXPECT_EQ(dynamics->SolverIterationCount(), 9);
    // A clear bit means that the pair is ignored, so a file that leaves the matrix out ignores
    // even layer 0 against itself.
    EXPECT_TRUE(dynamics->GetIgnoreLayerCollision(0, 0)) << "the authored matrix starts all clear";
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}

TEST_F(ContentSettingsTest, TheLayerTableLooksUpByIndexAndName) {
    const LayerMask::Map map = TagManager::DefaultLayers();
    struct Case {
        int layer;
        const char* name;
        size_t errors;
    };
    // Unnamed layers inside 0..31, such as 3 and 31, give an empty name silently, while 32 and -1
    // give an empty name and one error. The logs are cleared in each turn so that the counts do
    // not add up.
    for (const Case c : {Case{0, "Default", 0}, Case{4, "Water", 0}, Case{3, "", 0}, Case{31, "", 0}, Case{32, "", 1},
                         Case{-1, "", 1}}) {
        ClearLogs();
        EXPECT_EQ(LayerMask::LayerToName(map, c.layer), c.name) << c.layer;
        EXPECT_EQ(CountLogs(Engine::LogType::Error, "Layer index is out of bounds: " + std::to_string(c.layer)),
                  c.errors)
            << c.layer;
    }
    const LayerMask::Map shortMap = {"Default", "Birds"};
    EXPECT_EQ(LayerMask::LayerToName(shortMap, 5), "") << "past the end of a short table";

    EXPECT_EQ(LayerMask::NameToLayer(shortMap, "Birds"), 1);
    EXPECT_EQ(LayerMask::NameToLayer(shortMap, "Fish"), -1);

    // The content's names reach the engine's mask through the engine's name of the same layer.
    Engine::LayerMask::SetLayerName(8, "Clouds");
    const LayerMask::Map content = {"Default", "", "", "", "Lake", "", "", "", "Sky", "Ghost"};
    // "Lake" is layer 4 and "Sky" is layer 8, which the engine calls "Clouds", so the mask is 16 +
    // 256 = 272. "Ghost" is layer 9, for which the engine has no name, and "Nowhere" is not in the
    // content's table; both add nothing.
    EXPECT_EQ(LayerMask::GetMask(content, {"Lake", "Sky", "Ghost", "Nowhere"}), (1 << 4) | (1 << 8));
}

TEST_F(ContentSettingsTest, SkinnyAliasesLoadFromTheirResourceName) {
    EXPECT_EQ(SkinnyAliases::ResourceName(), "SkinnyAliases");
    // Asking before the file exists must not fix the answer at null, since the same call has to
    // find the record once the file is written.
    EXPECT_EQ(SkinnyAliases::Instance(), nullptr);
    WriteSettings("Resources/SkinnyAliases.settings", "000000000000000000000000000a0004",
                  "PelkApp.Content.SkinnyAliases",
                  R"("m_ModuleLinkPath": "Links", "m_AllSkinnyAliases": [
                      {"ContentName": "Flying", "ContentPath": "Assets/Game", "LinkPath": "Links/Flying"}])");
    auto aliases = SkinnyAliases::Instance();
    ASSERT_NE(aliases, nullptr);
    EXPECT_EQ(aliases->ModuleLinkPath(), "Links");
    EXPECT_EQ(aliases->SearchFilter(), "");
    EXPECT_EQ(aliases->AllSkinnyAliases(), (std::vector<SkinnyAlias>{{"Flying", "Assets/Game", "Links/Flying"}}));
}

} // namespace
