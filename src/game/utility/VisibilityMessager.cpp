/*
 * Turns render visibility callbacks into calls on authored targets and on receiver components.
 * Start works out the first state itself with a frustum test, the two callbacks report later
 * changes, and all three meet in Tell, which drops repeats by means of m_Told. Event list entries
 * are invoked by method name through the target's reflected type.
 */
#include "src/game/utility/VisibilityMessager.h"

#include "src/game/utility/IVisibilityReceiver.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"
#include "engine/data/Type.h"
#include "engine/render/Camera.h"
#include "engine/render/GeometryUtility.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

ENGINE_TYPE(Aerivo::Utility::VisibilityMessagerCall, "Aerivo.Utility.VisibilityMessagerCall") {
    type.Field("m_Target", &Self::m_Target).Field("m_MethodName", &Self::m_MethodName);
}

ENGINE_TYPE(Aerivo::Utility::VisibilityMessager, "Aerivo.Utility.VisibilityMessager") {
    type.Base<Engine::Behaviour>()
        .Field("m_OnBecameVisible", &Self::m_OnBecameVisible)
        .Field("m_OnBecameInvisible", &Self::m_OnBecameInvisible)
        .Field("m_AutoCallObject", &Self::m_AutoCallObject);
}

namespace Aerivo::Utility {

namespace {

// A missing target, a target without type data or a failed invocation gives a warning, and the
// loop goes on to the next entry.
void CallAll(const std::vector<VisibilityMessagerCall>& calls, const Engine::Object* context) {
    for (const VisibilityMessagerCall& call : calls) {
        Engine::Object* target = call.m_Target.Get();
        const Engine::Type* type = target ? Engine::Type::Of(*target) : nullptr;
        if (!type || !type->Invoke(*target, call.m_MethodName)) {
            Engine::Log::WarningFormat(context, "Visibility Messager: no method \"{0}\" on {1}", call.m_MethodName,
                                       target ? target->ToString() : std::string("a missing target"));
        }
    }
}

} // namespace

Engine::Transform* VisibilityMessager::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

void VisibilityMessager::Reset() {
    Engine::GameObject* object = GetGameObject();
    if (object->Name() == "New Game Object") object->SetName("Visibility Messager");
    m_OnBecameVisible.clear();
    m_OnBecameInvisible.clear();
    Engine::Transform* parent = Transform()->Parent();
    // The search starts at the parent, so a receiver on a sibling can be found too; an object
    // without a parent searches from itself.
    const Engine::GameObject* searched = parent ? parent->GetGameObject() : object;
    // Cleared first, so that a search without a result leaves no earlier receiver behind.
    m_AutoCallObject = nullptr;
    if (auto* receiver = searched->GetComponentInChildren<IVisibilityReceiver>(true))
        m_AutoCallObject = receiver->Transform();
    // An existing filter, mesh or renderer is kept, so calling this again adds no second
    // component.
    auto* filter = object->GetComponent<Engine::MeshFilter>();
    if (!filter) filter = object->AddComponent<Engine::MeshFilter>();
    if (!filter->SharedMesh()) filter->SetSharedMesh(Engine::Primitives::SharedMesh(Engine::PrimitiveType::Quad));
    if (!object->GetComponent<Engine::MeshRenderer>()) object->AddComponent<Engine::MeshRenderer>();
}

void VisibilityMessager::Start() {
    Tell(IsRendererInView());
}

void VisibilityMessager::OnBecameVisible() {
    Tell(true);
}

void VisibilityMessager::OnBecameInvisible() {
    Tell(false);
}

void VisibilityMessager::Tell(bool visible) {
    // m_Told starts empty, and an empty optional equals neither true nor false, so the first state
    // gets through whichever it is.
    if (m_Told == visible) return;
    // Stored before the calls, so a callee that triggers the same state again returns at the check
    // above.
    m_Told = visible;
    CallAll(visible ? m_OnBecameVisible : m_OnBecameInvisible, this);
    Engine::Transform* autoCall = m_AutoCallObject.Get();
    if (!autoCall) return;
    for (IVisibilityReceiver* receiver : autoCall->GetGameObject()->GetComponentsInChildren<IVisibilityReceiver>()) {
        if (visible)
            receiver->OnProxyBecameVisible();
        else
            receiver->OnProxyBecameInvisible();
    }
}

bool VisibilityMessager::IsRendererInView() const {
    const auto* renderer = GetComponent<Engine::MeshRenderer>();
    if (!renderer || !renderer->IsActiveAndEnabled()) return false;
    // The culling mask has one bit per layer, so layer 5 is tested as 1 << 5 = 32. A camera that
    // does not draw the layer skips the frustum test.
    const uint32_t layer = 1u << GetGameObject()->Layer();
    for (const Engine::Camera* camera : Engine::Camera::AllCameras()) {
        if ((camera->CullingMask() & layer) &&
            Engine::GeometryUtility::TestPlanesAABB(Engine::GeometryUtility::CalculateFrustumPlanes(*camera),
                                                    renderer->GetBounds()))
            return true;
    }
    return false;
}

} // namespace Aerivo::Utility
