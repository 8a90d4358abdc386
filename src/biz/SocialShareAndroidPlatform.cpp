#include "src/biz/SocialShareAndroidPlatform.h"

#include "engine/native/NativeClass.h"
#include "engine/native/NativeObject.h"
#include "engine/native/NativePlugins.h"

namespace PelkBiz {

void SocialShareAndroidPlatform::SocialShareListenerProxy::OnComplete(bool success) {
    // A copy: the action may dispose of this proxy.
    if (std::function<void(bool)> action = CompleteAction) action(success);
}

std::shared_ptr<Engine::NativeObject> SocialShareAndroidPlatform::SocialShareListenerProxy::PluginObject() {
    if (m_PluginObject) return m_PluginObject;
    // The object is held by the proxy, so it reaches the proxy weakly.
    std::weak_ptr<SocialShareListenerProxy> self = weak_from_this();
    auto type = std::make_shared<Engine::NativeClass>(ListenerInterface);
    type->Instance("OnComplete", [self](Engine::NativeObject&, const Engine::NativeArgs& args) {
        if (auto proxy = self.lock()) proxy->OnComplete(!args.empty() && args[0].AsBool());
        return Engine::NativeValue();
    });
    m_PluginObject = std::make_shared<Engine::NativeObject>(type, Engine::NativeArgs{});
    return m_PluginObject;
}

void SocialShareAndroidPlatform::SocialShare(const std::string& link, const std::string& text,
                                             std::function<void(bool)> completion) {
    if (m_ShareListener) m_ShareListener->Dispose();
    auto listener = std::make_shared<SocialShareListenerProxy>();
    m_ShareListener = listener;
    std::weak_ptr<SocialShareListenerProxy> weakListener = listener;
    // The share is over before the completion runs, which may start the next share or replace this platform.
    listener->CompleteAction = [this, weakListener, completion = std::move(completion)](bool success) {
        if (auto proxy = weakListener.lock()) {
            proxy->Dispose();
            if (m_ShareListener == proxy) m_ShareListener.reset();
        }
        if (completion) completion(success);
    };

    Engine::NativePlugins& plugins = Engine::NativePlugins::Get();
    std::shared_ptr<Engine::NativeObject> activity = plugins.CurrentActivity();
    Engine::NativeValue share = plugins.New(PluginClass).value;
    plugins.CallStatic(PluginClass, "_SocialShare_Share", {activity, link, text, listener->PluginObject()});
    share = {};
    activity.reset();
}

} // namespace PelkBiz
