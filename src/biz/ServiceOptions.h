#pragma once

#include "src/biz/ServiceMode.h"

#include "engine/core/Behaviour.h"
#include "engine/data/TypeDeclaration.h"

namespace PelkBiz {

// The platform variant's cross-promotion settings: which server is asked. A component with nothing authored
// asks none.
class ServiceOptions : public Engine::Behaviour {
    ENGINE_TYPE_ACCESS(ServiceOptions);

public:
    ServiceMode Mode() const { return m_Mode; }
    void SetMode(ServiceMode mode) { m_Mode = mode; }

private:
    ServiceMode m_Mode = ServiceMode::Disabled;
};

} // namespace PelkBiz
