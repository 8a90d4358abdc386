/*
 * Adds, finds and removes members by linear search, which keeps the joining order. The count is
 * tracked apart from the list's size because the list may also hold nulls while a walk runs.
 */
#include "src/playset/core/MoveableChildSet.h"

#include <algorithm>

namespace PelkPlayset::Core {

bool MoveableChildSet::Add(Moveable* moveable) {
    if (!moveable || Contains(moveable)) return false;
    m_Members.push_back(moveable);
    ++m_Count;
    return true;
}

bool MoveableChildSet::Remove(Moveable* moveable) {
    auto it = std::find(m_Members.begin(), m_Members.end(), moveable);
    // The null test is needed besides the search: during a walk a null argument could match a
    // blanked place and lower the count wrongly.
    if (!moveable || it == m_Members.end()) return false;
    --m_Count;
    if (m_Walks > 0) {
        *it = nullptr; // a running walk holds indices into the list
        m_HasHoles = true;
    } else {
        m_Members.erase(it);
    }
    return true;
}

bool MoveableChildSet::Contains(const Moveable* moveable) const {
    return moveable && std::find(m_Members.begin(), m_Members.end(), moveable) != m_Members.end();
}

void MoveableChildSet::CloseHoles() {
    m_Members.erase(std::remove(m_Members.begin(), m_Members.end(), nullptr), m_Members.end());
    m_HasHoles = false;
}

} // namespace PelkPlayset::Core
