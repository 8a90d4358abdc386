/*
 * Registers the configuration answer's two fields with reflection by name.
 */
#include "src/biz/ServiceConfigData.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkBiz::ServiceConfigData, "PelkBiz.ServiceConfigData") {
    type.Field("Apps", &Self::Apps).Field("WebServiceVersion", &Self::WebServiceVersion);
}
