/*
 * Names the nine alignments and turns one into fractions by arithmetic on its value, so the
 * numbering must stay three to a row, rows from the top.
 */
#pragma once

namespace Engine::UI {

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

// 0, 0.5 or 1 from the left, and from the top.
constexpr float HorizontalAlignment(TextAnchor anchor) {
    // MiddleRight is 5: 5 % 3 = 2 gives 1, and 5 / 3 = 1 gives 0.5 below.
    return static_cast<float>(static_cast<int>(anchor) % 3) * 0.5f;
}
constexpr float VerticalAlignment(TextAnchor anchor) {
    return static_cast<float>(static_cast<int>(anchor) / 3) * 0.5f;
}

} // namespace Engine::UI
