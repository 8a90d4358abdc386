/*
 * Follows a bundle load from AssetBundleLoader::LoadAsync to the unloading of the bundle, frame by
 * frame. A request holds a counted AssetBundleReference, shared by all requests for the same
 * bundle name, and the reference gets its bundle from an adaptor chosen by the map or by a hook
 * set in its place. Loads advance and automatic releases happen as Step runs frames, so a count is
 * meaningful only together with the number of steps before it. When the count falls to 0 the
 * reference disposes itself, leaves the registry and unloads the bundle. The last tests cover
 * failing loads, adaptors that give nothing, the state after quit and the adaptors' own checks.
 */
#include "AssetBundleTest.h"

#include "src/core/assetbundles/AssetBundleLoader.h"
#include "src/core/assetbundles/AssetBundleLoaderRequest.h"
#include "src/core/assetbundles/AssetBundleReference.h"
#include "src/core/assetbundles/HostedAssetBundleAdaptor.h"
#include "src/core/assetbundles/OnDemandResourcesAdaptor.h"
#include "src/core/assetbundles/StreamingAssetsAdaptor.h"

#include "engine/bundles/AssetBundle.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/TextAsset.h"

using PelkCore::AssetBundles::AssetBundleLoader;
using PelkCore::AssetBundles::AssetBundleReference;
using PelkCore::AssetBundles::HostedAssetBundleAdaptor;
using AdaptorType = PelkCore::AssetBundles::AssetBundleAdaptorType;
using PelkCore::AssetBundles::IAssetBundleAdaptor;
using PelkCore::AssetBundles::StreamingAssetsAdaptor;

namespace {

// Two packaged bundles, "kite" (a note) and "wing", packed by the build's packer.
class AssetBundleReferenceTest : public Support::AssetBundleTest {
public:
    // The base fixture is set up before its Write and Pack are used. The logs are cleared last, so
    // that the tests count just what their own loads write.
    void SetUp() override {
        AssetBundleTest::SetUp();
        Write("Bundles/kite/Note.txt", "a note from the kite");
        Write("Bundles/kite/Note.txt.meta", R"({"guid": "7b000000000000000000000000000001"})");
        Write("Bundles/wing/Feather.txt", "a feather");
        ASSERT_TRUE(Pack({"kite", "wing"}));
        ClearLogs();
    }

    // Asks the engine and not the reference registry, so a test can tell a bundle that was really
    // unloaded from a reference that was merely forgotten.
    static bool IsLoaded(const std::string& name) {
        for (const auto& bundle : Engine::AssetBundle::GetAllLoadedAssetBundles())
            if (bundle->BundleName() == name) return true;
        return false;
    }
};

TEST_F(AssetBundleReferenceTest, APackagedBundleStreamsInWithProgressUpToOne) {
    auto request = AssetBundleLoader::LoadAsync("kite");
    // The adaptor is made and its load started inside LoadAsync, before any frame runs: the
    // request is already waiting and both log lines are there without a Step.
    EXPECT_TRUE(request->KeepWaiting());
    EXPECT_EQ(CountLogs(Engine::LogType::Log,
                        "[PelkCore.AssetBundles] Creating an adaptor type [StreamingAssets] for asset bundle: kite"),
              1u);
    EXPECT_EQ(CountLogs(Engine::LogType::Log, "[StreamingAssetsAdaptor] Load asset bundle : kite"), 1u);
    float last = 0.0f;
    int frames = 0;
    // Progress may stand still but not fall, and it stays below 1 until the request is done. The
    // limit of 10 frames turns a load that never ends into a failure instead of a hang.
    while (!request->IsDone() && frames++ < 10) {
        EXPECT_GE(request->Progress(), last);
        EXPECT_LT(request->Progress(), 1.0f);
        last = request->Progress();
        Step();
    }
    ASSERT_TRUE(request->IsDone());
    EXPECT_GT(frames, 0);
    EXPECT_EQ(request->Error(), "");
    EXPECT_FLOAT_EQ(request->Progress(), 1.0f);
    ASSERT_TRUE(request->GetAssetBundle());
    auto note = request->GetAssetBundle()->LoadAsset<Engine::TextAsset>("Assets/Bundles/kite/Note.txt");
    ASSERT_TRUE(note);
    EXPECT_EQ(note->Text(), "a note from the kite");

    // Its host: one hidden object kept across scene loads.
    AssetBundleLoader* loader = AssetBundleLoader::Instance();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->GetGameObject()->Name(), "AssetBundleLoader");
    EXPECT_EQ(loader->GetGameObject()->GetScene().Name(), "DontDestroyOnLoad");
}

TEST_F(AssetBundleReferenceTest, TwoLoadsShareOneReferenceAndTheLastDisposeUnloadsTheBundle) {
    auto first = AssetBundleLoader::LoadAsync("kite");
    auto second = AssetBundleLoader::LoadAsync("kite");
    // The registry is keyed by bundle name, so the second load finds the first one's reference
    // instead of opening the file again.
    ASSERT_EQ(first->Reference(), second->Reference());
    EXPECT_EQ(AssetBundleReference::References().size(), 1u);
    ASSERT_TRUE(StepUntilDone(first));
    EXPECT_EQ(first->GetAssetBundle(), second->GetAssetBundle());
    Step(3); // the automatic releases of the first frame are over
    // One count for each request is all that is left once the automatic releases and the load's
    // own hold are gone.
    EXPECT_EQ(first->Reference()->ReferenceCount(), 2);
    auto note = first->GetAssetBundle()->LoadAsset<Engine::TextAsset>("Assets/Bundles/kite/Note.txt");

    first->Dispose();
    first->Dispose(); // gives back nothing more
    EXPECT_TRUE(IsLoaded("kite"));
    EXPECT_EQ(second->Reference()->ReferenceCount(), 1);
    // The first request was disposed twice but gave back one count, 2 to 1. Had the repeat counted
    // too, the reference would be gone under the second request.
    EXPECT_EQ(CountLogs(Engine::LogType::Warning, "AssetBundleReference.Dispose()"), 0u);

    // Held here so that the reference can still be looked at after its disposal. It also keeps the
    // object alive, so the new reference made below cannot have the same address and the
    // comparison means something.
    const std::shared_ptr<AssetBundleReference> reference = second->Reference();
    second->Dispose();
    EXPECT_FALSE(IsLoaded("kite"));
    EXPECT_TRUE(reference->IsDisposed());
    EXPECT_TRUE(AssetBundleReference::References().empty());
    EXPECT_EQ(CountLogs(Engine::LogType::Warning, "AssetBundleReference.Dispose(): kite"), 1u);
    EXPECT_EQ(note->Text(), "a note from the kite"); // assets loaded from it stay

    // The next load is a new reference that loads the bundle again.
    auto again = AssetBundleLoader::LoadAsync("kite");
    EXPECT_NE(again->Reference(), reference);
    ASSERT_TRUE(StepUntilDone(again));
    EXPECT_TRUE(again->GetAssetBundle() && again->GetAssetBundle()->IsLoaded());
}

TEST_F(AssetBundleReferenceTest, AnUnretainedReferenceGoesOnceItsLoadEndedAndAFramePassed) {
    // Looking for a name that has no reference gives null and registers nothing. Creating one is
    // left to FindOrCreateReference.
    EXPECT_EQ(AssetBundleReference::FindReference("kite"), nullptr);
    EXPECT_TRUE(AssetBundleReference::References().empty());

    std::shared_ptr<AssetBundleReference> reference = AssetBundleReference::FindOrCreateReference("kite");
    // Born with one, found with one more, and the load's own.
    EXPECT_EQ(reference->ReferenceCount(), 3);
    // A successful find takes a count of its own, 3 to 4 here. Nobody releases it by hand: it is
    // given back automatically like the others, or the disposal below would not happen.
    EXPECT_EQ(AssetBundleReference::FindReference("kite"), reference);
    int frames = 0;
    while (!reference->IsDone() && frames++ < 10)
        Step();
    ASSERT_TRUE(reference->IsDone());
    EXPECT_TRUE(reference->IsDisposed()); // the load ended after the first frame's releases
    // A disposed reference has the count -1, which sets it apart from one that has just reached 0.
    // Release and Retain leave it there, so a disposed reference cannot be brought back.
    EXPECT_EQ(reference->ReferenceCount(), -1);
    EXPECT_TRUE(AssetBundleReference::References().empty());
    EXPECT_FALSE(IsLoaded("kite"));
    EXPECT_EQ(CountLogs(Engine::LogType::Warning, "AssetBundleReference.Dispose(): kite"), 1u);
    reference->Release();
    reference->Retain();
    EXPECT_EQ(reference->ReferenceCount(), -1);

    // Retained in the frame it was made, it stays until released.
    std::shared_ptr<AssetBundleReference> kept = AssetBundleReference::FindOrCreateReference("wing");
    // This raises the count from 3 to 4. During the steps the three other holds are given back,
    // which leaves 1, and the Release below takes it to 0 and disposes the reference.
    kept->Retain();
    Step(5);
    ASSERT_TRUE(kept->IsDone());
    EXPECT_FALSE(kept->IsDisposed());
    EXPECT_TRUE(IsLoaded("wing"));
    kept->Release();
    EXPECT_TRUE(kept->IsDisposed());
    EXPECT_FALSE(IsLoaded("wing"));
}

// An adaptor that is done at once with neither error nor bundle.
class EmptyAdaptor : public IAssetBundleAdaptor {
public:
    Engine::Asset<Engine::AssetBundle> GetAssetBundle() const override { return nullptr; }
    std::string AssetBundleName() const override { return "empty"; }
    std::string Error() const override { return ""; }
    bool KeepWaiting() const override { return false; }
    // Not 1 on purpose: the test expects 1 from the reference, which must then be its own answer
    // for a finished load and not the adaptor's number passed on.
    float Progress() const override { return 0.5f; }
    bool CanSkipLowDiskSpaceCheck() const override { return false; }
    void Dispose() override {}
};

// An adaptor that ends without error and without a bundle leaves the reference loaded without one (progress 1);
// a release that leaves the count at 0 disposes it, and disposing clears its name and error.
TEST_F(AssetBundleReferenceTest, CountsDisposalAndAnAdaptorThatGivesNothing) {
    // The hook has to be in place before the reference is made, because the adaptor is created as
    // part of making it.
    AssetBundleReference::SetCreateAdaptor([](const std::string&) { return std::make_shared<EmptyAdaptor>(); });
    std::shared_ptr<AssetBundleReference> reference = AssetBundleReference::FindOrCreateReference("empty");
    reference->Retain();
    Step(3);
    ASSERT_TRUE(reference->IsDone());
    EXPECT_FALSE(reference->GetAssetBundle());
    EXPECT_EQ(reference->Error(), "");
    EXPECT_EQ(reference->Progress(), 1.0f);
    EXPECT_NE(reference->Adaptor(), nullptr) << "the adaptor stays until disposal";
    // The Retain above is the one hold left after three frames, so the next Release disposes the
    // reference.
    EXPECT_EQ(reference->ReferenceCount(), 1);
    EXPECT_EQ(reference->AssetBundleName(), "empty");

    reference->Release();
    EXPECT_TRUE(reference->IsDisposed());
    EXPECT_EQ(reference->AssetBundleName(), "") << "disposing forgets the name";
    EXPECT_EQ(reference->Adaptor(), nullptr);
    EXPECT_TRUE(AssetBundleReference::References().empty());
    EXPECT_EQ(CountLogs(Engine::LogType::Warning, "AssetBundleReference.Dispose(): empty"), 1u);
}

TEST_F(AssetBundleReferenceTest, ABundleThatCannotBeObtainedFailsWithItsText) {
    // The map still lists "wing", so an adaptor is made for it and the failure comes from reading
    // the file. The entries added next fail earlier or elsewhere: type 4 is PlayAssetDelivery, 2
    // is OnDemandResources and 0 is Unknown.
    std::filesystem::remove(BundleFolder() / "wing");
    AddMapEntry({{"name", "play"}, {"adaptorType", 4}});
    AddMapEntry({{"name", "odr"}, {"adaptorType", 2}});
    AddMapEntry({{"name", "unknown"}, {"adaptorType", 0}});
    struct Case {
        const char* name;
        std::string error;
        const char* logged; // an error log line, or null
    };
    // "sky" is not in the map and "unknown" is listed with type 0. Both end with the type Unknown
    // and so with the same error, but the lookup of "sky" also logs a warning. A failed load does
    // not by itself log an error, hence the null entries.
    const Case cases[] = {
        {"sky", "Could not create adaptor for asset bundle: sky", nullptr},
        {"unknown", "Could not create adaptor for asset bundle: unknown", nullptr},
        {"play", "Could not create adaptor for asset bundle: play",
         "[AssetBundleMap] Could not create PlayAssetDelivery adaptor, platform not supported or "
         "PELK_ANDROID_USE_PLAY_ASSET_DELIVERY needs to be set"},
        {"odr", "OnDemandResources is not available on the current platform: Android", nullptr},
        // The engine's reader logs its own reason.
        {"wing", "Could not load asset bundle from file: " + (BundleFolder() / "wing").string(), "cannot read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearLogs();
        auto request = AssetBundleLoader::LoadAsync(c.name);
        ASSERT_TRUE(StepUntilDone(request, 10));
        EXPECT_FALSE(request->GetAssetBundle());
        EXPECT_EQ(request->Error(), c.error);
        // A progress of -1 marks a failed load. A load that ends without a bundle but also without
        // an error reports 1.
        EXPECT_FLOAT_EQ(request->Progress(), -1.0f);
        EXPECT_EQ(CountLogs(Engine::LogType::Error), c.logged ? 1u : 0u);
        if (c.logged) {
            EXPECT_EQ(CountLogs(Engine::LogType::Error, c.logged), 1u);
        }
        if (std::string(c.name) == "sky") {
            EXPECT_EQ(
                CountLogs(Engine::LogType::Warning, "[AssetBundleMap] No information found for asset bundle sky."), 1u);
        }
        // Dispose gives back the request's hold, and the frame after it the automatic ones. Both
        // are needed before the reference leaves the registry.
        request->Dispose();
        Step(); // the reference's automatic releases
        EXPECT_FALSE(AssetBundleReference::References().count(c.name));
    }
}

// An adaptor of the hook that ends with neither a bundle nor an error.
class SilentAdaptor : public IAssetBundleAdaptor {
public:
    Engine::Asset<Engine::AssetBundle> GetAssetBundle() const override { return nullptr; }
    std::string AssetBundleName() const override { return "quiet"; }
    std::string Error() const override { return {}; }
    bool KeepWaiting() const override { return false; }
    float Progress() const override { return 1.0f; }
    bool CanSkipLowDiskSpaceCheck() const override { return true; }
    // Counted so that the test can see whether the reference disposes its adaptor before its own
    // disposal.
    void Dispose() override { ++disposed; }
    int disposed = 0;
};

TEST_F(AssetBundleReferenceTest, AnAdaptorThatGivesNothingWithoutAnErrorLeavesNoBundleAndNoError) {
    // The adaptor hook replaces the map; an adaptor that ends with neither error nor bundle gives no bundle.
    auto silent = std::make_shared<SilentAdaptor>();
    // Each call returns the same captured object, so its counter can be read from outside. For
    // other names the hook gives null, which becomes the "Could not create adaptor" error below
    // even though the map lists "kite".
    AssetBundleReference::SetCreateAdaptor([silent](const std::string& name) -> std::shared_ptr<IAssetBundleAdaptor> {
        return name == "quiet" ? silent : nullptr;
    });
    auto quiet = AssetBundleLoader::LoadAsync("quiet");
    // Done without a Step: the adaptor is not waiting, so the load runs to its end inside
    // LoadAsync.
    EXPECT_TRUE(quiet->IsDone());
    EXPECT_EQ(quiet->Error(), "");
    EXPECT_FALSE(quiet->GetAssetBundle());
    EXPECT_EQ(quiet->Progress(), 1.0f);
    EXPECT_EQ(silent->disposed, 0) << "the adaptor stays with the reference until it is disposed";
    EXPECT_EQ(AssetBundleLoader::LoadAsync("kite")->Error(), "Could not create adaptor for asset bundle: kite");
    // Null takes the hook away, and adaptors come from the map again. That is why "kite", refused
    // a moment ago, can load below.
    AssetBundleReference::SetCreateAdaptor(nullptr);
    // The failed "kite" reference has to be gone before the next load of that name, which would
    // otherwise share it and get its old error.
    Step(); // the failed references go

    // The loader's object goes while a bundle loads: the load does not wait for ever.
    auto pending = AssetBundleLoader::LoadAsync("kite");
    ASSERT_TRUE(pending->KeepWaiting());
    // Destroying the host stops the load at once: the request is done with an error text in the
    // same frame, with no Step between.
    Engine::Object::DestroyImmediate(AssetBundleLoader::Instance()->GetGameObject());
    EXPECT_TRUE(pending->IsDone());
    EXPECT_EQ(pending->Error(), "Could not load asset bundle kite: the load was stopped.");

    // After quit no loader is made: a new reference is done at once with no bundle and no error. It is registered
    // and counted like any: the find's reference and the request's, with no release to come.
    GetRuntime().Quit();
    // The earlier loader was destroyed above, so Instance would have to make a new one here. After
    // quit it returns null instead, and callers must be ready for that.
    EXPECT_EQ(AssetBundleLoader::Instance(), nullptr);
    auto late = AssetBundleLoader::LoadAsync("wing");
    EXPECT_TRUE(late->IsDone());
    EXPECT_FALSE(late->GetAssetBundle());
    EXPECT_EQ(late->Error(), "");
    // An ASSERT, because at() on the next line throws if the name is not registered.
    ASSERT_TRUE(AssetBundleReference::References().count("wing"));
    const std::shared_ptr<AssetBundleReference> handle = AssetBundleReference::References().at("wing");
    EXPECT_EQ(handle->AssetBundleName(), "");
    EXPECT_EQ(handle->ReferenceCount(), 2);
    // The find adds its hold, 2 to 3. The count is still 3 after a frame: with no loader nothing
    // gives holds back automatically, so a reference made after quit stays until it is released by
    // hand.
    EXPECT_EQ(AssetBundleReference::FindReference("wing"), handle);
    EXPECT_EQ(handle->ReferenceCount(), 3);
    Step();
    EXPECT_EQ(handle->ReferenceCount(), 3);

    // A source adaptor starts nothing: no name, not waiting, no error.
    const std::shared_ptr<IAssetBundleAdaptor> adaptors[] = {
        StreamingAssetsAdaptor::Create("wing", {BundleFolder().string()}, false),
        HostedAssetBundleAdaptor::Create({"wing", *Engine::Hash128::Parse("0123456789abcdef0123456789abcdef"), 0, "",
                                          AdaptorType::HostedAssetBundle},
                                         false),
    };
    // Progress stays at 0 here, apart from the 1 of a finished or skipped load and the -1 of a
    // failed one.
    for (const auto& adaptor : adaptors) {
        EXPECT_TRUE(adaptor->IsDone());
        EXPECT_EQ(adaptor->AssetBundleName(), "");
        EXPECT_EQ(adaptor->Error(), "");
        EXPECT_EQ(adaptor->Progress(), 0.0f);
    }
}

TEST_F(AssetBundleReferenceTest, PackageAdaptorsCheckTheirInputAndCanSkipLoading) {
    using PelkCore::AssetBundles::OnDemandResourcesAdaptor;
    // Returns the name of the parameter that was refused. A call that throws nothing gives "no
    // exception", which then shows up as a plain mismatch. That text is made a std::string because
    // both returns of the lambda must have the same type.
    auto paramOf = [](auto&& create) {
        try {
            create();
        } catch (const Engine::ArgumentNullException& exception) {
            return exception.ParamName();
        }
        return std::string("no exception");
    };
    EXPECT_EQ(paramOf([&] { StreamingAssetsAdaptor::Create("", {BundleFolder().string()}, false); }),
              "assetBundleName");
    // A value inside the options is named by its path, so the caller can tell it from a plain
    // argument. An empty string counts as missing, just as null would.
    EXPECT_EQ(paramOf([] { StreamingAssetsAdaptor::Create("kite", {""}, false); }), "options.StreamingAssetsPath");
    EXPECT_EQ(paramOf([] { OnDemandResourcesAdaptor::Create("", false, nullptr); }), "assetBundleName");
    EXPECT_THROW(AssetBundleLoader::LoadAsync(""), Engine::ArgumentNullException);
    EXPECT_THROW(AssetBundleReference::FindReference(""), Engine::ArgumentNullException);

    // A name that would leave the bundle folder is refused before any file is read.
    auto escaping = StreamingAssetsAdaptor::Create("../kite", {(BundleFolder() / "sub").string()}, false);
    EXPECT_TRUE(escaping->IsDone());
    EXPECT_EQ(escaping->Error(), "Could not load asset bundle from file: '../kite' is not a bundle name");

    // The last argument asks for the load to be skipped. The result looks like a finished load,
    // with progress 1 and no error, and only the missing bundle tells them apart, so callers have
    // to test for the bundle.
    auto skipped = StreamingAssetsAdaptor::Create("kite", {BundleFolder().string()}, true);
    EXPECT_TRUE(skipped->IsDone());
    EXPECT_FLOAT_EQ(skipped->Progress(), 1.0f);
    EXPECT_FALSE(skipped->GetAssetBundle());
    EXPECT_EQ(skipped->Error(), "");
    EXPECT_EQ(CountLogs(Engine::LogType::Log, "[StreamingAssetsAdaptor] Bundle loading skipped : kite"), 1u);

    // On-demand resources fail in their first step; dispose clears the adaptor.
    auto odr = OnDemandResourcesAdaptor::Create("kite", false, nullptr);
    EXPECT_TRUE(odr->IsDone());
    EXPECT_FLOAT_EQ(odr->Progress(), -1.0f);
    // Disposing clears the error and the name, so whoever wants the reason for a failure must read
    // it first.
    odr->Dispose();
    EXPECT_EQ(odr->Error(), "");
    EXPECT_EQ(odr->AssetBundleName(), "");
    EXPECT_EQ(CountLogs(Engine::LogType::Log, "OnDemandResourcesAdaptor.Dispose()"), 1u);
}

} // namespace
