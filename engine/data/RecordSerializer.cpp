/*
 * Converts registered records to and from JSON text: both directions look the type up first, then
 * leave the fields to ValueSerializer.
 */
#include "engine/data/RecordSerializer.h"

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/data/DataErrors.h"
#include "engine/data/ValueSerializer.h"

#include <nlohmann/json.hpp>

namespace Engine {

namespace {
const Type* RecordType(const std::type_info& type) {
    const Type* record = Type::Find(type);
    if (!record || record->Category() != TypeCategory::Record) {
        Log::Error("RecordSerializer: " + TypeName(type) + " is not a registered record type.");
        return nullptr;
    }
    return record;
}
} // namespace

std::string RecordSerializer::ToJson(const std::type_info& type, const void* record, bool pretty) {
    const Type* recordType = RecordType(type);
    if (!recordType) return "{}";
    const nlohmann::ordered_json json = ValueSerializer::WriteFields(*recordType, record, {});
    // Indents by 4 when pretty; -1 puts everything on one line. The replace handler substitutes
    // invalid UTF-8 in a string, where the default handler would throw.
    return json.dump(pretty ? 4 : -1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool RecordSerializer::FromJson(const std::type_info& type, std::string_view text, void* record,
                                std::string_view source) {
    const Type* recordType = RecordType(type);
    if (!recordType) return false;
    DataErrors errors{std::string(source)};
    const nlohmann::json json = errors.ParseObject(text);
    if (json.is_discarded()) return false;
    // No resolvers are set here, unlike in ObjectFileReader, so object ids and assets have nothing
    // to be looked up with.
    ValueReadContext context;
    context.errors = &errors;
    ValueSerializer::ReadFields(*recordType, record, json, context, "$");
    return true;
}

} // namespace Engine
