#pragma once

#include "src/utils/JsonDictionary.h"
#include "src/utils/JsonSerializerSettings.h"

#include <string>
#include <string_view>
#include <typeinfo>

namespace PelkUtils {

// The one door to the JSON reader and writer for registered records (ENGINE_TYPE). Under ObjectToJson
// and JsonToObject member names are written and read in lower_case_with_underscores; under None they are
// kept. Failures of the reader reach the caller: text that is not a JSON object throws FormatException.
class JsonConvert {
public:
    enum class Formatting { None = 0, Indented = 1 };
    enum class Settings { None = 0, ObjectToJson = 1, JsonToObject = 2 };

    static inline bool EnableLogging = false;

    template <class T>
    static std::string SerializeObject(const T& value, Formatting formatting = Formatting::None,
                                       Settings settings = Settings::None) {
        return SerializeRecord(typeid(T), &value, MapFormatting(formatting), MapSettings(settings));
    }
    template <class T> static T DeserializeObject(std::string_view json, Settings settings = Settings::None) {
        T value{};
        DeserializeRecord(typeid(T), json, &value, MapSettings(settings));
        return value;
    }

    // Null for None (the reader and writer's defaults).
    static const JsonSerializerSettings* MapSettings(Settings settings);
    static bool MapFormatting(Formatting formatting) { return formatting == Formatting::Indented; }
    static const JsonSerializerSettings& ObjectToJsonSettings();
    static const JsonSerializerSettings& JsonToObjectSettings();

    // A JSON object, one member per line, in enumeration order; values of other kinds are skipped.
    static std::string UnwrapDictionary(const JsonDictionary& dictionary);

    static std::string SerializeRecord(const std::type_info& type, const void* record, bool indented,
                                       const JsonSerializerSettings* settings);
    static void DeserializeRecord(const std::type_info& type, std::string_view json, void* record,
                                  const JsonSerializerSettings* settings);
};

} // namespace PelkUtils
