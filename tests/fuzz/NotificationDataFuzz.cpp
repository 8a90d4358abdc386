// The stored list of scheduled notifications, read and written back.
#include "FuzzSupport.h"

#include "src/biz/PelkNotificationData.h"

#include "engine/data/RecordSerializer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    PelkBiz::PelkNotificationData notifications;
    if (Engine::RecordSerializer::FromJson(Fuzz::Text(data, size), notifications, "fuzz"))
        (void)Engine::RecordSerializer::ToJson(notifications);
    return 0;
}
