#pragma once

#include "src/biz/AnalyticsMode.h"

#include "engine/core/Behaviour.h"
#include "engine/data/TypeDeclaration.h"

namespace PelkBiz {

// The platform variant's analytics settings: whether and against which project analytics runs.
class AnalyticsOptions : public Engine::Behaviour {
    ENGINE_TYPE_ACCESS(AnalyticsOptions);

public:
    AnalyticsMode Mode() const { return m_Mode; }
    void SetMode(AnalyticsMode mode) { m_Mode = mode; }

private:
    AnalyticsMode m_Mode = AnalyticsMode::Development;
};

} // namespace PelkBiz
