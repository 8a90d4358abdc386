#pragma once

#include "src/platform/CloudServicesOptions.h"

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/data/TypeDeclaration.h"

#include <optional>
#include <string>

namespace PelkPlatform {

// The product's names, store identifier, version and build, on a settings template (or one of the store
// subclasses in its place).
class ProductInfo : public Engine::Behaviour {
    ENGINE_TYPE_ACCESS(ProductInfo);

public:
    const std::string& DisplayName() const { return m_DisplayName; }
    void SetDisplayName(std::string value) { m_DisplayName = std::move(value); }
    const std::string& AnalyticsName() const { return m_AnalyticsName; }
    void SetAnalyticsName(std::string value) { m_AnalyticsName = std::move(value); }
    const std::string& AppCode() const { return m_AppCode; }
    void SetAppCode(std::string value) { m_AppCode = std::move(value); }
    const std::string& Identifier() const { return m_Identifier; }
    void SetIdentifier(std::string value) { m_Identifier = std::move(value); }
    const std::string& Version() const { return m_Version; }
    void SetVersion(std::string value) { m_Version = std::move(value); }
    int Build() const { return m_Build; }
    void SetBuild(int value) { m_Build = value; }
    const Engine::Asset<PelkPlatform::CloudServicesOptions>& CloudOptions() const { return m_CloudServicesOptions; }

    // "major.minor" of a version of two to four dot-separated non-negative integers; "1.0" for anything else.
    static std::string CheckVersion(const std::optional<std::string>& version);
    // Never negative.
    static int CheckBuild(int build) { return build < 0 ? 0 : build; }

private:
    std::string m_DisplayName;
    std::string m_AnalyticsName;
    std::string m_AppCode;
    std::string m_Identifier;
    std::string m_Version;
    int m_Build = 0;
    Engine::Asset<PelkPlatform::CloudServicesOptions> m_CloudServicesOptions;
};

} // namespace PelkPlatform
