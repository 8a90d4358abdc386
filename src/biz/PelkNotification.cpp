/*
 * Holds one notification as plain fields that reflection can reach: the time is kept as text and
 * the extra data as two parallel lists of keys and values. The accessors rebuild the time and the
 * map from these at each call and check them then. The numeric ID is a hash over the UTF-16 units
 * of the text ID.
 */
#include "src/biz/PelkNotification.h"

#include "engine/core/Log.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkBiz::PelkNotification, "PelkBiz.PelkNotification") {
    type.Field("ID", &Self::ID)
        .Field("IDNumber", &Self::IDNumber)
        .Field("BodyText", &Self::BodyText)
        .Field("ImageFile", &Self::ImageFile)
        .Field("SoundFile", &Self::SoundFile)
        .Field("m_ScheduledTimeInvariantString", &Self::m_ScheduledTimeInvariantString)
        .Field("m_Keys", &Self::m_Keys)
        .Field("m_Values", &Self::m_Values);
}

namespace PelkBiz {

namespace {

// UTF-8 to UTF-16 code units; a byte that starts no valid sequence reads as U+FFFD.
std::vector<uint16_t> Utf16Units(std::string_view text) {
    std::vector<uint16_t> units;
    // Enough for any input, since no sequence yields more units than it has bytes.
    units.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        uint32_t code = 0xFFFD;
        size_t length = 1;
        if (byte < 0x80) {
            code = byte;
        } else {
            // The number of continuation bytes the lead byte calls for; 0 marks a byte that cannot
            // start a sequence, such as a stray continuation byte, 0xC0 or 0xC1.
            const size_t extra = byte >= 0xF5 ? 0 : byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC2 ? 1 : 0;
            uint32_t value = extra == 3 ? byte & 0x07u : extra == 2 ? byte & 0x0Fu : byte & 0x1Fu;
            bool valid = extra > 0 && i + extra < text.size();
            for (size_t k = 1; valid && k <= extra; ++k) {
                const auto next = static_cast<unsigned char>(text[i + k]);
                valid = (next & 0xC0) == 0x80;
                value = (value << 6) | (next & 0x3Fu);
            }
            // Rejects overlong forms: E0 80 80 decodes to 0, below the 0x800 a three-byte sequence
            // must reach. Surrogate values and those above 0x10FFFF fail as well.
            const uint32_t smallest = extra == 3 ? 0x10000 : extra == 2 ? 0x800 : 0x80;
            if (valid && value >= smallest && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF)) {
                code = value;
                // Only a valid sequence is skipped whole. After a failure the length stays 1, so
                // E2 82 followed by "A" gives U+FFFD twice and then "A".
                length = extra + 1;
            }
        }
        if (code >= 0x10000) {
            // Splits into a surrogate pair: U+1F600 leaves 0xF600, giving 0xD83D and 0xDE00.
            units.push_back(static_cast<uint16_t>(0xD800 + ((code - 0x10000) >> 10)));
            units.push_back(static_cast<uint16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
        } else {
            units.push_back(static_cast<uint16_t>(code));
        }
        i += length;
    }
    return units;
}

} // namespace

// IDNumber is hashed from the member ID, as the parameter has been moved from by then. Members
// initialise in declaration order, so ID must stay declared before IDNumber.
PelkNotification::PelkNotification(std::string id, const Engine::DateTime& date, std::string bodyText,
                                   const std::optional<ExtraData>& extraData)
    : ID(std::move(id)), IDNumber(GetDeterministicHashCode(ID)), BodyText(std::move(bodyText)),
      m_ScheduledTimeInvariantString(date.ToString("o")) {
    if (!extraData) return;
    for (const auto& [key, value] : *extraData) {
        m_Keys.push_back(key);
        m_Values.push_back(value);
    }
}

Engine::DateTime PelkNotification::ScheduledTime() const {
    return Engine::DateTime::TryParse(m_ScheduledTimeInvariantString, Engine::DateTimeStyles::RoundtripKind)
        .value_or(Engine::DateTime::MinValue());
}

void PelkNotification::SetScheduledTime(const Engine::DateTime& time) {
    m_ScheduledTimeInvariantString = time.ToString();
}

std::string PelkNotification::ScheduledTimeString() const {
    return ScheduledTime().ToString("dd-MM-yyyy HH:mm:ss");
}

std::optional<PelkNotification::ExtraData> PelkNotification::GetExtraData() const {
    if (m_Keys.size() != m_Values.size()) {
        Engine::Log::ErrorFormat("[PelkNotification] incorrect number of keys ({0}) and values ({1})", m_Keys.size(),
                                 m_Values.size());
        return std::nullopt;
    }
    ExtraData data;
    for (size_t i = 0; i < m_Keys.size(); ++i) {
        // A repeated key rejects the whole map instead of letting one value win.
        if (!data.emplace(m_Keys[i], m_Values[i]).second) {
            Engine::Log::ErrorFormat("[PelkNotification] the key {0} is given twice", m_Keys[i]);
            return std::nullopt;
        }
    }
    return data;
}

// Depends on the text alone, so an ID gets the same number in every run. Units at even places feed
// hash1 and those at odd places hash2: "abc" puts a and c in the first, b in the second. Unsigned
// arithmetic makes the overflow wrap in a defined way; an empty text gives 757602046.
int PelkNotification::GetDeterministicHashCode(std::string_view text) {
    const std::vector<uint16_t> units = Utf16Units(text);
    uint32_t hash1 = 352654597u;
    uint32_t hash2 = hash1;
    for (size_t i = 0; i < units.size(); i += 2) {
        hash1 = ((hash1 << 5) + hash1) ^ units[i];
        if (i + 1 < units.size()) hash2 = ((hash2 << 5) + hash2) ^ units[i + 1];
    }
    return static_cast<int>(hash1 + hash2 * 1566083941u);
}

} // namespace PelkBiz
