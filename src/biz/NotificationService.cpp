/*
 * Keeps one list of scheduled notifications in memory and mirrors it to a stored setting as JSON.
 * The list is read on first access under the key of that moment and then kept, so
 * InitializeService has to set the key before anything else asks for the list. Scheduling, removal
 * and the check for passed times change that list and call NotificationUtil for the platform side.
 * Separately, the service watches analytics events and attaches the last fired notification to one
 * of them.
 */
#include "src/biz/NotificationService.h"

#include "src/biz/AnalyticsController.h"
#include "src/biz/NotificationUtil.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticResets.h"
#include "engine/data/RecordSerializer.h"
#include "engine/data/Reflect.h"
#include "engine/data/StoredSettings.h"
#include "engine/text/DateTime.h"

#include <algorithm>

ENGINE_TYPE(PelkBiz::NotificationService, "PelkBiz.NotificationService") {
    type.Base<Engine::Behaviour>();
}

namespace PelkBiz {

namespace {

// Cleared by the static reset, after which the next Instance() call builds a new object.
Engine::Ref<NotificationService> s_Instance;

void ResetService() {
    s_Instance = nullptr;
}

ENGINE_STATIC_RESET(ResetService);

// A "Z" time is compared with the universal time now, any other with the local time now. By ticks, so the
// smallest date of an unreadable time (and any far date) needs no zone conversion.
bool HasPassed(const PelkNotification& notification) {
    // The comparison is strict, so a notification due at this very tick has not passed yet. One
    // with an unreadable time counts as passed: it is refused when scheduled and dropped at the
    // next check.
    const Engine::DateTime scheduled = notification.ScheduledTime();
    const Engine::DateTime now =
        scheduled.Kind() == Engine::DateTimeKind::Utc ? Engine::DateTime::UtcNow() : Engine::DateTime::LocalNow();
    return scheduled.Ticks() < now.Ticks();
}

} // namespace

NotificationService* NotificationService::Instance() {
    if (NotificationService* service = s_Instance.Get()) return service;
    Engine::GameObject* object = Engine::GameObject::Create(ObjectName);
    s_Instance = object->AddComponent<NotificationService>();
    Engine::Object::DontDestroyOnLoad(object);
    return s_Instance.Get();
}

void NotificationService::InitializeService(const std::string& keyPrefix, const std::string& analyticsEventName) {
    // Comes before the load below, since the list is cached and a later key would not cause a new
    // read. A prefix of "game" gives "game.Notifications.NotificationService".
    m_PlayerPrefsKey = Engine::Format(PlayerPrefsKeyFormat, keyPrefix);
    m_AnalyticsEventName = analyticsEventName;
    AnalyticsController::AddObserver(this);
    // Remembered so that OnDestroy unregisters only a service that was registered here.
    m_Observing = true;
    CurrentScheduledNotifications();
    NotificationUtil::RequestAuthorizationWithOptions();
    PerformNotificationsCheck();
}

PelkNotificationData& NotificationService::CurrentScheduledNotifications() {
    if (m_CurrentScheduledNotifications) return *m_CurrentScheduledNotifications;
    PelkNotificationData data;
    const std::string stored = Engine::StoredSettings::GetString(m_PlayerPrefsKey);
    // An empty string means nothing is stored yet and gives an empty list without an error.
    if (!stored.empty() && !Engine::RecordSerializer::FromJson(stored, data, m_PlayerPrefsKey)) {
        Engine::Log::ErrorFormat("[NotificationService] the stored notifications under {0} are not readable; "
                                 "starting with none",
                                 m_PlayerPrefsKey);
        // Discards whatever the failed read may have left in the record. The unreadable text
        // itself stays in the setting until the next Save, which InitializeService reaches through
        // its check.
        data = {};
    }
    m_CurrentScheduledNotifications = std::move(data);
    return *m_CurrentScheduledNotifications;
}

const std::vector<PelkNotification>& NotificationService::GetCurrentListOfPelkNotifications() {
    return CurrentScheduledNotifications().notifications;
}

void NotificationService::ScheduleNotification(const PelkNotification& notification) {
    if (HasPassed(notification)) return;
    std::vector<PelkNotification>& list = CurrentScheduledNotifications().notifications;
    // Only the ID counts here: the same ID with a new time or text changes nothing until the
    // stored entry has been removed.
    if (std::any_of(list.begin(), list.end(),
                    [&](const PelkNotification& stored) { return stored.ID == notification.ID; }))
        return;
    list.push_back(notification);
    Save();
    NotificationUtil::ScheduleNotification(list.back());
}

bool NotificationService::RemoveAndCancelNotification(const PelkNotification& notification) {
    // A copy: the argument may be the very entry that is removed.
    const PelkNotification cancelled = notification;
    std::vector<PelkNotification>& list = CurrentScheduledNotifications().notifications;
    // Matches by the notification's own equality, not by ID alone as ScheduleNotification does.
    // The first equal entry is the one erased.
    auto found = std::find(list.begin(), list.end(), cancelled);
    const bool removed = found != list.end();
    // Left unsaved so that a caller removing several entries can write once at the end, as
    // PerformNotificationsCheck does.
    if (removed) list.erase(found);
    NotificationUtil::CancelNotification(cancelled);
    return removed;
}

void NotificationService::PerformNotificationsCheck() {
    std::vector<PelkNotification>& list = CurrentScheduledNotifications().notifications;
    // Runs backwards because an erase shifts the entries behind it. With entries 0 to 3 of which 1
    // and 3 have passed, 3 goes first, 2 stays, then 1 goes and the old 2 moves to place 1,
    // already checked.
    for (size_t i = list.size(); i-- > 0;)
        if (i < list.size() && HasPassed(list[i])) RemoveAndCancelNotification(list[i]);
    // Writes even when nothing was removed.
    Save();
}

void NotificationService::OnTrackEvent(const std::string& eventName, AnalyticsEventInfo& eventInfo) {
    if (eventName != m_AnalyticsEventName || !m_LastFiredNotification) return;
    // Writes into the caller's event in place, replacing a value already set under this name.
    eventInfo[CampaignProperty] = m_LastFiredNotification->ID;
    // Extra data that does not form a valid map yields none; the campaign is still reported, just
    // without an action.
    if (std::optional<PelkNotification::ExtraData> extra = m_LastFiredNotification->GetExtraData()) {
        if (auto action = extra->find(ActionKey); action != extra->end()) eventInfo[ActionProperty] = action->second;
    }
    // Used up by the first matching event, so later ones of the same name carry no campaign until
    // an app sets a new notification.
    m_LastFiredNotification.reset();
}

void NotificationService::OnApplicationPause(bool paused) {
    // Runs on resuming, to drop what came due while the app was paused.
    if (!paused) PerformNotificationsCheck();
}

void NotificationService::OnDestroy() {
    if (m_Observing) AnalyticsController::RemoveObserver(this);
}

void NotificationService::Save() {
    // Goes through the accessor, which loads the list first if needed, so a save cannot overwrite
    // a stored list that was never read.
    Engine::StoredSettings::SetString(m_PlayerPrefsKey,
                                      Engine::RecordSerializer::ToJson(CurrentScheduledNotifications()));
    Engine::StoredSettings::Save();
}

} // namespace PelkBiz
