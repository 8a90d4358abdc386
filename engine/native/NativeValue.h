#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace Engine {

class NativeObject;

// A value crossing to a plug-in or back: none, a flag, a 64-bit integer, a double, a text or a plug-in object.
// The As... readers convert where the meaning is plain (a flag or number as text, "true" as a flag, a numeric
// text as a number) and give the fallback otherwise.
class NativeValue {
public:
    NativeValue() = default;
    NativeValue(bool value) : m_Value(value) {}
    template <std::integral T>
    requires(!std::same_as<T, bool>) NativeValue(T value) : m_Value(static_cast<int64_t>(value)) {}
    NativeValue(double value) : m_Value(value) {}
    NativeValue(std::string value) : m_Value(std::move(value)) {}
    NativeValue(const char* value) : m_Value(std::string(value ? value : "")) {}
    NativeValue(std::shared_ptr<NativeObject> value) : m_Value(std::move(value)) {}

    bool IsNull() const { return std::holds_alternative<std::monostate>(m_Value); }
    bool IsBool() const { return std::holds_alternative<bool>(m_Value); }
    bool IsInt() const { return std::holds_alternative<int64_t>(m_Value); }
    bool IsString() const { return std::holds_alternative<std::string>(m_Value); }
    bool IsObject() const { return std::holds_alternative<std::shared_ptr<NativeObject>>(m_Value); }

    bool AsBool(bool fallback = false) const;
    int64_t AsInt64(int64_t fallback = 0) const;
    double AsDouble(double fallback = 0) const;
    // None reads as the fallback; flags as "true" / "false".
    std::string AsString(const std::string& fallback = {}) const;
    std::shared_ptr<NativeObject> AsObject() const;
    // For call records: texts quoted, objects by class name.
    std::string Describe() const;

    friend bool operator==(const NativeValue& a, const NativeValue& b) { return a.m_Value == b.m_Value; }

private:
    std::variant<std::monostate, bool, int64_t, double, std::string, std::shared_ptr<NativeObject>> m_Value;
};

using NativeArgs = std::vector<NativeValue>;

} // namespace Engine
