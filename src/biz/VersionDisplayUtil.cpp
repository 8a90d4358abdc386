#include "src/biz/VersionDisplayUtil.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkBiz::VersionDisplayUtil, "PelkBiz.VersionDisplayUtil") {
    type.Base<Engine::Behaviour>();
}
