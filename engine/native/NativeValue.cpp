/*
 * Converts a plug-in value to the type a caller asks for. Each reader tries the held alternatives
 * in turn and returns the fallback when none fits, so a mismatch never throws. Describe builds on
 * the same readers to write call records.
 */
#include "engine/native/NativeValue.h"

#include "engine/core/Format.h"
#include "engine/native/NativeObject.h"

#include <charconv>
#include <cmath>

namespace Engine {

// Any integer but 0 is true. Texts other than the four spellings, such as "1", and doubles give
// the fallback.
bool NativeValue::AsBool(bool fallback) const {
    if (const bool* value = std::get_if<bool>(&m_Value)) return *value;
    if (const int64_t* value = std::get_if<int64_t>(&m_Value)) return *value != 0;
    if (const std::string* value = std::get_if<std::string>(&m_Value)) {
        if (*value == "true" || *value == "True") return true;
        if (*value == "false" || *value == "False") return false;
    }
    return fallback;
}

int64_t NativeValue::AsInt64(int64_t fallback) const {
    if (const int64_t* value = std::get_if<int64_t>(&m_Value)) return *value;
    // Casting a double outside the int64 range is undefined, so the limit sits just below 2^63
    // (about 9.223e18); NaN and infinities are turned away as well. The fraction is cut toward
    // zero: -2.7 gives -2.
    if (const double* value = std::get_if<double>(&m_Value))
        return std::isfinite(*value) && std::abs(*value) < 9.2e18 ? static_cast<int64_t>(*value) : fallback;
    if (const std::string* value = std::get_if<std::string>(&m_Value)) {
        int64_t parsed = 0;
        const auto [end, error] = std::from_chars(value->data(), value->data() + value->size(), parsed);
        // The whole text must be a number: "12" gives 12, while "12px", " 12", "+12" and
        // out-of-range digits give the fallback.
        if (error == std::errc() && end == value->data() + value->size() && !value->empty()) return parsed;
    }
    return fallback;
}

double NativeValue::AsDouble(double fallback) const {
    if (const double* value = std::get_if<double>(&m_Value)) return *value;
    if (const int64_t* value = std::get_if<int64_t>(&m_Value)) return static_cast<double>(*value);
    if (const std::string* value = std::get_if<std::string>(&m_Value)) {
        double parsed = 0;
        const auto [end, error] = std::from_chars(value->data(), value->data() + value->size(), parsed);
        // As in AsInt64 the whole text must parse, but "1e3" works here and gives 1000.
        if (error == std::errc() && end == value->data() + value->size() && !value->empty()) return parsed;
    }
    return fallback;
}

std::string NativeValue::AsString(const std::string& fallback) const {
    if (const std::string* value = std::get_if<std::string>(&m_Value)) return *value;
    if (const bool* value = std::get_if<bool>(&m_Value)) return *value ? "true" : "false";
    if (const int64_t* value = std::get_if<int64_t>(&m_Value)) return std::to_string(*value);
    if (const double* value = std::get_if<double>(&m_Value)) return Format("{0}", *value);
    return fallback;
}

std::shared_ptr<NativeObject> NativeValue::AsObject() const {
    if (const auto* value = std::get_if<std::shared_ptr<NativeObject>>(&m_Value)) return *value;
    return nullptr;
}

// Quotes keep the text "5" apart from the number 5. A value holding an empty object pointer is not
// IsNull, yet is also written as null.
std::string NativeValue::Describe() const {
    if (IsNull()) return "null";
    if (IsString()) return "\"" + AsString() + "\"";
    if (IsObject()) {
        const std::shared_ptr<NativeObject> object = AsObject();
        return object ? "<" + object->ClassName() + ">" : "null";
    }
    return AsString();
}

} // namespace Engine
