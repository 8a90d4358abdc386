#pragma once

#include "src/biz/IAnalyticsObserver.h"
#include "src/biz/PelkNotificationData.h"

#include "engine/core/Behaviour.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace PelkBiz {

// Keeps the local notifications an app has scheduled in a stored setting ("<prefix>.Notifications.
// NotificationService"), drops those whose time has passed, hands scheduling and cancelling to the notification
// platform, and adds the campaign of the notification that opened the app to one analytics event.
class NotificationService : public Engine::Behaviour, public IAnalyticsObserver {
public:
    static constexpr const char* ObjectName = "[ Notification Service - Singleton ]";
    static constexpr const char* PlayerPrefsKeyFormat = "{0}.Notifications.NotificationService";
    static constexpr const char* CampaignProperty = "Notification Campaign";
    static constexpr const char* ActionProperty = "Notification Action";
    static constexpr const char* ActionKey = "Action";

    // Made on first use, kept across scene loads.
    static NotificationService* Instance();

    // The stored list's key from the prefix; the service observes analytics for the event; the stored list is
    // loaded, authorisation asked for and passed notifications dropped.
    void InitializeService(const std::string& keyPrefix, const std::string& analyticsEventName);

    // Nothing when its time has passed or a stored notification has the same ID; otherwise stored (and saved)
    // and handed to the platform.
    void ScheduleNotification(const PelkNotification& notification);
    // Removes the stored notification equal to this one and cancels it on the platform (also when it was not
    // stored); whether one was removed. Not saved here.
    bool RemoveAndCancelNotification(const PelkNotification& notification);
    const std::vector<PelkNotification>& GetCurrentListOfPelkNotifications();
    // Removes and cancels every notification whose time has passed, then saves.
    void PerformNotificationsCheck();
    PelkNotificationData& CurrentScheduledNotifications();

    // What the system scheduler reports; nothing on this platform.
    void HandleDeliveredNotifications() {}
    void CompareLocalNotificationsToPhoneNotifications() {}
    void ToConsole(const std::string&) {}

    // Set by an app when a notification opened it.
    const std::optional<PelkNotification>& LastFiredNotification() const { return m_LastFiredNotification; }
    void SetLastFiredNotification(std::optional<PelkNotification> notification) {
        m_LastFiredNotification = std::move(notification);
    }
    // Kept for the app; the service never calls it.
    std::function<void(const std::string&)> HandleDeepLinkAction;
    const std::string& PlayerPrefsKey() const { return m_PlayerPrefsKey; }

    int Priority() const override { return m_Priority; }
    // The first event of the analytics event name after a notification opened the app carries its campaign (and
    // its extra data's "Action").
    void OnTrackEvent(const std::string& eventName, AnalyticsEventInfo& eventInfo) override;

protected:
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    void Save();

    std::optional<PelkNotificationData> m_CurrentScheduledNotifications;
    std::string m_AnalyticsEventName;
    std::string m_PlayerPrefsKey;
    std::optional<PelkNotification> m_LastFiredNotification;
    int m_Priority = 0;
    bool m_Observing = false;
};

} // namespace PelkBiz
