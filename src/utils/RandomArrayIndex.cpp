/*
 * Hands out the numbers 0 to Count - 1 in shuffled rounds, each number once per round. The state
 * is a permutation and a cursor into it; moving past the end reshuffles and starts over. Loaded
 * data goes through Validate, which restores the permutation, and Resize keeps it intact while
 * preserving as much of the current round as it can.
 */
#include "src/utils/RandomArrayIndex.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace PelkUtils {

RandomArrayIndex::RandomArrayIndex(int count) {
    for (int i = 0; i < count; ++i)
        m_Indices.push_back(i);
    Shuffle();
}

int RandomArrayIndex::Current() const {
    if (m_CurrentIndex < 0 || m_CurrentIndex >= Count())
        throw Engine::ArgumentOutOfRangeException("RandomArrayIndex has no current value (count " +
                                                  std::to_string(Count()) + ", index " +
                                                  std::to_string(m_CurrentIndex) + ").");
    return m_Indices[static_cast<size_t>(m_CurrentIndex)];
}

// Returns the value under the cursor and then moves on, whereas Next moves first and returns the
// new value.
int RandomArrayIndex::Advance() {
    const int value = Current();
    Increment();
    return value;
}

int RandomArrayIndex::Next() {
    Current(); // an empty index has nothing to move to
    Increment();
    return Current();
}

void RandomArrayIndex::Shuffle() {
    const int count = Count();
    for (int i = 0; i < count; ++i) {
        const int j = Engine::Random::Range(0, count);
        if (j != i) std::swap(m_Indices[static_cast<size_t>(i)], m_Indices[static_cast<size_t>(j)]);
    }
    // Raised for every shuffle, including those at the end of a round.
    m_DidShuffle.Raise(*this);
}

void RandomArrayIndex::Increment() {
    // Read before the cursor moves, both to compare with the new round and to throw on an empty
    // index while nothing has changed.
    const int last = Current();
    if (++m_CurrentIndex < Count()) return;
    // Reset before shuffling, so whoever handles the shuffle event sees a cursor that is in range.
    m_CurrentIndex = 0;
    Shuffle();
    // Keeps a number from appearing twice in a row across rounds: if 1 came last and the new order
    // is 1, 2, 0, it becomes 0, 2, 1.
    if (Count() > 1 && m_Indices.front() == last) std::swap(m_Indices.front(), m_Indices.back());
}

RandomArrayIndex::Json RandomArrayIndex::ToJson() const {
    return {m_CurrentIndex, m_Indices, true};
}

// The key names must match those FromJson looks up.
std::string RandomArrayIndex::ToJsonString(bool prettyPrint) const {
    nlohmann::ordered_json json;
    json["current"] = m_CurrentIndex;
    json["indices"] = m_Indices;
    return json.dump(prettyPrint ? 4 : -1);
}

RandomArrayIndex RandomArrayIndex::FromJson(const std::string& text) {
    Json record;
    // Malformed text does not throw; it leaves the record without indices, which gives an empty
    // index.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_object()) {
        if (auto it = json.find("current"); it != json.end() && it->is_number_integer())
            record.current = it->get<int>();
        if (auto it = json.find("indices"); it != json.end() && it->is_array()) {
            record.hasIndices = true;
            // An entry that is not an integer becomes -1 to hold its place until Validate fills
            // it.
            for (const auto& value : *it)
                record.indices.push_back(value.is_number_integer() ? value.get<int>() : -1);
        }
    }
    return FromJson(record);
}

RandomArrayIndex RandomArrayIndex::FromJson(const Json& record) {
    RandomArrayIndex index(0);
    if (!record.hasIndices && record.indices.empty()) return index;
    index.m_CurrentIndex = record.current;
    index.m_Indices = record.indices;
    index.Validate();
    return index;
}

// Repairs the list into a permutation while moving no valid entry. The first pass marks repeats,
// the second fills bad slots with the smallest unused numbers: 2, 2, 5, 0 becomes 2, 1, 3, 0.
void RandomArrayIndex::Validate() {
    const int n = Count();
    std::vector<bool> seen(static_cast<size_t>(n), false);
    for (int& value : m_Indices) {
        if (value < 0 || value >= n) continue;
        if (seen[static_cast<size_t>(value)])
            value = -1;
        else
            seen[static_cast<size_t>(value)] = true;
    }
    int smallestUnseen = 0;
    for (int& value : m_Indices) {
        if (value >= 0 && value < n) continue;
        // Stays in range because there are exactly as many bad slots as unused numbers.
        while (seen[static_cast<size_t>(smallestUnseen)])
            ++smallestUnseen;
        value = smallestUnseen;
        seen[static_cast<size_t>(smallestUnseen)] = true;
    }
    m_CurrentIndex = n == 0 ? 0 : std::clamp(m_CurrentIndex, 0, n - 1);
}

void RandomArrayIndex::Resize(int newCount, ResizeExtrasMode extrasHandling) {
    newCount = std::max(newCount, 0);
    const int count = Count();
    if (newCount == count) return;

    // Shrinking drops the numbers that no longer fit and keeps the order of the rest. If the
    // current one is dropped, the cursor moves to the next kept one, or to 0 when none follows.
    // For 3, 0, 4, 1, 2 with the cursor on 4 and a new count of 3, the result is 0, 1, 2 with the
    // cursor on 1.
    if (newCount < count) {
        std::vector<int> kept;
        int newCurrent = 0;
        bool currentKept = false;
        int keptBeforeCurrent = 0;
        for (int i = 0; i < count; ++i) {
            const int value = m_Indices[static_cast<size_t>(i)];
            if (value >= newCount) continue;
            if (i == m_CurrentIndex) {
                currentKept = true;
                newCurrent = static_cast<int>(kept.size());
            }
            if (i < m_CurrentIndex) ++keptBeforeCurrent;
            kept.push_back(value);
        }
        m_Indices = std::move(kept);
        if (newCount == 0)
            m_CurrentIndex = 0;
        else
            m_CurrentIndex = currentKept ? std::clamp(newCurrent, 0, newCount - 1) : keptBeforeCurrent % newCount;
        return;
    }

    // Growing: the share of the round already used decides where Random extras go.
    const float used = count == 0 ? 0.5f : static_cast<float>(2 * m_CurrentIndex + 1) / static_cast<float>(2 * count);
    for (int value = count; value < newCount; ++value) {
        ResizeExtrasMode mode = extrasHandling;
        if (mode == ResizeExtrasMode::Random)
            mode = used < Engine::Random::Value() ? ResizeExtrasMode::Unused : ResizeExtrasMode::Used;
        if (mode == ResizeExtrasMode::Used || Count() == 0) {
            m_Indices.insert(m_Indices.begin(), value);
            // The insertion shifted everything right, so the cursor follows its number; the first
            // number of an empty index stays at cursor 0.
            if (Count() > 1) ++m_CurrentIndex;
        } else {
            const int size = Count();
            // Unused extras go behind the cursor's number so that they still come up this round.
            // With the cursor on the last slot the random range would be empty, so the number is
            // appended.
            const int position = m_CurrentIndex >= size - 1 ? size : Engine::Random::Range(m_CurrentIndex + 1, size);
            m_Indices.insert(m_Indices.begin() + position, value);
        }
    }
}

} // namespace PelkUtils
