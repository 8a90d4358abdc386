#include "src/biz/Native.h"

#include "engine/data/Reflect.h"
#include "engine/native/NativePlugins.h"

ENGINE_TYPE(PelkBiz::Native, "PelkBiz.Native") {
    type.Base<Engine::Behaviour>();
}

namespace PelkBiz {

std::string Native::Region() const {
    return Engine::NativePlugins::Get().CallStatic(DeviceInfoClass, "getCountry").value.AsString();
}

std::string Native::OperatingSystemVersion() const {
    return Engine::NativePlugins::Get().CallStatic(DeviceInfoClass, "getOSVersion").value.AsString();
}

} // namespace PelkBiz
