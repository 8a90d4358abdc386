/*
 * Converts registered records to JSON text and back, and renders loose dictionaries as JSON. The
 * engine's serializer works with member names, so writing serializes first and renames keys
 * afterwards, while reading renames first and deserializes last. The settings carry the resolver
 * that supplies the outside names; a null settings pointer leaves keys as they are. Dictionaries
 * take a separate path, on which two helpers call each other to descend into nested ones.
 */
#include "src/utils/JsonConvert.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/data/RecordSerializer.h"
#include "engine/data/Type.h"
#include "engine/data/ValueType.h"
#include "src/utils/UnderscoreLowerCasePropertyNameContractResolver.h"

#include <nlohmann/json.hpp>

namespace PelkUtils {

namespace {

using Json = nlohmann::ordered_json;

// Renames the keys of a record's JSON between member names and resolved names, following the record's
// field table into nested records and lists of records. `toResolved` writes, otherwise reads: a key the
// policy does not produce is dropped on reading.
Json Rename(const Engine::Type& type, const Json& in, const IContractResolver& resolver, bool toResolved);

// Descends only where the value type describes a registered record or a list; anything else,
// including a nested record whose type is not registered, is copied with its keys unchanged.
Json RenameValue(const Engine::ValueType& valueType, const Json& in, const IContractResolver& resolver,
                 bool toResolved) {
    if (valueType.kind == Engine::ValueKind::Record && in.is_object())
        if (const Engine::Type* nested = Engine::Type::Find(*valueType.cppType))
            return Rename(*nested, in, resolver, toResolved);
    if (valueType.kind == Engine::ValueKind::List && valueType.element && in.is_array()) {
        Json out = Json::array();
        for (const auto& item : in)
            out.push_back(RenameValue(*valueType.element, item, resolver, toResolved));
        return out;
    }
    return in;
}

// Builds a new object from the field table, so the output follows field order. Under the
// underscore policy, writing looks up fooBar and stores foo_bar, and reading does the reverse.
// Members must resolve to distinct names: fooBar and FooBar both give foo_bar, and on writing the
// later field would replace the earlier.
Json Rename(const Engine::Type& type, const Json& in, const IContractResolver& resolver, bool toResolved) {
    Json out = Json::object();
    for (const Engine::FieldInfo* field : type.Fields()) {
        const std::string resolved = resolver.ResolvePropertyName(field->name);
        const std::string& from = toResolved ? field->name : resolved;
        const std::string& to = toResolved ? resolved : field->name;
        auto it = in.find(from);
        if (it != in.end()) out[to] = RenameValue(*field->valueType, *it, resolver, toResolved);
    }
    return out;
}

// Unlike a nested type, the outermost one must be registered, as renaming has no field table to
// start from otherwise.
const Engine::Type& RecordType(const std::type_info& type) {
    const Engine::Type* registered = Engine::Type::Find(type);
    if (!registered) throw Engine::ArgumentException("JsonConvert: the type is not registered.", "value");
    return *registered;
}

void AppendValue(std::string& out, const JsonDictionaryValue& value);

std::string Render(const JsonDictionary& dictionary) {
    std::string out = "{\n";
    bool any = false;
    for (const auto& [key, value] : dictionary.entries) {
        // Decided before the key is written, so a skipped value leaves no dangling key. A null
        // nested dictionary counts as not written, which lets AppendValue dereference without a
        // check.
        const bool written = std::visit(
            [](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::shared_ptr<JsonDictionary>>)
                    return v != nullptr;
                else
                    return !std::is_same_v<V, std::monostate> && !std::is_same_v<V, JsonUnsupportedValue>;
            },
            value);
        if (!written) {
            if (JsonConvert::EnableLogging) {
                std::string shown;
                if (auto* other = std::get_if<JsonUnsupportedValue>(&value)) shown = other->description;
                Engine::Log::Info("JsonConvert: Unsupported value type.\nKey: " + key + ", Val: " + shown);
            }
            continue;
        }
        // Invalid UTF-8 is replaced instead of making dump throw.
        out += Json(key).dump(-1, ' ', false, Json::error_handler_t::replace); // keys are escaped too
        out += ": ";
        AppendValue(out, value);
        out += ",\n";
        any = true;
    }
    // Drops the last comma and line break. With nothing written, the same erase would take the
    // opening brace.
    if (any) out.erase(out.size() - 2);
    out += "\n}";
    return out;
}

// Empty and unsupported values match no branch and append nothing, so Render must filter them out
// first.
void AppendValue(std::string& out, const JsonDictionaryValue& value) {
    std::visit(
        [&out](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::string>)
                out += Json(v).dump(-1, ' ', false, Json::error_handler_t::replace);
            else if constexpr (std::is_same_v<V, int32_t>)
                out += std::to_string(v);
            else if constexpr (std::is_same_v<V, float> || std::is_same_v<V, double>)
                out += Engine::ToString(v);
            else if constexpr (std::is_same_v<V, bool>)
                out += v ? "true" : "false";
            else if constexpr (std::is_same_v<V, std::shared_ptr<JsonDictionary>>)
                out += Render(*v);
        },
        value);
}

} // namespace

// Built on first use and kept until the program ends, so the pointer MapSettings hands out stays
// valid.
const JsonSerializerSettings& JsonConvert::ObjectToJsonSettings() {
    static const JsonSerializerSettings settings{std::make_shared<UnderscoreLowerCasePropertyNameContractResolver>()};
    return settings;
}

const JsonSerializerSettings& JsonConvert::JsonToObjectSettings() {
    static const JsonSerializerSettings settings{std::make_shared<UnderscoreLowerCasePropertyNameContractResolver>()};
    return settings;
}

const JsonSerializerSettings* JsonConvert::MapSettings(Settings settings) {
    switch (settings) {
        case Settings::ObjectToJson:
            return &ObjectToJsonSettings();
        case Settings::JsonToObject:
            return &JsonToObjectSettings();
        case Settings::None:
            break;
    }
    return nullptr;
}

std::string JsonConvert::SerializeRecord(const std::type_info& type, const void* record, bool indented,
                                         const JsonSerializerSettings* settings) {
    const std::string text = Engine::RecordSerializer::ToJson(type, record, false);
    // Parsed again to rename keys and choose the layout; the ordered JSON type keeps the member
    // order.
    Json json = Json::parse(text, nullptr, false);
    if (settings && settings->ContractResolver && json.is_object())
        json = Rename(RecordType(type), json, *settings->ContractResolver, true);
    return json.dump(indented ? 2 : -1, ' ', false, Json::error_handler_t::replace);
}

void JsonConvert::DeserializeRecord(const std::type_info& type, std::string_view text, void* record,
                                    const JsonSerializerSettings* settings) {
    // Malformed text yields a discarded value instead of an exception. It fails the object test,
    // so broken text and a valid array such as [1] end in the same FormatException.
    Json json = Json::parse(text, nullptr, false);
    if (!json.is_object())
        throw Engine::FormatException(
            Engine::Format("JsonConvert: the text is not a JSON object: {0}", std::string(text.substr(0, 80))));
    if (settings && settings->ContractResolver)
        json = Rename(RecordType(type), json, *settings->ContractResolver, false);
    Engine::RecordSerializer::FromJson(type, json.dump(), record, "JsonConvert");
}

std::string JsonConvert::UnwrapDictionary(const JsonDictionary& dictionary) {
    std::string text = Render(dictionary);
    if (EnableLogging) Engine::Log::Info(text);
    return text;
}

} // namespace PelkUtils
