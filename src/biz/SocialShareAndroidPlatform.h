#pragma once

#include "src/biz/ISocialSharePlatform.h"

#include <functional>
#include <memory>

namespace Engine {
class NativeObject;
}

namespace PelkBiz {

// The phone's share plug-in. One share reports at a time: a new share silences the one before it.
class SocialShareAndroidPlatform : public ISocialSharePlatform {
public:
    static constexpr const char* PluginClass = "com.tovrel.pelkbiz.SocialShareUtil";
    static constexpr const char* ListenerInterface = "com.tovrel.pelkbiz.ISocialShareListener";

    // The plug-in's listener: a plug-in object whose OnComplete (the success flag) runs CompleteAction when set.
    class SocialShareListenerProxy : public std::enable_shared_from_this<SocialShareListenerProxy> {
    public:
        std::function<void(bool)> CompleteAction;

        void OnComplete(bool success);
        void Dispose() { CompleteAction = nullptr; }
        // The plug-in object standing for this proxy, made on first use.
        std::shared_ptr<Engine::NativeObject> PluginObject();

    private:
        std::shared_ptr<Engine::NativeObject> m_PluginObject;
    };

    void SocialShare(const std::string& link, const std::string& text, std::function<void(bool)> completion) override;

    // The listener of the share in progress; null when none.
    const std::shared_ptr<SocialShareListenerProxy>& ShareListener() const { return m_ShareListener; }

private:
    std::shared_ptr<SocialShareListenerProxy> m_ShareListener;
};

} // namespace PelkBiz
