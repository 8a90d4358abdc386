#pragma once

#include "src/mesh/legacy/MeshSetElement.h"

#include "engine/core/Behaviour.h"
#include "engine/data/TypeDeclaration.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace PelkEngine {

class MeshAnimator;

// Shows one of the single-mesh animators below it by key, the path of object names from the set's child down
// ("A/B"). The others are stopped and their renderers disabled; their objects stay active.
class MeshSet : public Engine::Behaviour {
    ENGINE_TYPE_ACCESS(MeshSet);

public:
    using Block = std::function<void(const MeshSetElement&)>;

    MeshSet() = default;
    // A copy builds its own elements from its own children.
    MeshSet(const MeshSet& other) : Behaviour(other) {}

    // In hierarchy order; built on first use.
    const std::vector<MeshSetElement>& Elements();
    const MeshSetElement* ActiveElement() const { return m_ActiveElement; }

    // Null for an empty or unknown key.
    const MeshSetElement* Find(const std::string& key);
    MeshAnimator* FindAnimator(const std::string& key);

    void Activate(const std::string& key, const Block& activate);
    void Activate(const MeshSetElement* element, const Block& activate);
    void Activate(const std::string& key, const Block& activate, const Block& deactivate);
    // Hides every other element (deactivate, then its renderer off), then shows this one and runs activate.
    void Activate(const MeshSetElement* element, const Block& activate, const Block& deactivate);

    void Jump(const std::string& key, int frame);
    void Play(const std::string& key);
    void Play(const std::string& key, int frame);
    // The element stays shown.
    void Stop(const std::string& key);
    void Each(const Block& action);

    // Object names from the set's child down to the component's object, joined by "/"; empty for the set's
    // own object or a component outside the set.
    std::string GetKey(const Engine::Component* component) const;

protected:
    void Awake() override;

private:
    void BuildElements();

    const MeshSetElement* m_ActiveElement = nullptr;
    std::optional<std::vector<MeshSetElement>> m_Elements;
};

} // namespace PelkEngine
