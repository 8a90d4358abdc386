#pragma once

#include "engine/core/Component.h"
#include "engine/core/DelayedCallScheduler.h"
#include "engine/core/EngineSubsystem.h"
#include "engine/core/ObjectSlots.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimePlatform.h"
#include "engine/core/TimeSettings.h"
#include "engine/routine/RoutineScheduler.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace Engine {

class Behaviour;
class Component;
class GameObject;
class Object;
class Transform;
struct Vector3;
struct Quaternion;

// One engine instance: every object, scene, clock, routine and subsystem. Hosts own one and step it one
// frame at a time; tests make a fresh one per test. Everything static in the engine (Time, Application,
// SceneManager, Random...) reads the current instance.
//
// A frame: clocks -> actions posted to the main thread -> input -> pending Starts -> fixed steps (FixedUpdate,
// subsystems' fixed step, fixed-step routines) x N -> Update -> load steps -> delayed calls -> routines ->
// LateUpdate -> render -> end-of-frame routines -> end-of-frame subsystems -> deferred destroys.
class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The current instance; one is made on first use when no host made one.
    static Runtime& Current();
    static Runtime* CurrentOrNull() { return s_Current; }

    // Start-up: the before-scene-load routines, then `loadFirstScene` (which creates the first scene's
    // objects), then the after-scene-load routines. The objects start in the first frame.
    void Boot(const std::function<void()>& loadFirstScene = {});
    // Runs one frame that took `realDeltaSeconds` of real time.
    void Frame(double realDeltaSeconds);
    // Raised by the host (focus lost, minimised) or by tests: OnApplicationPause to every behaviour.
    void SetPaused(bool paused);
    bool IsPaused() const { return m_Paused; }
    // Application::Quit asks for this; the host stops stepping once it is set.
    bool QuitRequested() const { return m_QuitRequested; }
    void Quit();

    // The subsystem of type T, made on first use.
    template <class T> T& GetSubsystem();
    template <class T> T* FindSubsystem() const;
    void AddSubsystem(std::unique_ptr<EngineSubsystem> subsystem);

    RoutineScheduler& Routines() { return m_Routines; }
    DelayedCallScheduler& DelayedCalls() { return m_DelayedCalls; }
    size_t LiveObjectCount() const { return m_Slots.LiveCount(); }
    size_t GameObjectCount() const { return m_GameObjectCount; }

    // --- used by the object model --------------------------------------------------------------------
    struct Clock {
        double time = 0, unscaledTime = 0, realtime = 0, fixedTime = 0;
        float deltaTime = 0, unscaledDeltaTime = 0;
        TimeSettings settings;
        int64_t frameCount = 0;
        int64_t fixedStepCount = 0;
        bool inFixedStep = false;
    };
    Clock& GetClock() { return m_Clock; }

    struct AppState {
        int targetFrameRate = -1;
        RuntimePlatform platform = RuntimePlatform::Android;
        std::string persistentDataPath;
    };
    AppState& App() { return m_App; }

    struct SceneData {
        int handle = 0;
        std::string name;
        std::string path;
        int buildIndex = -1;
        bool loaded = true;

        // The root objects in order. A removal leaves a hole that the next read closes, so removing many roots in
        // a row (one frame's destroys, a teardown) costs linear time.
        std::vector<GameObject*>& Roots();
        void AddRoot(GameObject* root);
        void RemoveRoot(GameObject* root);
        // After the order of Roots() was changed in place (a sibling move).
        void Reindex();

    private:
        std::vector<GameObject*> m_Roots;
        size_t m_Holes = 0;
    };
    SceneData* FindScene(int handle);
    SceneData& ActiveScene();
    int ActiveSceneHandle() const { return m_ActiveScene; }
    void SetActiveSceneHandle(int handle) { m_ActiveScene = handle; }
    SceneData& CreateScene(std::string name, std::string path);
    SceneData& DontDestroyOnLoadScene();
    const std::vector<std::unique_ptr<SceneData>>& Scenes() const { return m_Scenes; }

    GameObject* CreateGameObject(std::string name);
    Component* AttachComponent(GameObject* object, std::unique_ptr<Component> component, ComponentKind kind);
    void SetActive(GameObject* object, bool active);
    void SetEnabled(Behaviour* behaviour, bool enabled);
    void SetParent(Transform* transform, Transform* parent, bool worldPositionStays);
    void MoveToScene(GameObject* root, int sceneHandle);
    void Destroy(Object* object, float delay);
    void DestroyImmediate(Object* object);
    // Placement, when given, is the clone's world position and rotation before it wakes.
    GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays,
                            const Vector3* position = nullptr, const Quaternion* rotation = nullptr);
    void VisitLoadedObjects(bool includeInactive, bool (*visit)(GameObject*, void*), void* context);
    // Changes whenever objects that exist may have changed places in hierarchy order (a new parent, a new sibling
    // index, another scene); objects created or destroyed do not move the others. Registries kept in hierarchy
    // order compare it with the value they were sorted at.
    uint64_t HierarchyOrderVersion() const { return m_HierarchyOrderVersion; }
    void HierarchyReordered() { ++m_HierarchyOrderVersion; }

    // --- used by loading (scenes, object templates) ------------------------------------------------------
    // A new object that wakes nothing: under `parent`, or else a root of the scene. It wakes with
    // ActivateLoadedRoots (scene loads), or never (templates, which live in TemplateScene).
    GameObject* CreateLoadedGameObject(std::string name, bool activeSelf, Transform* parent, int sceneHandle);
    // Marks every root active in the hierarchy, then wakes them one after another.
    void ActivateLoadedRoots(const std::vector<GameObject*>& roots);
    // Holds the objects of loaded templates: never woken, not among the loaded scenes, not searched.
    SceneData& TemplateScene();
    // Destroys the scene's objects at once and forgets the scene.
    void RemoveScene(int handle);
    // Runs `step` at the start of the routine phase of every later frame until it returns true.
    void AddLoadStep(std::function<bool()> step);
    // The started behaviours that override the per-frame call (a Behaviour::PerFrameCall bit) and are enabled on
    // active objects, in frame order (the GUI's callers).
    void StartedBehaviours(uint8_t perFrameCall, std::vector<Behaviour*>& out) const;

private:
    struct FrameEntry {
        int order;
        // A copy of the behaviour's enabled state, so a pass skips disabled behaviours without reading them.
        bool enabled;
        uint64_t sequence;
        Behaviour* behaviour; // null once destroyed; compacted at the end of the frame
        static bool Less(const FrameEntry& a, const FrameEntry& b) {
            return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
        }
    };
    struct DelayedDestroy {
        Ref<Object> object;
        double time;
    };

    void Wake(GameObject* object);
    void Deactivate(GameObject* object);
    void SetHierarchyActive(GameObject* object, bool active, std::vector<GameObject*>& changed);
    void EnableBehaviour(Behaviour* behaviour);
    void DisableBehaviour(Behaviour* behaviour);
    void RunStarts();
    void RunFixedSteps();
    void RunDestroys();
    void DestroyNow(Object* object);
    void DestroyGameObjectNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    void RemoveFromFrameList(Behaviour* behaviour);
    void SetFrameListEnabled(Behaviour* behaviour, bool enabled);
    // Calls `change` on the behaviour's entry in each phase list it is in; false when it is in none.
    template <class Change> bool ForEachFrameEntry(Behaviour* behaviour, Change&& change);
    void DetachFromParentOrScene(GameObject* object);
    void CompactFrameList();
    template <class Call> void Invoke(Behaviour* behaviour, Call&& call);
    template <class Call> void ForEachBehaviour(uint8_t perFrameCall, Call&& call);
    template <class Call> void ForEachSubsystem(Call&& call);
    void SendToAll(void (*send)(Behaviour*, void*), void* context);
    void RunLoadSteps();

    ObjectSlots m_Slots;
    RoutineScheduler m_Routines;
    DelayedCallScheduler m_DelayedCalls;
    Clock m_Clock;
    AppState m_App;
    bool m_Paused = false;
    bool m_QuitRequested = false;
    bool m_Quitting = false;

    std::vector<std::unique_ptr<SceneData>> m_Scenes;
    std::unique_ptr<SceneData> m_DontDestroyOnLoad;
    std::unique_ptr<SceneData> m_Templates;
    int m_ActiveScene = 0;
    int m_NextSceneHandle = 1;

    size_t m_GameObjectCount = 0;
    uint64_t m_HierarchyOrderVersion = 0;

    // Per per-frame call (by its bit: FixedUpdate, Update, LateUpdate, OnGUI), the started behaviours that override
    // it, by (order, creation): each phase walks only its own callers.
    static constexpr int PhaseCount = 4;
    std::vector<FrameEntry> m_Phases[PhaseCount];
    std::vector<FrameEntry> m_NewlyStarted;
    bool m_FrameListHasHoles = false;
    std::vector<Ref<Behaviour>> m_PendingStarts;
    std::vector<Ref<Object>> m_PendingDestroys;
    std::vector<DelayedDestroy> m_DelayedDestroys;
    struct LoadStep {
        int64_t frame;
        std::function<bool()> step;
    };
    std::vector<LoadStep> m_LoadSteps;

    std::vector<std::pair<std::type_index, std::unique_ptr<EngineSubsystem>>> m_Subsystems;

    Runtime* m_Previous = nullptr;
    static inline Runtime* s_Current = nullptr;
};

template <class T> T* Runtime::FindSubsystem() const {
    for (const auto& [type, subsystem] : m_Subsystems)
        if (type == std::type_index(typeid(T))) return static_cast<T*>(subsystem.get());
    return nullptr;
}

template <class T> T& Runtime::GetSubsystem() {
    if (T* existing = FindSubsystem<T>()) return *existing;
    auto created = std::make_unique<T>();
    T& result = *created;
    AddSubsystem(std::move(created));
    return result;
}

} // namespace Engine
