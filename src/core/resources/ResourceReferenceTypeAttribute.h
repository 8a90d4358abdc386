#pragma once

namespace Engine {
class Type;
}

namespace PelkCore::Resources {

// Declares the asset type a reference field expects; for authoring tools, never read at run time.
class ResourceReferenceTypeAttribute {
public:
    explicit ResourceReferenceTypeAttribute(const Engine::Type* type) : m_Type(type) {}

    const Engine::Type* Type() const { return m_Type; }

private:
    const Engine::Type* m_Type;
};

} // namespace PelkCore::Resources
