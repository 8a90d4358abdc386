/*
 * Draws a button with a one-column list below it while open, and keeps the selected index. The
 * simpler draws end in the three-argument Draw, which handles opening, picking and closing. A
 * changed selection puts the new entry on the button before OnSelectionDidChange hears of it. Two
 * statics are shared by all popups, so that pressing one can close another. For a scrolled
 * container, DrawInsideContainer must run before DrawOutsideContainer, which places its list from
 * the m_LastRect the first one left.
 */
#include "src/debug/Popup.h"

#include "engine/core/Format.h"
#include "engine/core/StaticResets.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUIEvent.h"
#include "engine/gui/GUISkin.h"
#include "engine/gui/GUIUtility.h"

namespace PelkDebug {

ENGINE_STATIC_RESET(Popup::ResetStatics);

void Popup::ResetStatics() {
    // -1 means that no popup has been pressed yet, so the first press claims the id without
    // raising a close request.
    s_UseControlID = -1;
    s_ForceClose = false;
}

std::unique_ptr<Popup> Popup::Create(const Engine::Rect& rect, Engine::GUIContent buttonContent, ContentList list,
                                     std::optional<Engine::GUIStyle> buttonStyle,
                                     std::optional<Engine::GUIStyle> boxStyle,
                                     std::optional<Engine::GUIStyle> listStyle) {
    auto popup = std::make_unique<Popup>();
    popup->m_DrawRect = rect;
    popup->m_ButtonContent = std::make_shared<Engine::GUIContent>(std::move(buttonContent));
    popup->SetListContent(std::move(list));
    popup->BoxStyle = std::move(boxStyle);
    popup->ButtonStyle = std::move(buttonStyle);
    popup->ListStyle = std::move(listStyle);
    return popup;
}

void Popup::SetSelectedIndex(int index) {
    // Tested before the range, so 0 is accepted on an empty list and setting the same index does
    // not notify.
    if (index == m_SelectedIndex) return;
    if (index < 0 || index >= static_cast<int>(m_ListContent.size()))
        throw Engine::ArgumentOutOfRangeException(
            Engine::Format("Popup selection {0} is outside its {1} entries", index, m_ListContent.size()));
    const int old = m_SelectedIndex;
    m_SelectedIndex = index;
    OnSelectedDidChange(old, index);
}

void Popup::SetListContent(ContentList list) {
    m_ListContent = std::move(list);
    const int old = m_SelectedIndex;
    if (!m_ListContent.empty()) {
        // The old index is pulled into the new list: index 4 with three new entries becomes 2 and
        // the callback gets (4, 2).
        const int clamped = std::clamp(old, 0, static_cast<int>(m_ListContent.size()) - 1);
        if (clamped != old) {
            m_SelectedIndex = clamped;
            OnSelectedDidChange(old, clamped);
        }
        m_ButtonContent = m_ListContent[static_cast<size_t>(m_SelectedIndex)];
        return;
    }
    // OnSelectedDidChange would index the empty list, so the callback is called directly here.
    if (old != 0) {
        m_SelectedIndex = 0;
        if (OnSelectionDidChange) OnSelectionDidChange(old, 0);
    }
    m_ButtonContent = std::make_shared<Engine::GUIContent>();
}

void Popup::OnSelectedDidChange(int oldIndex, int newIndex) {
    m_ButtonContent = m_ListContent[static_cast<size_t>(newIndex)];
    if (OnSelectionDidChange) OnSelectionDidChange(oldIndex, newIndex);
}

int Popup::Draw() {
    return Draw(m_DrawRect, false, false);
}

int Popup::Draw(const Engine::Rect& rect) {
    return Draw(rect, false, false);
}

int Popup::Draw(const Engine::Rect& rect, bool invisibleButton, bool invisibleList) {
    Engine::GUISkin* skin = Engine::GUI::GetSkin().get();
    if (!ButtonStyle) ButtonStyle = skin ? skin->button : Engine::GUIStyle("button");
    if (!BoxStyle) BoxStyle = skin ? skin->box : Engine::GUIStyle("box");
    if (!ListStyle) ListStyle = skin ? skin->box : Engine::GUIStyle("box");

    // The first popup drawn after the request takes it and closes, so a single request closes a
    // single popup.
    if (s_ForceClose) {
        s_ForceClose = false;
        m_IsOpen = false;
    }
    const int controlId = Engine::GUIUtility::GetControlID(Engine::FocusType::Passive);
    // Sampled before the button runs: the event that opens the popup cannot also close it, and an
    // open one closes only after the grid below has had its chance to report a pick.
    const bool closeLater =
        Engine::GUIEvent::Current().GetTypeForControl(controlId) == Engine::EventType::MouseUp && m_IsOpen;

    const Engine::Color color = Engine::GUI::GetColor();
    const Engine::Color clear(0.0f, 0.0f, 0.0f, 0.0f);
    Engine::GUI::SetColor(invisibleButton ? clear : color);
    if (Engine::GUI::Button(rect, *m_ButtonContent, *ButtonStyle)) {
        if (s_UseControlID == -1) s_UseControlID = controlId;
        if (s_UseControlID != controlId) {
            s_ForceClose = true;
            s_UseControlID = controlId;
        }
        m_IsOpen = true;
    }
    m_LastRect = rect;

    // An empty list has nothing to open.
    if (m_IsOpen && !m_ListContent.empty()) {
        // The first entry's height serves for every row. With h = 20, three entries and rect.y =
        // 100, the list starts at 120 and is 60 high.
        const float h = ListStyle->CalcHeight(*m_ListContent.front(), 1.0f);
        const Engine::Rect list(rect.x, rect.y + h, rect.width, h * static_cast<float>(m_ListContent.size()));
        Engine::GUI::SetColor(invisibleList ? clear : color);
        Engine::GUI::Box(list, Engine::GUIContent::None(), *BoxStyle);
        std::vector<Engine::GUIContent> entries;
        entries.reserve(m_ListContent.size());
        for (const Content& entry : m_ListContent)
            entries.push_back(*entry);
        const int chosen = Engine::GUI::SelectionGrid(list, m_SelectedIndex, entries, 1, *ListStyle);
        if (chosen != m_SelectedIndex && chosen >= 0 && chosen < static_cast<int>(m_ListContent.size())) {
            const int old = m_SelectedIndex;
            m_SelectedIndex = chosen;
            OnSelectedDidChange(old, chosen);
        }
        m_LastRect = Engine::Rect(rect.x, rect.y, rect.width, rect.height + list.height);
    }
    Engine::GUI::SetColor(color);
    if (closeLater) m_IsOpen = false;
    return m_SelectedIndex;
}

int Popup::DrawInsideContainer(const Engine::Rect& rect, const Engine::Rect& container, Engine::Vector2 scroll) {
    const int result = Draw(rect, false, true);
    if (Engine::GUIEvent::Current().Type() == Engine::EventType::Repaint) {
        // Subtracting the scroll gives a position in the visible area: a centre at y = 100
        // scrolled by 150 lands at -50, so the popup closes.
        const Engine::Vector2 center = rect.Center() - scroll;
        if (!Engine::Rect(0, 0, container.width, container.height).Contains(center)) m_IsOpen = false;
    }
    return result;
}

int Popup::DrawOutsideContainer(const Engine::Rect& container, Engine::Vector2 scroll) {
    const Engine::Rect kept = m_LastRect;
    // Content coordinates become outer ones: y = 100 in a container at 50 scrolled by 30 gives
    // 120. The height comes from m_DrawRect because m_LastRect also spans the open list.
    const Engine::Rect over(kept.x + container.x - scroll.x, kept.y + container.y - scroll.y, kept.width,
                            m_DrawRect.height);
    const int result = Draw(over, true, false);
    // Draw has overwritten m_LastRect with outer coordinates; left so, another outside draw would
    // add the container's offset twice.
    m_LastRect = kept;
    return result;
}

} // namespace PelkDebug
