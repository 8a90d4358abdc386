/*
 * Builds the address of the parents' page from the mode, the configured host, the device language,
 * the active platform and the product's app code. Each missing required part ends in an empty
 * string, which callers have to treat as no page.
 */
#include "src/biz/ParentsOptions.h"

#include "src/biz/BizSettings.h"
#include "src/biz/Controller.h"
#include "src/biz/Native.h"
#include "src/biz/Version.h"
#include "src/platform/PlatformExtensions.h"
#include "src/platform/PlatformUtil.h"
#include "src/platform/ProductInfo.h"

#include "engine/core/Format.h"
#include "engine/data/Reflect.h"
#include "engine/net/WebRequest.h"

ENGINE_TYPE(PelkBiz::ParentsOptions::ParentsMode, "PelkBiz.ParentsOptions.ParentsMode") {
    type.Value("Disabled", Self::Disabled).Value("Staging", Self::Staging).Value("Production", Self::Production);
}

ENGINE_TYPE(PelkBiz::ParentsOptions, "PelkBiz.ParentsOptions") {
    type.Base<Engine::Behaviour>().Field("m_Mode", &Self::m_Mode);
}

namespace PelkBiz {

namespace {

std::string OnHost(const std::string& host) {
    // Keeps an empty host from producing a bare path that would look like a usable template.
    return host.empty() ? std::string() : host + ParentsOptions::PagePath;
}

} // namespace

std::string ParentsOptions::StagingUrlTemaplte() {
    return OnHost(BizSettings::Instance()->ParentsStagingHost());
}

std::string ParentsOptions::ProductionUrlTemaplte() {
    return OnHost(BizSettings::Instance()->ParentsProductionHost());
}

std::string ParentsOptions::BaseUrl() const {
    // A value outside the three modes leaves the switch and gives "" as Disabled does.
    switch (m_Mode) {
        case ParentsMode::Staging:
            return StagingUrlTemaplte();
        case ParentsMode::Production:
            return ProductionUrlTemaplte();
        case ParentsMode::Disabled:
            break;
    }
    return {};
}

std::string ParentsOptions::AppUrl() const {
    const std::string base = BaseUrl();
    if (base.empty()) return {};
    Engine::Asset<PelkPlatform::ProductInfo> product =
        PelkPlatform::PlatformUtil::GetSettings<PelkPlatform::ProductInfo>();
    if (!product || product->AppCode().empty()) return {};
    Controller* controller = Controller::Instance();
    // Without a controller or its Native the language is empty, but the address is still built,
    // with nothing after "language=".
    PelkBiz::Native* native = controller ? controller->Native() : nullptr;
    const std::string language = native ? native->Language() : std::string();
    const std::string platform = PelkPlatform::PlatformExtensions::Name(PelkPlatform::PlatformUtil::ActivePlatform());
    // The arguments follow the placeholder order in PagePath: "en", "GooglePlay" and "abc" give
    // "language=en&platform=GooglePlay&app=abc", followed by the version.
    return Engine::Format(base, Engine::WebRequest::EscapeURL(language), Engine::WebRequest::EscapeURL(platform),
                          Engine::WebRequest::EscapeURL(product->AppCode()), Version::Current);
}

} // namespace PelkBiz
