/*
 * Registers the stored notification list and its one field with reflection.
 */
#include "src/biz/PelkNotificationData.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkBiz::PelkNotificationData, "PelkBiz.PelkNotificationData") {
    type.Field("notifications", &Self::notifications);
}
