#pragma once

#include "src/mesh/AbstractMeshAnimatorLayer.h"
#include "src/mesh/MeshAnimation.h"
#include "src/mesh/MeshAnimatorDirection.h"
#include "src/mesh/MeshAnimatorFramerate.h"
#include "src/mesh/MeshAnimatorRenderMode.h"

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Bounds.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/render/Material.h"
#include "engine/routine/Routine.h"

#include <optional>
#include <string>
#include <vector>

namespace PelkMesh {

// Plays the animation of the IMeshAnimatorSource on its object through one child per layer ("L0000"...):
// showing a frame hands each layer child the shared mesh of that frame and layer. Steps forwards or
// backwards, once or looping, at the animation's rate by frame time (Variable) or by a fixed step
// (Fixed); every frame in between is shown in turn, so no frame is skipped (a frame longer than one
// second of animation is cut to one second). Jump, Play and Stop go to the IMeshAnimatorObserver
// components of its own object, in component order, disabled ones included.
class MeshAnimator : public Engine::Behaviour {
public:
    using LayerList = std::vector<Engine::Ref<AbstractMeshAnimatorLayer>>;

    // The animation of the first source on this object, looked up on every call; null without one.
    MeshAnimation* Animation() const;

    void Play();
    void Play(int index);
    void Stop();
    void Stop(int frameIndex);
    void Jump();
    void Jump(int index);
    void Forward() { m_Direction = MeshAnimatorDirection::Forward; }
    void Reverse() { m_Direction = MeshAnimatorDirection::Reverse; }
    void StepForward(int count);
    void StepReverse(int count);
    // Takes up the source's animation when its version differs from the one the layers were built for.
    void Pull(bool force);
    // Rebuilds the layer children for the animation; with force every layer child is made anew.
    void Build(bool force);

    int CurrentIndex() const { return m_CurrentIndex; }
    // Stores the normalized index without applying meshes or notifying.
    void SetCurrentIndex(int index) { m_CurrentIndex = Normalize(index); }
    const LayerList& Layers() const { return m_Layers; }
    void SetLayers(const LayerList& layers);

    bool AutoPlay() const { return m_AutoPlay; }
    void SetAutoPlay(bool autoPlay) { m_AutoPlay = autoPlay; }
    MeshAnimatorDirection Direction() const { return m_Direction; }
    void SetDirection(MeshAnimatorDirection direction) { m_Direction = direction; }
    MeshAnimatorFramerate Framerate() const { return m_Framerate; }
    void SetFramerate(MeshAnimatorFramerate framerate) { m_Framerate = framerate; }
    bool IsLoop() const { return m_IsLoop; }
    void SetIsLoop(bool loop) { m_IsLoop = loop; }
    bool Locked() const { return m_Locked; }
    void SetLocked(bool locked) { m_Locked = locked; }
    const std::optional<std::string>& Version() const { return m_Version; }
    void SetVersion(std::optional<std::string> version) { m_Version = std::move(version); }
    MeshAnimatorRenderMode RenderMode() const { return m_RenderMode; }
    void SetRenderMode(MeshAnimatorRenderMode mode) { m_RenderMode = mode; }
    // Canvas mode: a sub-canvas of its own on the animator's object (applied by the next Build).
    bool EnableCanvasOptimization() const { return m_EnableCanvasOptimization; }
    void SetEnableCanvasOptimization(bool enable) { m_EnableCanvasOptimization = enable; }
    // Canvas mode: whether the layer graphics and the sub-canvas take UI hits (applied by the next Build).
    bool RaycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool target) { m_RaycastTarget = target; }

    float ElapsedTime() const { return m_ElapsedTime; }
    void SetElapsedTime(float seconds) { m_ElapsedTime = seconds; }
    bool IsComplete() const { return m_IsComplete; }
    void SetIsComplete(bool complete) { m_IsComplete = complete; }
    bool IsPlaying() const { return m_IsPlaying; }
    void SetIsPlaying(bool playing) { m_IsPlaying = playing; }
    bool IsStepping() const { return m_IsStepping; }
    void SetIsStepping(bool stepping) { m_IsStepping = stepping; }

    // Frame count / frames per second; -1 without an animation.
    float Duration() const;
    int LastIndex() const;
    // Where playback is, 0..1.
    float Progress() const;
    // The layers were built for another version than the source's animation has.
    bool Dirty() const;
    bool IsVisible() const;
    // The xy box around every layer, at the animator's z, with no depth.
    Engine::Bounds Bounds() const;
    int Normalize(int index) const;
    float IndexToRatio(int index) const;
    int RatioToIndex(float ratio) const;
    // Canvas when the object carries a rectangle (UI layout) transform, else Default.
    MeshAnimatorRenderMode DetectRenderMode() const;

    // The sub-canvas (pixel-perfect override on, pixel perfect off) and UI hit testing of canvas mode.
    void BuildCanvasOptimization();
    void RemoveCanvasOptimization();
    void AddSubCanvas();
    void RemoveSubCanvas();
    void AddGraphicRaycaster();
    void RemoveGraphicRaycaster();

    // More frames than this per engine frame are dropped: one second of animation.
    int MaxStepsPerFrame() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    ENGINE_TYPE_ACCESS(MeshAnimator);

    enum class Notification { Jump, Play, Stop };
    void Notify(Notification notification);
    void StartStepping();
    Engine::Routine Stepping();
    // Stops a playing animator that lost its animation; true when it did.
    bool StopWithoutAnimation();
    float StepLength() const;
    int FrameCount() const;
    void OrderLayerChildren();

    bool m_AutoPlay = false;
    int m_CurrentIndex = 0;
    MeshAnimatorDirection m_Direction = MeshAnimatorDirection::Forward;
    MeshAnimatorFramerate m_Framerate = MeshAnimatorFramerate::Variable;
    bool m_IsLoop = false;
    LayerList m_Layers;
    bool m_Locked = false;
    std::optional<std::string> m_Version;
    MeshAnimatorRenderMode m_RenderMode = MeshAnimatorRenderMode::Auto;
    bool m_EnableCanvasOptimization = false;
    bool m_RaycastTarget = false;

    float m_ElapsedTime = 0.0f;
    bool m_IsComplete = false;
    bool m_IsPlaying = false;
    bool m_IsStepping = false;
};

} // namespace PelkMesh
