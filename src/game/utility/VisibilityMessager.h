#pragma once

#include "src/game/utility/VisibilityMessagerCall.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

#include <optional>
#include <vector>

namespace Aerivo::Utility {

// Relays the visibility of the mesh renderer on its object: when it starts it tells the state of that moment
// (visible when some camera's view takes in the renderer's box; without a mesh renderer, invisible), and later
// every change. Each time it calls its event list for that state in order, then, when the auto-call object is set,
// the IVisibilityReceiver components of that object and its active descendants in hierarchy order.
class VisibilityMessager : public Engine::Behaviour {
public:
    virtual Engine::Transform* Transform();
    // The authoring defaults: the name "Visibility Messager" for an object still named as new, empty event lists,
    // the first receiver under its parent as the auto-call object, and a quad to be seen by.
    virtual void Reset();

    std::vector<VisibilityMessagerCall>& OnBecameVisibleCalls() { return m_OnBecameVisible; }
    std::vector<VisibilityMessagerCall>& OnBecameInvisibleCalls() { return m_OnBecameInvisible; }
    Engine::Transform* AutoCallObject() const { return m_AutoCallObject.Get(); }
    void SetAutoCallObject(Engine::Transform* transform) { m_AutoCallObject = transform; }

protected:
    void Start() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

private:
    ENGINE_TYPE_ACCESS(VisibilityMessager);

    // Tells the state unless it was the last one told (the first render after the start repeats what it said).
    void Tell(bool visible);
    bool IsRendererInView() const;

    std::vector<VisibilityMessagerCall> m_OnBecameVisible;
    std::vector<VisibilityMessagerCall> m_OnBecameInvisible;
    Engine::Ref<Engine::Transform> m_AutoCallObject;
    Engine::Ref<Engine::Transform> m_Transform;
    std::optional<bool> m_Told;
};

} // namespace Aerivo::Utility
