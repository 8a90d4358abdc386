/*
 * Checks that the web client preferences, stored as a Base64 JSON object of strings, decode in
 * stored order and read as empty for malformed input.
 */
#include "EngineTest.h"

#include "src/biz/BizUtil.h"

#include "engine/data/StoredSettings.h"
#include "engine/text/Base64.h"

#include <optional>

namespace {

using PelkBiz::BizUtil;
using Preferences = BizUtil::Preferences;

class BizUtilTest : public Support::EngineTest {};

TEST_F(BizUtilTest, WebClientPreferencesDecodeOrReadAsEmpty) {
    // One value that is not a string empties the whole result: with "grade":2 the valid theme is
    // dropped too.
    const struct {
        std::optional<std::string> stored;
        Preferences preferences;
    } cases[] = {
        {std::nullopt, {}},
        // In stored order, not sorted.
        {Engine::Base64::Encode(R"({"theme":"dark","grade":"2"})"), {{"theme", "dark"}, {"grade", "2"}}},
        {"not base64!", {}},
        {Engine::Base64::Encode("not json"), {}},
        {Engine::Base64::Encode(R"(["theme","dark"])"), {}},
        {Engine::Base64::Encode(R"({"theme":"dark","grade":2})"), {}},
        {Engine::Base64::Encode("{}"), {}},
    };
    for (const auto& c : cases) {
        // An absent case must delete the key, or the previous case's value would still be read.
        if (c.stored)
            Engine::StoredSettings::SetString(BizUtil::WebClientPreferencesKey, *c.stored);
        else
            Engine::StoredSettings::DeleteKey(BizUtil::WebClientPreferencesKey);
        EXPECT_EQ(BizUtil::WebClientPreferences(), c.preferences) << c.stored.value_or("(absent)");
    }
    // Malformed input is an expected state, so it logs no error.
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}

} // namespace
