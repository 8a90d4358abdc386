/*
 * Registers the empty panel as a behaviour under its reflection name.
 */
#include "src/biz/NotificationDevUI.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkBiz::NotificationDevUI, "PelkBiz.NotificationDevUI") {
    type.Base<Engine::Behaviour>();
}
