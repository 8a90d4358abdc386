/*
 * Keeps a list of the child animators by key and shows one at a time. The list is built once, in
 * Awake or at the first earlier use, and the element pointers that Find and ActiveElement give out
 * point into it. Jump, Play and Stop wrap their action in a block and go through Activate, whose
 * overloads all end in the one that hides the other elements before showing the chosen one.
 */
#include "src/mesh/legacy/MeshSet.h"

#include "src/mesh/legacy/MeshAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"

#include <algorithm>

ENGINE_TYPE(PelkEngine::MeshSet, "PelkEngine.MeshSet") {
    type.Base<Engine::Behaviour>();
}

namespace PelkEngine {

namespace {

// Callbacks skip elements whose animator is gone.
MeshSet::Block Guarded(MeshSet::Block block) {
    // The closure owns its block, and an empty block is skipped, because calling an empty
    // std::function throws.
    return [block = std::move(block)](const MeshSetElement& element) {
        if (element.Animator() && block) block(element);
    };
}

// Has no null check of its own, so it must be called through Guarded.
void StopAnimator(const MeshSetElement& element) {
    element.Animator()->Stop();
}

} // namespace

void MeshSet::Awake() {
    if (!m_Elements) BuildElements();
}

const std::vector<MeshSetElement>& MeshSet::Elements() {
    if (!m_Elements) BuildElements();
    return *m_Elements;
}

void MeshSet::BuildElements() {
    // Filling the optional first marks the list as built, so a call to Elements during the loop
    // does not start a second build.
    m_Elements.emplace();
    bool shownOne = false;
    for (MeshAnimator* animator : GetGameObject()->GetComponentsInChildren<MeshAnimator>(true)) {
        std::string key = GetKey(animator);
        if (key.empty()) {
            Engine::Log::Warning("MeshSet: the animator on the set's own object has no key and is left out", this);
            continue;
        }
        // Two siblings with the same name give the same key. The first one wins; the second gets
        // no element, so the set neither stops nor hides it.
        if (std::any_of(m_Elements->begin(), m_Elements->end(),
                        [&](const MeshSetElement& element) { return element.Key() == key; })) {
            Engine::Log::Warning("MeshSet: a second animator under the key \"" + key + "\" is left out", this);
            continue;
        }
        MeshSetElement element(std::move(key), animator);
        // Only the first animator whose object is active stays shown. With A inactive and B and C
        // active, B stays and A and C are stopped and hidden.
        if (!shownOne && animator->GetGameObject()->ActiveSelf()) {
            shownOne = true;
        } else {
            animator->Stop();
            element.Toggle(false);
        }
        m_Elements->push_back(std::move(element));
    }
}

const MeshSetElement* MeshSet::Find(const std::string& key) {
    if (key.empty()) return nullptr;
    for (const MeshSetElement& element : Elements())
        if (element.Key() == key) return &element;
    return nullptr;
}

MeshAnimator* MeshSet::FindAnimator(const std::string& key) {
    const MeshSetElement* element = Find(key);
    return element ? element->Animator() : nullptr;
}

void MeshSet::Activate(const std::string& key, const Block& activate) {
    Activate(Find(key), activate, StopAnimator);
}

void MeshSet::Activate(const MeshSetElement* element, const Block& activate) {
    Activate(element, activate, StopAnimator);
}

void MeshSet::Activate(const std::string& key, const Block& activate, const Block& deactivate) {
    Activate(Find(key), activate, deactivate);
}

void MeshSet::Activate(const MeshSetElement* element, const Block& activate, const Block& deactivate) {
    const Block onActivate = Guarded(activate);
    const Block onDeactivate = Guarded(deactivate);
    for (const MeshSetElement& other : Elements()) {
        // Compares addresses, so the element must come from this set's own list, not be a copy.
        if (&other == element) continue;
        onDeactivate(other);
        other.Toggle(false);
    }
    // An unknown key arrives here as null, after every element has been deactivated and hidden.
    if (!element) return;
    element->Toggle(true);
    onActivate(*element);
    // Set after the callback, so ActiveElement still gives the previous element while activate
    // runs.
    m_ActiveElement = element;
}

void MeshSet::Jump(const std::string& key, int frame) {
    Activate(key, [frame](const MeshSetElement& element) { element.Animator()->Jump(frame); });
}

void MeshSet::Play(const std::string& key) {
    Activate(key, [](const MeshSetElement& element) { element.Animator()->Play(); });
}

void MeshSet::Play(const std::string& key, int frame) {
    Activate(key, [frame](const MeshSetElement& element) {
        // The jump comes first so that playback starts from the given frame.
        element.Animator()->Jump(frame);
        element.Animator()->Play();
    });
}

// Also goes through Activate, so it hides every other element and shows this one even if it was
// hidden.
void MeshSet::Stop(const std::string& key) {
    Activate(key, [](const MeshSetElement& element) { element.Animator()->Stop(); });
}

// Blocks are not guarded here: the action must check Animator for null itself.
void MeshSet::Each(const Block& action) {
    for (const MeshSetElement& element : Elements())
        if (action) action(element);
}

std::string MeshSet::GetKey(const Engine::Component* component) const {
    if (!component) return {};
    const Engine::Transform* root = GetTransform();
    std::vector<std::string> names;
    // Climbs from the component to the set, collecting names from the bottom up. For B under A
    // under the set, names is B, A, and the reversed join below gives "A/B".
    for (const Engine::Transform* t = component->GetTransform(); t && t != root; t = t->Parent()) {
        names.push_back(t->GetGameObject()->Name());
        // A transform without a parent means the climb passed the top without meeting the set, so
        // the component is outside it.
        if (!t->Parent()) return {};
    }
    std::string key;
    for (auto it = names.rbegin(); it != names.rend(); ++it)
        key += (key.empty() ? "" : "/") + *it;
    return key;
}

} // namespace PelkEngine
