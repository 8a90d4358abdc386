/*
 * Runs an engine instance: it owns the scenes, advances the clock and carries game objects and
 * components from creation to destruction. Frame drives the work in a fixed order, from input and
 * starts through updates and rendering to the destroys. A behaviour enters the per-phase lists
 * after its Start, and when it is destroyed its entries are blanked until the frame ends.
 * Callbacks such as Awake and OnDestroy may change the hierarchy or destroy objects, so the code
 * holds Refs across them and checks its conditions again afterwards.
 */
#include "engine/core/Runtime.h"

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentListHooks.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadTimeRoutines.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Transform.h"
#include "engine/core/WallClock.h"
#include "engine/core/WallStopwatch.h"

#include <algorithm>
#include <cstdlib>

namespace Engine {

namespace {

std::string DefaultPersistentDataPath() {
    // The first variable that is set and not empty wins; the test of the first character makes an
    // empty one count as unset. Without any of them the path is relative to the working directory.
    if (const char* dir = std::getenv("AERIVO_DATA_DIR"); dir && *dir) return dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/aerivo";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/aerivo";
    return "./aerivo-data";
}

// Lists lent to activation and deactivation (which callbacks may re-enter), so toggling objects allocates nothing
// once the lists have grown. The engine runs on the main thread only.
template <class T> struct ScratchLists {
    std::vector<std::vector<T>> free;
    std::vector<T> Take() {
        if (free.empty()) return {};
        // The list leaves the pool while it is lent, so a nested activation takes another one
        // instead of overwriting it.
        std::vector<T> list = std::move(free.back());
        free.pop_back();
        return list;
    }
    void Give(std::vector<T>&& list) {
        // Clearing drops the elements but keeps the capacity, which is what makes the next Take
        // free of allocation.
        list.clear();
        free.push_back(std::move(list));
    }
};
// Never freed: an engine torn down while statics are destroyed may still deactivate objects.
ScratchLists<GameObject*>& s_ObjectScratch = *new ScratchLists<GameObject*>();
ScratchLists<Ref<GameObject>>& s_RefScratch = *new ScratchLists<Ref<GameObject>>();

// Pre-order list of an object and its descendants.
void CollectSubtree(GameObject* object, std::vector<GameObject*>& out) {
    // Parents come before their children, so a walk from the back meets the children first.
    // DestroyGameObjectNow relies on that.
    out.push_back(object);
    for (Transform* child : object->GetTransform()->Children())
        CollectSubtree(child->GetGameObject(), out);
}

} // namespace

Runtime::Runtime() {
    m_Previous = s_Current;
    // Made current before the steps below, so that code they run which asks for Current gets this
    // instance and not the previous one or the fallback.
    s_Current = this;
    MainThread::Adopt();
    StaticResets::RunAll();
    Random::ResetForTests();
    WallClock::Reset();
    WallStopwatch::Reset();
    m_App.persistentDataPath = DefaultPersistentDataPath();
    // An instance starts with an unnamed active scene, so objects can be created before a scene is
    // loaded.
    m_ActiveScene = CreateScene("", "").handle;
}

Runtime::~Runtime() {
    // Set first, so a Quit called from a callback during teardown just records the request and
    // sends no quit messages.
    m_Quitting = true;
    // Objects made by OnDestroy callbacks during teardown are torn down in the next pass.
    for (int pass = 0; pass < 16; ++pass) {
        std::vector<GameObject*> roots;
        for (const auto& scene : m_Scenes)
            roots.insert(roots.end(), scene->Roots().begin(), scene->Roots().end());
        if (m_DontDestroyOnLoad)
            roots.insert(roots.end(), m_DontDestroyOnLoad->Roots().begin(), m_DontDestroyOnLoad->Roots().end());
        if (m_Templates) roots.insert(roots.end(), m_Templates->Roots().begin(), m_Templates->Roots().end());
        if (roots.empty()) break;
        // Destroying one root can destroy others through its callbacks; their refs then read null
        // and are skipped.
        std::vector<Ref<GameObject>> refs(roots.begin(), roots.end());
        for (auto& root : refs)
            if (GameObject* object = root.Get()) DestroyGameObjectNow(object);
    }
    // Subsystems are sorted by ascending order, so the reverse walk tears down the highest order
    // first. Each pointer is reset while the list keeps its length.
    for (auto it = m_Subsystems.rbegin(); it != m_Subsystems.rend(); ++it)
        it->second.reset();
    m_Subsystems.clear();
    m_LoadSteps.clear();
    m_Routines.Clear();
    m_DelayedCalls.Clear();
    StaticResets::RunAll();
    // Stays current until here, so the callbacks and subsystem destructors above still reach this
    // instance.
    s_Current = m_Previous;
    if (m_Previous)
        MainThread::Adopt();
    else
        MainThread::Release();
}

Runtime& Runtime::Current() {
    if (!s_Current) {
        // Code that runs without a host (a tool, a stray static) gets an instance that lives until exit.
        static Runtime* fallback = new Runtime();
        (void)fallback;
    }
    // The fallback's constructor has set s_Current by now, which is why its own pointer isn't
    // needed.
    return *s_Current;
}

void Runtime::AddSubsystem(std::unique_ptr<EngineSubsystem> subsystem) {
    const EngineSubsystem& ref = *subsystem;
    std::type_index type(typeid(ref));
    // Keeps the list sorted by order, with equal orders in the sequence they were added: a new 10
    // put into 0, 10, 20 lands between the old 10 and the 20.
    auto it = std::upper_bound(m_Subsystems.begin(), m_Subsystems.end(), ref.Order(),
                               [](int order, const auto& entry) { return order < entry.second->Order(); });
    m_Subsystems.insert(it, {type, std::move(subsystem)});
}

// --- callbacks ---------------------------------------------------------------------------------------

template <class Call> void Runtime::Invoke(Behaviour* behaviour, Call&& call) {
    // An exception ends just this one callback. It is logged with the behaviour as context, and
    // the pass that made the call goes on with the next behaviour.
    try {
        call();
    } catch (...) {
        Log::Exception(std::current_exception(), behaviour);
    }
}

namespace {

int PhaseOf(uint8_t perFrameCall) {
    int phase = 0;
    // Turns a single flag bit into its position, the index into m_Phases: 4 is shifted twice to
    // reach 1, so it gives 2.
    while (perFrameCall > 1) {
        perFrameCall >>= 1;
        ++phase;
    }
    return phase;
}

} // namespace

template <class Call> void Runtime::ForEachBehaviour(uint8_t perFrameCall, Call&& call) {
    // The lists only grow in the Start pass, so indices stay valid while callbacks run.
    const std::vector<FrameEntry>& list = m_Phases[PhaseOf(perFrameCall)];
    // Behaviours live apart from each other and from the list: fetch the ones a few calls ahead while this one runs.
    constexpr size_t Ahead = 8;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i + Ahead < list.size()) __builtin_prefetch(list[i + Ahead].behaviour);
        // The flag is read just before the call, so a behaviour disabled by an earlier callback in
        // this pass is skipped. Blanked entries have it false as well, which keeps their null
        // pointer from being called.
        if (list[i].enabled) call(list[i].behaviour);
    }
}

// A callback may make a subsystem (its first GetSubsystem): the pass goes on after the current one.
template <class Call> void Runtime::ForEachSubsystem(Call&& call) {
    for (size_t i = 0; i < m_Subsystems.size(); ++i) {
        EngineSubsystem* current = m_Subsystems[i].second.get();
        const size_t count = m_Subsystems.size();
        call(current);
        if (m_Subsystems.size() == count) continue;
        // An insertion can shift the current subsystem, so its index is looked up again. If it
        // stood at 2 and a new one went in at 0, it is now at 3 and the pass goes on at 4; without
        // this it would be called twice. A subsystem inserted before it waits for the next pass.
        for (size_t j = 0; j < m_Subsystems.size(); ++j)
            if (m_Subsystems[j].second.get() == current) i = j;
    }
}

void Runtime::StartedBehaviours(uint8_t perFrameCall, std::vector<Behaviour*>& out) const {
    out.clear();
    for (const FrameEntry& entry : m_Phases[PhaseOf(perFrameCall)])
        if (entry.enabled) out.push_back(entry.behaviour);
}

void Runtime::SendToAll(void (*send)(Behaviour*, void*), void* context) {
    // The targets are gathered before anything is sent, so a callback that changes the hierarchy
    // can't disturb the walk. Behaviours that are disabled but have had their Awake on an active
    // object are included.
    std::vector<Ref<Behaviour>> targets;
    VisitLoadedObjects(
        false,
        [](GameObject* object, void* out) {
            for (const auto& component : object->Components())
                if (auto* behaviour = dynamic_cast<Behaviour*>(component.get()); behaviour && behaviour->m_Awoken)
                    static_cast<std::vector<Ref<Behaviour>>*>(out)->push_back(behaviour);
            return false;
        },
        &targets);
    // A target destroyed by an earlier callback reads null here and is passed over.
    for (auto& target : targets)
        if (Behaviour* behaviour = target.Get()) Invoke(behaviour, [&] { send(behaviour, context); });
}

// --- start-up and the frame --------------------------------------------------------------------------

void Runtime::Boot(const std::function<void()>& loadFirstScene) {
    auto run = [](LoadTimePhase phase) {
        for (const auto& entry : LoadTimeRoutines::Get(phase)) {
            // Each entry has its own catch, so one that throws stops neither the later entries nor
            // the loading of the first scene.
            try {
                entry.function();
            } catch (...) {
                Log::Exception(std::current_exception());
            }
        }
    };
    run(LoadTimePhase::BeforeSceneLoad);
    if (loadFirstScene) {
        try {
            loadFirstScene();
        } catch (...) {
            Log::Exception(std::current_exception());
        }
    }
    run(LoadTimePhase::AfterSceneLoad);
}

void Runtime::Frame(double realDeltaSeconds) {
    if (realDeltaSeconds < 0) realDeltaSeconds = 0;
    Clock& c = m_Clock;
    // The count goes up before any work is done, so a load step stamped in an earlier frame has a
    // smaller number and may run in this one.
    ++c.frameCount;
    m_Routines.BeginFrame(c.frameCount);
    m_DelayedCalls.BeginFrame(c.frameCount);
    // The cap and the time scale affect game time, while the unscaled clocks take the full real
    // delta. With a maximum of 0.1 and a scale of 0.5, a real delta of 0.4 moves time by 0.05 and
    // unscaledTime by 0.4.
    const double scaled = std::min(realDeltaSeconds, static_cast<double>(c.settings.maximumDeltaTime)) *
                          static_cast<double>(c.settings.timeScale);
    c.deltaTime = static_cast<float>(scaled);
    c.unscaledDeltaTime = static_cast<float>(realDeltaSeconds);
    c.time += scaled;
    c.unscaledTime += realDeltaSeconds;
    c.realtime += realDeltaSeconds;

    MainThread::RunPosted();
    ForEachSubsystem([](EngineSubsystem* s) { s->OnInput(); });
    // Starts come before the fixed steps and Update, so a behaviour started here gets its
    // per-frame calls in the same frame. One that is enabled later in the frame waits for the
    // next.
    RunStarts();
    RunFixedSteps();
    ForEachBehaviour(Behaviour::CallsUpdate, [this](Behaviour* b) { Invoke(b, [b] { b->Update(); }); });
    RunLoadSteps();
    m_DelayedCalls.RunDue(c.time);
    m_Routines.RunFramePhase();
    ForEachBehaviour(Behaviour::CallsLateUpdate, [this](Behaviour* b) { Invoke(b, [b] { b->LateUpdate(); }); });
    ForEachSubsystem([](EngineSubsystem* s) { s->OnRender(); });
    m_Routines.RunEndOfFramePhase();
    ForEachSubsystem([](EngineSubsystem* s) { s->OnEndOfFrame(); });
    // Destroys queued during the frame run after rendering and the end-of-frame work, so those
    // objects stay usable until here.
    RunDestroys();
    // Entries may be erased now because no pass is walking the phase lists any more.
    CompactFrameList();
}

void Runtime::RunFixedSteps() {
    Clock& c = m_Clock;
    const double step = c.settings.fixedDeltaTime;
    // A small tolerance keeps steps from slipping a frame through rounding of the accumulated clocks.
    while (c.fixedTime + step <= c.time + 1e-9) {
        // Runs as many steps as fit, which can be none. With a step of 0.02, fixedTime 0.10 and
        // time 0.15, it runs the steps to 0.12 and 0.14 and leaves the last 0.01 for a later
        // frame.
        c.fixedTime += step;
        ++c.fixedStepCount;
        c.inFixedStep = true;
        m_Routines.BeginFixedStep(c.fixedStepCount);
        ForEachBehaviour(Behaviour::CallsFixedUpdate, [this](Behaviour* b) { Invoke(b, [b] { b->FixedUpdate(); }); });
        ForEachSubsystem([](EngineSubsystem* s) { s->OnFixedStep(); });
        m_Routines.RunFixedPhase();
        c.inFixedStep = false;
    }
}

void Runtime::RunStarts() {
    // The count is taken up front, so behaviours queued by a Start callback wait for the next
    // frame. They may also make the vector reallocate, which is why the loop goes by index.
    const size_t count = m_PendingStarts.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = m_PendingStarts[i].Get();
        if (!b) continue;
        // Cleared even if Start is skipped below, because EnableBehaviour queues a behaviour again
        // just when this flag is off.
        b->m_StartQueued = false;
        if (b->m_Started || !b->m_EnabledState) continue; // queued again when next enabled
        // Set before the call, so a Start that disables and enables its own behaviour doesn't
        // queue a second one.
        b->m_Started = true;
        Ref<Behaviour> alive(b);
        Invoke(b, [b] { b->Start(); });
        if (!alive) continue;
        b->m_InFrameList = true;
        // Held apart until all the starts are done, so that it can be sorted and merged in one go.
        // RemoveFromFrameList also looks here, in case a later Start destroys this behaviour.
        m_NewlyStarted.push_back({b->m_Order, false, b->CreationOrder(), b});
    }
    m_PendingStarts.erase(m_PendingStarts.begin(), m_PendingStarts.begin() + static_cast<std::ptrdiff_t>(count));
    if (m_NewlyStarted.empty()) return;
    std::sort(m_NewlyStarted.begin(), m_NewlyStarted.end(), FrameEntry::Less);
    for (FrameEntry& entry : m_NewlyStarted) // a later Start may have disabled an earlier one
        entry.enabled = entry.behaviour->m_EnabledState;
    for (int phase = 0; phase < PhaseCount; ++phase) {
        std::vector<FrameEntry>& list = m_Phases[phase];
        const size_t middle = list.size();
        for (const FrameEntry& entry : m_NewlyStarted)
            if (entry.behaviour->m_Kind.perFrameCalls & (1u << phase)) list.push_back(entry);
        if (list.size() == middle) continue;
        // Both halves are sorted, and the merge keeps the whole list so. ForEachFrameEntry depends
        // on that order for its binary search.
        std::inplace_merge(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(middle), list.end(),
                           FrameEntry::Less);
    }
    m_NewlyStarted.clear();
}

void Runtime::CompactFrameList() {
    if (!m_FrameListHasHoles) return;
    for (std::vector<FrameEntry>& list : m_Phases)
        std::erase_if(list, [](const FrameEntry& e) { return e.behaviour == nullptr; });
    m_FrameListHasHoles = false;
}

template <class Change> bool Runtime::ForEachFrameEntry(Behaviour* behaviour, Change&& change) {
    // The search key is built from the same order and creation order as the stored entry, so
    // m_Order must not change once a behaviour has joined the lists.
    const FrameEntry key{behaviour->m_Order, false, behaviour->CreationOrder(), behaviour};
    bool found = false;
    for (int phase = 0; phase < PhaseCount; ++phase) {
        if (!(behaviour->m_Kind.perFrameCalls & (1u << phase))) continue;
        std::vector<FrameEntry>& list = m_Phases[phase];
        auto it = std::lower_bound(list.begin(), list.end(), key, FrameEntry::Less);
        if (it != list.end() && it->behaviour == behaviour) {
            change(*it);
            found = true;
        }
    }
    // False means that no list holds the behaviour: it is still waiting in m_NewlyStarted, or its
    // kind has no per-frame calls.
    return found;
}

void Runtime::SetFrameListEnabled(Behaviour* behaviour, bool enabled) {
    // Entries still waiting in m_NewlyStarted take the state when they join the lists.
    if (behaviour->m_InFrameList)
        ForEachFrameEntry(behaviour, [enabled](FrameEntry& entry) { entry.enabled = enabled; });
}

void Runtime::RemoveFromFrameList(Behaviour* behaviour) {
    if (!behaviour->m_InFrameList) return;
    behaviour->m_InFrameList = false;
    const bool found = ForEachFrameEntry(behaviour, [](FrameEntry& entry) {
        // Blanked and not erased, because a callback may be running inside a pass over this list
        // and erasing would shift the entries under its index.
        entry.behaviour = nullptr;
        entry.enabled = false;
    });
    if (found) {
        m_FrameListHasHoles = true;
        return;
    }
    // Not in a phase list, so it may have been started in the RunStarts pass that is running now.
    // It has to go before that pass reads the pointers to sort and merge them.
    for (auto& entry : m_NewlyStarted)
        if (entry.behaviour == behaviour) entry.behaviour = nullptr;
    std::erase_if(m_NewlyStarted, [](const FrameEntry& e) { return e.behaviour == nullptr; });
}

void Runtime::SetPaused(bool paused) {
    if (m_Paused == paused) return;
    m_Paused = paused;
    // Subsystems hear of the change before behaviours do; Quit tells them in the opposite order.
    ForEachSubsystem([paused](EngineSubsystem* s) { s->OnApplicationPause(paused); });
    // The address of the parameter may be passed because SendToAll makes all its calls before it
    // returns.
    SendToAll([](Behaviour* b, void* value) { b->OnApplicationPause(*static_cast<bool*>(value)); }, &paused);
}

void Runtime::Quit() {
    // A second call, for example from OnApplicationQuit, sends no further messages and just
    // records the request.
    if (m_Quitting) {
        m_QuitRequested = true;
        return;
    }
    m_Quitting = true;
    SendToAll([](Behaviour* b, void*) { b->OnApplicationQuit(); }, nullptr);
    ForEachSubsystem([](EngineSubsystem* s) { s->OnApplicationQuit(); });
    m_QuitRequested = true;
}

// --- scenes ------------------------------------------------------------------------------------------

std::vector<GameObject*>& Runtime::SceneData::Roots() {
    // Holes are squeezed out when the list is next asked for, so removing many roots costs one
    // compaction. This moves the roots that follow a hole, and Reindex has to refresh their stored
    // indices.
    if (m_Holes) {
        std::erase(m_Roots, nullptr);
        m_Holes = 0;
        Reindex();
    }
    return m_Roots;
}

void Runtime::SceneData::AddRoot(GameObject* root) {
    root->m_RootIndex = m_Roots.size();
    m_Roots.push_back(root);
}

void Runtime::SceneData::RemoveRoot(GameObject* root) {
    if (root->m_RootIndex < m_Roots.size() && m_Roots[root->m_RootIndex] == root) {
        // The other roots keep their places: taking B from A, B, C leaves A, null, C with C still
        // at index 2. The next Roots call makes it A, C and moves C to index 1.
        m_Roots[root->m_RootIndex] = nullptr;
        ++m_Holes;
        return;
    }
    // Reached when the stored index doesn't point at this root; the list is then searched by
    // pointer.
    std::vector<GameObject*>& roots = Roots();
    roots.erase(std::remove(roots.begin(), roots.end(), root), roots.end());
    Reindex();
}

void Runtime::SceneData::Reindex() {
    for (size_t i = 0; i < m_Roots.size(); ++i)
        if (m_Roots[i]) m_Roots[i]->m_RootIndex = i;
}

Runtime::SceneData* Runtime::FindScene(int handle) {
    for (auto& scene : m_Scenes)
        if (scene->handle == handle) return scene.get();
    // The kept objects and the templates live outside m_Scenes but draw their handles from the
    // same counter, so a handle names one scene at most.
    if (m_DontDestroyOnLoad && m_DontDestroyOnLoad->handle == handle) return m_DontDestroyOnLoad.get();
    if (m_Templates && m_Templates->handle == handle) return m_Templates.get();
    return nullptr;
}

Runtime::SceneData& Runtime::ActiveScene() {
    // The scene for kept objects doesn't count as active, even if its handle was chosen. The first
    // regular scene takes over then, and is created if there is none.
    if (SceneData* scene = FindScene(m_ActiveScene); scene && scene != m_DontDestroyOnLoad.get()) return *scene;
    if (m_Scenes.empty()) m_ActiveScene = CreateScene("", "").handle;
    m_ActiveScene = m_Scenes.front()->handle;
    return *m_Scenes.front();
}

Runtime::SceneData& Runtime::CreateScene(std::string name, std::string path) {
    auto scene = std::make_unique<SceneData>();
    scene->handle = m_NextSceneHandle++;
    scene->name = std::move(name);
    scene->path = std::move(path);
    m_Scenes.push_back(std::move(scene));
    // Scenes are held by pointer, so this reference stays valid when m_Scenes grows later.
    return *m_Scenes.back();
}

Runtime::SceneData& Runtime::DontDestroyOnLoadScene() {
    if (!m_DontDestroyOnLoad) {
        m_DontDestroyOnLoad = std::make_unique<SceneData>();
        m_DontDestroyOnLoad->handle = m_NextSceneHandle++;
        m_DontDestroyOnLoad->name = "DontDestroyOnLoad";
    }
    return *m_DontDestroyOnLoad;
}

Runtime::SceneData& Runtime::TemplateScene() {
    if (!m_Templates) {
        m_Templates = std::make_unique<SceneData>();
        m_Templates->handle = m_NextSceneHandle++;
        m_Templates->name = "Templates";
        // Templates are also kept out of m_Scenes, so VisitLoadedObjects doesn't reach them, and
        // SetActive changes their own flag without waking them.
        m_Templates->loaded = false;
    }
    return *m_Templates;
}

void Runtime::RemoveScene(int handle) {
    auto it = std::find_if(m_Scenes.begin(), m_Scenes.end(), [handle](const auto& s) { return s->handle == handle; });
    if (it == m_Scenes.end()) return;
    // An OnDestroy callback may add new roots to this scene, so the scene is emptied in up to 16
    // passes.
    for (int pass = 0; pass < 16 && !(*it)->Roots().empty(); ++pass) {
        std::vector<Ref<GameObject>> roots((*it)->Roots().begin(), (*it)->Roots().end());
        for (auto& root : roots)
            if (GameObject* object = root.Get()) DestroyGameObjectNow(object);
        // Callbacks may have created or removed scenes, which invalidates the iterator, so the
        // scene is found again by its handle.
        it = std::find_if(m_Scenes.begin(), m_Scenes.end(), [handle](const auto& s) { return s->handle == handle; });
        if (it == m_Scenes.end()) return;
    }
    m_Scenes.erase(it);
}

GameObject* Runtime::CreateLoadedGameObject(std::string name, bool activeSelf, Transform* parent, int sceneHandle) {
    SceneData* scene = parent ? nullptr : FindScene(sceneHandle);
    // Without a parent the scene handle must be known; otherwise nothing is created and the result
    // is null.
    if (!parent && !scene) return nullptr;
    auto* object = new GameObject();
    object->m_Name = std::move(name);
    object->m_ActiveSelf = activeSelf;
    // Kept inactive while the tree is built, so AttachComponent adds components without running
    // Awake. ActivateLoadedRoots sets the real state once everything is in place.
    object->m_ActiveInHierarchy = false;
    ++m_GameObjectCount;
    AttachComponent(object, std::make_unique<Transform>(), ComponentKindOf<Transform>());
    if (parent) {
        parent->AddChild(object->m_Transform);
        object->m_Transform->m_Parent = parent;
        object->m_Scene = parent->GetGameObject()->m_Scene;
    } else {
        object->m_Scene = scene->handle;
        scene->AddRoot(object);
    }
    return object;
}

void Runtime::ActivateLoadedRoots(const std::vector<GameObject*>& roots) {
    std::vector<Ref<GameObject>> alive(roots.begin(), roots.end());
    std::vector<GameObject*> changed;
    // All roots get their active flags before the first Awake runs, so an Awake that searches for
    // objects also finds those under later roots.
    for (GameObject* root : roots)
        SetHierarchyActive(root, true, changed);
    for (auto& root : alive)
        if (GameObject* object = root.Get()) Wake(object);
}

void Runtime::AddLoadStep(std::function<bool()> step) {
    m_LoadSteps.push_back({m_Clock.frameCount, std::move(step)});
}

void Runtime::RunLoadSteps() {
    if (m_LoadSteps.empty()) return;
    std::vector<LoadStep> steps;
    steps.swap(m_LoadSteps); // steps added while these run wait for the next frame
    std::vector<LoadStep> kept;
    for (auto& entry : steps) {
        // A step added earlier in this same frame is held back: one added in frame 7 runs for the
        // first time in frame 8.
        if (entry.frame >= m_Clock.frameCount) {
            kept.push_back(std::move(entry));
            continue;
        }
        // Starts as true so that a step that throws counts as finished and is dropped after the
        // log entry, instead of failing again in each frame.
        bool finished = true;
        try {
            finished = entry.step();
        } catch (...) {
            Log::Exception(std::current_exception());
        }
        if (!finished) kept.push_back(std::move(entry));
    }
    // Steps added during the run go behind the unfinished older ones.
    for (auto& entry : m_LoadSteps)
        kept.push_back(std::move(entry));
    m_LoadSteps.swap(kept);
}

void Runtime::MoveToScene(GameObject* root, int sceneHandle) {
    ++m_HierarchyOrderVersion;
    if (root->GetTransform()->Parent()) {
        Log::Error("Only root game objects can be moved to another scene.", root);
        return;
    }
    SceneData* target = FindScene(sceneHandle);
    if (!target || root->m_Scene == sceneHandle) return;
    // Must come before m_Scene changes, because the old scene is found through it.
    DetachFromParentOrScene(root);
    target->AddRoot(root);
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    for (GameObject* object : subtree)
        object->m_Scene = sceneHandle;
}

void Runtime::VisitLoadedObjects(bool includeInactive, bool (*visit)(GameObject*, void*), void* context) {
    struct Walker {
        bool includeInactive;
        bool (*visit)(GameObject*, void*);
        void* context;
        bool Walk(GameObject* object) {
            if (!includeInactive && !object->m_ActiveInHierarchy) return false;
            // A true result passes up through the recursion and ends the whole search, not just
            // this branch.
            if (visit(object, context)) return true;
            for (Transform* child : object->GetTransform()->Children())
                if (Walk(child->GetGameObject())) return true;
            return false;
        }
    } walker{includeInactive, visit, context};
    for (const auto& scene : m_Scenes) {
        if (!scene->loaded) continue;
        for (GameObject* root : scene->Roots())
            if (walker.Walk(root)) return;
    }
    if (m_DontDestroyOnLoad)
        for (GameObject* root : m_DontDestroyOnLoad->Roots())
            if (walker.Walk(root)) return;
}

// --- the object model ----------------------------------------------------------------------------------

GameObject* Runtime::CreateGameObject(std::string name) {
    auto* object = new GameObject();
    object->m_Name = std::move(name);
    SceneData& scene = ActiveScene();
    object->m_Scene = scene.handle;
    object->m_ActiveInHierarchy = true;
    scene.AddRoot(object);
    ++m_GameObjectCount;
    AttachComponent(object, std::make_unique<Transform>(), ComponentKindOf<Transform>());
    return object;
}

Component* Runtime::AttachComponent(GameObject* object, std::unique_ptr<Component> component, ComponentKind kind) {
    if (!object || !component) return nullptr;
    Component* c = component.get();
    if (auto* transform = dynamic_cast<Transform*>(c)) {
        if (object->m_Transform) {
            // The rejected component is still owned by the argument, so it is destroyed on return
            // and the caller gets null.
            Log::Error("A game object has exactly one Transform; another cannot be added.", object);
            return nullptr;
        }
        object->m_Transform = transform;
    }
    c->m_GameObject = object;
    c->m_Kind = kind;
    // The object owns the component from here on, and the code below goes on with the raw pointer.
    object->m_Components.push_back(std::move(component));
    ComponentListHooks::Changed(object);
    if (auto* behaviour = dynamic_cast<Behaviour*>(c)) {
        // The order is read once and stored, and it serves as the sort key in the phase lists.
        behaviour->m_Order = behaviour->ExecutionOrder();
        // On an inactive object Awake is put off until Wake reaches it.
        if (object->m_ActiveInHierarchy) {
            Ref<Behaviour> alive(behaviour);
            if (!behaviour->m_Awoken) {
                // Set before the call, so an Awake that toggles its own object can't lead to a
                // second Awake.
                behaviour->m_Awoken = true;
                Invoke(behaviour, [behaviour] { behaviour->Awake(); });
            }
            // Awake may have destroyed the behaviour, deactivated the object or already enabled
            // the behaviour, so each condition is tested after the call.
            if (alive && object->m_ActiveInHierarchy && behaviour->m_Enabled && !behaviour->m_EnabledState)
                EnableBehaviour(behaviour);
        }
    }
    return c;
}

void Runtime::EnableBehaviour(Behaviour* behaviour) {
    // The state changes before OnEnable runs, so a callback that switches the behaviour off again
    // is handled as a real change.
    behaviour->m_EnabledState = true;
    SetFrameListEnabled(behaviour, true);
    // Start is queued once. Enabling, disabling and enabling again before the next RunStarts
    // leaves a single entry, because m_StartQueued stays set meanwhile.
    if (!behaviour->m_Started && !behaviour->m_StartQueued) {
        behaviour->m_StartQueued = true;
        m_PendingStarts.emplace_back(behaviour);
    }
    behaviour->OnEngineEnable();
    Invoke(behaviour, [behaviour] { behaviour->OnEnable(); });
}

void Runtime::DisableBehaviour(Behaviour* behaviour) {
    behaviour->m_EnabledState = false;
    SetFrameListEnabled(behaviour, false);
    Ref<Behaviour> alive(behaviour);
    Invoke(behaviour, [behaviour] { behaviour->OnDisable(); });
    // OnDisable may destroy the behaviour or enable it again; in both cases the engine-side
    // disable must not follow.
    if (alive && !behaviour->m_EnabledState) behaviour->OnEngineDisable();
}

void Runtime::SetEnabled(Behaviour* behaviour, bool enabled) {
    if (behaviour->m_Enabled == enabled) return;
    // m_Enabled holds what was asked for, m_EnabledState what is in effect. On an inactive object
    // or before Awake just the request is stored, and Wake applies it later.
    behaviour->m_Enabled = enabled;
    GameObject* object = behaviour->GetGameObject();
    if (!object || !object->m_ActiveInHierarchy || !behaviour->m_Awoken) return;
    if (enabled && !behaviour->m_EnabledState)
        EnableBehaviour(behaviour);
    else if (!enabled && behaviour->m_EnabledState)
        DisableBehaviour(behaviour);
}

void Runtime::Wake(GameObject* object) {
    if (!object->m_ActiveInHierarchy) return;
    Ref<GameObject> alive(object);
    // Goes by index because an Awake or OnEnable may add components, which can reallocate the
    // vector. Those added at the end are reached by this same loop.
    for (size_t i = 0; i < object->m_Components.size(); ++i) {
        if (!alive || !object->m_ActiveInHierarchy) return; // an Awake deactivated or destroyed it
        auto* behaviour = dynamic_cast<Behaviour*>(object->m_Components[i].get());
        if (!behaviour) continue;
        Ref<Behaviour> behaviourAlive(behaviour);
        if (!behaviour->m_Awoken) {
            behaviour->m_Awoken = true;
            Invoke(behaviour, [behaviour] { behaviour->Awake(); });
        }
        if (!alive || !object->m_ActiveInHierarchy) return;
        // Each behaviour gets its Awake and OnEnable together before the next component is looked
        // at, so it can't count on a later one being awake.
        if (behaviourAlive && behaviour->m_Enabled && !behaviour->m_EnabledState) EnableBehaviour(behaviour);
    }
    // Children wake after all the components of their parent. The count is read again in each
    // round because callbacks may add or remove children.
    for (int i = 0; i < object->m_Transform->ChildCount(); ++i) {
        if (!alive || !object->m_ActiveInHierarchy) return;
        Wake(object->m_Transform->GetChild(i)->GetGameObject());
    }
}

void Runtime::SetHierarchyActive(GameObject* object, bool parentActive, std::vector<GameObject*>& changed) {
    // Sets flags and runs no callbacks, so the whole subtree is consistent before any behaviour
    // hears of it. A child whose own flag is off stays inactive under an active parent, and so
    // does everything below it.
    const bool active = parentActive && object->m_ActiveSelf;
    if (object->m_ActiveInHierarchy != active) changed.push_back(object);
    object->m_ActiveInHierarchy = active;
    for (Transform* child : object->m_Transform->Children())
        SetHierarchyActive(child->GetGameObject(), active, changed);
}

void Runtime::Deactivate(GameObject* object) {
    std::vector<GameObject*> changed = s_ObjectScratch.Take();
    // Passing false for the parent clears the whole subtree, whatever the object's own flag says.
    // Moving it under an inactive parent and destroying it both need that.
    SetHierarchyActive(object, false, changed);
    std::vector<Ref<GameObject>> objects = s_RefScratch.Take();
    objects.assign(changed.begin(), changed.end());
    // Returned before the callbacks start, so a nested deactivation can use the same list.
    s_ObjectScratch.Give(std::move(changed));
    for (auto& ref : objects) {
        GameObject* o = ref.Get();
        if (!o) continue;
        for (size_t i = 0; i < o->m_Components.size(); ++i) {
            auto* behaviour = dynamic_cast<Behaviour*>(o->m_Components[i].get());
            if (!behaviour) continue;
            // An earlier OnDisable may have activated this object again, so its current state
            // decides.
            if (behaviour->m_EnabledState && !o->m_ActiveInHierarchy) DisableBehaviour(behaviour);
            if (!ref) break;
            // Routines end when the object becomes inactive, including those of behaviours that
            // were disabled already. SetEnabled makes no such call.
            if (!o->m_ActiveInHierarchy) m_Routines.StopAll(behaviour);
        }
    }
    s_RefScratch.Give(std::move(objects));
}

void Runtime::SetActive(GameObject* object, bool active) {
    if (object->m_ActiveSelf == active) return;
    object->m_ActiveSelf = active;
    if (m_Templates && object->m_Scene == m_Templates->handle) return; // templates never wake
    Transform* parent = object->m_Transform->m_Parent;
    const bool parentActive = !parent || parent->GetGameObject()->m_ActiveInHierarchy;
    // Under an inactive parent nothing changes in effect. The stored flag counts once the parent
    // becomes active.
    if (!parentActive) return;
    if (active) {
        std::vector<GameObject*> changed = s_ObjectScratch.Take();
        SetHierarchyActive(object, true, changed);
        // The list of changed objects isn't needed here, since Wake walks the tree itself and
        // skips behaviours that are already enabled.
        s_ObjectScratch.Give(std::move(changed));
        Wake(object);
    } else {
        Deactivate(object);
    }
}

void Runtime::DetachFromParentOrScene(GameObject* object) {
    Transform* t = object->m_Transform;
    if (Transform* parent = t->m_Parent) {
        // Leaves the object in no list and its m_Scene unchanged, so the caller has to attach it
        // elsewhere or delete it.
        parent->RemoveChild(t);
        t->m_Parent = nullptr;
    } else if (SceneData* scene = FindScene(object->m_Scene)) {
        scene->RemoveRoot(object);
    }
}

void Runtime::SetParent(Transform* transform, Transform* parent, bool worldPositionStays) {
    if (transform->m_Parent == parent) return;
    // A cycle would make the recursive walks over the hierarchy endless, so the move is refused
    // before anything changes.
    if (parent && parent->IsChildOf(transform)) {
        Log::Error("Cannot make a game object a child of itself or of one of its descendants.",
                   transform->GetGameObject());
        return;
    }
    ++m_HierarchyOrderVersion;
    GameObject* object = transform->GetGameObject();
    // The world pose depends on the old parents, so it has to be read before the detach.
    const Vector3 position = transform->Position();
    const Quaternion rotation = transform->Rotation();
    const Vector3 scale = transform->LossyScale();
    const bool wasActive = object->m_ActiveInHierarchy;

    DetachFromParentOrScene(object);
    int scene = object->m_Scene;
    if (parent) {
        parent->AddChild(transform);
        transform->m_Parent = parent;
        scene = parent->GetGameObject()->m_Scene;
    } else if (SceneData* data = FindScene(object->m_Scene)) {
        data->AddRoot(object);
    } else {
        ActiveScene().AddRoot(object);
        scene = ActiveScene().handle;
    }
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    // Each object stores its scene handle, so the whole subtree has to follow when the new parent
    // is in another scene.
    for (GameObject* o : subtree)
        o->m_Scene = scene;

    if (worldPositionStays) {
        transform->SetPosition(position);
        transform->SetRotation(rotation);
        const Vector3 parentScale = parent ? parent->LossyScale() : Vector3::One();
        // Turns the world scale into a local one: 6 under a parent scale of 2 becomes 3. On an
        // axis where the parent's scale is 0 the world value is kept, which avoids a division by
        // zero.
        auto divide = [](float a, float b) { return b != 0.0f ? a / b : a; };
        transform->SetLocalScale(
            Vector3(divide(scale.x, parentScale.x), divide(scale.y, parentScale.y), divide(scale.z, parentScale.z)));
    }
    transform->MarkChanged();

    // Callbacks run just when the effective state flips, and after the links, scene and pose are
    // final, so they see the object in its new place.
    const bool nowActive = object->m_ActiveSelf && (!parent || parent->GetGameObject()->m_ActiveInHierarchy);
    if (wasActive && !nowActive) {
        Deactivate(object);
    } else if (!wasActive && nowActive) {
        std::vector<GameObject*> changed = s_ObjectScratch.Take();
        SetHierarchyActive(object, true, changed);
        s_ObjectScratch.Give(std::move(changed));
        Wake(object);
    }
}

GameObject* Runtime::Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays,
                                 const Vector3* position, const Quaternion* rotation) {
    std::vector<GameObject*> sources;
    CollectSubtree(const_cast<GameObject*>(original), sources);

    m_Slots.BeginClone();
    // All identities are reserved before the first copy is made, so a ref can be pointed at a
    // clone that is constructed later.
    for (GameObject* source : sources) {
        m_Slots.ReserveClone(source->m_Id);
        for (const auto& component : source->m_Components)
            m_Slots.ReserveClone(component->m_Id);
    }
    struct Cloner {
        Runtime& runtime;
        GameObject* Clone(const GameObject* source) {
            auto* copy = new GameObject(*source);
            ++runtime.m_GameObjectCount;
            for (const auto& component : source->m_Components) {
                // A component without a clone function is left out of the copy, and EndClone gives
                // its reserved identity back.
                if (!component->m_Kind.clone) continue;
                std::unique_ptr<Component> clone = component->m_Kind.clone(*component);
                if (!clone) continue;
                clone->m_GameObject = copy;
                clone->m_Kind = component->m_Kind;
                if (auto* transform = dynamic_cast<Transform*>(clone.get())) copy->m_Transform = transform;
                copy->m_Components.push_back(std::move(clone));
            }
            for (Transform* child : source->m_Transform->Children()) {
                GameObject* childCopy = Clone(child->GetGameObject());
                // Linked directly and not through SetParent, so the local values stay as copied
                // and no callback runs on a half-built tree.
                childCopy->m_Transform->m_Parent = copy->m_Transform;
                copy->m_Transform->AddChild(childCopy->m_Transform);
            }
            return copy;
        }
    };
    GameObject* clone = Cloner{*this}.Clone(original);
    // Ends before Wake, so refs copied in an Awake are no longer redirected to the clones.
    m_Slots.EndClone();
    clone->m_Name = original->m_Name + "(Clone)";

    const int scene = parent ? parent->GetGameObject()->m_Scene : ActiveScene().handle;
    std::vector<GameObject*> subtree;
    CollectSubtree(clone, subtree);
    for (GameObject* o : subtree)
        o->m_Scene = scene;

    Transform* t = clone->m_Transform;
    if (parent) {
        parent->AddChild(t);
        t->m_Parent = parent;
    } else {
        FindScene(scene)->AddRoot(clone);
    }
    // Position and rotation count when both are given. Otherwise the clone takes the original's
    // pose if it has no parent or worldPositionStays is set, and in the remaining case it keeps
    // the copied local values under the new parent.
    if (position && rotation) {
        t->SetPositionAndRotation(*position, *rotation);
    } else if (!parent || worldPositionStays) {
        t->SetPositionAndRotation(original->m_Transform->Position(), original->m_Transform->Rotation());
    }

    std::vector<GameObject*> changed = s_ObjectScratch.Take();
    // The effective state is worked out from the new parent, so a copy of an object that was
    // inactive through its own parent can be active.
    SetHierarchyActive(clone, !parent || parent->GetGameObject()->m_ActiveInHierarchy, changed);
    s_ObjectScratch.Give(std::move(changed));
    // Wakes last, when parent, scene and pose are set, because Awake may read them.
    Wake(clone);
    return clone;
}

// --- destruction ---------------------------------------------------------------------------------------

void Runtime::Destroy(Object* object, float delay) {
    if (dynamic_cast<Transform*>(object)) {
        Log::Error("Destroying the transform component is not permitted. Destroy the game object instead.", object);
        return;
    }
    if (delay > 0.0f) {
        // Due times follow the scaled clock: a delay of 2 requested at time 10 is due once time
        // reaches 12, and a time scale of 0 holds it back. The ref reads null if the object is
        // gone by then.
        m_DelayedDestroys.push_back({Ref<Object>(object), m_Clock.time + delay});
        return;
    }
    // Asking twice in a frame queues the object once.
    if (object->m_DestroyPending) return;
    object->m_DestroyPending = true;
    m_PendingDestroys.emplace_back(object);
}

void Runtime::DestroyImmediate(Object* object) {
    if (dynamic_cast<Transform*>(object)) {
        Log::Error("Destroying the transform component is not permitted. Destroy the game object instead.", object);
        return;
    }
    DestroyNow(object);
}

void Runtime::RunDestroys() {
    // Those that are due join the pending ones (which adds no delayed destroy), then leave the list in one pass.
    const double now = m_Clock.time;
    for (const DelayedDestroy& delayed : m_DelayedDestroys)
        if (now >= delayed.time)
            if (Object* object = delayed.object.Get()) Destroy(object, 0.0f);
    std::erase_if(m_DelayedDestroys, [now](const DelayedDestroy& delayed) { return now >= delayed.time; });
    // OnDestroy may destroy more; those go in the same frame.
    std::vector<Ref<Object>> batch;
    // The swap leaves the pending list free for destroys requested by the callbacks, which the
    // next pass picks up. Whatever remains after 64 passes stays queued for the next frame.
    for (int pass = 0; pass < 64 && !m_PendingDestroys.empty(); ++pass) {
        batch.swap(m_PendingDestroys);
        for (auto& ref : batch)
            if (Object* object = ref.Get()) DestroyNow(object);
        batch.clear();
    }
}

void Runtime::DestroyNow(Object* object) {
    if (auto* gameObject = dynamic_cast<GameObject*>(object))
        DestroyGameObjectNow(gameObject);
    else if (auto* component = dynamic_cast<Component*>(object))
        DestroyComponentNow(component);
    else
        object->OnEngineDestroy();
}

void Runtime::DestroyGameObjectNow(GameObject* object) {
    Ref<GameObject> alive(object);
    // Deactivating first means that OnDisable comes before OnDestroy.
    if (object->m_ActiveInHierarchy) Deactivate(object);
    if (!alive) return;

    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    std::vector<Ref<Behaviour>> woken;
    for (GameObject* o : subtree)
        for (const auto& component : o->m_Components)
            if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) {
                m_Routines.StopAll(behaviour);
                // A behaviour whose Awake didn't run gets no OnDestroy either.
                if (behaviour->m_Awoken) woken.emplace_back(behaviour);
            }
    for (auto& ref : woken)
        if (Behaviour* behaviour = ref.Get()) Invoke(behaviour, [behaviour] { behaviour->OnDestroy(); });
    if (!alive) return;

    // Detached after the callbacks, so OnDestroy still finds the object at its place in the
    // hierarchy.
    DetachFromParentOrScene(object);
    subtree.clear();
    CollectSubtree(object, subtree); // OnDestroy may have added children; they go too
    // Goes from the back so that children are deleted before their parents.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* o = *it;
        for (const auto& component : o->m_Components)
            if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) {
                // Stopped a second time because OnDestroy may have started new routines. The phase
                // lists hold plain pointers, so the behaviour must leave them before the delete.
                m_Routines.StopAll(behaviour);
                RemoveFromFrameList(behaviour);
            }
        --m_GameObjectCount;
        delete o;
    }
}

void Runtime::DestroyComponentNow(Component* component) {
    GameObject* object = component->m_GameObject;
    Ref<Component> alive(component);
    if (auto* behaviour = dynamic_cast<Behaviour*>(component)) {
        if (behaviour->m_EnabledState) DisableBehaviour(behaviour);
        if (!alive) return;
        m_Routines.StopAll(behaviour);
        if (behaviour->m_Awoken) Invoke(behaviour, [behaviour] { behaviour->OnDestroy(); });
        if (!alive) return;
        // Covers routines that OnDestroy has started.
        m_Routines.StopAll(behaviour);
        RemoveFromFrameList(behaviour);
    }
    if (!object) return;
    auto& list = object->m_Components;
    // Looked up after the callbacks, because they may have changed the component list.
    auto it = std::find_if(list.begin(), list.end(), [component](const auto& c) { return c.get() == component; });
    if (it == list.end()) return;
    // The list owns the component, so this deletes it. The hook follows and sees the list without
    // it.
    list.erase(it);
    ComponentListHooks::Changed(object);
}

} // namespace Engine
