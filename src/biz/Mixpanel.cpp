/*
 * Sends each analytics event as an HTTP GET of its own. SendEvent merges the properties into JSON,
 * encodes it into the address and starts SendRoutine on a runner object, which awaits the answer
 * and logs failures. The token, the device identifier, the super properties and the runner are
 * static state shared by all sends and cleared together by the static reset. Token must be set
 * before a send, or the event is dropped with an error.
 */
#include "src/biz/Mixpanel.h"

#include "src/biz/BizSettings.h"
#include "src/biz/MixpanelCoroutineRunner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticResets.h"
#include "engine/data/StoredSettings.h"
#include "engine/net/WebRequest.h"
#include "engine/text/Base64.h"
#include "engine/text/Guid.h"

#include <nlohmann/json.hpp>

#include <string_view>

namespace {

using Json = nlohmann::ordered_json;

Engine::Ref<PelkBiz::MixpanelCoroutineRunner> s_Runner;

// Clearing DistinctID drops only the copy in memory; the stored setting is untouched, so the next
// send reads the same identifier back.
void ResetMixpanel() {
    Mixpanel::Token.clear();
    Mixpanel::DistinctID.clear();
    Mixpanel::EnableLogging = false;
    Mixpanel::SuperProperties.clear();
    s_Runner = nullptr;
}

ENGINE_STATIC_RESET(ResetMixpanel);

// Writes one line without indentation. Invalid UTF-8 is replaced because the default handler would
// throw on a bad byte in a name or value.
std::string Compact(const Json& json) {
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void Put(Json& properties, const std::string& name, const nlohmann::json& value) {
    // The identity of the event is the client's own.
    if (name == "distinct_id" || name == "token") return;
    properties[name] = value;
}

} // namespace

// A blank body is no rejection. For " 0\n" the first and last non-blank characters are both at
// index 1, so the length is 1 and "0" remains; "10" does not match.
bool Mixpanel::IsRejection(std::string_view body) {
    constexpr std::string_view space = " \t\r\n\f\v";
    const size_t first = body.find_first_not_of(space);
    if (first == std::string_view::npos) return false;
    body = body.substr(first, body.find_last_not_of(space) - first + 1);
    return body == "0";
}

std::string Mixpanel::API_URL_FORMAT() {
    const std::string& host = PelkBiz::BizSettings::Instance()->TrackHost();
    return host.empty() ? std::string() : host + TrackPath;
}

PelkBiz::MixpanelCoroutineRunner* Mixpanel::Runner() {
    return s_Runner.Get();
}

std::string Mixpanel::EncodeTo64(const std::string& text) {
    return Engine::Base64::Encode(text);
}

void Mixpanel::SendEvent(const std::string& eventName, const PelkBiz::AnalyticsEventInfo* properties) {
    if (Token.empty()) {
        Engine::Log::Error("Attempted to send an event without setting the Mixpanel.Token variable.");
        return;
    }
    // An identifier assigned before the send is used as it is and is not written to the settings.
    if (DistinctID.empty()) {
        if (!Engine::StoredSettings::HasKey(DistinctIdKey))
            Engine::StoredSettings::SetString(DistinctIdKey, Engine::Guid::NewGuid().ToString("D"));
        DistinctID = Engine::StoredSettings::GetString(DistinctIdKey);
    }

    Json all = Json::object();
    all["distinct_id"] = DistinctID;
    all["token"] = Token;
    for (const auto& [name, value] : SuperProperties)
        Put(all, name, value);
    // Comes after the super properties because the later Put wins: a super property level of 1 and
    // an event property level of 2 send level 2.
    if (properties)
        for (const auto& [name, value] : *properties)
            Put(all, name, value);
    Json message = Json::object();
    message["event"] = eventName;
    message["properties"] = all;
    const std::string text = Compact(message);
    if (EnableLogging) {
        // The text to send was made above, so it keeps the real token; redacting any earlier would
        // put the placeholder into the request.
        message["properties"]["token"] = "[redacted]";
        Engine::Log::Info("Sending mixpanel event: " + Compact(message));
    }

    std::string url = API_URL_FORMAT();
    // Must precede the replace below: an empty address has no "{0}", and replacing at npos throws
    // std::out_of_range.
    if (url.empty()) {
        Engine::Log::Warning("Error sending mixpanel event: no host");
        return;
    }
    // Form-encoded, so that "+" and "/" of the Base64 text reach the service as themselves.
    url.replace(url.find("{0}"), 3, Engine::WebRequest::EscapeURL(EncodeTo64(text)));

    if (!s_Runner) {
        Engine::GameObject* object = Engine::GameObject::Create("MixpanelCoroutineRunner");
        Engine::Object::DontDestroyOnLoad(object);
        s_Runner = object->AddComponent<PelkBiz::MixpanelCoroutineRunner>();
    }
    s_Runner->StartRoutine(SendRoutine(std::move(url)));
}

// Takes the address by value so that the coroutine owns it; a reference could dangle once
// SendEvent has returned.
Engine::Routine Mixpanel::SendRoutine(std::string url) {
    // Held by the routine: abandoning the routine drops the request, which ends its transfer.
    std::shared_ptr<Engine::WebRequest> request = Engine::WebRequest::Get(std::move(url));
    request->SetMaxResponseBytes(MaxAnswerBytes);
    co_await request->Send();
    if (request->IsNetworkError() || request->IsHttpError()) {
        Engine::Log::Warning("Error sending mixpanel event: " + request->Error());
        co_return;
    }
    const std::string& body = request->Text();
    // A request that succeeded as HTTP can still carry a refusal in its body, hence this second
    // test.
    if (IsRejection(body))
        Engine::Log::Warning("Error on mixpanel processing event: " + body);
    else if (EnableLogging)
        Engine::Log::Info("Mixpanel processed event: " + body);
}
