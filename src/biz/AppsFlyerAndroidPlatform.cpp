/*
 * Turns each operation into a static call on the SDK's plug-in class by method name. Call serves
 * the calls whose result is not needed, while SdkVersion reads the answer itself. Maps cross over
 * as JSON text made by TextObject, and callbacks are addressed by the name of an object.
 */
#include "src/biz/AppsFlyerAndroidPlatform.h"

#include "src/biz/AppsFlyerListener.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/native/NativePlugins.h"

#include <nlohmann/json.hpp>

namespace PelkBiz {

namespace {

std::string TextObject(const std::map<std::string, std::string>& values) {
    // Starts as an object, so an empty map gives "{}" and not "null". Values stay JSON strings: n
    // with the text 3 gives {"n":"3"}.
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values)
        object[key] = value;
    return object.dump();
}

void Call(const std::string& method, const Engine::NativeArgs& args = {}) {
    // The method name is plain text, so a misspelt one is not caught when compiling.
    Engine::NativePlugins::Get().CallStatic(AppsFlyerAndroidPlatform::SdkClass, method, args);
}

} // namespace

void AppsFlyerAndroidPlatform::Initialize(const std::string& apiKey, const std::string& appId,
                                          AppsFlyerListener* appsFlyerListener) {
    Engine::Log::InfoFormat("[AppsFlyerAndroidPlatform] Init AppsFlyer {0}", SdkVersion());
    // The SDK gets the name as it is now; a later rename of the object is not passed on. Without a
    // listener the name is empty.
    const std::string callbackObject = appsFlyerListener ? appsFlyerListener->GetGameObject()->Name() : std::string();
    // Keys and callback object go in before startSDK, so the SDK has them when it starts.
    Call("initSDK", {apiKey, appId, callbackObject});
    Call("startSDK");
}

void AppsFlyerAndroidPlatform::EnableCoppaCompliance() {
    Call("anonymizeUser", {true});
}

void AppsFlyerAndroidPlatform::DisableCoppaCompliance() {
    Call("anonymizeUser", {false});
}

std::string AppsFlyerAndroidPlatform::SdkVersion() {
    return Engine::NativePlugins::Get().CallStatic(SdkClass, "getSdkVersion").value.AsString();
}

void AppsFlyerAndroidPlatform::AFLog(const std::string& tag, const std::string& text) {
    Call("AFLog", {tag, text});
}

void AppsFlyerAndroidPlatform::SendEvent(const std::string& eventName,
                                         const std::map<std::string, std::string>& eventValues) {
    Call("sendEvent", {eventName, TextObject(eventValues)});
}

void AppsFlyerAndroidPlatform::SetAppInviteOneLinkID(const std::string& oneLinkId) {
    Call("setAppInviteOneLinkID", {oneLinkId});
}

void AppsFlyerAndroidPlatform::GenerateUserInviteLink(const std::map<std::string, std::string>& parameters,
                                                      const std::string& callbackObjectName) {
    Call("generateUserInviteLink", {TextObject(parameters), callbackObjectName});
}

} // namespace PelkBiz
