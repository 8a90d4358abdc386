#pragma once

#include "src/biz/INotification.h"
#include "src/biz/NotificationService.h"

#include "engine/core/Behaviour.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace PelkBiz {

// The base of components that own a set of notification definitions: at start they find which of them the
// notification service has scheduled already.
template <class T> class NotificationSchedulerBase : public Engine::Behaviour {
public:
    std::vector<std::shared_ptr<INotification<T>>>& Notifications() { return m_Notifications; }
    std::vector<PelkNotification>& ScheduledNotifications() { return m_ScheduledNotifications; }

    // Collects the service's notifications whose ID is the unique ID of one of the definitions.
    virtual void OnInitialize() {
        for (const PelkNotification& notification :
             NotificationService::Instance()->GetCurrentListOfPelkNotifications()) {
            const bool defined = std::any_of(m_Notifications.begin(), m_Notifications.end(), [&](const auto& entry) {
                return entry && entry->GetUniqueID() == notification.ID;
            });
            if (defined) m_ScheduledNotifications.push_back(notification);
        }
    }

    // Removes and cancels, last first, each collected notification on the service, then forgets them; the
    // stored list shows it at the service's next save.
    void RemovePreviouslyScheduledNotifications() {
        NotificationService* service = NotificationService::Instance();
        for (size_t i = m_ScheduledNotifications.size(); i-- > 0;)
            service->RemoveAndCancelNotification(m_ScheduledNotifications[i]);
        m_ScheduledNotifications.clear();
    }

protected:
    void Start() override { OnInitialize(); }

private:
    std::vector<std::shared_ptr<INotification<T>>> m_Notifications;
    std::vector<PelkNotification> m_ScheduledNotifications;
};

} // namespace PelkBiz
