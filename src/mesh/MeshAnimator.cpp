/*
 * Plays an animation by moving a frame index and handing the matching mesh to each layer child.
 * Pull compares versions and, when they differ or it is forced, rebuilds the children unless
 * locked and shows the current frame again. Play raises the playing flag and starts the Stepping
 * routine, which turns elapsed time into whole frames; both step methods then move through Jump,
 * one frame at a time. The playing flag says what is wanted and the stepping flag whether the
 * routine runs, so disabling the object pauses playback and enabling it resumes.
 */
#include "src/mesh/MeshAnimator.h"

#include "src/mesh/ArrayUtil.h"
#include "src/mesh/IMeshAnimatorObserver.h"
#include "src/mesh/IMeshAnimatorSource.h"
#include "src/mesh/MeshAnimatorCanvasLayer.h"
#include "src/mesh/MeshAnimatorLayer.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/math/Vector2.h"
#include "engine/data/Reflect.h"
#include "engine/routine/NextFrame.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

// Elapsed time and the complete, playing and stepping flags are not registered, so they start from
// their defaults. The casts pick the overloads of Play and Stop that take no argument.
ENGINE_TYPE(PelkMesh::MeshAnimator, "PelkMesh.MeshAnimator") {
    type.Base<Engine::Behaviour>()
        .Field("m_AutoPlay", &Self::m_AutoPlay)
        .Field("m_CurrentIndex", &Self::m_CurrentIndex)
        .Field("m_Direction", &Self::m_Direction)
        .Field("m_Framerate", &Self::m_Framerate)
        .Field("m_IsLoop", &Self::m_IsLoop)
        .Field("m_Layers", &Self::m_Layers)
        .Field("m_Locked", &Self::m_Locked)
        .Field("m_Version", &Self::m_Version)
        .Field("m_RenderMode", &Self::m_RenderMode)
        .Field("m_EnableCanvasOptimization", &Self::m_EnableCanvasOptimization)
        .Field("m_RaycastTarget", &Self::m_RaycastTarget)
        .Method("Play", static_cast<void (Self::*)()>(&Self::Play))
        .Method("Stop", static_cast<void (Self::*)()>(&Self::Stop));
}

namespace PelkMesh {

namespace {

// Deferred to the end of the frame while playing (callers are inside callbacks), at once outside play.
void DestroyWhenSafe(Engine::Object* object) {
    if (Engine::Application::IsPlaying())
        Engine::Object::Destroy(object);
    else
        Engine::Object::DestroyImmediate(object);
}

// The component of the type on the object that is not about to go.
template <class T> T* FindStaying(Engine::GameObject* object) {
    // A component whose destruction is deferred is still attached until it happens, so it must not
    // be taken for one that can be reused.
    for (T* component : object->GetComponents<T>())
        if (!component->IsDestroyPending()) return component;
    return nullptr;
}

template <class T> void RemoveAll(Engine::GameObject* object) {
    for (T* component : object->GetComponents<T>())
        if (!component->IsDestroyPending()) DestroyWhenSafe(component);
}

} // namespace

MeshAnimation* MeshAnimator::Animation() const {
    const auto* source = GetComponent<IMeshAnimatorSource>();
    return source ? source->Animation() : nullptr;
}

int MeshAnimator::FrameCount() const {
    const MeshAnimation* animation = Animation();
    return animation ? animation->FrameCount() : 0;
}

void MeshAnimator::Awake() {
    // Comes before Play so that the layers exist and the index fits the animation when playback
    // starts.
    Pull(false);
    if (m_AutoPlay) Play();
}

void MeshAnimator::OnEnable() {
    // Disabling leaves the playing flag set, which is how playback knows to resume here from the
    // same frame.
    if (m_IsPlaying && !m_IsStepping) StartStepping();
}

void MeshAnimator::OnDisable() {
    StopAllRoutines();
    // The routine is cut off before it can reach its own last line, so the flag is cleared here;
    // otherwise nothing would start it again.
    m_IsStepping = false;
}

void MeshAnimator::Play() {
    if (!m_IsPlaying) {
        // Playing from the frame where the direction ends starts over at the other end; other
        // frames are kept. With 10 frames forwards, index 9 restarts at 0 and index 4 goes on from
        // 4.
        if (m_Direction == MeshAnimatorDirection::Forward && m_CurrentIndex == LastIndex())
            Jump(0);
        else if (m_Direction == MeshAnimatorDirection::Reverse && m_CurrentIndex == 0)
            Jump(LastIndex());
        m_IsComplete = false;
        m_IsPlaying = true;
        Notify(Notification::Play);
    }
    // Outside the block above, so a call while already playing still starts a routine that is not
    // running.
    if (!m_IsStepping) StartStepping();
}

void MeshAnimator::Play(int index) {
    Jump(index);
    Play();
}

void MeshAnimator::Stop() {
    if (!m_IsPlaying) return;
    // Only the flag drops; the routine ends itself when it next wakes. A Play before then finds it
    // still stepping and carries on with it instead of starting a second one.
    m_IsPlaying = false;
    Notify(Notification::Stop);
}

void MeshAnimator::Stop(int frameIndex) {
    Stop();
    Jump(frameIndex);
}

void MeshAnimator::Jump() {
    Jump(m_CurrentIndex);
}

void MeshAnimator::Jump(int index) {
    const int previous = m_CurrentIndex;
    m_CurrentIndex = Normalize(index);
    const MeshAnimation* animation = Animation();
    // The place in the list is the layer index, so empty entries are skipped but still counted.
    // Meshes are applied even when the index stays the same, which Pull relies on after a rebuild.
    for (size_t i = 0; i < m_Layers.size(); ++i)
        if (AbstractMeshAnimatorLayer* layer = m_Layers[i].Get())
            layer->ApplyMesh(MeshAnimation::GetMesh(animation, m_CurrentIndex, static_cast<int>(i)));
    // Sent after the meshes are set, so observers find the new frame in place.
    if (m_CurrentIndex != previous) Notify(Notification::Jump);
}

void MeshAnimator::StepForward(int count) {
    if (m_IsLoop && FrameCount() == 0) return; // nothing to wrap over
    for (int i = 0; i < count; ++i) {
        // The end is noticed on the step that would pass it, so the last frame gets its full time.
        // With 3 frames from index 0, two steps reach index 2 and the third completes.
        if (!m_IsLoop && m_CurrentIndex == LastIndex()) {
            m_IsComplete = true;
            if (m_IsPlaying) {
                // The flags are set before observers hear of it, so one that calls Play from its
                // callback starts playback anew.
                m_IsPlaying = false;
                Notify(Notification::Stop);
            }
            return;
        }
        Jump(m_CurrentIndex + 1);
    }
}

void MeshAnimator::StepReverse(int count) {
    if (m_IsLoop && FrameCount() == 0) return;
    for (int i = 0; i < count; ++i) {
        // The mirror of StepForward, with frame 0 as the end. When looping, a step from 0 asks for
        // -1, which Normalize wraps to the last frame.
        if (!m_IsLoop && m_CurrentIndex == 0) {
            m_IsComplete = true;
            if (m_IsPlaying) {
                m_IsPlaying = false;
                Notify(Notification::Stop);
            }
            return;
        }
        Jump(m_CurrentIndex - 1);
    }
}

void MeshAnimator::StartStepping() {
    // The enable hook starts it once the object is active again.
    if (!GetGameObject() || !GetGameObject()->ActiveInHierarchy()) return;
    StartRoutine(Stepping(), "Stepping");
}

bool MeshAnimator::StopWithoutAnimation() {
    // Also false when not playing, so Stepping tests the playing flag first and can then use
    // Animation() without a null check.
    if (!m_IsPlaying || Animation()) return false;
    m_IsPlaying = false;
    Notify(Notification::Stop);
    return true;
}

float MeshAnimator::StepLength() const {
    if (m_Framerate == MeshAnimatorFramerate::Variable) return Engine::Time::DeltaTime();
    const int target = Engine::Application::TargetFrameRate();
    // The fixed step ignores how long the frame really took: a negative target counts as 60 per
    // second, 0 makes time stand still, and 30 gives 1/30 second.
    if (target < 0) return 1.0f / 60.0f;
    if (target == 0) return 0.0f;
    return 1.0f / static_cast<float>(target);
}

int MeshAnimator::MaxStepsPerFrame() const {
    const MeshAnimation* animation = Animation();
    return std::max(animation ? animation->FramesPerSecond() : 0, 1);
}

Engine::Routine MeshAnimator::Stepping() {
    m_ElapsedTime = 0.0f;
    m_IsStepping = true;
    while (m_IsPlaying && !StopWithoutAnimation()) {
        co_await Engine::NextFrame();
        // Tested again because playback may have stopped, or the animation gone, during the wait.
        if (!m_IsPlaying || StopWithoutAnimation()) break;
        m_ElapsedTime += StepLength();
        const int framesPerSecond = Animation()->FramesPerSecond();
        int frames = 0;
        if (framesPerSecond <= 0) {
            m_ElapsedTime = 0.0f; // a rate of 0 never advances
        } else {
            // At 30 frames per second, 0.05 seconds make 1.5 frames: one is shown and about 0.017
            // seconds carry over to the next pass.
            const double whole = std::floor(static_cast<double>(m_ElapsedTime) * framesPerSecond);
            // Written as a negation so that NaN is caught along with negative time; neither could
            // be turned into a frame count.
            if (!(whole >= 0.0)) {
                m_ElapsedTime = 0.0f;
            } else if (whole > MaxStepsPerFrame()) {
                // A very long frame: show one second of animation and drop the rest of the backlog.
                frames = MaxStepsPerFrame();
                m_ElapsedTime = 0.0f;
            } else {
                frames = static_cast<int>(whole);
                // Takes off only the time of the frames about to be shown, so fractions add up and
                // the rate does not drift.
                m_ElapsedTime -= static_cast<float>(whole / framesPerSecond);
            }
        }
        if (m_Direction == MeshAnimatorDirection::Forward)
            StepForward(frames);
        else
            StepReverse(frames);
    }
    m_IsStepping = false;
}

void MeshAnimator::Notify(Notification notification) {
    if (!Engine::Application::IsPlaying() || !GetGameObject()) return;
    // Collected as references first, because a callback may destroy components; each is looked up
    // again right before its call.
    std::vector<Engine::Ref<IMeshAnimatorObserver>> observers;
    for (IMeshAnimatorObserver* observer : GetComponents<IMeshAnimatorObserver>())
        observers.emplace_back(observer);
    for (const auto& ref : observers) {
        IMeshAnimatorObserver* observer = ref.Get();
        if (!observer) continue;
        // An exception is logged per observer, so the ones after it are still told.
        try {
            switch (notification) {
                case Notification::Jump:
                    observer->OnMeshAnimatorJump(this);
                    break;
                case Notification::Play:
                    observer->OnMeshAnimatorPlay(this);
                    break;
                case Notification::Stop:
                    observer->OnMeshAnimatorStop(this);
                    break;
            }
        } catch (const std::exception& exception) {
            Engine::Log::Exception(exception, dynamic_cast<Engine::Object*>(observer));
        }
    }
}

void MeshAnimator::Pull(bool force) {
    const MeshAnimation* animation = Animation();
    std::optional<std::string> version = animation ? animation->Version() : std::nullopt;
    // Two absent versions count as equal, so without force an animation whose version is cleared
    // is not taken up by an animator that has none.
    if (version == m_Version && !force) return;
    // Keeps the frame where it can: index 20 in a new animation of 12 frames becomes 11, or 8 when
    // looping.
    m_CurrentIndex = Normalize(m_CurrentIndex);
    m_ElapsedTime = 0.0f;
    // Taken over even when locked, so a locked animator keeps its children but does not pull again
    // for the same version.
    m_Version = std::move(version);
    if (!m_Locked) Build(force);
    // Gives the layers their meshes. The index is already normalized, so a pull that moved it
    // sends no Jump notification.
    Jump(m_CurrentIndex);
}

void MeshAnimator::Build(bool force) {
    const MeshAnimation* animation = Animation();
    const int count = animation ? animation->LayerCount() : 0;
    LayerList slots(static_cast<size_t>(count));
    Engine::Transform* transform = GetTransform();
    // A copy, since destroying a child may change the hierarchy during the loop.
    const std::vector<Engine::Transform*> children = transform->Children();
    // Runs from the last child, so of two layers with the same index the later sibling is kept.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        Engine::GameObject* child = (*it)->GetGameObject();
        if (child->IsDestroyPending()) continue;
        auto* layer = child->GetComponent<AbstractMeshAnimatorLayer>();
        // Children without a layer component are not ours to remove.
        if (!layer) continue;
        const int k = AbstractMeshAnimatorLayer::NameToIndex(child->Name());
        // With 3 layers, a child of index 1 is kept, while index 5 or a second index 1 is
        // destroyed. Force destroys them all, so that each slot is filled anew.
        if (k < 0 || k >= count || force || slots[static_cast<size_t>(k)])
            DestroyWhenSafe(child);
        else
            slots[static_cast<size_t>(k)] = layer;
    }
    const MeshAnimatorRenderMode mode =
        m_RenderMode == MeshAnimatorRenderMode::Auto ? DetectRenderMode() : m_RenderMode;
    for (int k = 0; k < count; ++k) {
        // A kept child stays the kind it was made as, so switching existing layers to another
        // render mode takes a forced build.
        if (slots[static_cast<size_t>(k)]) continue;
        if (mode == MeshAnimatorRenderMode::Canvas)
            slots[static_cast<size_t>(k)] = MeshAnimatorCanvasLayer::CreateLayer(transform, k, m_RaycastTarget);
        else
            slots[static_cast<size_t>(k)] = MeshAnimatorLayer::CreateLayer(transform, k, nullptr);
    }
    SetLayers(slots);
    // Needs the new list, so it follows SetLayers.
    OrderLayerChildren();
    if (mode == MeshAnimatorRenderMode::Canvas && m_EnableCanvasOptimization) {
        BuildCanvasOptimization();
    } else {
        RemoveGraphicRaycaster();
        RemoveSubCanvas();
    }
}

// Layers of one depth draw in hierarchy order, so the layer children take the places they hold among their
// siblings in layer order: L0000 lowest, the last layer on top.
void MeshAnimator::OrderLayerChildren() {
    Engine::Transform* transform = GetTransform();
    std::vector<Engine::Transform*> desired = transform->Children();
    // Only the places held by layers are shared out again; other children stay put. From A, L0001,
    // B, L0000 the places are 1 and 3, and the result is A, L0000, B, L0001.
    std::vector<size_t> places;
    for (size_t i = 0; i < desired.size(); ++i)
        for (const auto& layer : m_Layers)
            if (layer && layer->GetTransform() == desired[i]) places.push_back(i);
    size_t next = 0;
    for (const auto& layer : m_Layers)
        if (layer && layer->GetTransform()->Parent() == transform && next < places.size())
            desired[places[next++]] = layer->GetTransform();
    if (desired == transform->Children()) return;
    // Goes upwards from 0, so each move leaves the places before it settled.
    for (size_t i = 0; i < desired.size(); ++i)
        desired[i]->SetSiblingIndex(static_cast<int>(i));
}

void MeshAnimator::SetLayers(const LayerList& layers) {
    if (!Internal::ArrayUtil::Equal(layers, m_Layers)) m_Layers = layers;
}

float MeshAnimator::Duration() const {
    const MeshAnimation* animation = Animation();
    return animation ? animation->Duration() : -1.0f;
}

int MeshAnimator::LastIndex() const {
    // Gives 0 for an animation with no frames as well as for one with a single frame.
    return std::max(0, FrameCount() - 1);
}

float MeshAnimator::Progress() const {
    const float duration = Duration();
    if (!Animation() || duration <= 0.0f) return 0.0f;
    const int last = LastIndex();
    float progress = last > 0 ? static_cast<float>(m_CurrentIndex) / static_cast<float>(last) : 0.0f;
    // Adds the part of a frame already waited. With 10 frames at 10 per second, index 3 and 0.05
    // seconds give 3/9 + 0.05, about 0.38; at the last frame the sum passes 1 and is clamped.
    if (m_IsStepping) progress += m_ElapsedTime / duration;
    return std::clamp(progress, 0.0f, 1.0f);
}

bool MeshAnimator::Dirty() const {
    const MeshAnimation* animation = Animation();
    // The same comparison as in Pull, so true means that an unforced pull would act.
    return (animation ? animation->Version() : std::nullopt) != m_Version;
}

bool MeshAnimator::IsVisible() const {
    return std::any_of(m_Layers.begin(), m_Layers.end(), [](const auto& layer) { return layer && layer->IsVisible(); });
}

Engine::Bounds MeshAnimator::Bounds() const {
    constexpr float Infinity = std::numeric_limits<float>::infinity();
    // Starts inside out, so the first layer's box replaces both corners.
    Engine::Vector2 min(Infinity, Infinity);
    Engine::Vector2 max(-Infinity, -Infinity);
    for (const auto& ref : m_Layers) {
        const AbstractMeshAnimatorLayer* layer = ref.Get();
        if (!layer) continue;
        Engine::Bounds box = layer->Bounds();
        // A layer with an empty box counts as a point at its own position.
        if (box.Size() == Engine::Vector3::Zero()) box = Engine::Bounds(layer->GetTransform()->Position(), {});
        min = Engine::Vector2(std::min(min.x, box.Min().x), std::min(min.y, box.Min().y));
        max = Engine::Vector2(std::max(max.x, box.Max().x), std::max(max.y, box.Max().y));
    }
    const Engine::Vector3 position = GetTransform()->Position();
    // Still infinite when no layer was found; the box then shrinks to a point at the animator.
    if (std::isinf(min.x)) min.x = position.x;
    if (std::isinf(min.y)) min.y = position.y;
    if (std::isinf(max.x)) max.x = position.x;
    if (std::isinf(max.y)) max.y = position.y;
    return Engine::Bounds(Engine::Vector3((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f, position.z),
                          Engine::Vector3(max.x - min.x, max.y - min.y, 0.0f));
}

int MeshAnimator::Normalize(int index) const {
    if (!Animation()) return 0;
    const int count = FrameCount();
    if (m_IsLoop) {
        if (count == 0) return 0;
        const int remainder = index % count;
        // The remainder takes the sign of the index in C++: with 10 frames, -1 stays -1 and
        // becomes 9, while 12 gives 2.
        return remainder < 0 ? remainder + count : remainder;
    }
    // The inner max keeps the upper bound from falling below 0 without frames, which clamp does
    // not allow.
    return std::clamp(index, 0, std::max(count - 1, 0));
}

float MeshAnimator::IndexToRatio(int index) const {
    const int count = FrameCount();
    if (count == 0) return 0.0f;
    // Divides by the count, not the last index: frame 3 of 4 gives 0.75, and 1 is reached only
    // past the end.
    return std::clamp(static_cast<float>(index) / static_cast<float>(count), 0.0f, 1.0f);
}

int MeshAnimator::RatioToIndex(float ratio) const {
    const int count = FrameCount();
    // NaN would pass through the clamp below and has no valid conversion to int.
    if (count == 0 || std::isnan(ratio)) return 0;
    const double index = std::floor(static_cast<double>(count) * ratio);
    // Undoes IndexToRatio: with 4 frames, 0.75 gives 3, and 1.0 gives 4, which is clamped to 3.
    return static_cast<int>(std::clamp(index, 0.0, static_cast<double>(count - 1)));
}

MeshAnimatorRenderMode MeshAnimator::DetectRenderMode() const {
    const Engine::GameObject* object = GetGameObject();
    return object && object->GetComponent<Engine::UI::RectTransform>() ? MeshAnimatorRenderMode::Canvas
                                                                       : MeshAnimatorRenderMode::Default;
}

// Its frame changes redraw only this canvas; whole-pixel snapping would make the layers jitter as they move.
void MeshAnimator::AddSubCanvas() {
    auto* canvas = FindStaying<Engine::UI::Canvas>(GetGameObject());
    if (!canvas) canvas = GetGameObject()->AddComponent<Engine::UI::Canvas>();
    canvas->SetOverridePixelPerfect(true);
    canvas->SetPixelPerfect(false);
}

void MeshAnimator::RemoveSubCanvas() {
    // Takes out each canvas on the object, whoever added it.
    RemoveAll<Engine::UI::Canvas>(GetGameObject());
}

void MeshAnimator::AddGraphicRaycaster() {
    if (!FindStaying<Engine::UI::GraphicRaycaster>(GetGameObject()))
        GetGameObject()->AddComponent<Engine::UI::GraphicRaycaster>();
}

void MeshAnimator::RemoveGraphicRaycaster() {
    RemoveAll<Engine::UI::GraphicRaycaster>(GetGameObject());
}

void MeshAnimator::BuildCanvasOptimization() {
    // The canvas is added before the raycaster, and RemoveCanvasOptimization undoes them in the
    // opposite order.
    AddSubCanvas();
    if (m_RaycastTarget)
        AddGraphicRaycaster();
    else
        RemoveGraphicRaycaster();
}

void MeshAnimator::RemoveCanvasOptimization() {
    RemoveGraphicRaycaster();
    RemoveSubCanvas();
}

} // namespace PelkMesh
