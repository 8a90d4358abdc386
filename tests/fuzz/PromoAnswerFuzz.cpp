// The cross-promotion service's answers: the configuration (its app list) and the promotion (its addresses).
#include "FuzzSupport.h"

#include "src/biz/Service.h"
#include "src/biz/ServiceConfigData.h"
#include "src/utils/JsonConvert.h"

#include "engine/core/Runtime.h"

#include <exception>

// One body goes to three readers in turn, whatever the earlier ones made of it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    Engine::Runtime runtime;
    const std::string body = Fuzz::Text(data, size);
    try {
        (void)PelkUtils::JsonConvert::DeserializeObject<PelkBiz::ServiceConfigData>(
            body, PelkUtils::JsonConvert::Settings::JsonToObject);
    } catch (const std::exception&) {
    }
    // A try block of its own lets this reader see the body even when the configuration reader
    // threw; IsAllowedAddress stands outside both, so it must not throw.
    try {
        (void)PelkBiz::Service::ParsePromoAnswer(body);
    } catch (const std::exception&) {
    }
    (void)PelkBiz::Service::IsAllowedAddress(body);
    return 0;
}
