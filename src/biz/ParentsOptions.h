#pragma once

#include "engine/core/Behaviour.h"
#include "engine/data/TypeDeclaration.h"

#include <string>

namespace PelkBiz {

// The platform variant's parents' settings: whether the parents' button exists and which page it opens.
class ParentsOptions : public Engine::Behaviour {
    ENGINE_TYPE_ACCESS(ParentsOptions);

public:
    enum class ParentsMode { Disabled = 0, Staging = 1, Production = 2 };

    static constexpr const char* PagePath = "/view?language={0}&platform={1}&app={2}&pelkbiz_sdk_version={3}";

    // The parents' page address template on the staging / production server of BizSettings; "" when that
    // server's host is empty.
    static std::string StagingUrlTemaplte();
    static std::string ProductionUrlTemaplte();

    ParentsMode Mode() const { return m_Mode; }
    void SetMode(ParentsMode mode) { m_Mode = mode; }
    bool IsEnabled() const { return m_Mode != ParentsMode::Disabled; }
    // The template of the mode; "" for Disabled.
    std::string BaseUrl() const;
    // The template filled with the device language, "GooglePlay", the product's app code and the layer's
    // version, each percent-encoded so that no device text can add or change a query key; "" without a template
    // or an app code.
    std::string AppUrl() const;

private:
    ParentsMode m_Mode = ParentsMode::Production;
};

} // namespace PelkBiz
