#pragma once

#include "engine/data/TypeDeclaration.h"
#include "engine/text/DateTime.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace PelkBiz {

// One local notification an app has scheduled, in the form the notification service stores it.
class PelkNotification {
    ENGINE_TYPE_ACCESS(PelkNotification);

public:
    using ExtraData = std::map<std::string, std::string>;

    std::string ID;
    int IDNumber = 0;
    std::string BodyText;
    std::string ImageFile;
    std::string SoundFile;

    PelkNotification() = default;
    // The time is kept in the round-trip form ("o"), so its kind and fraction survive; the extra data's keys and
    // values in its order (none: two empty lists).
    PelkNotification(std::string id, const Engine::DateTime& date, std::string bodyText,
                     const std::optional<ExtraData>& extraData = std::nullopt);

    // The stored time: "Z" reads as universal time, an offset as local time, no zone as local clock time; the
    // smallest date when the text cannot be read.
    Engine::DateTime ScheduledTime() const;
    // Stores the default form "MM/dd/yyyy HH:mm:ss": milliseconds and the kind are not kept.
    void SetScheduledTime(const Engine::DateTime& time);
    // "dd-MM-yyyy HH:mm:ss".
    std::string ScheduledTimeString() const;
    const std::string& ScheduledTimeInvariantString() const { return m_ScheduledTimeInvariantString; }

    // The keys with their values; none, with a logged error, when the two lists differ in length or a key repeats.
    std::optional<ExtraData> GetExtraData() const;

    // The same number for the same text on every run and device (the text read as UTF-16 code units).
    static int GetDeterministicHashCode(std::string_view text);

    friend bool operator==(const PelkNotification&, const PelkNotification&) = default;

private:
    std::string m_ScheduledTimeInvariantString;
    std::vector<std::string> m_Keys;
    std::vector<std::string> m_Values;
};

} // namespace PelkBiz
