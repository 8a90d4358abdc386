/*
 * Tests loading an asset through a resource reference, from the resources folder or from an asset
 * bundle. A reference carries a GUID, the resource map turns it into a resource path or a bundle
 * name, and the loader returns a request that ends with an asset or an error text. Synchronous
 * requests are done on return; asynchronous ones need frames, which the tests step by hand. The
 * fixture packs a real bundle and deletes its sources, and loading from that bundle synchronously
 * requires it to be loaded beforehand.
 */
#include "AssetBundleTest.h"

#include "src/core/assetbundles/AssetBundleLoader.h"
#include "src/core/assetbundles/AssetBundleLoaderSource.h"
#include "src/core/assetbundles/AssetBundleReference.h"
#include "src/core/resources/AssetDatabaseAdaptor.h"
#include "src/core/resources/IAssetBundleSource.h"
#include "src/core/resources/ResourceReference.h"
#include "src/core/resources/ResourceReferenceLoader.h"
#include "src/core/resources/ResourcesAdaptor.h"

#include "engine/bundles/AssetBundle.h"
#include "engine/core/Application.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Reflect.h"
#include "engine/data/Resources.h"
#include "engine/data/TextAsset.h"

#include <map>

using PelkCore::AssetBundles::AssetBundleLoader;
using PelkCore::AssetBundles::AssetBundleLoaderRequest;
using PelkCore::AssetBundles::AssetBundleReference;
using PelkCore::Resources::ResourceAssetType;
using PelkCore::Resources::ResourceReference;
using PelkCore::Resources::ResourceReferenceLoader;
using PelkCore::Resources::ResourceReferenceLoaderRequest;

namespace MapTests {

class Propeller : public Engine::Behaviour {
public:
    // The templates set 3 and 5, so a value of 2 would mean that the template's fields were not
    // applied.
    int m_Blades = 2;
};

// No template here contains this component. Asking for it exercises the case where the template
// loads but the wanted component is absent.
class Rudder : public Engine::Behaviour {};

} // namespace MapTests

// The registered name and the field name have to match the strings in the template JSON, which is
// how a template finds the type and its field.
ENGINE_TYPE(MapTests::Propeller, "MapTests.Propeller") {
    type.Base<Engine::Behaviour>().Field("m_Blades", &Self::m_Blades);
}

ENGINE_TYPE(MapTests::Rudder, "MapTests.Rudder") {
    type.Base<Engine::Behaviour>();
}

namespace {

// The blade counts tell the templates apart: 3 means the plane from resources, 5 the kite from the
// bundle.
constexpr const char* PlaneTemplate = R"({"guid": "0000000000000000000000000000b001",
    "root": {"name": "Plane", "components": [{"type": "MapTests.Propeller", "fields": {"m_Blades": 3}}]}})";
constexpr const char* KiteTemplate = R"({"guid": "0000000000000000000000000000b002",
    "root": {"name": "Kite", "components": [{"type": "MapTests.Propeller", "fields": {"m_Blades": 5}}]}})";

// Resources of its own, and a packaged bundle "flying" (the kite template and a text of its own) packed by the
// build's packer; its sources are removed again, so what loads from it comes from the bundle.
class ResourceReferenceLoaderTest : public Support::AssetBundleTest {
public:
    void SetUp() override {
        AssetBundleTest::SetUp();
        Write("Resources/Plane.template", PlaneTemplate);
        Write("Resources/Notes.txt", "from resources");
        Write("Bundles/flying/Kite.template", KiteTemplate);
        Write("Bundles/flying/Notes.txt", "from the bundle");
        // Packing reads the files under Bundles, so it has to come before they are removed.
        ASSERT_TRUE(Pack({"flying"}));
        std::filesystem::remove_all(Root() / "Bundles");
        Engine::AssetDatabase::SetRoot(Root().string());
        // The entries cover the loader's cases: plain resources, a resource whose file is absent
        // (gone), bundled assets, one with both a bundle and a resource path (both), one absent
        // from its bundle (lost), a bundle that was not packed (broken) and an asset in neither
        // place (loose).
        WriteSettings("Resources/ResourceMap.settings", "0000000000000000000000000000f003",
                      "PelkCore.Resources.ResourceMap", R"("m_Values": [
            {"AssetPath": "Assets/Resources/Plane.template", "Guid": "plane", "ResourcePath": "Plane"},
            {"AssetPath": "Assets/Resources/Notes.txt", "Guid": "notes", "ResourcePath": "Notes"},
            {"AssetPath": "Assets/Resources/Gone.txt", "Guid": "gone", "ResourcePath": "Gone"},
            {"AssetPath": "Assets/Bundles/flying/Kite.template", "Guid": "kite", "AssetBundleName": "flying"},
            {"AssetPath": "Assets/Bundles/flying/Notes.txt", "Guid": "both", "AssetBundleName": "flying", "ResourcePath": "Notes"},
            {"AssetPath": "Assets/Bundles/flying/Lost.txt", "Guid": "lost", "AssetBundleName": "flying"},
            {"AssetPath": "Assets/Bundles/broken/A.txt", "Guid": "broken", "AssetBundleName": "broken"},
            {"AssetPath": "Assets/Other/Loose.txt", "Guid": "loose"}])");
        // Tests count log lines, so whatever the set-up logged must not be included.
        ClearLogs();
    }

    void TearDown() override {
        m_Flying = nullptr; // given back while its engine is still there
        AssetBundleTest::TearDown();
    }

    // Loads "flying" and keeps it loaded (synchronous loads need their bundle loaded already).
    void LoadFlying() {
        m_Flying = AssetBundleLoader::LoadAsync("flying");
        ASSERT_TRUE(StepUntilDone(m_Flying, 20));
        ASSERT_EQ(m_Flying->Error(), "");
        ClearLogs();
    }

    // Asks the engine's own list and not the loader's references, so it shows whether the bundle
    // itself is still in memory.
    static bool IsLoaded(const std::string& name) {
        for (const auto& bundle : Engine::AssetBundle::GetAllLoadedAssetBundles())
            if (bundle->BundleName() == name) return true;
        return false;
    }

    // Holding this request keeps the bundle loaded; it stays null in tests that do not call
    // LoadFlying.
    std::shared_ptr<AssetBundleLoaderRequest> m_Flying;

    // Does not look the GUID up, so tests can build references to entries the map lacks or with an
    // empty GUID.
    static Engine::Asset<ResourceReference> Reference(const std::string& guid) {
        auto reference = std::make_shared<ResourceReference>();
        reference->SetGuid(guid);
        return reference;
    }

    // Steps until the request is done (at most a few frames); the frames it took.
    int Finish(const ResourceReferenceLoaderRequest& request) {
        // A request that is already done gives 0. The limit of 20 keeps a stuck request from
        // hanging the test, so callers still have to check the outcome.
        int frames = 0;
        while (!request.IsDone() && frames < 20) {
            Step();
            ++frames;
        }
        return frames;
    }
};

TEST_F(ResourceReferenceLoaderTest, ASynchronousLoadIsDoneWhenItReturns) {
    auto plane = Reference("plane");
    auto request = ResourceReferenceLoader::Load<MapTests::Propeller>(plane.get());
    // No frame has been stepped since the load, so the request must have finished within the call.
    ASSERT_TRUE(request->IsDone());
    EXPECT_FALSE(request->KeepWaiting());
    EXPECT_EQ(request->Error(), "");
    auto propeller = request->AssetAs<MapTests::Propeller>();
    ASSERT_TRUE(propeller);
    EXPECT_EQ(propeller->m_Blades, 3);

    // The same template by registered type, and by any type.
    auto byType = ResourceReferenceLoader::Load(plane.get(), Engine::Type::Of<Engine::GameObject>());
    ASSERT_TRUE(byType->IsDone());
    // Comparing addresses shows that both loads gave the same template object, not a copy each.
    EXPECT_EQ(byType->AssetAs<Engine::GameObject>().get(), propeller->GetGameObject());
    EXPECT_TRUE(ResourceReferenceLoader::Load(Reference("notes").get(), nullptr)->AssetAs<Engine::TextAsset>());

    // Its host: one hidden object kept across scene loads.
    ResourceReferenceLoader* loader = ResourceReferenceLoader::Instance();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->GetGameObject()->Name(), "ResourceReferenceLoader");
    EXPECT_EQ(loader->GetGameObject()->GetScene().Name(), "DontDestroyOnLoad");
    EXPECT_EQ(ResourceReferenceLoader::Instance(), loader);
}

TEST_F(ResourceReferenceLoaderTest, AnAsynchronousLoadIsDoneInALaterFrame) {
    auto plane = Reference("plane");
    auto request = ResourceReferenceLoader::LoadAsync<MapTests::Propeller>(plane.get());
    EXPECT_TRUE(request->KeepWaiting());
    EXPECT_FALSE(request->Asset());
    // One frame is enough for an asset from resources; a load that has to fetch its bundle first
    // takes more.
    EXPECT_EQ(Finish(*request), 1);
    ASSERT_TRUE(request->AssetAs<MapTests::Propeller>());
    EXPECT_EQ(request->AssetAs<MapTests::Propeller>()->m_Blades, 3);
    EXPECT_EQ(request->Error(), "");
}

TEST_F(ResourceReferenceLoaderTest, EachEngineLoadsBundlesThroughTheSharedBundleReferences) {
    // The source is handed out through an interface, so the cast is what tells which
    // implementation is installed.
    EXPECT_TRUE(
        dynamic_cast<PelkCore::AssetBundles::AssetBundleLoaderSource*>(ResourceReferenceLoader::AssetBundleSource()));
}

TEST_F(ResourceReferenceLoaderTest, ABundleNameWinsOverAResourcePath) {
    auto both = Reference("both");
    // The resource path is present and loads a different text, so a result from the bundle further
    // down is a choice and not a fallback.
    ASSERT_EQ(both->ResourcePath(), "Notes");
    ASSERT_EQ(Engine::Resources::Load<Engine::TextAsset>("Notes")->Text(), "from resources");

    // Asynchronously the bundle is loaded for the load, and let go of once the asset is handed over.
    auto async = ResourceReferenceLoader::LoadAsync<Engine::TextAsset>(both.get());
    EXPECT_TRUE(async->KeepWaiting());
    // The bundle has to be loaded before the asset in it, which takes more than a single frame.
    EXPECT_GT(Finish(*async), 1);
    ASSERT_TRUE(async->AssetAs<Engine::TextAsset>()) << async->Error();
    EXPECT_EQ(async->AssetAs<Engine::TextAsset>()->Text(), "from the bundle");
    // The bundle is let go of after the request has finished, so it gets two more frames to
    // disappear.
    Step(2);
    EXPECT_FALSE(IsLoaded("flying"));
    EXPECT_TRUE(AssetBundleReference::References().empty());
    // The asset stays readable through its request although the bundle is gone.
    EXPECT_EQ(async->AssetAs<Engine::TextAsset>()->Text(), "from the bundle");

    // Synchronously from a bundle that is loaded; async loads meanwhile share its reference.
    LoadFlying();
    auto sync = ResourceReferenceLoader::Load<Engine::TextAsset>(both.get());
    ASSERT_TRUE(sync->IsDone());
    ASSERT_TRUE(sync->AssetAs<Engine::TextAsset>()) << sync->Error();
    EXPECT_EQ(sync->AssetAs<Engine::TextAsset>()->Text(), "from the bundle");
    auto shared = ResourceReferenceLoader::LoadAsync<Engine::TextAsset>(both.get());
    // Counted while the load is still pending: it joins the reference that m_Flying holds instead
    // of adding a second one.
    EXPECT_EQ(AssetBundleReference::References().size(), 1u);
    Finish(*shared);
    EXPECT_EQ(shared->AssetAs<Engine::TextAsset>()->Text(), "from the bundle");
    // The finished load gave up its share, but m_Flying still holds the bundle.
    EXPECT_TRUE(IsLoaded("flying"));

    // A component type loads the bundle's object template and takes its component.
    for (bool isAsync : {false, true}) {
        SCOPED_TRACE(isAsync);
        // The temporary reference ends with this statement, so the asynchronous load has to finish
        // after the test has let go of it.
        auto kite = isAsync ? ResourceReferenceLoader::LoadAsync<MapTests::Propeller>(Reference("kite").get())
                            : ResourceReferenceLoader::Load<MapTests::Propeller>(Reference("kite").get());
        // For the synchronous request this returns at once without stepping a frame.
        Finish(*kite);
        ASSERT_TRUE(kite->AssetAs<MapTests::Propeller>()) << kite->Error();
        EXPECT_EQ(kite->AssetAs<MapTests::Propeller>()->m_Blades, 5);
    }
}

TEST_F(ResourceReferenceLoaderTest, EveryFailedLoadIsDoneWithNoAssetAndItsErrorText) {
    // The synchronous rows that read from "flying" need it loaded. Its entry is held for the whole
    // table, so no row depends on an earlier one.
    LoadFlying();
    // A table row cannot hold a type, so it holds one of these values and the switch below turns
    // it into a template argument.
    enum class Kind { Propeller, Rudder, GameObject, Text };
    struct Case {
        const char* name;
        const char* guid; // null: no reference
        Kind kind;
        bool async;
        const char* error;
        const char* logged; // the error log line, or null
    };
    // A failure to find the asset in resources, or to resolve the reference at all, is reported in
    // the request alone. Failing to load a bundle, or to find an asset in a loaded one, also
    // writes an error line. The synchronous "broken" row logs nothing, because it does not try to
    // load the bundle.
    const Case cases[] = {
        {"no reference", nullptr, Kind::Propeller, false, "Invalid resource reference: ", nullptr},
        {"empty guid", "", Kind::Propeller, true, "Invalid resource reference: guid = ", nullptr},
        {"guid the map lacks", "unknown", Kind::Propeller, false,
         "The referenced asset is not in an asset bundle or resources folder.", nullptr},
        {"in neither", "loose", Kind::Text, true, "The referenced asset is not in an asset bundle or resources folder.",
         nullptr},
        {"missing from resources", "gone", Kind::Text, false,
         "Could not load asset from resources: resource path = Gone, resource type = TextAsset", nullptr},
        {"template without the component", "plane", Kind::Rudder, false,
         "Could not load asset from resources: resource path = Plane, resource type = Rudder", nullptr},
        {"template without the component, async", "plane", Kind::Rudder, true,
         "Could not load asset from resources: resource path = Plane, resource type = Rudder", nullptr},
        {"wrong type", "notes", Kind::GameObject, true,
         "Could not load asset from resources: resource path = Notes, resource type = GameObject", nullptr},
        {"bundle failed", "broken", Kind::Text, true, "Could not create adaptor for asset bundle: broken",
         "Failed to load AssetBundle broken: Could not create adaptor for asset bundle: broken"},
        {"bundle not registered", "broken", Kind::Text, false,
         "Could not load asset from asset bundle: asset bundle not loaded: broken", nullptr},
        {"missing from the bundle", "lost", Kind::Text, true,
         "Could not load asset from asset bundle: asset bundle name = flying, asset path = "
         "Assets/Bundles/flying/Lost.txt, asset type = TextAsset",
         "Could not load asset from asset bundle: asset bundle name = flying"},
        {"missing from the bundle, sync", "lost", Kind::Text, false,
         "Could not load asset from asset bundle: asset bundle name = flying, asset path = "
         "Assets/Bundles/flying/Lost.txt, asset type = TextAsset",
         "Could not load asset from asset bundle: asset bundle name = flying"},
        {"bundle template without the component", "kite", Kind::Rudder, false,
         "Could not load asset from asset bundle: asset bundle name = flying, asset path = "
         "Assets/Bundles/flying/Kite.template, asset type = Rudder",
         "asset type = Rudder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log counts at the end of the loop are for one row each.
        ClearLogs();
        Engine::Asset<ResourceReference> reference = c.guid ? Reference(c.guid) : nullptr;
        // The type cannot be deduced from an argument, since there is none, so the calls below
        // name it through operator().
        auto load = [&]<class T>() {
            return c.async ? ResourceReferenceLoader::LoadAsync<T>(reference.get())
                           : ResourceReferenceLoader::Load<T>(reference.get());
        };
        std::shared_ptr<ResourceReferenceLoaderRequest> request;
        switch (c.kind) {
            case Kind::Propeller:
                request = load.operator()<MapTests::Propeller>();
                break;
            case Kind::Rudder:
                request = load.operator()<MapTests::Rudder>();
                break;
            case Kind::GameObject:
                request = load.operator()<Engine::GameObject>();
                break;
            case Kind::Text:
                request = load.operator()<Engine::TextAsset>();
                break;
        }
        // Checked before Finish, which would step frames and hide a synchronous load that returned
        // too early.
        if (!c.async) {
            EXPECT_TRUE(request->IsDone());
        }
        Finish(*request);
        EXPECT_TRUE(request->IsDone());
        EXPECT_FALSE(request->Asset());
        EXPECT_EQ(request->Error(), c.error);
        // The total is compared first, so an extra error line fails the row even when the expected
        // one is present.
        EXPECT_EQ(CountLogs(Engine::LogType::Error), c.logged ? 1u : 0u);
        if (c.logged) {
            EXPECT_EQ(CountLogs(Engine::LogType::Error, c.logged), 1u);
        }
    }
}

TEST_F(ResourceReferenceLoaderTest, WithoutAMapOrABundleLoaderTheRequestSaysWhy) {
    // Takes away the part that loads bundles; the map and the packed file are still in place.
    ResourceReferenceLoader::SetAssetBundleSource(nullptr);
    auto kite = ResourceReferenceLoader::LoadAsync<Engine::GameObject>(Reference("kite").get());
    Finish(*kite);
    EXPECT_EQ(kite->Error(), "No asset bundle loader is installed.");
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "Failed to load AssetBundle flying: No asset bundle loader"), 1u);
    auto sync = ResourceReferenceLoader::Load<Engine::GameObject>(Reference("kite").get());
    // A synchronous load does not ask for the bundle to be loaded, so it reports the bundle as not
    // loaded and not the absent loader.
    EXPECT_EQ(sync->Error(), "Could not load asset from asset bundle: asset bundle not loaded: flying");

    std::filesystem::remove(Root() / "Resources/ResourceMap.settings");
    auto noMap = ResourceReferenceLoader::Load<Engine::GameObject>(Reference("plane-elsewhere").get());
    EXPECT_TRUE(noMap->IsDone());
    // The map's exception does not reach the caller: the request carries its text behind a prefix.
    EXPECT_EQ(noMap->Error(), "Could not create adaptor: Could not load resource map.");
}

TEST_F(ResourceReferenceLoaderTest, LoadsThatCannotRunOrAreCutShortStillEndWithAnError) {
    auto plane = Reference("plane");
    auto pending = ResourceReferenceLoader::LoadAsync<MapTests::Propeller>(plane.get());
    ASSERT_TRUE(pending->KeepWaiting());
    // The host goes while the load waits: the request does not wait forever.
    Engine::Object::DestroyImmediate(ResourceReferenceLoader::Instance()->GetGameObject());
    EXPECT_TRUE(pending->IsDone());
    EXPECT_FALSE(pending->Asset());
    EXPECT_EQ(pending->Error(), "Could not load asset: the load was stopped before it finished.");

    // After quit no loader is made, and a load says so instead of reporting nothing.
    GetRuntime().Quit();
    // Before the quit Instance gave a loader; now it returns null, which callers have to expect.
    EXPECT_EQ(ResourceReferenceLoader::Instance(), nullptr);
    auto late = ResourceReferenceLoader::Load<MapTests::Propeller>(plane.get());
    EXPECT_TRUE(late->IsDone());
    EXPECT_FALSE(late->Asset());
    EXPECT_EQ(late->Error(),
              "Could not load asset: the resource reference loader is not available (the application is quitting).");
}

TEST_F(ResourceReferenceLoaderTest, AdaptorsUsedDirectlyCheckTheirReference) {
    using PelkCore::Resources::AssetDatabaseAdaptor;
    using PelkCore::Resources::ResourcesAdaptor;
    // Called directly, an adaptor throws on a bad reference, where the loader puts the problem
    // into the request's error.
    EXPECT_THROW(ResourcesAdaptor::Start(nullptr, ResourceAssetType::From(nullptr), false),
                 Engine::ArgumentNullException);
    try {
        // The kite has a bundle name but no resource path, so there is nothing the resources
        // adaptor could load.
        ResourcesAdaptor::Start(Reference("kite").get(), ResourceAssetType::From(nullptr), false);
        ADD_FAILURE() << "no exception";
    } catch (const Engine::ArgumentException& exception) {
        EXPECT_STREQ(exception.what(), "resourceReference.ResourcePath cannot be null.");
        EXPECT_EQ(exception.ParamName(), "resourceReference");
    }
    EXPECT_THROW(AssetDatabaseAdaptor::Start(Reference("").get()), Engine::ArgumentException);
    // Plane.template does exist at this path, yet the request comes back finished with an error:
    // this adaptor gives no asset here.
    auto editor = AssetDatabaseAdaptor::Start(Reference("plane").get());
    EXPECT_TRUE(editor->IsDone());
    EXPECT_EQ(editor->Error(),
              "Could not load asset from asset database: asset path = Assets/Resources/Plane.template");
}

} // namespace
