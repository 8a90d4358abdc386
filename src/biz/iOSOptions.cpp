/*
 * Registers the component for reflection, its id under "AppStoreId" without the member's prefix.
 */
#include "src/biz/iOSOptions.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkBiz::iOSOptions, "PelkBiz.iOSOptions") {
    type.Base<Engine::Behaviour>().Field("AppStoreId", &Self::m_AppStoreId);
}
