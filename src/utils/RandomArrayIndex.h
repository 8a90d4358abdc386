#pragma once

#include "engine/core/Event.h"
#include "engine/core/EventSink.h"

#include <string>
#include <vector>

namespace PelkUtils {

// Walks 0 .. Count-1 in shuffled order, reshuffling after each round; a new round never starts with the
// value that ended the last one. The state can be saved and restored as JSON.
class RandomArrayIndex {
public:
    // The saved form: {"current": CurrentIndex, "indices": Indices}.
    struct Json {
        int current = 0;
        std::vector<int> indices;
        bool hasIndices = false; // "indices" was present when read
    };

    enum class ResizeExtrasMode { Used = 1, Unused = 2, Random = 3 };

    explicit RandomArrayIndex(int count = 0);

    // Raised after every shuffle.
    Engine::EventSink<RandomArrayIndex&> DidShuffle() { return m_DidShuffle; }

    int CurrentIndex() const { return m_CurrentIndex; }
    void SetCurrentIndex(int index) { m_CurrentIndex = index; }
    const std::vector<int>& Indices() const { return m_Indices; }
    void SetIndices(std::vector<int> indices) { m_Indices = std::move(indices); }
    int Count() const { return static_cast<int>(m_Indices.size()); }

    // The current value; on an empty index an ArgumentOutOfRangeException.
    int Current() const;
    operator int() const { return Current(); }
    // The current value, then moves on.
    int Advance();
    // Moves on, then the new current value.
    int Next();

    Json ToJson() const;
    std::string ToJsonString(bool prettyPrint = false) const;
    // Never fails on bad contents: missing indices give an empty index, duplicates and out-of-range values
    // are repaired, the current index is limited.
    static RandomArrayIndex FromJson(const std::string& text);
    static RandomArrayIndex FromJson(const Json& record);

    void Resize(int newCount, ResizeExtrasMode extrasHandling);

private:
    Engine::Event<RandomArrayIndex&> m_DidShuffle;

    void Shuffle();
    void Increment();
    void Validate();

    int m_CurrentIndex = 0;
    std::vector<int> m_Indices;
};

} // namespace PelkUtils
