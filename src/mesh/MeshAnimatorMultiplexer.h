#pragma once

#include "src/mesh/MeshAnimator.h"
#include "src/mesh/MeshAnimatorMultiplexerEditMode.h"
#include "src/mesh/MeshAnimatorMultiplexerState.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace PelkMesh {

// Shows one of the animators below it at a time. Children are keyed by the dotted names of the objects
// from the multiplexer's child down to the animator ("Hit.Flash"); a command activates the chosen child and
// runs its command, and deactivates and stops every other keyed child. Children on render layers outside
// the mask (and layer 31 always) are never keyed nor touched. Null or an unkeyed animator hides them all.
class MeshAnimatorMultiplexer : public Engine::Behaviour {
public:
    using Block = std::function<void(MeshAnimator*)>;

    MeshAnimatorMultiplexer() = default;
    // A copy builds its own tables on first use (the state is not saved).
    MeshAnimatorMultiplexer(const MeshAnimatorMultiplexer& other);

    const std::vector<Engine::Ref<MeshAnimator>>& Animators();
    const std::vector<std::string>& Keys();
    const std::map<std::string, Engine::Ref<MeshAnimator>>& AnimatorsByKey();
    // Animator and key pairs in hierarchy order.
    std::vector<std::pair<Engine::Ref<MeshAnimator>, std::string>> KeysByAnimator();
    bool Contains(const MeshAnimator* animator);
    bool Contains(const std::string& key);
    // Null for an absent key.
    MeshAnimator* GetAnimator(const std::string& key);
    // None for an animator that is not keyed.
    std::optional<std::string> GetKey(const MeshAnimator* animator);
    // The chosen child; a stored child that is no longer keyed is forgotten.
    MeshAnimator* Animator();

    void Play(MeshAnimator* animator);
    void Play(MeshAnimator* animator, int frame);
    void Jump(MeshAnimator* animator);
    void Jump(MeshAnimator* animator, int frame);
    void Stop(MeshAnimator* animator);
    void Stop(MeshAnimator* animator, int frame);
    void Solo(MeshAnimator* animator);
    void Apply(MeshAnimator* animator, const Block& activate, const Block& deactivate);
    void Toggle(MeshAnimator* animator, bool enabled);

    void Generate();
    std::optional<std::string> GenerateKey(const MeshAnimator* animator) const;
    void Check();
    void Invalidate() { m_State = MeshAnimatorMultiplexerState::Unknown; }

    int32_t LayerMask() const { return m_LayerMask; }
    void SetLayerMask(int32_t mask);
    MeshAnimatorMultiplexerEditMode EditMode() const;
    void SetEditMode(MeshAnimatorMultiplexerEditMode mode) { m_EditMode = mode; }
    MeshAnimatorMultiplexerState State() const { return m_State; }
    void SetState(MeshAnimatorMultiplexerState state) { m_State = state; }
    // The editor's defaults for a new multiplexer: every layer, tables to build.
    void Reset();

protected:
    void Awake() override;

private:
    ENGINE_TYPE_ACCESS(MeshAnimatorMultiplexer);

    Engine::Ref<MeshAnimator> m_Animator;
    std::vector<Engine::Ref<MeshAnimator>> m_Animators;
    std::map<std::string, Engine::Ref<MeshAnimator>> m_AnimatorsByKey;
    MeshAnimatorMultiplexerEditMode m_EditMode = MeshAnimatorMultiplexerEditMode::Animator;
    std::vector<std::string> m_Keys;
    std::unordered_map<uint64_t, std::string> m_KeysByAnimator; // by the animator's Ref id
    int32_t m_LayerMask = -1;
    MeshAnimatorMultiplexerState m_State = MeshAnimatorMultiplexerState::Unknown;
};

} // namespace PelkMesh
