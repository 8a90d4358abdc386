/*
 * Answers for a component's transform, name and tag through its game object, with fallbacks while
 * it has none.
 */
#include "engine/core/Component.h"
#include "engine/data/Reflect.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeName.h"

namespace Engine {

// m_GameObject is not copied, so the copy belongs to no object until it is attached.
Component::Component(const Component& other) : Object(other), m_Kind(other.m_Kind) {}

Component::~Component() = default;

Transform* Component::GetTransform() const {
    return m_GameObject ? m_GameObject->GetTransform() : nullptr;
}

const std::string& Component::Name() const {
    return m_GameObject ? m_GameObject->Name() : m_Name;
}

void Component::SetName(std::string name) {
    if (m_GameObject)
        m_GameObject->SetName(std::move(name));
    else
        m_Name = std::move(name);
}

const std::string& Component::Tag() const {
    // Static because a reference to it is returned and must outlive the call.
    static const std::string untagged = "Untagged";
    return m_GameObject ? m_GameObject->Tag() : untagged;
}

bool Component::CompareTag(std::string_view tag) const {
    return Tag() == tag;
}

std::string Component::ToString() const {
    // typeid of *this names the most derived type, not Component.
    return Name() + " (" + TypeName(typeid(*this)) + ")";
}

} // namespace Engine

ENGINE_TYPE(Engine::Component, "Engine.Component") {
    type.Base<Engine::Object>().Abstract();
}
