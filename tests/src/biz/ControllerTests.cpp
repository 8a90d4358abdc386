#include "BizTest.h"

#include "src/biz/AnalyticsOptions.h"
#include "src/biz/Controller.h"
#include "src/biz/ParentsOptions.h"
#include "src/biz/ServiceOptions.h"
#include "src/platform/PlatformUtil.h"
#include "src/platform/ProductInfo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/StoredSettings.h"
#include "engine/native/DesktopPlugins.h"

#include <optional>

namespace {

using PelkBiz::Controller;
using PelkBiz::ParentsOptions;
using ParentsMode = PelkBiz::ParentsOptions::ParentsMode;

class ControllerTest : public Support::BizTest {};

size_t ObjectsNamed(const std::string& name) {
    size_t count = 0;
    for (Engine::Transform* transform : Engine::Object::FindObjectsOfType<Engine::Transform>(true))
        count += transform->GetGameObject()->Name() == name;
    return count;
}

TEST_F(ControllerTest, OneOverlayKeptAcrossScenes) {
    WriteOverlay();
    Controller* controller = Controller::Instance();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(Controller::Instance(), controller);
    EXPECT_EQ(controller->GetGameObject()->Name(), Controller::InstanceResourcePath());
    EXPECT_EQ(controller->GetGameObject()->GetScene().Name(), "DontDestroyOnLoad");
    EXPECT_EQ(ObjectsNamed("PelkBiz"), 1u);
    EXPECT_TRUE(Controller::IsPlaying());
    EXPECT_FALSE(Controller::IsQuitting());
}

TEST_F(ControllerTest, ATemplateWithoutControllerLeavesNoCopies) {
    Write("Resources/PelkBiz.template",
          R"({"guid": "0000000000000000000000000000b210", "root": {"name": "Broken", "children": [{"name": "Native",
              "components": [{"type": "PelkBiz.Native"}]}]}})");
    for (int call = 0; call < 3; ++call)
        EXPECT_EQ(Controller::Instance(), nullptr);
    Step();
    EXPECT_EQ(ObjectsNamed("Broken"), 0u);
    EXPECT_EQ(ObjectsNamed("Native"), 0u);
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "carries no PelkBiz.Controller"), 1u);
}

TEST_F(ControllerTest, NoTemplateNoOverlay) {
    EXPECT_EQ(Controller::Instance(), nullptr);
    EXPECT_EQ(ObjectsNamed("PelkBiz"), 0u);
}

TEST_F(ControllerTest, StoredSwitchesOfParentsAndPromotion) {
    const struct {
        std::optional<int> stored;
        bool enabled;
    } cases[] = {{std::nullopt, true}, {0, false}, {1, true}, {-1, false}, {7, true}};
    for (const auto& c : cases) {
        for (const char* key : {"forParents", "pelkNews"}) {
            if (c.stored)
                Engine::StoredSettings::SetInt(key, *c.stored);
            else
                Engine::StoredSettings::DeleteKey(key);
        }
        EXPECT_EQ(Controller::ParentsEnabled(), c.enabled) << (c.stored ? *c.stored : 999);
        EXPECT_EQ(Controller::PromoEnabled(), c.enabled) << (c.stored ? *c.stored : 999);
    }
}

TEST_F(ControllerTest, OptionsComeFromTheActiveVariant) {
    EXPECT_FALSE(Controller::AnalyticsOptions());
    EXPECT_FALSE(Controller::ServiceOptions());
    EXPECT_FALSE(Controller::ParentsOptions());

    // Components with nothing authored.
    WritePlatform(R"({"type": "PelkBiz.AnalyticsOptions", "id": 4}, {"type": "PelkBiz.ServiceOptions", "id": 5},
                     {"type": "PelkBiz.ParentsOptions", "id": 6})");
    ASSERT_TRUE(Controller::AnalyticsOptions());
    ASSERT_TRUE(Controller::ServiceOptions());
    ASSERT_TRUE(Controller::ParentsOptions());
    EXPECT_EQ(Controller::AnalyticsOptions()->Mode(), PelkBiz::AnalyticsMode::Development);
    EXPECT_EQ(Controller::ServiceOptions()->Mode(), PelkBiz::ServiceMode::Disabled);
    EXPECT_EQ(Controller::ParentsOptions()->Mode(), ParentsMode::Production);
    EXPECT_TRUE(Controller::ParentsOptions()->IsEnabled());
}

TEST_F(ControllerTest, ParentsPageAddress) {
    WriteOverlay();
    WriteBizSettings(
        R"("m_ParentsStagingHost": "https://staging.test", "m_ParentsProductionHost": "https://parents.test")");
    std::string language;
    Answer(Engine::DesktopPlugins::DeviceInfo, "getLanguage",
           [&language](const Engine::NativeArgs&) { return Engine::NativeValue(language); });
    const struct {
        ParentsMode mode;
        const char* language;
        const char* appCode;
        const char* url;
    } cases[] = {
        {ParentsMode::Production, "fr", "abc",
         "https://parents.test/view?language=fr&platform=GooglePlay&app=abc&pelkbiz_sdk_version=5"},
        {ParentsMode::Staging, "en", "abc",
         "https://staging.test/view?language=en&platform=GooglePlay&app=abc&pelkbiz_sdk_version=5"},
        // A device text cannot add or change a query key.
        {ParentsMode::Production, "fr&x", "a=b c",
         "https://parents.test/view?language=fr%26x&platform=GooglePlay&app=a%3Db+c&pelkbiz_sdk_version=5"},
        {ParentsMode::Production, "fr", "", ""},
        {ParentsMode::Disabled, "fr", "abc", ""},
    };
    WritePlatform(R"({"type": "PelkBiz.ParentsOptions", "id": 4})");
    Engine::Asset<ParentsOptions> options = Controller::ParentsOptions();
    auto product = PelkPlatform::PlatformUtil::GetSettings<PelkPlatform::ProductInfo>();
    ASSERT_TRUE(options);
    ASSERT_TRUE(product);
    for (const auto& c : cases) {
        options->SetMode(c.mode);
        product->SetAppCode(c.appCode);
        language = c.language;
        EXPECT_EQ(options->AppUrl(), c.url) << c.language << " " << c.appCode;
    }
}

TEST_F(ControllerTest, AnEmptyParentsHostMakesNoAddress) {
    WriteOverlay();
    WriteBizSettings(R"("m_ParentsProductionHost": "")");
    WritePlatform(R"({"type": "PelkBiz.ParentsOptions", "id": 4})");
    EXPECT_EQ(ParentsOptions::ProductionUrlTemaplte(), "");
    EXPECT_EQ(Controller::ParentsOptions()->BaseUrl(), "");
    EXPECT_EQ(Controller::ParentsOptions()->AppUrl(), "");
}

} // namespace
