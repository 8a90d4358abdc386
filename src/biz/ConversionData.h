#pragma once

#include "src/biz/ConversionDataJson.h"

#include <map>
#include <string>
#include <string_view>

namespace PelkBiz {

// Where an install came from, read from the attribution SDK's conversion JSON: its status and campaign values and
// the address parameters of the HTTP referrer, of the one-link install address inside the referrer, and of the
// deep link. Parameter names are in lower case.
class ConversionData {
public:
    using Parameters = std::map<std::string, std::string>;

    static constexpr const char* OrganicValue = "Organic";
    static constexpr const char* HttpReferrerActionValue = "action";
    static constexpr const char* DeepLinkParameterValue = "af_dp";

    // JSON that cannot be read (not an object, a member that is an object or an array) gives empty members, so an
    // organic install without parameters; the failure is logged.
    explicit ConversionData(std::string_view conversionJson);

    const std::string& ClickTime() const { return m_ConversionDataJson.click_time; }
    const std::string& Status() const { return m_ConversionDataJson.af_status; }
    const std::string& ClickId() const { return m_ConversionDataJson.clickid; }
    const std::string& CostCentsUSD() const { return m_ConversionDataJson.cost_cents_usd; }
    const std::string& DeviceId() const { return m_ConversionDataJson.idfa; }
    const std::string& RedirectUrl() const { return m_ConversionDataJson.af_r; }
    const std::string& InstallTime() const { return m_ConversionDataJson.install_time; }
    const std::string& CampaignName() const { return m_ConversionDataJson.campaign; }
    const std::string& MediaSource() const { return m_ConversionDataJson.media_source; }
    const std::string& TimeStamp() const { return m_ConversionDataJson.ts; }
    const std::string& ClickLookback() const { return m_ConversionDataJson.af_click_lookback; }
    const std::string& OriginalCost() const { return m_ConversionDataJson.orig_cost; }
    const std::string& HttpReferrerRaw() const { return m_ConversionDataJson.http_referrer; }
    const std::string& DeepLinkRaw() const { return m_ConversionDataJson.af_dp; }
    void SetDeepLinkRaw(std::string deepLink) { m_ConversionDataJson.af_dp = std::move(deepLink); }

    const Parameters& HttpReferrerParameters() const { return m_HttpReferrerParameters; }
    const std::string& OneLinkInstallRaw() const { return m_OneLinkInstallRaw; }
    const Parameters& OneLinkInstallParameters() const { return m_OneLinkInstallParameters; }
    const Parameters& DeepLinkParameters() const { return m_DeepLinkParameters; }

    // The status is "Organic", whatever its case.
    bool IsOrganicInstall() const;

    // The deep-link parameters, then (when asked) the referrer's and the one-link address's whose names are not
    // yet present: deep-link values win over referrer values, referrer values over one-link values.
    Parameters GetUrlParametersFromData(bool includeHttpReferrerParameters) const;

    // The query parameters of an absolute address, names in lower case, percent escapes decoded and "+" read as a
    // blank; a name given more than once gets its values joined with commas. Reading stops at the first failure
    // (an address that is not absolute, a part without a name, a name that differs from an earlier one only in
    // case), keeping the entries read before it.
    static Parameters ParseUrlParameters(std::string_view url);

private:
    ConversionDataJson m_ConversionDataJson;
    Parameters m_HttpReferrerParameters;
    std::string m_OneLinkInstallRaw;
    Parameters m_OneLinkInstallParameters;
    Parameters m_DeepLinkParameters;
};

} // namespace PelkBiz
