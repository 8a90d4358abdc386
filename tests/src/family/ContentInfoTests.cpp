#include "../core/MapTest.h"

#include "src/family/dulvane/LayerMask.h"
#include "src/family/elspin/LayerMask.h"
#include "src/family/ferrodin/LayerMask.h"
#include "src/family/fotta/ContentInfo.h"
#include "src/family/gumbry/LayerMask.h"
#include "src/family/quastle/LayerMask.h"
#include "src/family/quenby/LayerMask.h"
#include "src/family/ruxmoor/LayerMask.h"
#include "src/family/ulmatra/LayerMask.h"
#include "src/utils/depth/Layer.h"

#include "engine/data/Resources.h"
#include "engine/data/Type.h"

#include <cstdio>
#include <string>
#include <vector>

using Strings = std::vector<std::string>;

namespace {

class ContentInfoTest : public Support::MapTest {
protected:
    // The app's content settings at "<ns>/ContentInfo" with a tag manager of the given layer names.
    void WriteContent(const std::string& ns, const std::string& guidSuffix, const Strings& layers,
                      const std::string& type = {}) {
        std::string list;
        for (const std::string& layer : layers)
            list += (list.empty() ? "\"" : ", \"") + layer + "\"";
        WriteSettings("Resources/" + ns + "/Tags.settings", "00000000000000000000000000aa" + guidSuffix,
                      "PelkApp.Content.TagManager", "\"layers\": [" + list + "]");
        WriteSettings("Resources/" + ns + "/ContentInfo.settings", "00000000000000000000000000bb" + guidSuffix,
                      type.empty() ? ns + ".ContentInfo" : type,
                      R"("m_TagManager": {"guid": "00000000000000000000000000aa)" + guidSuffix + "\"}");
    }
};

TEST_F(ContentInfoTest, EveryAppHasAContentSettingsType) {
    const char* const apps[] = {"Quenby",  "Lorvik",  "Tindra",  "Wexhol",  "Dulvane",  "Quastle", "Brevint", "Gumbry",
                                "Olvaren", "Jastrel", "Krimble", "Yavrin",  "Ferrodin", "Zubrel",  "Nivvet",  "Corbish",
                                "Ibberly", "Ruxmoor", "Elspin",  "Bantrow", "Fotta",    "ulmatra"};
    const Engine::Type* base = Engine::Type::Find("PelkApp.Content.ContentInfo");
    ASSERT_NE(base, nullptr);
    for (const char* app : apps) {
        const std::string name = std::string(app) + ".ContentInfo";
        SCOPED_TRACE(name);
        const Engine::Type* type = Engine::Type::Find(name);
        ASSERT_NE(type, nullptr);
        EXPECT_TRUE(type->Is(*base));
        EXPECT_TRUE(type->CanCreate());
        EXPECT_EQ(type->OwnFields().size(), 0u) << "the base's fields only";
    }
}

TEST_F(ContentInfoTest, LayerTablesReadTheirOwnContentsLayerNames) {
    struct Table {
        const char* ns;
        Strings (*map)();
        int (*nameToLayer)(const std::string&);
        std::string (*layerToName)(int);
        int (*getMask)(const Strings&);
    };
    const Table tables[] = {
        {"Quenby", &Quenby::LayerMask::Map, &Quenby::LayerMask::NameToLayer, &Quenby::LayerMask::LayerToName,
         &Quenby::LayerMask::GetMask},
        {"Dulvane", &Dulvane::LayerMask::Map, &Dulvane::LayerMask::NameToLayer, &Dulvane::LayerMask::LayerToName,
         &Dulvane::LayerMask::GetMask},
        {"Quastle", &Quastle::LayerMask::Map, &Quastle::LayerMask::NameToLayer, &Quastle::LayerMask::LayerToName,
         &Quastle::LayerMask::GetMask},
        {"Gumbry", &Gumbry::LayerMask::Map, &Gumbry::LayerMask::NameToLayer, &Gumbry::LayerMask::LayerToName,
         &Gumbry::LayerMask::GetMask},
        {"Ferrodin", &Ferrodin::LayerMask::Map, &Ferrodin::LayerMask::NameToLayer, &Ferrodin::LayerMask::LayerToName,
         &Ferrodin::LayerMask::GetMask},
        {"Ruxmoor", &Ruxmoor::LayerMask::Map, &Ruxmoor::LayerMask::NameToLayer, &Ruxmoor::LayerMask::LayerToName,
         &Ruxmoor::LayerMask::GetMask},
        {"Elspin", &Elspin::LayerMask::Map, &Elspin::LayerMask::NameToLayer, &Elspin::LayerMask::LayerToName,
         &Elspin::LayerMask::GetMask},
        {"ulmatra", &ulmatra::LayerMask::Map, &ulmatra::LayerMask::NameToLayer, &ulmatra::LayerMask::LayerToName,
         &ulmatra::LayerMask::GetMask},
    };
    int index = 0;
    for (const Table& table : tables) {
        SCOPED_TRACE(table.ns);
        char suffix[8];
        std::snprintf(suffix, sizeof suffix, "%04d", index++);
        // Each app's own first layer name, so a table reading another app's content would show.
        const std::string first = std::string(table.ns) + "Ground";
        WriteContent(table.ns, suffix, {first, "TransparentFX", "Ignore Raycast", "", "Water", "UI"});
        EXPECT_EQ(table.map().size(), 6u);
        EXPECT_EQ(table.layerToName(0), first);
        EXPECT_EQ(table.nameToLayer("Water"), 4);
        EXPECT_EQ(table.nameToLayer("Clouds"), -1) << "a name the content's list lacks";
        EXPECT_EQ(table.getMask({"Water", "UI", "Clouds"}), (1 << 4) | (1 << 5));
        EXPECT_EQ(table.layerToName(7), "") << "past the content's list";
    }
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}

TEST_F(ContentInfoTest, LayerTableIsReadAgainOnEveryCallAndMissingContentsReadEmpty) {
    EXPECT_TRUE(Quastle::LayerMask::Map().empty());
    EXPECT_EQ(Quastle::LayerMask::NameToLayer("Default"), -1);
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "Quastle/ContentInfo: no content settings"), 2u);

    // Another app's content type at the path does not count.
    WriteContent("Quastle", "0001", {"Default"}, "Dulvane.ContentInfo");
    EXPECT_TRUE(Quastle::LayerMask::Map().empty());

    WriteContent("Quastle", "0001", {"Default", "Sky"});
    Engine::Resources::UnloadUnusedAssets();
    Step(2);
    EXPECT_EQ(Quastle::LayerMask::NameToLayer("Sky"), 1);
    WriteContent("Quastle", "0001", {"Default", "Sea", "Sky"});
    Engine::Resources::UnloadUnusedAssets();
    Step(2);
    EXPECT_EQ(Quastle::LayerMask::NameToLayer("Sky"), 2) << "a new read once the old one is released";

    WriteSettings("Resources/Quastle/ContentInfo.settings", "00000000000000000000000000bb0001", "Quastle.ContentInfo",
                  "");
    Engine::Resources::UnloadUnusedAssets();
    Step(2);
    ClearLogs();
    EXPECT_EQ(Quastle::LayerMask::LayerToName(0), "");
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "no tag manager"), 1u);
}

TEST_F(ContentInfoTest, FottaContentSwitchesTheLayerUpkeepOffWhileActive) {
    auto content = std::make_shared<Fotta::ContentInfo>();
    PelkApp::Content::ContentInfo& asBase = *content;
    EXPECT_FALSE(PelkUtils::Depth::Layer::IsLayerRegistrationDisabled());
    asBase.OnProjectNavigatorWillActivateContent();
    EXPECT_TRUE(PelkUtils::Depth::Layer::IsLayerRegistrationDisabled());
    asBase.OnProjectNavigatorDidActivateContent();
    asBase.OnProjectNavigatorWillDeactivateContent();
    EXPECT_TRUE(PelkUtils::Depth::Layer::IsLayerRegistrationDisabled()) << "the other two hooks are the base's";
    asBase.OnProjectNavigatorDidDeactivateContent();
    EXPECT_FALSE(PelkUtils::Depth::Layer::IsLayerRegistrationDisabled());
}

} // namespace
