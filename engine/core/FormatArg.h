/*
 * Turns a value of a supported type into a FormatArg, a tagged union that code without templates
 * can read. MakeFormatArg picks the Kind at compile time and calls the matching factory, and a
 * reader must check GetKind before using the getter that fits. Numbers, bools and chars are copied
 * in, while Text and Custom keep addresses into the caller's data. Types with their own ToString
 * travel as an address plus AppendToString, which restores the type when the text is wanted.
 */
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Engine {

namespace FormatDetail {

// Not convertible to std::string, so a call that resolves to the ToString below fails
// HasAdlToString.
struct NoToString {};

// Same shape as the generic Engine::ToString: a call that finds only that one (or only this one) is ambiguous or
// yields NoToString, so HasAdlToString holds only for a type whose own ToString overload wins.
template <class T> NoToString ToString(const T&);

template <class T>
concept HasAdlToString = requires(const T& value) {
    { ToString(value) } -> std::convertible_to<std::string>;
};

template <class T>
concept HasMemberToString = requires(const T& value) {
    { value.ToString() } -> std::convertible_to<std::string>;
};

template <class T>
concept HasToString = HasMemberToString<T> || HasAdlToString<T>;

template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};

// Instantiated per type so that its address fits the untyped AppendFn. The pointer must address a
// T, and a const member ToString wins when a type also has an overload.
template <class T> void AppendToString(std::string& out, const void* value) {
    const T& typed = *static_cast<const T*>(value);
    if constexpr (HasMemberToString<T>)
        out += typed.ToString();
    else
        out += ToString(typed);
}

} // namespace FormatDetail

// One argument of a composite format: a small view of the value, valid as long as that value is. Building one never
// allocates, so a Format call with a handful of arguments keeps them all on the stack.
class FormatArg {
public:
    // Names the union member that holds the value. Empty stands for null pointers, nullptr and
    // empty optionals.
    enum class Kind : std::uint8_t { Empty, Signed, Unsigned, Float, Double, Bool, Char, Text, Custom };
    using AppendFn = void (*)(std::string& out, const void* value);

    FormatArg() = default;

    // The value is widened to long long while bytes keeps the width it came from: a 16-bit -1 is
    // stored as -1 with 2 bytes.
    static FormatArg Signed(long long value, std::size_t bytes) {
        FormatArg arg(Kind::Signed);
        arg.m_Signed = value;
        arg.m_Bytes = static_cast<std::uint8_t>(bytes);
        return arg;
    }
    static FormatArg Unsigned(unsigned long long value, std::size_t bytes) {
        FormatArg arg(Kind::Unsigned);
        arg.m_Unsigned = value;
        arg.m_Bytes = static_cast<std::uint8_t>(bytes);
        return arg;
    }
    static FormatArg Float(float value) {
        FormatArg arg(Kind::Float);
        arg.m_Float = value;
        return arg;
    }
    static FormatArg Double(double value) {
        FormatArg arg(Kind::Double);
        arg.m_Double = value;
        return arg;
    }
    static FormatArg Bool(bool value) {
        FormatArg arg(Kind::Bool);
        arg.m_Bool = value;
        return arg;
    }
    static FormatArg Char(char value) {
        FormatArg arg(Kind::Char);
        arg.m_Char = value;
        return arg;
    }
    // Keeps pointer and length only, so the text needs no terminator but must outlive the
    // argument.
    static FormatArg Text(std::string_view value) {
        FormatArg arg(Kind::Text);
        arg.m_Text = {value.data(), value.size()};
        return arg;
    }
    static FormatArg Custom(const void* value, AppendFn append) {
        FormatArg arg(Kind::Custom);
        arg.m_Custom = {value, append};
        return arg;
    }

    Kind GetKind() const { return m_Kind; }
    long long GetSigned() const { return m_Signed; }
    unsigned long long GetUnsigned() const { return m_Unsigned; }
    // Size in bytes of the original integer type; hex output of negative values uses that width.
    std::size_t GetIntegerBytes() const { return m_Bytes; }
    float GetFloat() const { return m_Float; }
    double GetDouble() const { return m_Double; }
    bool GetBool() const { return m_Bool; }
    char GetChar() const { return m_Char; }
    std::string_view GetText() const { return {m_Text.data, m_Text.size}; }
    void AppendCustom(std::string& out) const { m_Custom.append(out, m_Custom.value); }

private:
    explicit FormatArg(Kind kind) : m_Kind(kind) {}

    struct TextView {
        const char* data;
        std::size_t size;
    };
    struct CustomView {
        const void* value;
        AppendFn append;
    };

    Kind m_Kind = Kind::Empty;
    std::uint8_t m_Bytes = 0;
    // The initialiser gives a default-built argument a defined value; the other factories then
    // switch the active member by assigning their own.
    union {
        long long m_Signed = 0;
        unsigned long long m_Unsigned;
        float m_Float;
        double m_Double;
        bool m_Bool;
        char m_Char;
        TextView m_Text;
        CustomView m_Custom;
    };
};

// The default conversion of each supported type; unsupported types fail to compile with a message saying what to add.
template <class T> FormatArg MakeFormatArg(const T& value) {
    using U = std::remove_cv_t<T>;
    // bool and char are integral types too, so they are tested before the integral branch;
    // otherwise true would become 1 and 'A' 65.
    if constexpr (std::is_same_v<U, bool>) {
        return FormatArg::Bool(value);
    } else if constexpr (std::is_same_v<U, char>) {
        return FormatArg::Char(value);
    } else if constexpr (std::is_enum_v<U>) {
        // An enum with its own ToString prints through it; without one it falls back to its
        // number, so a value of 3 over uint8_t becomes Unsigned 3 with 1 byte.
        if constexpr (FormatDetail::HasAdlToString<U>) {
            return FormatArg::Custom(&value, &FormatDetail::AppendToString<U>);
        } else {
            using Underlying = std::underlying_type_t<U>;
            if constexpr (std::is_signed_v<Underlying>)
                return FormatArg::Signed(static_cast<long long>(value), sizeof(Underlying));
            else
                return FormatArg::Unsigned(static_cast<unsigned long long>(value), sizeof(Underlying));
        }
    } else if constexpr (std::is_integral_v<U>) {
        if constexpr (std::is_signed_v<U>)
            return FormatArg::Signed(value, sizeof(U));
        else
            return FormatArg::Unsigned(value, sizeof(U));
    } else if constexpr (std::is_same_v<U, float>) {
        return FormatArg::Float(value);
    } else if constexpr (std::is_floating_point_v<U>) {
        return FormatArg::Double(static_cast<double>(value));
    } else if constexpr (std::is_same_v<U, std::nullptr_t>) {
        return FormatArg();
    } else if constexpr (std::is_pointer_v<U>) {
        using Pointee = std::remove_cv_t<std::remove_pointer_t<U>>;
        // The length comes from the terminator, so a non-null char pointer must address terminated
        // text.
        if constexpr (std::is_same_v<Pointee, char>) {
            return value ? FormatArg::Text(value) : FormatArg();
        } else {
            // The recursion describes the pointee, so the argument does not depend on the pointer
            // variable staying alive.
            static_assert(FormatDetail::HasToString<Pointee>,
                          "Format: only pointers to text or to types with ToString() can be formatted");
            return value ? MakeFormatArg(*value) : FormatArg();
        }
    } else if constexpr (FormatDetail::IsOptional<U>::value) {
        return value ? MakeFormatArg(*value) : FormatArg();
    } else if constexpr (std::is_convertible_v<const U&, std::string_view>) {
        // Takes std::string, string_view and char arrays: "abc" is a char[4] whose view stops at
        // the terminator with length 3. This test precedes the ToString one, so a type offering
        // both prints as text.
        return FormatArg::Text(std::string_view(value));
    } else {
        static_assert(FormatDetail::HasToString<U>,
                      "Format: give this type a 'std::string ToString() const' member or a ToString(value) overload");
        return FormatArg::Custom(&value, &FormatDetail::AppendToString<U>);
    }
}

} // namespace Engine
