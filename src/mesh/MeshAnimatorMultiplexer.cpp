/*
 * Keeps tables that link child animators to dotted path keys, and uses them to show one child and
 * hide the others. Each table query goes through Check, which calls Generate while the state is
 * Unknown. Generate ends by applying the stored choice again, so even a getter can change which
 * objects are active. The commands all end in Apply, which switches the objects, runs the given
 * blocks and records the choice. Invalidate only marks the tables as stale; the rebuild waits for
 * the next query or command.
 */
#include "src/mesh/MeshAnimatorMultiplexer.h"

#include "src/mesh/LayerMaskExtensions.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"

#include <algorithm>

// The key tables are built on first use (State is not saved), so only the choice and the mask are authored.
ENGINE_TYPE(PelkMesh::MeshAnimatorMultiplexer, "PelkMesh.MeshAnimatorMultiplexer") {
    type.Base<Engine::Behaviour>()
        .Field("m_Animator", &Self::m_Animator)
        .Field("m_Animators", &Self::m_Animators)
        .Field("m_EditMode", &Self::m_EditMode)
        .Field("m_Keys", &Self::m_Keys)
        .Field("m_LayerMask", &Self::m_LayerMask)
        .Method("Generate", &Self::Generate)
        .Method("Invalidate", &Self::Invalidate);
}

namespace PelkMesh {

namespace {

// Calls Stop whatever the animator's state. Play, Jump and Stop pass it for the children that were
// not chosen; Solo does not.
void StopIfPlaying(MeshAnimator* animator) {
    animator->Stop();
}

} // namespace

// m_KeysByAnimator and m_State keep their defaults. The Unknown state makes the first Check
// rebuild all four tables, so the copied ones are replaced before a query reads them.
MeshAnimatorMultiplexer::MeshAnimatorMultiplexer(const MeshAnimatorMultiplexer& other)
    : Engine::Behaviour(other), m_Animator(other.m_Animator), m_Animators(other.m_Animators),
      m_AnimatorsByKey(other.m_AnimatorsByKey), m_EditMode(other.m_EditMode), m_Keys(other.m_Keys),
      m_LayerMask(other.m_LayerMask) {}

void MeshAnimatorMultiplexer::Awake() {
    Solo(m_Animator.Get());
}

void MeshAnimatorMultiplexer::Check() {
    // Only Unknown starts a build. During a build the state is Generate, so a query made from
    // inside it sees the tables as filled so far instead of starting over.
    if (m_State == MeshAnimatorMultiplexerState::Unknown) Generate();
}

const std::vector<Engine::Ref<MeshAnimator>>& MeshAnimatorMultiplexer::Animators() {
    Check();
    return m_Animators;
}

const std::vector<std::string>& MeshAnimatorMultiplexer::Keys() {
    Check();
    return m_Keys;
}

const std::map<std::string, Engine::Ref<MeshAnimator>>& MeshAnimatorMultiplexer::AnimatorsByKey() {
    Check();
    return m_AnimatorsByKey;
}

std::vector<std::pair<Engine::Ref<MeshAnimator>, std::string>> MeshAnimatorMultiplexer::KeysByAnimator() {
    Check();
    std::vector<std::pair<Engine::Ref<MeshAnimator>, std::string>> pairs;
    // Generate fills m_Animators and m_Keys side by side, so one index fits both.
    for (size_t i = 0; i < m_Animators.size(); ++i)
        pairs.emplace_back(m_Animators[i], m_Keys[i]);
    return pairs;
}

bool MeshAnimatorMultiplexer::Contains(const MeshAnimator* animator) {
    Check();
    // The table is keyed by Ref id, so the pointer is wrapped in a Ref to obtain it.
    return animator && m_KeysByAnimator.count(Engine::Ref<const MeshAnimator>(animator).Id()) > 0;
}

bool MeshAnimatorMultiplexer::Contains(const std::string& key) {
    Check();
    return m_AnimatorsByKey.count(key) > 0;
}

MeshAnimator* MeshAnimatorMultiplexer::GetAnimator(const std::string& key) {
    Check();
    auto found = m_AnimatorsByKey.find(key);
    return found == m_AnimatorsByKey.end() ? nullptr : found->second.Get();
}

std::optional<std::string> MeshAnimatorMultiplexer::GetKey(const MeshAnimator* animator) {
    Check();
    if (!animator) return std::nullopt;
    auto found = m_KeysByAnimator.find(Engine::Ref<const MeshAnimator>(animator).Id());
    if (found == m_KeysByAnimator.end()) return std::nullopt;
    return found->second;
}

MeshAnimator* MeshAnimatorMultiplexer::Animator() {
    Check();
    if (m_Animator && !Contains(m_Animator.Get())) m_Animator = nullptr;
    return m_Animator.Get();
}

void MeshAnimatorMultiplexer::Play(MeshAnimator* animator) {
    Apply(
        animator, [](MeshAnimator* a) { a->Play(); }, StopIfPlaying);
}

void MeshAnimatorMultiplexer::Play(MeshAnimator* animator, int frame) {
    Apply(
        animator, [frame](MeshAnimator* a) { a->Play(frame); }, StopIfPlaying);
}

void MeshAnimatorMultiplexer::Jump(MeshAnimator* animator) {
    // The index is read when the block runs, after the child has been activated.
    Apply(
        animator, [](MeshAnimator* a) { a->Jump(a->CurrentIndex()); }, StopIfPlaying);
}

void MeshAnimatorMultiplexer::Jump(MeshAnimator* animator, int frame) {
    Apply(
        animator, [frame](MeshAnimator* a) { a->Jump(frame); }, StopIfPlaying);
}

void MeshAnimatorMultiplexer::Stop(MeshAnimator* animator) {
    Apply(animator, StopIfPlaying, StopIfPlaying);
}

void MeshAnimatorMultiplexer::Stop(MeshAnimator* animator, int frame) {
    Apply(
        animator, [frame](MeshAnimator* a) { a->Stop(frame); }, StopIfPlaying);
}

void MeshAnimatorMultiplexer::Solo(MeshAnimator* animator) {
    // Without blocks only the active flags and the stored choice change; no animator receives a
    // command.
    Apply(animator, nullptr, nullptr);
}

// Every other child is hidden before its command runs, so its stepping has ended when it hears Stop; the
// chosen child is shown before its command, so its enable hook resumes a paused playback first.
void MeshAnimatorMultiplexer::Apply(MeshAnimator* animator, const Block& activate, const Block& deactivate) {
    // Contains may build the tables here, and that build applies the old choice before the new one
    // takes over.
    if (animator && !Contains(animator)) animator = nullptr;
    // A null animator skips Contains, so the tables may still be unbuilt at this point.
    Check();
    // A copy, because the blocks can run code that rebuilds m_Animators during the loop.
    const std::vector<Engine::Ref<MeshAnimator>> keyed = m_Animators;
    for (const auto& ref : keyed) {
        MeshAnimator* other = ref.Get();
        // Skipping the chosen child keeps one that is already active from being switched off and
        // on again.
        if (!other || other == animator) continue;
        Toggle(other, false);
        if (deactivate) deactivate(other);
    }
    if (animator) {
        Toggle(animator, true);
        if (activate) activate(animator);
    }
    // Stored last, so code run by the blocks above still finds the earlier choice in m_Animator.
    m_Animator = animator;
}

void MeshAnimatorMultiplexer::Toggle(MeshAnimator* animator, bool enabled) {
    if (!animator) return;
    // While editing in Everything mode, both calls from Apply activate the child, yet the others
    // still get their deactivate block. In play, `enabled` alone decides.
    const bool showAll = !Engine::Application::IsPlaying() && m_EditMode == MeshAnimatorMultiplexerEditMode::Everything;
    animator->GetGameObject()->SetActive(showAll || enabled);
}

void MeshAnimatorMultiplexer::Generate() {
    m_State = MeshAnimatorMultiplexerState::Generate;
    m_Animators.clear();
    m_Keys.clear();
    m_AnimatorsByKey.clear();
    m_KeysByAnimator.clear();
    for (MeshAnimator* animator : GetComponentsInChildren<MeshAnimator>(true)) {
        if (!Internal::LayerMaskExtensions::Contains(m_LayerMask, animator)) continue;
        std::optional<std::string> key = GenerateKey(animator);
        if (!key || key->empty()) continue;
        // emplace refuses a key that is already present. The skipped child enters none of the
        // tables, so Apply neither shows nor hides it.
        if (!m_AnimatorsByKey.emplace(*key, animator).second) {
            // Two children with one path: the first in hierarchy order keeps the key.
            Engine::Log::Warning(
                "MeshAnimatorMultiplexer: the key \"" + *key + "\" is used twice; the later is ignored", this);
            continue;
        }
        m_KeysByAnimator.emplace(Engine::Ref<MeshAnimator>(animator).Id(), *key);
        m_Animators.emplace_back(animator);
        m_Keys.push_back(*key);
    }
    m_State = MeshAnimatorMultiplexerState::Ready;
    // Applies the stored choice to the new tables; one that is no longer keyed becomes null.
    Solo(m_Animator.Get());
}

std::optional<std::string> MeshAnimatorMultiplexer::GenerateKey(const MeshAnimator* animator) const {
    // The multiplexer's own object has no path below itself, and hiding it would deactivate the
    // multiplexer too.
    if (!animator || animator->GetGameObject() == GetGameObject()) return std::nullopt;
    const Engine::Transform* own = GetTransform();
    std::vector<std::string> names;
    const Engine::Transform* t = animator->GetTransform();
    // Collects names from the bottom up: for Flash under Hit, `names` holds "Flash", then "Hit".
    for (; t && t != own; t = t->Parent())
        names.push_back(t->GetGameObject()->Name());
    // The walk ran past the root without meeting the multiplexer, so the animator is not below it.
    if (!t) return std::nullopt;
    std::string key;
    // Read backwards, the key grows from "Hit" to "Hit.Flash"; no dot is added while it is empty.
    for (auto it = names.rbegin(); it != names.rend(); ++it)
        key += (key.empty() ? "" : ".") + *it;
    return key;
}

void MeshAnimatorMultiplexer::SetLayerMask(int32_t mask) {
    // An unchanged mask keeps the tables. A child that a new mask leaves out keeps its current
    // active state, since Apply no longer reaches it.
    if (mask == m_LayerMask) return;
    m_LayerMask = mask;
    Invalidate();
}

MeshAnimatorMultiplexerEditMode MeshAnimatorMultiplexer::EditMode() const {
    // Agrees with Toggle, where the stored mode counts only outside play.
    return Engine::Application::IsPlaying() ? MeshAnimatorMultiplexerEditMode::Animator : m_EditMode;
}

void MeshAnimatorMultiplexer::Reset() {
    // Reads the defaults from a fresh instance, so the header alone states them. The choice and
    // the edit mode stay as they are.
    const MeshAnimatorMultiplexer initial;
    m_LayerMask = initial.m_LayerMask;
    m_State = initial.m_State;
}

} // namespace PelkMesh
