#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// A 128-bit content hash (FNV-1a, 128 bits), written as 32 lower-case hexadecimal digits. All zeros means none.
// It names versions of a bundle in the download cache; it is not a security measure.
class Hash128 {
public:
    Hash128() = default;
    Hash128(uint64_t high, uint64_t low) : m_High(high), m_Low(low) {}

    // 32 hexadecimal digits (either case); nullopt for anything else. The empty text reads as the zero hash.
    static std::optional<Hash128> Parse(std::string_view text);
    static Hash128 Of(std::string_view bytes) { return Hash128::Start().Append(bytes); }
    static Hash128 Start();
    Hash128& Append(std::string_view bytes);

    bool IsZero() const { return m_High == 0 && m_Low == 0; }
    std::string ToString() const;
    friend bool operator==(const Hash128& a, const Hash128& b) = default;

private:
    uint64_t m_High = 0, m_Low = 0;
};

} // namespace Engine
