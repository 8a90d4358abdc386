/*
 * Checks how the settings attributes get their configuration: by calling a named method of the
 * group, caching what it returns, and reporting a name that does not exist. It also checks that
 * the composite-only and standalone-only attributes depend on the project settings found when they
 * are asked.
 */
#include "MapTest.h"

#include "src/app/iOSCompositeOnlyAttribute.h"
#include "src/app/iOSMultiValueAttribute.h"
#include "src/app/iOSSettingsGroupGeneral.h"
#include "src/app/iOSStandaloneOnlyAttribute.h"

#include "engine/core/LogType.h"

namespace {

using PelkApp::iOSSettingsGroupGeneral;

class iOSSettingsTest : public Support::MapTest {};

TEST_F(iOSSettingsTest, TheGeneralGroupAndItsSwitchesComeFromTheirConfigMethods) {
    PelkApp::iOSSettingsGroupAttribute group = iOSSettingsGroupGeneral::GroupAttribute();
    const PelkApp::iOSSettingsGroupConfig& config = group.GetConfig();
    EXPECT_EQ(config.Priority, 999);
    EXPECT_EQ(config.TitleKey, "General.Title");
    EXPECT_EQ(config.TitleLocalization.size(), 9u);
    EXPECT_EQ(config.TitleLocalization.at("pt-BR"), "Configurações");
    // This compares addresses, not contents: the second call has to return the very same record.
    EXPECT_EQ(&group.GetConfig(), &config) << "cached";

    auto switches = iOSSettingsGroupGeneral::ToggleSwitchAttributes();
    ASSERT_EQ(switches.size(), 2u);
    // The switches form an ordered list of key and attribute, so their position is checked along
    // with their keys.
    EXPECT_EQ(switches[0].first, "pelkNews");
    EXPECT_EQ(switches[1].first, "forParents");
    EXPECT_TRUE(switches[0].second.GetConfig().DefaultValue);
    EXPECT_EQ(switches[0].second.GetConfig().TitleLocalization.at("ja"), "ペルクニュース");
    EXPECT_EQ(switches[1].second.GetConfig().TitleKey, "General.ForParents");
    EXPECT_EQ(switches[1].second.GetConfig().TitleLocalization.at("zh-Hant"), "家長專用");
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}

TEST_F(iOSSettingsTest, AnUnknownConfigMethodIsLoggedAndGivesAnEmptyRecord) {
    PelkApp::iOSMultiValueAttribute attribute(iOSSettingsGroupGeneral::TypeName, "GetNothing");
    // An empty result is not kept as the cached one. Both calls look for the method again and each
    // logs an error, which makes the two counted below.
    EXPECT_TRUE(attribute.GetConfig().IsEmpty());
    EXPECT_TRUE(attribute.GetConfig().IsEmpty());
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "No config method PelkApp.iOSSettingsGroupGeneral.GetNothing"), 2u)
        << "asked again while empty";
}

TEST_F(iOSSettingsTest, CompositeAndStandaloneEntriesFollowTheProject) {
    const PelkApp::iOSCompositeOnlyAttribute compositeOnly;
    const PelkApp::iOSStandaloneOnlyAttribute standaloneOnly;
    // Without project settings the two attributes are not opposites: both answer false, and each
    // logs one error.
    EXPECT_FALSE(compositeOnly.IsOrbaloProject());
    EXPECT_FALSE(standaloneOnly.IsOrbaloProject());
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "No project settings (ProjectInfo)"), 2u);

    // The content is written under the guid that the project settings then list, which gives a
    // project with a single content.
    WriteSettings("Contents/A.settings", "000000000000000000000000000d0001", "AppTest.FlyingContent", "");
    WriteSettings("Resources/ProjectInfo.settings", "000000000000000000000000000d0000", "PelkApp.Project.ProjectInfo",
                  R"("m_ContentInfo": [{"guid": "000000000000000000000000000d0001"}])");
    // These are the same objects that answered before the settings existed, so the earlier false
    // must not have been remembered. With one content listed, only the standalone attribute says
    // yes.
    EXPECT_FALSE(compositeOnly.IsOrbaloProject());
    EXPECT_TRUE(standaloneOnly.IsOrbaloProject());
}

} // namespace
