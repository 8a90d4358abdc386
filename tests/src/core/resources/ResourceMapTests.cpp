/*
 * Tests how the resource map answers questions about an asset's GUID, path, bundle and resource
 * path. The fixture tests write a settings file and then go through the static lookups, the loaded
 * instance or a resource reference, all of which read the same map. An unknown key gives an empty
 * answer, while a map that cannot be loaded makes the lookup throw. The path rules are tested
 * without a fixture, since they look at the string alone.
 */
#include "MapTest.h"

#include "src/core/resources/ResourceMap.h"
#include "src/core/resources/ResourceMapEditorAdaptor.h"
#include "src/core/resources/ResourceReference.h"

#include "engine/core/Exceptions.h"

#include <functional>

using PelkCore::Resources::ResourceMap;
using PelkCore::Resources::ResourceMapMode;
using PelkCore::Resources::ResourceMapValue;

namespace {

class ResourceMapTest : public Support::MapTest {
public:
    // The two entries are opposites: r1 has a resource path and no bundle, r2 has a bundle and no
    // resource path. A test that does not call this runs without a map.
    void WriteMap() {
        WriteSettings("Resources/ResourceMap.settings", "0000000000000000000000000000f003",
                      "PelkCore.Resources.ResourceMap", R"("m_Values": [
            {"AssetPath": "Assets/Resources/Plane.template", "Guid": "r1", "AssetBundleName": "", "ResourcePath": "Plane"},
            {"AssetPath": "Assets/Bundles/flying/Kite.template", "Guid": "r2", "AssetBundleName": "flying", "ResourcePath": ""}])");
    }
};

TEST_F(ResourceMapTest, LooksEntriesUpByGuidAndByAssetPathThroughOneIndex) {
    WriteMap();
    EXPECT_TRUE(ResourceMap::Contains("r1"));
    EXPECT_FALSE(ResourceMap::Contains("r3"));
    EXPECT_EQ(ResourceMap::GetResourcePath("r1"), "Plane");
    EXPECT_EQ(ResourceMap::GetAssetBundleName("r2"), "flying");
    EXPECT_EQ(ResourceMap::GetAssetPath("r2"), "Assets/Bundles/flying/Kite.template");
    EXPECT_EQ(ResourceMap::GetAssetPath("r3"), "");

    auto map = ResourceMap::Instance();
    // GUIDs and asset paths are keys of one index, so a lookup by path also accepts a GUID, and
    // the other way round.
    EXPECT_EQ(map->ValueForAssetPath("r2").m_AssetPath, "Assets/Bundles/flying/Kite.template");
    EXPECT_EQ(map->ValueForGuid("Assets/Resources/Plane.template").m_Guid, "r1");
    // A missing key gives a default-constructed value, not an exception.
    EXPECT_EQ(map->ValueForGuid("r3"), ResourceMapValue());

    auto reference = ResourceMap::GetResourceReference("Assets/Bundles/flying/Kite.template");
    ASSERT_TRUE(reference);
    EXPECT_EQ(reference->Guid(), "r2");
    EXPECT_EQ(reference->AssetBundleName(), "flying");
    // An unknown path still gives a reference that can be dereferenced; its empty GUID is what
    // marks the miss.
    EXPECT_TRUE(ResourceMap::GetResourceReference("Assets/Nowhere.template")->Guid().empty());

    map->Reset();
    EXPECT_TRUE(map->Values().empty());
}

TEST_F(ResourceMapTest, ReferencesFollowTheMapAndSetTheirGuidOnlyWhenItDiffers) {
    WriteMap();
    PelkCore::Resources::ResourceReference reference;
    reference.SetGuid("r1");
    EXPECT_EQ(reference.ResourcePath(), "Plane");
    EXPECT_EQ(reference.AssetPath(), "Assets/Resources/Plane.template");
    EXPECT_EQ(reference.AssetBundleName(), "");
    // The same object now has to answer for r2. An answer kept from r1 would show up as the
    // resource path "Plane".
    reference.SetGuid("r2");
    EXPECT_EQ(reference.ResourcePath(), "");
    EXPECT_EQ(reference.AssetBundleName(), "flying");
}

TEST(ResourceMapPathTest, ResourceFoldersAreWholeFolderNames) {
    struct Case {
        const char* path;
        bool builtIn, custom;
    };
    // A resource folder counts when it is a whole path segment with a folder before it and
    // something below it. MyResources merely ends in the word, "Assets/Resources" has nothing
    // below it, and "Resources/Plane.template" has no folder in front.
    const Case cases[] = {
        {"Assets/Resources/Plane.template", true, false},
        {"Assets/Game/Resources/Sub/Plane.template", true, false},
        {"Assets/Game/_Resources_/Plane.template", false, true},
        {"Assets/MyResources/Plane.template", false, false},
        {"Assets/Resources", false, false},
        {"Resources/Plane.template", false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ResourceMap::IsBuiltInResourcePath(c.path), c.builtIn);
        EXPECT_EQ(ResourceMap::IsCustomResourcePath(c.path), c.custom);
        EXPECT_EQ(ResourceMap::IsResourcePath(c.path), c.builtIn || c.custom);
    }
}

TEST_F(ResourceMapTest, EveryLookupWithoutTheMapFailsAndABrokenMapHasNoIndex) {
    // WriteMap is not called, so each of these has to fail on loading the map, including the
    // reference that reads its path through it.
    const std::function<void()> calls[] = {
        [] { ResourceMap::Contains("r1"); },
        [] { ResourceMap::GetResourcePath("r1"); },
        [] { ResourceMap::GetResourceReference("Assets/Resources/Plane.template"); },
        [] {
            PelkCore::Resources::ResourceReference reference;
            reference.SetGuid("r1");
            reference.AssetPath();
        },
    };
    for (size_t i = 0; i < std::size(calls); ++i) {
        SCOPED_TRACE(i);
        try {
            calls[i]();
            // A call that returns normally would otherwise pass unnoticed. The failure is not
            // fatal, so the remaining calls still run.
            ADD_FAILURE() << "no exception";
        } catch (const Engine::InvalidOperationException& exception) {
            EXPECT_STREQ(exception.what(), "Could not load resource map.");
        }
    }

    // An asset path equal to another entry's guid: the one index cannot hold both.
    WriteSettings("Resources/ResourceMap.settings", "0000000000000000000000000000f003",
                  "PelkCore.Resources.ResourceMap",
                  R"("m_Values": [{"AssetPath": "a", "Guid": "b"}, {"AssetPath": "c", "Guid": "a"}])");
    // The GUID "b" is unique, yet it is not found: the clash over "a" costs the map its whole
    // index, not just the second entry. The map itself did load, so the lookup answers false
    // instead of throwing.
    EXPECT_FALSE(ResourceMap::Contains("b"));
    EXPECT_EQ(CountLogs(Engine::LogType::Exception, "\"a\" is used twice"), 1u);
}

TEST_F(ResourceMapTest, TheAppAnswersOnlyThroughThePlayerForm) {
    EXPECT_EQ(ResourceMap::Mode(), ResourceMapMode::Player);
    // The mode cannot be switched to Editor here, and the editor adaptor's own lookups refuse as
    // well when they are called directly.
    EXPECT_THROW(ResourceMap::SetMode(ResourceMapMode::Editor), Engine::InvalidOperationException);
    EXPECT_THROW(PelkCore::Resources::ResourceMapEditorAdaptor::Contains("r1"), Engine::InvalidOperationException);
    EXPECT_THROW(PelkCore::Resources::ResourceMapEditorAdaptor::GetResourceReference("a"),
                 Engine::InvalidOperationException);
}

} // namespace
