/*
 * Strings a chain of links between two anchors, keeps it moving and offers a buff to planes that
 * touch it. Start orders and connects the links, Update drives the chain through its head, and a
 * trigger contact passes the buff templates to the buff controller. OnHeadAdopted ends that role
 * by releasing the links, emptying m_TrailObjects and disabling the component. The head is the
 * first entry of that list, so an empty list leaves Update with nothing to do.
 */
#include "src/game/flying/trails/PresetObjectTrail.h"

#include "src/game/flying/PlaneController.h"
#include "src/game/flying/buffs/BuffController.h"
#include "src/game/flying/trails/TrailObject.h"

#include "engine/data/Reflect.h"
#include "engine/physics2d/Collider2D.h"

ENGINE_TYPE(Aerivo::Flying::Trails::PresetObjectTrail, "Aerivo.Flying.Trails.PresetObjectTrail") {
    type.Base<Engine::Behaviour>()
        .Field("RightAttach", &Self::m_RightAttach)
        .Field("LeftAttach", &Self::m_LeftAttach)
        .Field("BuffPrefab", &Self::m_BuffPrefab)
        .Field("BuffGroupPrefab", &Self::m_BuffGroupPrefab);
}

namespace Aerivo::Flying::Trails {

Engine::Transform* PresetObjectTrail::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

Engine::Transform* PresetObjectTrail::RightAttach() {
    return m_RightAttach ? m_RightAttach.Get() : Transform();
}

void PresetObjectTrail::ResetToDefaults() {
    // An anchor already set is kept, so calling this again adds nothing.
    if (!m_RightAttach) {
        Engine::GameObject* right = Engine::GameObject::Create("Right Attach");
        right->GetTransform()->SetParent(Transform(), false);
        right->GetTransform()->SetLocalPosition(Engine::Vector3(3, 0, 0));
        m_RightAttach = right->GetTransform();
    }
    if (!m_LeftAttach) {
        Engine::GameObject* left = Engine::GameObject::Create("Left Attach");
        left->GetTransform()->SetParent(Transform(), false);
        left->GetTransform()->SetLocalPosition(Engine::Vector3(-3, 0, 0));
        m_LeftAttach = left->AddComponent<TrailObject>();
    }
}

TrailObject* PresetObjectTrail::HeadObject() {
    return m_TrailObjects.empty() ? nullptr : m_TrailObjects.front().Get();
}

void PresetObjectTrail::Start() {
    m_TrailObjects.clear();
    // The left anchor may turn up among the children too; it is left out here so that it can go
    // last.
    for (TrailObject* link : GetComponentsInChildren<TrailObject>(true))
        if (link != m_LeftAttach.Get()) m_TrailObjects.emplace_back(link);
    // Checked before the anchor is added, so an anchor alone does not form a chain.
    if (m_TrailObjects.empty()) return;
    // A preset without a far anchor hangs from its near one only.
    if (m_LeftAttach) m_TrailObjects.emplace_back(m_LeftAttach.Get());
    m_TrailObjects.front()->ConnectHead(RightAttach());
    // With links A and B and left anchor L, this connects A to B and B to L; L then takes the
    // MaxLength of B, the entry at index 3 - 2 = 1.
    for (size_t i = 0; i + 1 < m_TrailObjects.size(); ++i)
        m_TrailObjects[i]->Connect(m_TrailObjects[i + 1].Get());
    if (m_LeftAttach && m_TrailObjects.size() >= 2)
        m_LeftAttach->MaxLength = m_TrailObjects[m_TrailObjects.size() - 2]->MaxLength;
}

void PresetObjectTrail::Update() {
    TrailObject* head = HeadObject();
    if (!head) return;
    head->ManualUpdateDoubleEndedVelocity();
    head->ManualUpdateDoubleEndedPosition();
}

void PresetObjectTrail::OnTriggerEnter2D(Engine::Collider2D* other) {
    // Adoption disables the component, so later contacts stop here.
    if (!Enabled() || !other || !m_BuffPrefab) return;
    PlaneController* plane = other->GetComponentInParent<PlaneController>();
    if (!plane) return;
    Buffs::BuffController* controller = Buffs::BuffController::Instance();
    if (!controller) return;
    controller->ApplyBuff(plane, Transform(), m_BuffPrefab.get(), m_BuffGroupPrefab.get());
}

void PresetObjectTrail::OnHeadAdopted() {
    if (TrailObject* left = m_LeftAttach.Get(); left && left->Parent()) {
        // A chain the adopting trail towed was appended behind the far anchor: it moves up to the link before
        // the anchor, so it stays towed when the anchor goes.
        TrailObject* before = left->Parent();
        // For a chain A, B, L towing C, before is B and towed is C; both are read before the links
        // are cut, and the result is A, B, C.
        TrailObject* towed = left->Child();
        left->SetChild(nullptr);
        left->Disconnect();
        if (towed) before->Connect(towed);
        Engine::Object::Destroy(left->GetGameObject());
    }
    for (const Engine::Ref<TrailObject>& link : m_TrailObjects)
        if (link) link->Transform()->SetParent(nullptr, true);
    Engine::Object::Destroy(RightAttach()->GetGameObject());
    m_TrailObjects.clear();
    SetEnabled(false);
}

} // namespace Aerivo::Flying::Trails
