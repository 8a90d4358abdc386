/*
 * Plays a mesh sequence by turning elapsed time into frame steps and putting the current mesh on
 * the object's filter. Awake prepares the components, finds a delegate and shows the default
 * frame; Update then feeds each time slice to Step, which advances the frame counter, shows the
 * mesh and tells the delegate. Jump, Play and Stop share that counter and the accumulated time
 * with Step. Asynchronous animators get their animation through Load, whose routine stores the
 * result once the shared operation ends, and Unload undoes this.
 */
#include "src/mesh/legacy/MeshAnimator.h"

#include "src/mesh/legacy/MeshAnimatorCropMediator.h"
#include "src/mesh/legacy/MeshLoadOperation.h"
#include "src/mesh/legacy/MeshLoader.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"

#include <algorithm>
#include <cmath>

ENGINE_TYPE(PelkEngine::MeshAnimator, "PelkEngine.MeshAnimator") {
    type.Base<Engine::Behaviour>()
        .Field("_accumulatedTime", &Self::m_AccumulatedTime)
        .Field("_animation", &Self::m_Animation)
        .Field("_animationAsset", &Self::m_AnimationAsset)
        .Field("_animationAssetPath", &Self::m_AnimationAssetPath)
        .Field("_animationAssetGuid", &Self::m_AnimationAssetGuid)
        .Field("_autoPlay", &Self::m_AutoPlay)
        .Field("_currentFrame", &Self::m_CurrentFrame)
        .Field("_defaultFrame", &Self::m_DefaultFrame)
        .Field("_delegate", &Self::m_Delegate)
        .Field("_isAsync", &Self::m_IsAsync)
        .Field("_isPlaying", &Self::m_IsPlaying)
        .Field("_loop", &Self::m_Loop);
}

namespace PelkEngine {

namespace {

// Past this many frames in one step the rest of a long time slice is dropped, so a huge time cannot hang the frame.
constexpr double MaxStepsPerCall = 1 << 20;

// The remainder takes the sign of the frame in C++, so negatives are shifted up: with 5 meshes, 7
// gives 2 and -1 gives 4. The count must not be zero, which callers ensure by testing IsLoaded
// first.
int Wrap(int frame, int count) {
    const int index = frame % count;
    return index < 0 ? index + count : index;
}

} // namespace

Engine::Asset<Engine::Material> MeshAnimator::s_DefaultMaterial;

ENGINE_STATIC_RESET(MeshAnimator::ResetStatics);

void MeshAnimator::ResetStatics() {
    s_DefaultMaterial = nullptr;
}

// The copy shares the load operation, but its routine handle, loading flag, component references
// and crop mediator start empty, because those belong to the other animator and its object.
MeshAnimator::MeshAnimator(const MeshAnimator& other)
    : Behaviour(other), m_AccumulatedTime(other.m_AccumulatedTime), m_Animation(other.m_Animation),
      m_AnimationAsset(other.m_AnimationAsset), m_AnimationAssetPath(other.m_AnimationAssetPath),
      m_AnimationAssetGuid(other.m_AnimationAssetGuid), m_AutoPlay(other.m_AutoPlay),
      m_CurrentFrame(other.m_CurrentFrame), m_DefaultFrame(other.m_DefaultFrame), m_Delegate(other.m_Delegate),
      m_IsAsync(other.m_IsAsync), m_IsPlaying(other.m_IsPlaying), m_Loop(other.m_Loop),
      m_IsComplete(other.m_IsComplete), m_LoadOperation(other.m_LoadOperation) {}

MeshAnimator::MeshAnimator() = default;
MeshAnimator::~MeshAnimator() = default;

const Engine::Asset<Engine::Material>& MeshAnimator::DefaultMaterial() {
    if (!s_DefaultMaterial) {
        s_DefaultMaterial = Engine::Material::Create("Pelk Pelk/Core/Vertex Color Opaque");
        s_DefaultMaterial->SetName("Default");
        s_DefaultMaterial->SetHideFlags(Engine::HideFlags::HideAndDontSave);
    }
    return s_DefaultMaterial;
}

// The delegate is stored as an engine object, so reaching the interface takes a cross-cast at each
// call. Callers must test the result for null.
IMeshAnimatorDelegate* MeshAnimator::Delegate() const {
    return dynamic_cast<IMeshAnimatorDelegate*>(m_Delegate.Get());
}

void MeshAnimator::SetDelegate(IMeshAnimatorDelegate* value) {
    m_Delegate = dynamic_cast<Engine::Object*>(value);
}

void MeshAnimator::SetLoop(int loop) {
    m_Loop = std::max(loop, -1);
}

bool MeshAnimator::IsLoaded() const {
    return m_Animation && !m_Animation->Meshes().empty();
}

int MeshAnimator::CurrentIndex() const {
    return IsLoaded() ? Wrap(m_CurrentFrame, FrameCount()) : 0;
}

int MeshAnimator::LastIndex() const {
    return IsLoaded() ? FrameCount() - 1 : 0;
}

// Counts across repeats: 10 meshes with Loop 2 end at frame 29. Loop 0 and endless playback both
// give 9, the end of a single pass.
int MeshAnimator::LastFrame() const {
    if (!IsLoaded()) return 0;
    if (m_Loop < 1) return FrameCount() - 1;
    return FrameCount() * (m_Loop + 1) - 1;
}

float MeshAnimator::Duration() const {
    return m_Animation ? m_Animation->Duration() : -1.0f;
}

float MeshAnimator::Progress() const {
    const float duration = Duration();
    // The negated comparison also turns away a NaN duration, before it is used as a divisor below.
    if (!m_Animation || !(duration > 0.0f)) return 0.0f;
    const int last = LastIndex();
    const float through = last > 0 ? static_cast<float>(CurrentIndex()) / static_cast<float>(last) : 0.0f;
    // With 5 meshes over 2 seconds, index 2 and 0.1 seconds accumulated give 0.5 + 0.05 = 0.55. On
    // the last index the first part is already 1, so the clamp absorbs the extra time.
    return std::clamp(through + m_AccumulatedTime / duration, 0.0f, 1.0f);
}

Engine::Asset<MeshAsset> MeshAnimator::SharedMesh() const {
    return IsLoaded() ? m_Animation->Meshes()[static_cast<size_t>(CurrentIndex())] : nullptr;
}

Engine::Bounds MeshAnimator::Bounds() const {
    Engine::MeshRenderer* renderer = m_MeshRenderer.Get();
    // This method is const, so a renderer found here is not cached, unlike in MeshRenderer().
    if (!renderer) renderer = GetGameObject() ? GetGameObject()->GetComponent<Engine::MeshRenderer>() : nullptr;
    return renderer ? renderer->GetBounds() : Engine::Bounds();
}

MeshAnimatorCropMediator* MeshAnimator::CropMediator() {
    // Created on first request, so an animator whose crop is not asked for carries no mediator.
    if (!m_CropMediator) m_CropMediator = std::make_unique<MeshAnimatorCropMediator>(this);
    return m_CropMediator.get();
}

Engine::Bounds MeshAnimator::Crop() {
    return CropMediator()->Update();
}

// With 5 meshes and Loop 1, frame 12 clamps to 9; with Loop -1 it wraps to 2.
int MeshAnimator::ClampFrame(int frame) const {
    if (!IsLoaded()) return 0;
    if (m_Loop >= 0) return std::clamp(frame, 0, LastFrame());
    return Wrap(frame, FrameCount());
}

Engine::MeshFilter* MeshAnimator::MeshFilter() {
    if (!m_MeshFilter && GetGameObject()) m_MeshFilter = GetGameObject()->GetComponent<Engine::MeshFilter>();
    return m_MeshFilter.Get();
}

Engine::MeshRenderer* MeshAnimator::MeshRenderer() {
    if (!m_MeshRenderer && GetGameObject()) m_MeshRenderer = GetGameObject()->GetComponent<Engine::MeshRenderer>();
    return m_MeshRenderer.Get();
}

void MeshAnimator::ShowSharedMesh() {
    if (Engine::MeshFilter* filter = MeshFilter()) filter->SetSharedMesh(MeshAsset::ToMesh(SharedMesh().get()));
}

// Drops any partly elapsed frame time, so the new frame gets its full interval. Without an
// animation the filter is emptied and the frame counter is left alone.
void MeshAnimator::Jump(int frame) {
    if (!m_Animation) {
        if (Engine::MeshFilter* filter = MeshFilter()) filter->SetSharedMesh(nullptr);
        return;
    }
    m_AccumulatedTime = 0.0f;
    m_CurrentFrame = ClampFrame(frame);
    ShowSharedMesh();
}

void MeshAnimator::Play() {
    if (!Engine::Application::IsPlaying() || m_IsPlaying) return;
    // The playing flag is set before the delegate is called, so a Play from inside a callback
    // returns at once instead of recursing.
    m_IsComplete = false;
    m_AccumulatedTime = 0.0f;
    m_IsPlaying = true;
    // An animator resting on its last frame starts over; elsewhere it resumes from where it
    // stands.
    Jump(m_CurrentFrame == LastFrame() ? 0 : m_CurrentFrame);
    if (IMeshAnimatorDelegate* listener = Delegate()) {
        listener->OnMeshAnimatorPlay(this);
        // The delegate is looked up again because the play callback may have replaced or cleared
        // it. This call reports the starting frame, which Step does not announce.
        if (IMeshAnimatorDelegate* again = Delegate()) again->OnMeshAnimatorFrame(this);
    }
}

void MeshAnimator::Play(int frame) {
    // The jump comes first so that Play starts from the requested frame. Asking for the last frame
    // therefore restarts at 0.
    Jump(frame);
    Play();
}

void MeshAnimator::Stop() {
    if (!Engine::Application::IsPlaying() || !m_IsPlaying) return;
    m_IsPlaying = false;
    m_AccumulatedTime = 0.0f;
    if (IMeshAnimatorDelegate* listener = Delegate()) listener->OnMeshAnimatorStop(this);
}

void MeshAnimator::Stop(int frame) {
    // Stopping first lets the delegate still see the frame that was showing. The jump happens even
    // if nothing was playing.
    Stop();
    Jump(frame);
}

void MeshAnimator::Step(float time) {
    Engine::MeshRenderer* renderer = MeshRenderer();
    // Time is discarded rather than saved up while playback is held, so enabling the renderer
    // again does not cause a burst of skipped frames. A single mesh has nothing to advance to.
    if (!m_IsPlaying || !IsLoaded() || FrameCount() == 1 || !renderer || !renderer->Enabled()) {
        m_AccumulatedTime = 0.0f;
        return;
    }
    const float interval = m_Animation->Interval();
    if (!(interval > 0.0f) || !std::isfinite(interval)) {
        // A zero or negative duration would make every time slice hold endless frames: hold the frame instead.
        if (m_ReportedInterval != m_Animation.get()) {
            m_ReportedInterval = m_Animation.get();
            Engine::Log::Error("MeshAnimator: the animation \"" + m_Animation->Name() +
                                   "\" has no positive duration; its frame is held",
                               this);
        }
        m_AccumulatedTime = 0.0f;
        return;
    }
    if (!std::isfinite(time) || time < 0.0f) time = 0.0f;

    m_AccumulatedTime += time;
    // With an interval of 0.25 and 0.6 seconds accumulated, this gives 2 steps and leaves 0.1 for
    // the next call. The cap is applied in double before the conversion to int, which keeps that
    // conversion in range.
    const double steps = std::min(std::floor(static_cast<double>(m_AccumulatedTime) / interval), MaxStepsPerCall);
    int done = 0;
    for (; done < static_cast<int>(steps); ++done) {
        // The end is tested before advancing, so the last frame stays up for its whole interval
        // before playback completes. Completion is set before Stop so that the stop callback can
        // already read it.
        if (m_Loop >= 0 && m_CurrentFrame == LastFrame()) {
            m_IsComplete = true;
            Stop();
            break;
        }
        // Frames are shown one by one, even when several fall into one time slice, so the delegate
        // hears of each one.
        m_CurrentFrame = ClampFrame(m_CurrentFrame + 1);
        ShowSharedMesh();
        if (IMeshAnimatorDelegate* listener = Delegate()) listener->OnMeshAnimatorFrame(this);
        // A delegate may stop the animator or take its animation away.
        if (!m_IsPlaying || !IsLoaded()) break;
    }
    if (m_IsPlaying && steps < MaxStepsPerCall) {
        m_AccumulatedTime -= interval * static_cast<float>(steps);
        // A delegate that jumped during the loop has already zeroed the time, so the subtraction
        // can go below zero.
        if (m_AccumulatedTime < 0.0f || !IsLoaded()) m_AccumulatedTime = 0.0f;
    } else {
        m_AccumulatedTime = 0.0f;
    }
}

void MeshAnimator::Awake() {
    Engine::GameObject* object = GetGameObject();
    // Both components must exist before the material check and the final Jump, which work through
    // them.
    if (!object->GetComponent<Engine::MeshFilter>()) object->AddComponent<Engine::MeshFilter>();
    if (!object->GetComponent<Engine::MeshRenderer>()) object->AddComponent<Engine::MeshRenderer>();
    Engine::MeshRenderer* renderer = MeshRenderer();
    if (renderer && (!renderer->SharedMaterial() || renderer->SharedMaterial()->ShaderName().empty()))
        renderer->SetSharedMaterial(DefaultMaterial());
    if (!Delegate()) {
        // A delegate assigned earlier is kept; otherwise the first component that implements the
        // interface is taken.
        for (const auto& component : object->Components())
            if (dynamic_cast<IMeshAnimatorDelegate*>(component.get())) {
                m_Delegate = component.get();
                break;
            }
    }
    if (!m_Animation && m_AnimationAsset) {
        m_Animation = m_AnimationAsset;
        m_AnimationAsset->SetPath(m_AnimationAssetPath);
    }
    // Comes last because it needs both the filter and the animation chosen above.
    Jump(m_DefaultFrame);
}

void MeshAnimator::Start() {
    if (m_AutoPlay) Play();
}

void MeshAnimator::Update() {
    Step(Engine::Time::DeltaTime());
}

Engine::RoutineHandle MeshAnimator::Load(int priority) {
    MeshLoader* loader = MeshLoader::Instance();
    if (!loader || !m_IsAsync || IsLoaded() || m_AnimationAssetGuid.empty()) return {};
    auto operation = loader->Load(m_AnimationAssetGuid, priority);
    // An operation already held is kept, so repeated calls wait on the same one until Unload drops
    // it.
    if (!m_LoadOperation) m_LoadOperation = operation;
    if (!m_LoadOperation) return {};
    if (!m_IsLoading) {
        m_IsLoading = true;
        m_LoadRoutine = StartRoutine(LoadRoutine());
        // A routine that is no longer running after the start will not clear the flag later, so it
        // is cleared here.
        if (!m_LoadRoutine.IsRunning()) m_IsLoading = false;
    }
    return m_LoadOperation->Wait();
}

Engine::Routine MeshAnimator::LoadRoutine() {
    m_IsLoading = true;
    Engine::RoutineHandle wait = m_LoadOperation ? m_LoadOperation->Wait() : Engine::RoutineHandle();
    co_await wait;
    m_IsLoading = false;
    // An operation that ended without an asset leaves the animation null. No mesh is shown here;
    // that is left to Jump or Step.
    m_Animation = m_LoadOperation ? m_LoadOperation->Asset() : nullptr;
}

void MeshAnimator::Unload() {
    if (!m_IsAsync) return;
    // The routine is stopped before the animation is cleared, or it could resume later and put the
    // animation back.
    if (m_LoadRoutine.IsRunning()) StopRoutine(m_LoadRoutine);
    m_LoadRoutine = {};
    m_Animation = nullptr;
    if (Engine::MeshFilter* filter = MeshFilter()) filter->SetSharedMesh(nullptr);
    m_IsLoading = false;
    // Letting go of the operation allows a later Load to take a new one.
    m_LoadOperation = nullptr;
}

} // namespace PelkEngine
