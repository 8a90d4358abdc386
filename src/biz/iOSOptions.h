#pragma once

#include "engine/core/Behaviour.h"
#include "engine/data/TypeDeclaration.h"

#include <string>

namespace PelkBiz {

// The store settings of an iOS variant; nothing in this app reads them.
class iOSOptions : public Engine::Behaviour {
    ENGINE_TYPE_ACCESS(iOSOptions);

public:
    const std::string& AppStoreId() const { return m_AppStoreId; }
    void SetAppStoreId(std::string id) { m_AppStoreId = std::move(id); }
    // What the editor's reset does.
    void Reset() { m_AppStoreId.clear(); }

private:
    std::string m_AppStoreId;
};

} // namespace PelkBiz
