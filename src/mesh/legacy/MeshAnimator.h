#pragma once

#include "src/mesh/legacy/IMeshAnimatorDelegate.h"
#include "src/mesh/legacy/MeshAnimationAsset.h"
#include "src/mesh/legacy/MeshAsset.h"

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Bounds.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/RoutineHandle.h"

#include <cstdint>
#include <memory>
#include <string>

namespace PelkEngine {

class MeshAnimatorCropMediator;
class MeshLoadOperation;

// Shows a sequence of whole meshes, one per frame, through the mesh filter on its object. The frame counter runs
// across repeats (Loop k > 0 plays k + 1 passes, -1 repeats for ever); a disabled renderer pauses playback.
// An IsAsync animator holds only its animation's guid and asks the mesh loader for it (Load / Unload).
class MeshAnimator : public Engine::Behaviour {
    ENGINE_TYPE_ACCESS(MeshAnimator);

public:
    MeshAnimator();
    // A copy has the settings and the playback position but no load in flight and a crop of its own.
    MeshAnimator(const MeshAnimator& other);
    ~MeshAnimator() override;

    // Made from "Pelk Pelk/Core/Vertex Color Opaque" on first use; shared and never unloaded.
    static const Engine::Asset<Engine::Material>& DefaultMaterial();

    float AccumulatedTime() const { return m_AccumulatedTime; }
    void SetAccumulatedTime(float time) { m_AccumulatedTime = time; }
    const Engine::Asset<MeshAnimationAsset>& Animation() const { return m_Animation; }
    void SetAnimation(Engine::Asset<MeshAnimationAsset> animation) { m_Animation = std::move(animation); }
    const Engine::Asset<MeshAnimationAsset>& AnimationAsset() const { return m_AnimationAsset; }
    void SetAnimationAsset(Engine::Asset<MeshAnimationAsset> asset) { m_AnimationAsset = std::move(asset); }
    const std::string& AnimationAssetPath() const { return m_AnimationAssetPath; }
    void SetAnimationAssetPath(std::string path) { m_AnimationAssetPath = std::move(path); }
    const std::string& AnimationAssetGuid() const { return m_AnimationAssetGuid; }
    void SetAnimationAssetGuid(std::string guid) { m_AnimationAssetGuid = std::move(guid); }
    bool AutoPlay() const { return m_AutoPlay; }
    void SetAutoPlay(bool autoPlay) { m_AutoPlay = autoPlay; }
    int CurrentFrame() const { return m_CurrentFrame; }
    void SetCurrentFrame(int frame) { m_CurrentFrame = frame; }
    int DefaultFrame() const { return m_DefaultFrame; }
    void SetDefaultFrame(int frame) { m_DefaultFrame = frame; }
    // The stored object as a delegate; null when it is none or does not implement the interface.
    IMeshAnimatorDelegate* Delegate() const;
    // Kept only when the delegate is an engine object.
    void SetDelegate(IMeshAnimatorDelegate* value);
    bool IsAsync() const { return m_IsAsync; }
    void SetIsAsync(bool isAsync) { m_IsAsync = isAsync; }
    bool IsPlaying() const { return m_IsPlaying; }
    bool IsComplete() const { return m_IsComplete; }
    int Loop() const { return m_Loop; }
    // Values below -1 store -1.
    void SetLoop(int loop);

    bool IsLoaded() const;
    int FrameCount() const { return IsLoaded() ? m_Animation->FrameCount() : 0; }
    // CurrentFrame wrapped into 0 .. frame count - 1; 0 when not loaded.
    int CurrentIndex() const;
    int LastIndex() const;
    int LastFrame() const;
    float Duration() const;
    // 0..1 through one pass; 0 for a one-mesh animation.
    float Progress() const;
    Engine::Asset<MeshAsset> SharedMesh() const;
    Engine::Bounds Bounds() const;
    // The animation's crop in world space, recomputed only when it or this placement changed.
    Engine::Bounds Crop();
    MeshAnimatorCropMediator* CropMediator();

    // Never negative: counted runs clamp into 0 .. LastFrame, endless ones wrap.
    int ClampFrame(int frame) const;
    void Jump(int frame);
    void Play();
    void Play(int frame);
    void Stop();
    void Stop(int frame);
    void Step(float time);

    // Asynchronous side: a wait for the operation, or an empty handle when nothing was requested.
    Engine::RoutineHandle Load(int priority = 0);
    void Unload();
    const std::shared_ptr<MeshLoadOperation>& LoadOperation() const { return m_LoadOperation; }
    bool IsLoading() const { return m_IsLoading; }

    Engine::MeshFilter* MeshFilter();
    Engine::MeshRenderer* MeshRenderer();

    static void ResetStatics();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void ShowSharedMesh();
    Engine::Routine LoadRoutine();

    static Engine::Asset<Engine::Material> s_DefaultMaterial;

    float m_AccumulatedTime = 0.0f;
    Engine::Asset<MeshAnimationAsset> m_Animation;
    Engine::Asset<MeshAnimationAsset> m_AnimationAsset;
    std::string m_AnimationAssetPath;
    std::string m_AnimationAssetGuid;
    bool m_AutoPlay = false;
    int32_t m_CurrentFrame = 0;
    int32_t m_DefaultFrame = 0;
    Engine::Ref<Engine::Object> m_Delegate;
    bool m_IsAsync = false;
    bool m_IsPlaying = false;
    int32_t m_Loop = 0;
    Engine::Ref<Engine::MeshFilter> m_MeshFilter;
    Engine::Ref<Engine::MeshRenderer> m_MeshRenderer;

    bool m_IsComplete = false;
    bool m_IsLoading = false;
    std::shared_ptr<MeshLoadOperation> m_LoadOperation;
    Engine::RoutineHandle m_LoadRoutine;
    std::unique_ptr<MeshAnimatorCropMediator> m_CropMediator;
    // The animation whose zero interval was reported, so it is reported once.
    const MeshAnimationAsset* m_ReportedInterval = nullptr;
};

} // namespace PelkEngine
