/*
 * Runs the mesh loader against a bundle source whose asset loads stay pending until a test
 * completes them, which makes queueing, priority, cancelling, sharing and release observable frame
 * by frame. The fixture writes a resource map from guids to bundle paths and installs the source
 * in the resource loader. Requests go in directly or through animators; a test then steps until
 * the source has recorded a start, completes that load, and steps again until the result has
 * arrived. Operations live as long as someone holds them, so which variables a test keeps matters.
 * The last test compares operations without any engine set-up.
 */
#include "MapTest.h"

#include "src/core/resources/AssetBundleAssetRequest.h"
#include "src/core/resources/AssetBundleHold.h"
#include "src/core/resources/IAssetBundleSource.h"
#include "src/core/resources/ResourceReferenceLoader.h"
#include "src/mesh/legacy/MeshAnimationAsset.h"
#include "src/mesh/legacy/MeshAnimator.h"
#include "src/mesh/legacy/MeshLoadOperation.h"
#include "src/mesh/legacy/MeshLoader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Mesh.h"

#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using PelkCore::Resources::AssetBundleAssetRequest;
using PelkCore::Resources::AssetBundleHold;
using PelkCore::Resources::ResourceAssetType;
using PelkEngine::MeshAnimationAsset;
using PelkEngine::MeshAnimator;
using PelkEngine::MeshLoader;
using PelkEngine::MeshLoadOperation;
using State = PelkEngine::MeshLoadOperationState;

namespace {

// The bundle "meshes" holds one animation per guid; every asset load waits until the test finishes it, so a
// test sees which load runs when. A bundle named in `errors` fails to load.
class SlowBundles : public PelkCore::Resources::IAssetBundleSource {
public:
    // A loaded or failed bundle that keeps a reference to its source, so the source has to outlive
    // it.
    class Hold : public AssetBundleHold {
    public:
        // The hold is complete from the start, with an empty error for success. Bundles therefore
        // never keep a test waiting; only their assets do.
        Hold(SlowBundles& owner, const std::string& error) : m_Owner(owner) { Complete(error); }
        // Loading at once yields nothing, so results can reach a test through the asynchronous
        // call alone.
        std::shared_ptr<Engine::Object> LoadAsset(const std::string&, const ResourceAssetType&) override {
            return nullptr;
        }
        std::shared_ptr<AssetBundleAssetRequest> LoadAssetAsync(const std::string& assetPath,
                                                                const ResourceAssetType&) override {
            auto request = std::make_shared<AssetBundleAssetRequest>();
            m_Owner.started.push_back(assetPath);
            // The entry is keyed by path, so a second load of the same asset replaces the first
            // request here. A test that wants to complete the first must do so before the second
            // starts.
            m_Owner.pending[assetPath] = request;
            return request;
        }

    private:
        SlowBundles& m_Owner;
    };

    std::shared_ptr<AssetBundleHold> LoadBundleAsync(const std::string& name) override {
        // Errors are looked up at each call, so clearing them lets a later load of the same bundle
        // succeed.
        auto it = errors.find(name);
        return std::make_shared<Hold>(*this, it == errors.end() ? std::string() : it->second);
    }
    // No bundle is reported as already loaded, which leaves LoadBundleAsync as the way to get one.
    std::shared_ptr<AssetBundleHold> FindLoadedBundle(const std::string&) override { return nullptr; }

    // Holds paths in the order their loads began and is not cleared, so counts run from the
    // beginning of the test.
    std::vector<std::string> started;
    std::map<std::string, std::shared_ptr<AssetBundleAssetRequest>> pending;
    std::map<std::string, std::string> errors;
};

// The resource map, Finish and Started all depend on this shape: a last slash, the guid, then the
// extension.
std::string PathOf(const std::string& guid) {
    return "Assets/Bundles/meshes/" + guid + ".settings";
}

class MeshLoaderTest : public Support::MapTest {
public:
    void SetUp() override {
        MapTest::SetUp();
        std::string values;
        // Each entry after the first is preceded by a comma, so the joined text forms a valid
        // list.
        for (const char* guid : {"a", "b", "c"})
            values += std::string(values.empty() ? "" : ",") + R"({"AssetPath": ")" + PathOf(guid) + R"(", "Guid": ")" +
                      guid + R"(", "AssetBundleName": "meshes"})";
        // Guid x sits in a bundle of its own, so its failure leaves a, b and c alone.
        values += R"(, {"AssetPath": "Assets/Bundles/broken/x.settings", "Guid": "x", "AssetBundleName": "broken"})";
        WriteSettings("Resources/ResourceMap.settings", "0000000000000000000000000000f003",
                      "PelkCore.Resources.ResourceMap", "\"m_Values\": [" + values + "]");
        m_Bundles = std::make_shared<SlowBundles>();
        m_Bundles->errors["broken"] = "crc mismatch";
        // The source is installed through a static call, before any test asks for a load.
        PelkCore::Resources::ResourceReferenceLoader::SetAssetBundleSource(m_Bundles);
        // Even x gets an animation, since one test clears the bundle error and then completes its
        // load.
        for (const char* guid : {"a", "b", "c", "x"}) {
            auto animation = std::make_shared<MeshAnimationAsset>();
            auto frame = std::make_shared<PelkEngine::MeshAsset>();
            frame->SetMesh(Engine::Mesh::Create({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2}));
            animation->SetMeshes({frame, frame});
            animation->SetDuration(0.2f);
            m_Assets[guid] = animation;
        }
    }

    // Steps until `done` holds, at most `frames` frames; whether it held.
    bool StepUntil(const std::function<bool()>& done, int frames = 10) {
        for (int i = 0; i < frames && !done(); ++i)
            Step();
        return done();
    }
    bool StepUntilStarted(size_t count) {
        return StepUntil([&] { return m_Bundles->started.size() >= count; });
    }
    // Completes the waiting asset load of the guid with its animation.
    void Finish(const std::string& guid) {
        for (auto& [path, request] : m_Bundles->pending)
            if (path.ends_with("/" + guid + ".settings") && !request->IsDone()) {
                // The asset is set before the request completes, so whoever sees it done also
                // finds the result.
                request->SetAsset(m_Assets.at(guid));
                request->Complete();
                return;
            }
        ADD_FAILURE() << "no load of " << guid << " is waiting";
    }
    std::vector<std::string> Started() const {
        std::vector<std::string> guids;
        for (const std::string& path : m_Bundles->started)
            guids.push_back(path.substr(path.rfind('/') + 1, path.size() - path.rfind('/') - 10));
        return guids;
    }

    // Prepares an animator that loads by guid; nothing is requested until the test calls Load.
    MeshAnimator* AsyncAnimator(const std::string& guid) {
        auto* animator = Engine::GameObject::Create("Async " + guid)->AddComponent<MeshAnimator>();
        animator->SetIsAsync(true);
        animator->SetAnimationAssetGuid(guid);
        return animator;
    }

protected:
    std::shared_ptr<SlowBundles> m_Bundles;
    std::map<std::string, Engine::Asset<MeshAnimationAsset>> m_Assets;
};

// Requests of one frame share the headless clock's instant: equal priorities then keep their queue order.
TEST_F(MeshLoaderTest, OneLoadRunsAtATimeHighestPriorityFirstAndSameInstantTiesInQueueOrder) {
    MeshLoader* loader = MeshLoader::Instance();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->GetGameObject()->Name(), "MeshLoader");
    EXPECT_EQ(loader->GetGameObject()->GetScene().Name(), "DontDestroyOnLoad");
    EXPECT_EQ(MeshLoader::Instance(), loader);

    // All three requests are made before a frame runs, so none has started when the order is
    // decided and the first request gains nothing from being first.
    auto a = loader->Load("a");
    auto b = loader->Load("b", 5);
    auto c = loader->Load("c", 5);
    EXPECT_EQ(loader->ActiveOperations().size(), 3u);
    EXPECT_EQ(a->Behaviour(), loader);
    // Priority and timestamp are both equal, so the comparison cannot separate them and the queue
    // order has to.
    EXPECT_EQ(b->CompareTo(*c), 0);

    ASSERT_TRUE(StepUntilStarted(1));
    // The extra frames give a second load every chance to start; c must still be waiting.
    Step(3);
    EXPECT_THAT(Started(), ::testing::ElementsAre("b"));
    EXPECT_EQ(b->State(), State::Running);
    EXPECT_EQ(c->State(), State::Unknown);

    Finish("b");
    ASSERT_TRUE(StepUntilStarted(2));
    EXPECT_EQ(b->State(), State::Done);
    EXPECT_EQ(b->Asset(), m_Assets["b"]);
    Finish("c");
    ASSERT_TRUE(StepUntilStarted(3));
    Finish("a");
    ASSERT_TRUE(StepUntil([&] { return a->State() == State::Done; }));
    EXPECT_THAT(Started(), ::testing::ElementsAre("b", "c", "a"));
    // An operation may be done before it has left the active list, so its removal is waited for
    // separately.
    ASSERT_TRUE(StepUntil([&] { return loader->ActiveOperations().empty(); }));

    // A guid already loaded answers at once with its shared operation and queues nothing.
    EXPECT_EQ(loader->Load("c"), c);
    EXPECT_EQ(c->State(), State::Done);
    EXPECT_TRUE(loader->ActiveOperations().empty());
    EXPECT_EQ(loader->Find("c"), c);
}

TEST_F(MeshLoaderTest, AmongEqualPrioritiesTheLaterRequestRunsFirst) {
    MeshLoader* loader = MeshLoader::Instance();
    loader->Load("a");
    // The load of a occupies the loader, so b and c both wait and are compared with each other
    // once it ends.
    ASSERT_TRUE(StepUntilStarted(1));
    auto b = loader->Load("b", 5);
    // A frame moves the clock on, giving c a later timestamp than b. Without it the two would tie
    // and b would run first.
    Step();
    auto c = loader->Load("c", 5);
    EXPECT_GT(c->Timestamp(), b->Timestamp());
    Finish("a");
    ASSERT_TRUE(StepUntilStarted(2));
    EXPECT_THAT(Started(), ::testing::ElementsAre("a", "c"));
}

TEST_F(MeshLoaderTest, ARepeatedRequestRaisesThePriorityAndGoesNextAfterTheRunningLoad) {
    MeshLoader* loader = MeshLoader::Instance();
    auto a = loader->Load("a");
    auto b = loader->Load("b", 5);
    auto c = loader->Load("c", 5);
    ASSERT_TRUE(StepUntilStarted(1));

    // The repeated request returns the waiting operation and lifts it from the default priority to
    // 9. The following request with 1 does not lower it, and neither adds a second entry.
    EXPECT_EQ(loader->Load("a", 9), a);
    EXPECT_EQ(a->Priority(), 9);
    loader->Load("a", 1);
    EXPECT_EQ(a->Priority(), 9);
    EXPECT_EQ(loader->ActiveOperations().size(), 3u);
    // A raised priority does not interrupt b, which is already running; it decides who comes next,
    // so a overtakes c.
    Step(3);
    EXPECT_THAT(Started(), ::testing::ElementsAre("b"));

    Finish("b");
    ASSERT_TRUE(StepUntilStarted(2));
    EXPECT_THAT(Started(), ::testing::ElementsAre("b", "a"));
}

TEST_F(MeshLoaderTest, CancellingDuringALoadDropsItsResultAndALaterLoadReopensIt) {
    MeshLoader* loader = MeshLoader::Instance();
    MeshAnimator* animator = AsyncAnimator("a");
    Engine::RoutineHandle wait = animator->Load();
    ASSERT_TRUE(wait.IsValid());
    EXPECT_TRUE(animator->IsLoading());
    auto operation = animator->LoadOperation();
    ASSERT_TRUE(operation);
    ASSERT_TRUE(StepUntilStarted(1));
    EXPECT_EQ(operation->State(), State::Running);

    // Cancelling changes the state at once, but the waiting routine ends in the next frame, and
    // the loader's list is checked one frame after that.
    loader->CancelAllLoadOperations();
    EXPECT_EQ(operation->State(), State::Cancelled);
    Step();
    EXPECT_FALSE(wait.IsRunning());
    EXPECT_FALSE(animator->IsLoading());
    EXPECT_FALSE(animator->Animation());
    Step();
    EXPECT_TRUE(loader->ActiveOperations().empty());

    // The load in flight ends without storing its asset.
    Finish("a");
    Step(3);
    // The late result must not turn Cancelled into Done or leave an asset behind.
    EXPECT_EQ(operation->State(), State::Cancelled);
    EXPECT_FALSE(operation->Asset());

    // Asked again while the animator still holds it: the same operation, reopened and queued.
    animator->Load();
    EXPECT_EQ(animator->LoadOperation(), operation);
    EXPECT_EQ(operation->State(), State::Unknown);
    EXPECT_EQ(loader->ActiveOperations().size(), 1u);
    // The count is 2 because the cancelled load is still in the list of started ones.
    ASSERT_TRUE(StepUntilStarted(2));
    Finish("a");
    ASSERT_TRUE(StepUntil([&] { return !animator->IsLoading(); }));
    EXPECT_EQ(operation->State(), State::Done);
    EXPECT_EQ(animator->Animation(), m_Assets["a"]);
}

TEST_F(MeshLoaderTest, AFailedLoadEndsDoneWithoutAnAssetOrMessageAndIsNotRetriedWhileItLives) {
    MeshLoader* loader = MeshLoader::Instance();
    MeshAnimator* animator = AsyncAnimator("x");
    animator->Load();
    // A weak pointer is used so that the test itself does not keep the operation alive; the expiry
    // check further down depends on this.
    std::weak_ptr<PelkEngine::MeshLoadOperation> failed = animator->LoadOperation();
    ASSERT_TRUE(StepUntil([&] { return !animator->IsLoading(); }));
    // Done means that the load has ended, not that it succeeded. Callers have to look at the asset
    // to tell.
    EXPECT_EQ(failed.lock()->State(), State::Done);
    EXPECT_FALSE(failed.lock()->Asset());
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "MeshLoader"), 0u);
    EXPECT_FALSE(animator->Animation());

    // The bundle is fine now, but the living operation stays done: asked again, it is answered unchanged.
    m_Bundles->errors.clear();
    // The shared pointers made here are temporaries that end with the statement, leaving the
    // animator as the holder.
    EXPECT_EQ(loader->Load("x"), failed.lock());
    EXPECT_EQ(failed.lock()->State(), State::Done);
    EXPECT_TRUE(loader->ActiveOperations().empty());
    Step(3);
    // The first attempt failed at the bundle and never asked for an asset, so the list is empty
    // unless a second attempt was made.
    EXPECT_TRUE(Started().empty()) << "no second try";

    // Once nothing holds it, the next request is a new operation that loads.
    animator->Unload();
    ASSERT_TRUE(failed.expired());
    auto operation = loader->Load("x");
    EXPECT_NE(operation.get(), nullptr);
    ASSERT_TRUE(StepUntilStarted(1));
    Finish("x");
    ASSERT_TRUE(StepUntil([&] { return operation->State() == State::Done; }));
    EXPECT_EQ(operation->Asset(), m_Assets["x"]);
}

TEST_F(MeshLoaderTest, AnimatorsShareAnOperationAndItsLastReleaseAsksForAnUnload) {
    MeshLoader* loader = MeshLoader::Instance();
    int unloads = 0;
    // Returning null means there is no unload to wait for, so the flag can be cleared without an
    // operation ending first.
    loader->SetOnUnloadUnusedAssets([&]() -> std::shared_ptr<Engine::AsyncOperation> {
        ++unloads;
        return nullptr;
    });
    MeshAnimator* first = AsyncAnimator("b");
    MeshAnimator* second = AsyncAnimator("b");
    first->Load(2);
    // The second request comes with the default priority and joins the first; the shared operation
    // keeps 2.
    second->Load();
    ASSERT_EQ(first->LoadOperation(), second->LoadOperation());
    EXPECT_EQ(first->LoadOperation()->Priority(), 2);
    ASSERT_TRUE(StepUntilStarted(1));
    Finish("b");
    ASSERT_TRUE(StepUntil([&] { return !first->IsLoading() && !second->IsLoading(); }));
    EXPECT_EQ(first->Animation(), m_Assets["b"]);
    EXPECT_EQ(second->Animation(), m_Assets["b"]);
    // The routine does not change the shown mesh; the next jump does.
    EXPECT_FALSE(first->MeshFilter()->SharedMesh());
    first->Jump(1);
    EXPECT_EQ(first->MeshFilter()->SharedMesh(), m_Assets["b"]->Meshes()[1]->Mesh());

    // Loaded: a further request does nothing.
    EXPECT_FALSE(first->Load().IsValid());

    Step(3);
    // The flag is set to a known value first, so what is read after each release comes from that
    // release.
    MeshLoader::SetUnloadUnusedAssetsFlag(false);
    first->Unload();
    EXPECT_FALSE(first->Animation());
    EXPECT_FALSE(first->MeshFilter()->SharedMesh());
    EXPECT_FALSE(MeshLoader::UnloadUnusedAssetsFlag());
    // The second animator still holds the operation, so it can be found and no unload is asked
    // for.
    EXPECT_TRUE(loader->Find("b"));

    second->Unload();
    // The last release sets the flag at once; the callback itself runs in a later frame.
    EXPECT_TRUE(MeshLoader::UnloadUnusedAssetsFlag());
    EXPECT_FALSE(loader->Find("b"));
    ASSERT_TRUE(StepUntil([&] { return unloads == 1; }));
    EXPECT_FALSE(MeshLoader::UnloadUnusedAssetsFlag());
    EXPECT_TRUE(loader->CachedOperations().empty());
}

TEST_F(MeshLoaderTest, RequestsThatCannotBeServedReturnNoneAndQueueNothing) {
    MeshLoader* loader = MeshLoader::Instance();
    MeshAnimator* plain = AsyncAnimator("a");
    plain->SetIsAsync(false);
    MeshAnimator* noGuid = AsyncAnimator("");
    MeshAnimator* loaded = AsyncAnimator("a");
    loaded->SetAnimation(m_Assets["a"]);
    // Three reasons to refuse: not asynchronous, no guid, and an animation already present. Each
    // has to leave the animator without a routine and without an operation.
    for (MeshAnimator* animator : {plain, noGuid, loaded}) {
        EXPECT_FALSE(animator->Load().IsValid());
        EXPECT_FALSE(animator->IsLoading());
        EXPECT_FALSE(animator->LoadOperation());
    }
    EXPECT_TRUE(loader->ActiveOperations().empty());

    // Asked directly, an empty guid is an operation like any, whose load ends done without an asset, unlogged.
    auto empty = loader->Load("");
    ASSERT_NE(empty, nullptr);
    ASSERT_TRUE(StepUntil([&] { return empty->State() == State::Done; }));
    EXPECT_FALSE(empty->Asset());
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}

// The flag stays set while the unload is waited for and is cleared once it has ended.
TEST_F(MeshLoaderTest, TheUnloadFlagIsClearedAfterTheUnloadHasEnded) {
    MeshLoader* loader = MeshLoader::Instance();
    // Stays unfinished until the test completes it, which holds the loader in its waiting state.
    auto unload = std::make_shared<Engine::AsyncOperation>();
    int unloads = 0;
    loader->SetOnUnloadUnusedAssets([&]() -> std::shared_ptr<Engine::AsyncOperation> {
        ++unloads;
        return unload;
    });
    Step();
    MeshLoader::UnloadUnusedAssets();
    ASSERT_TRUE(StepUntil([&] { return unloads == 1; }));
    Step(2);
    EXPECT_TRUE(MeshLoader::UnloadUnusedAssetsFlag()) << "still waiting for the unload";
    unload->Complete();
    // Completing the operation does not clear the flag by itself; the loader needs frames to
    // notice.
    Step(2);
    EXPECT_FALSE(MeshLoader::UnloadUnusedAssetsFlag());
    // The flag stayed set throughout the wait, yet that did not start a second unload.
    EXPECT_EQ(unloads, 1);
}

TEST_F(MeshLoaderTest, NoLoaderIsMadeAfterTheApplicationQuits) {
    MeshLoader* loader = MeshLoader::Instance();
    ASSERT_NE(loader, nullptr);
    Host().Shutdown();
    EXPECT_TRUE(MeshLoader::IsQuitting());
    // The existing loader is destroyed, so Instance would have to make a new one and must refuse.
    Engine::Object::DestroyImmediate(loader->GetGameObject());
    EXPECT_EQ(MeshLoader::Instance(), nullptr);
    EXPECT_EQ(Engine::GameObject::Find("MeshLoader"), nullptr);
    MeshAnimator* animator = AsyncAnimator("a");
    // An animator has to cope with there being no loader: it returns no routine and does not stay
    // marked as loading.
    EXPECT_FALSE(animator->Load().IsValid());
    EXPECT_FALSE(animator->IsLoading());
}

TEST_F(MeshLoaderTest, NoLoaderIsMadeAfterQuittingEvenWhenNoneExisted) {
    // No loader was there to see the shutdown, so the quitting state cannot depend on one having
    // existed.
    Host().Shutdown();
    EXPECT_EQ(MeshLoader::Instance(), nullptr);
    EXPECT_EQ(Engine::GameObject::Find("MeshLoader"), nullptr);
}

TEST(MeshLoadOperationTest, OrderFollowsPriorityThenTimestampInTheChosenDirections) {
    using Order = PelkEngine::MeshLoadOperationSortOrder;
    // A result of -1 puts the first operation ahead. Priority decides first: 5 against 1 gives -1
    // when descending and 1 when ascending, whatever the timestamps. With equal priorities of 3,
    // the time 2 beats 1 when descending and loses when ascending.
    struct Case {
        int priority;
        float timestamp;
        int otherPriority;
        float otherTimestamp;
        Order priorityOrder;
        Order timestampOrder;
        int expected;
    } cases[] = {
        {5, 1.0f, 1, 2.0f, Order::Descending, Order::Descending, -1},
        {1, 1.0f, 5, 0.0f, Order::Descending, Order::Descending, 1},
        {5, 1.0f, 1, 2.0f, Order::Ascending, Order::Descending, 1},
        {3, 2.0f, 3, 1.0f, Order::Descending, Order::Descending, -1},
        {3, 1.0f, 3, 2.0f, Order::Descending, Order::Descending, 1},
        {3, 2.0f, 3, 1.0f, Order::Descending, Order::Ascending, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.priority << " " << c.timestamp << " vs " << c.otherPriority << " "
                                        << c.otherTimestamp);
        // The sort directions are static and shared by all operations, so they are set for each
        // case and reset after the loop; otherwise the last case would carry over into later
        // tests.
        MeshLoadOperation::SetPrioritySortOrder(c.priorityOrder);
        MeshLoadOperation::SetTimestampSortOrder(c.timestampOrder);
        MeshLoadOperation self("s", nullptr, c.priority, c.timestamp);
        MeshLoadOperation other("o", nullptr, c.otherPriority, c.otherTimestamp);
        EXPECT_EQ(self.CompareTo(other), c.expected);
        // Comparing an operation with itself gives 0 in either direction.
        EXPECT_EQ(self.CompareTo(self), 0);
    }
    MeshLoadOperation::ResetStatics();

    // Without a loader to host it, a wait is empty and a run fails instead of hanging.
    MeshLoadOperation lonely("g", nullptr, 0, 0.0f);
    // Cancelling needs no loader: the state changes on the operation itself.
    lonely.Cancel();
    EXPECT_EQ(lonely.State(), State::Cancelled);
    EXPECT_FALSE(lonely.Wait().IsValid());
}

} // namespace
