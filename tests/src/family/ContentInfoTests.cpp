/*
 * Checks the small per-app types built on the shared content classes, and the layer tables that
 * read their names from each app's content settings. The fixture writes two linked settings files,
 * a tag manager with the layer names and a ContentInfo that refers to it by guid, and the
 * LayerMask functions then look names up through that pair. The tests cover the registered types,
 * the lookups of eight apps, what happens when settings are missing, of another type or replaced,
 * and one app's activation hooks.
 */
#include "MapTest.h"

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
        // Joins the names into a quoted, comma-separated list. They go in unescaped, so a name
        // must not contain a quote or a backslash, while an empty name is kept and holds its
        // index.
        std::string list;
        for (const std::string& layer : layers)
            list += (list.empty() ? "\"" : ", \"") + layer + "\"";
        // The suffix goes into both guids, aa for the tags and bb for the content, so each app
        // needs its own. The reference written below must repeat this guid exactly, or the content
        // would point to no tag manager.
        WriteSettings("Resources/" + ns + "/Tags.settings", "00000000000000000000000000aa" + guidSuffix,
                      "PelkApp.Content.TagManager", "\"layers\": [" + list + "]");
        // With no type given, the file gets the app's own ContentInfo type; naming another lets a
        // test put a foreign type at this path.
        WriteSettings("Resources/" + ns + "/ContentInfo.settings", "00000000000000000000000000bb" + guidSuffix,
                      type.empty() ? ns + ".ContentInfo" : type,
                      R"("m_TagManager": {"guid": "00000000000000000000000000aa)" + guidSuffix + "\"}");
    }
};

TEST_F(ContentInfoTest, EveryAppHasAContentSettingsTypeAndARootSceneController) {
    struct App {
        const char* ns;
        const char* controller;
    };
    const App apps[] = {
        {"Quenby", "MainSceneController"},       {"Lorvik", "SkinnyAppSceneController"},
        {"Tindra", "SkinnyAppSceneController"},  {"Wexhol", "SkinnyAppSceneController"},
        {"Dulvane", "MainSceneController"},      {"Quastle", "SkinnyAppSceneController"},
        {"Brevint", "SkinnyAppSceneController"}, {"Gumbry", "MainSceneController"},
        {"Olvaren", "SkinnyAppSceneController"}, {"Jastrel", "SkinnyAppSceneController"},
        {"Krimble", "SkinnyAppSceneController"}, {"Yavrin", "SkinnyAppSceneController"},
        {"Ferrodin", "MainSceneController"},     {"Zubrel", "SkinnyAppSceneController"},
        {"Nivvet", "SkinnyAppSceneController"},  {"Corbish", "SkinnyAppSceneController"},
        {"Ibberly", "SkinnyAppSceneController"}, {"Ruxmoor", "MainSceneController"},
        {"Elspin", "MainSceneController"},       {"Bantrow", "SkinnyAppSceneController"},
        {"Fotta", "SkinnyAppSceneController"},   {"ulmatra", "MainSceneController"},
    };
    const Engine::Type* contentBase = Engine::Type::Find("PelkApp.Content.ContentInfo");
    const Engine::Type* controllerBase = Engine::Type::Find("PelkNavigation.SceneController");
    // Both bases are dereferenced or compared inside the loop, so the test has to stop here if
    // either name is not registered.
    ASSERT_NE(contentBase, nullptr);
    ASSERT_NE(controllerBase, nullptr);
    for (const App& app : apps) {
        SCOPED_TRACE(app.ns);
        const Engine::Type* content = Engine::Type::Find(std::string(app.ns) + ".ContentInfo");
        ASSERT_NE(content, nullptr);
        EXPECT_TRUE(content->Is(*contentBase));
        EXPECT_TRUE(content->CanCreate());
        EXPECT_EQ(content->OwnFields().size(), 0u) << "the base's fields only";
        const Engine::Type* controller = Engine::Type::Find(std::string(app.ns) + "." + app.controller);
        ASSERT_NE(controller, nullptr) << app.controller;
        // Stricter than the content check above, which accepts any depth of inheritance: here the
        // parent itself must be the scene controller, with no class in between.
        EXPECT_EQ(controller->BaseType(), controllerBase) << "directly on the scene controller";
        EXPECT_EQ(controller->OwnFields().size(), 0u);
        EXPECT_NE(controller->FindMethod("OnHomeButtonClick"), nullptr);
    }
    const Engine::Type* intro = Engine::Type::Find("Nivvet.IntroSceneController");
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->BaseType(), Engine::Type::Find("PelkApp.IntroSceneController"));
}

TEST_F(ContentInfoTest, LayerTablesReadTheirOwnContentsLayerNames) {
    // The LayerMask functions of each app are separate ones with equal signatures, so function
    // pointers let one loop check them all.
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
        // Gives 0000 to 0007, a different guid pair for each app, so files written earlier in the
        // loop stay valid beside the new ones.
        std::snprintf(suffix, sizeof suffix, "%04d", index++);
        // Each app's own first layer name, so a table reading another app's content would show.
        const std::string first = std::string(table.ns) + "Ground";
        // The empty name at index 3 still counts, which makes the size 6 and puts Water at 4 and
        // UI at 5.
        WriteContent(table.ns, suffix, {first, "TransparentFX", "Ignore Raycast", "", "Water", "UI"});
        EXPECT_EQ(table.map().size(), 6u);
        EXPECT_EQ(table.layerToName(0), first);
        EXPECT_EQ(table.nameToLayer("Water"), 4);
        EXPECT_EQ(table.nameToLayer("Clouds"), -1) << "a name the content's list lacks";
        // An unknown name adds no bit, so the mask is 16 + 32 = 48 with Clouds left out.
        EXPECT_EQ(table.getMask({"Water", "UI", "Clouds"}), (1 << 4) | (1 << 5));
        EXPECT_EQ(table.layerToName(7), "") << "past the content's list";
    }
    // Unknown names and indices past the list are ordinary answers and must not be logged as
    // errors.
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}

TEST_F(ContentInfoTest, LayerTableIsReadAgainOnEveryCallAndMissingContentsReadEmpty) {
    EXPECT_TRUE(Quastle::LayerMask::Map().empty());
    EXPECT_EQ(Quastle::LayerMask::NameToLayer("Default"), -1);
    // Two calls, two errors: the failed lookup is not remembered, and each call looks for the
    // settings again.
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "Quastle/ContentInfo: no content settings"), 2u);

    // Another app's content type at the path does not count.
    WriteContent("Quastle", "0001", {"Default"}, "Dulvane.ContentInfo");
    EXPECT_TRUE(Quastle::LayerMask::Map().empty());

    WriteContent("Quastle", "0001", {"Default", "Sky"});
    // Content that is already loaded would hide the rewritten file, so it is released and two
    // frames pass before the next lookup.
    Engine::Resources::UnloadUnusedAssets();
    Step(2);
    EXPECT_EQ(Quastle::LayerMask::NameToLayer("Sky"), 1);
    // Sea pushes Sky from index 1 to 2, so an answer of 1 would show that the old list is still in
    // use.
    WriteContent("Quastle", "0001", {"Default", "Sea", "Sky"});
    Engine::Resources::UnloadUnusedAssets();
    Step(2);
    EXPECT_EQ(Quastle::LayerMask::NameToLayer("Sky"), 2) << "a new read once the old one is released";

    // Keeps the type and the guid but leaves out the tag manager reference, so the content is
    // found and the lookup fails one stage later, with its own message.
    WriteSettings("Resources/Quastle/ContentInfo.settings", "00000000000000000000000000bb0001", "Quastle.ContentInfo",
                  "");
    Engine::Resources::UnloadUnusedAssets();
    Step(2);
    // Drops the errors logged so far, so that the count below covers the LayerToName call alone.
    ClearLogs();
    EXPECT_EQ(Quastle::LayerMask::LayerToName(0), "");
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "no tag manager"), 1u);
}

TEST_F(ContentInfoTest, FottaContentSwitchesTheLayerUpkeepOffWhileActive) {
    auto content = std::make_shared<Fotta::ContentInfo>();
    // Calling through the base class, as code that knows no single app would, shows that the hooks
    // really override the base's.
    PelkApp::Content::ContentInfo& asBase = *content;
    EXPECT_FALSE(PelkUtils::Depth::Layer::IsLayerRegistrationDisabled());
    asBase.OnProjectNavigatorWillActivateContent();
    // The switch belongs to Layer and not to this content object, so it stays on until the last
    // hook turns it off, and the test has to leave it off for the tests that follow.
    EXPECT_TRUE(PelkUtils::Depth::Layer::IsLayerRegistrationDisabled());
    asBase.OnProjectNavigatorDidActivateContent();
    asBase.OnProjectNavigatorWillDeactivateContent();
    EXPECT_TRUE(PelkUtils::Depth::Layer::IsLayerRegistrationDisabled()) << "the other two hooks are the base's";
    asBase.OnProjectNavigatorDidDeactivateContent();
    EXPECT_FALSE(PelkUtils::Depth::Layer::IsLayerRegistrationDisabled());
}

} // namespace
