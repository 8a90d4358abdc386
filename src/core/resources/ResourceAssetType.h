#pragma once

#include "engine/core/Component.h"
#include "engine/data/AssetCast.h"
#include "engine/data/ResourceRequest.h"
#include "engine/data/Type.h"
#include "engine/data/ValueSerializer.h"

#include <memory>
#include <string>
#include <type_traits>

namespace PelkCore::Resources {

// The asset type a load asks for: its name for error texts, whether it is a component type (loaded from an
// object template) and the selection of a loaded asset as that type.
class ResourceAssetType {
public:
    template <class T> static ResourceAssetType Of() {
        const Engine::Type* registered = Engine::Type::Of<T>();
        return ResourceAssetType(registered ? registered->Name() : Engine::ValueSerializer::DescribeType(typeid(T)),
                                 std::is_base_of_v<Engine::Component, T>, registered, &Engine::AssetAs<T>);
    }
    // Any asset when `type` is null.
    static ResourceAssetType From(const Engine::Type* type);

    const std::string& Name() const { return m_Name; }
    bool IsComponent() const { return m_IsComponent; }
    // Null for a type the registry does not know.
    const Engine::Type* RegisteredType() const { return m_Type; }
    const Engine::ResourceRequest::Filter& Filter() const { return m_Filter; }
    // The asset as this type (a template's root component for component types), or null.
    std::shared_ptr<Engine::Object> Select(const std::shared_ptr<Engine::Object>& asset) const {
        return m_Filter(asset);
    }

private:
    ResourceAssetType(std::string name, bool isComponent, const Engine::Type* type,
                      Engine::ResourceRequest::Filter filter)
        : m_Name(std::move(name)), m_IsComponent(isComponent), m_Type(type), m_Filter(std::move(filter)) {}

    std::string m_Name;
    bool m_IsComponent;
    const Engine::Type* m_Type;
    Engine::ResourceRequest::Filter m_Filter;
};

} // namespace PelkCore::Resources
