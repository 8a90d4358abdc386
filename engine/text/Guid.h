#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// A 128-bit globally unique identifier. Text forms (lower-case hexadecimal, bytes in order):
// "N" 00112233445566778899aabbccddeeff, "D" (the default) 00112233-4455-6677-8899-aabbccddeeff,
// "B" {00112233-4455-6677-8899-aabbccddeeff}, "P" (00112233-4455-6677-8899-aabbccddeeff).
class Guid {
public:
    using Bytes = std::array<uint8_t, 16>;

    // The empty identifier: all zero.
    Guid() = default;
    explicit Guid(const Bytes& bytes) : m_Bytes(bytes) {}

    // A random (version 4) identifier from the operating system's random source, never from the seeded game
    // generator, so two devices never share one.
    static Guid NewGuid();
    // Any of the four forms, either case; nullopt for anything else.
    static std::optional<Guid> Parse(std::string_view text);

    // "N", "D", "B" or "P" (either case; empty means "D"). Throws FormatException for any other format.
    std::string ToString(std::string_view format = "D") const;

    const Bytes& GetBytes() const { return m_Bytes; }
    bool IsEmpty() const { return m_Bytes == Bytes{}; }
    friend bool operator==(const Guid&, const Guid&) = default;

private:
    Bytes m_Bytes{};
};

} // namespace Engine
