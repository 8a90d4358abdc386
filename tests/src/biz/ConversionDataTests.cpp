/*
 * Tests how ConversionData turns an install-attribution JSON text into plain strings and parameter
 * maps. The constructor takes the JSON, the accessors give its members as text, and the addresses
 * inside it are unpacked in layers: the referrer's query may carry a OneLink address in its action
 * parameter, and either may carry the deep link. Later tests check which layer wins and how
 * ParseUrlParameters splits a query.
 */
#include "EngineTest.h"

#include "src/biz/ConversionData.h"

namespace BizTest {
namespace {

using PelkBiz::ConversionData;
using Parameters = ConversionData::Parameters;

class ConversionDataTest : public Support::EngineTest {};

// A status that is missing, empty or null reads as "Organic". A given status keeps its own casing,
// yet "organic" still counts as an organic install.
TEST_F(ConversionDataTest, StatusAndOrganicInstalls) {
    struct Case {
        const char* json;
        const char* status;
        bool organic;
    };
    const Case cases[] = {
        {"{}", "Organic", true},
        {R"({"af_status":""})", "Organic", true},
        {R"({"af_status":"organic"})", "organic", true},
        {R"({"af_status":"Non-organic"})", "Non-organic", false},
        {R"({"af_status":null})", "Organic", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        ConversionData data(c.json);
        EXPECT_EQ(data.Status(), c.status);
        EXPECT_EQ(data.IsOrganicInstall(), c.organic);
        // With no address in the JSON each map is empty, and so is the merged one. None of this
        // counts as an error.
        EXPECT_TRUE(data.HttpReferrerParameters().empty());
        EXPECT_TRUE(data.OneLinkInstallParameters().empty());
        EXPECT_TRUE(data.DeepLinkParameters().empty());
        EXPECT_TRUE(data.GetUrlParametersFromData(true).empty());
    }
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}

TEST_F(ConversionDataTest, UnreadableJsonGivesEmptyOrganicDataWithALoggedError) {
    // The third text is valid JSON with a campaign of the wrong kind. Its "Non-organic" status
    // must not survive, so the data is dropped as a whole and not kept in part. An empty text is
    // an error too, unlike "{}".
    for (const char* json : {"not json", "[1, 2]", R"({"campaign": {"name": "x"}, "af_status": "Non-organic"})", ""}) {
        SCOPED_TRACE(json);
        // Cleared for each text, so the single error counted belongs to this one.
        ClearLogs();
        ConversionData data(json);
        EXPECT_TRUE(data.IsOrganicInstall());
        EXPECT_EQ(data.CampaignName(), "");
        EXPECT_EQ(CountLogs(Engine::LogType::Error, "[ConversionData]"), 1u);
    }
}

// Numbers come back as text, 12 as "12" and 0.5 as "0.5". The boolean member does not spoil the
// read, and a member that is absent gives an empty text.
TEST_F(ConversionDataTest, MembersAreReadAsTextsUnderTheirJsonNames) {
    ConversionData data(R"({"click_time":"t1","clickid":"c","cost_cents_usd":12,"idfa":"d","af_r":"r",
        "install_time":"t2","campaign":"spring","media_source":"ads","ts":1700000000,"af_click_lookback":"7d",
        "orig_cost":0.5,"is_first_launch":true})");
    EXPECT_EQ(data.ClickTime(), "t1");
    EXPECT_EQ(data.ClickId(), "c");
    EXPECT_EQ(data.CostCentsUSD(), "12");
    EXPECT_EQ(data.DeviceId(), "d");
    EXPECT_EQ(data.RedirectUrl(), "r");
    EXPECT_EQ(data.InstallTime(), "t2");
    EXPECT_EQ(data.CampaignName(), "spring");
    EXPECT_EQ(data.MediaSource(), "ads");
    EXPECT_EQ(data.TimeStamp(), "1700000000");
    EXPECT_EQ(data.ClickLookback(), "7d");
    EXPECT_EQ(data.OriginalCost(), "0.5");
    EXPECT_EQ(data.HttpReferrerRaw(), "");
}

TEST_F(ConversionDataTest, TheDeepLinkComesFromTheJsonTheReferrerOrTheOneLinkAddress) {
    struct Case {
        const char* name;
        const char* json;
        const char* deepLink;
        Parameters deepLinkParameters;
    };
    // The first case is escaped once per layer: %253A in the referrer becomes %3A in the action's
    // address and ":" in the deep link. The link's own query then gives x=1. The later cases show
    // the order of preference: JSON, referrer, action.
    const Case cases[] = {
        {"referrer's action carries it",
         R"({"http_referrer":"https://ref.example/?action=https%3A%2F%2Fone.example%2F%3Faf_dp%3Dapp%253A%252F%252Fa%253Fx%253D1"})",
         "app://a?x=1",
         {{"x", "1"}}},
        {"the referrer's own beats the action's",
         R"({"http_referrer":"https://ref.example/?af_dp=app%3A%2F%2Fref%3Fy%3D2&action=https%3A%2F%2Fone.example%2F%3Faf_dp%3Dapp%3A%2F%2Fone"})",
         "app://ref?y=2",
         {{"y", "2"}}},
        {"the JSON's own beats both",
         R"({"af_dp":"app://json?z=3","http_referrer":"https://ref.example/?af_dp=app%3A%2F%2Fref%3Fy%3D2"})",
         "app://json?z=3",
         {{"z", "3"}}},
        {"none", R"({"http_referrer":"https://ref.example/?q=1"})", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConversionData data(c.json);
        EXPECT_EQ(data.DeepLinkRaw(), c.deepLink);
        EXPECT_EQ(data.DeepLinkParameters(), c.deepLinkParameters);
    }
    ConversionData data(cases[0].json);
    // Only one layer is decoded here, so the deep link inside the OneLink address is still
    // escaped.
    EXPECT_EQ(data.OneLinkInstallRaw(), "https://one.example/?af_dp=app%3A%2F%2Fa%3Fx%3D1");
}

TEST_F(ConversionDataTest, DeepLinkValuesBeatReferrerValuesWhichBeatOneLinkValues) {
    ConversionData data(
        R"({"af_dp":"app://d?shared=deep&d=1",)"
        R"("http_referrer":"https://ref.example/?shared=ref&r=2&action=https%3A%2F%2Fone.example%2F%3Fshared%3Done%26r%3Done%26o%3D3"})");
    // With false only the deep link's own parameters are returned.
    EXPECT_EQ(data.GetUrlParametersFromData(false), (Parameters{{"shared", "deep"}, {"d", "1"}}));
    // With true the other layers fill in names not yet taken: "shared" stays "deep", "r" is the
    // referrer's 2 and not "one", and "o" comes from the OneLink address. The action itself stays
    // in as an ordinary parameter, decoded once.
    EXPECT_EQ(data.GetUrlParametersFromData(true), (Parameters{{"shared", "deep"},
                                                               {"d", "1"},
                                                               {"r", "2"},
                                                               {"action", "https://one.example/?shared=one&r=one&o=3"},
                                                               {"o", "3"}}));
}

TEST_F(ConversionDataTest, ParseUrlParameters) {
    struct Case {
        const char* url;
        Parameters expected;
    };
    // Names are lowered but values keep their case. A name repeated in the same spelling joins its
    // values with a comma, so a=1&a=2 gives "1,2". A plain "+" becomes a space while %2B stays a
    // plus, and a fragment is cut off. When the parse ends early, the pairs read so far are kept.
    const Case cases[] = {
        {"", {}},
        {"not an address?a=1", {}},
        {"https://x.example/path", {}},
        {"https://x.example/?Key=Value", {{"key", "Value"}}},
        {"https://x.example/?a=1&a=2&b=3", {{"a", "1,2"}, {"b", "3"}}},
        {"https://x.example/?text=two+words&pct=%41%2B", {{"text", "two words"}, {"pct", "A+"}}},
        {"https://x.example/?a=&b=2#frag", {{"a", ""}, {"b", "2"}}},
        // A name that differs from an earlier one only in case ends the parse.
        {"https://x.example/?a=1&B=2&b=3&c=4", {{"a", "1"}, {"b", "2"}}},
        // So does a part without a name.
        {"https://x.example/?a=1&lonely&c=3", {{"a", "1"}}},
        {"https://x.example/?a=1&=v&c=3", {{"a", "1"}}},
        {"app://offer?sku=hat", {{"sku", "hat"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(ConversionData::ParseUrlParameters(c.url), c.expected);
    }
}

} // namespace
} // namespace BizTest
