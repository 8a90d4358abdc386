#pragma once

#include "engine/data/Type.h"

#include <string>
#include <string_view>
#include <typeinfo>

namespace Engine {

// Plain records (registered with ENGINE_TYPE) to and from JSON text by their field table. Reading starts from
// the record as it is: a key missing from the text keeps its value, unknown keys and wrong kinds are logged
// (under `source`) and skipped. Object and asset references are not part of records stored as text.
class RecordSerializer {
public:
    template <class T> static std::string ToJson(const T& record, bool pretty = false) {
        return ToJson(typeid(T), &record, pretty);
    }
    // False (record unchanged) when the text is not a JSON object; true otherwise, even when some keys were
    // skipped.
    template <class T> static bool FromJson(std::string_view text, T& record, std::string_view source = "record") {
        return FromJson(typeid(T), text, &record, source);
    }

    static std::string ToJson(const std::type_info& type, const void* record, bool pretty);
    static bool FromJson(const std::type_info& type, std::string_view text, void* record, std::string_view source);
};

} // namespace Engine
