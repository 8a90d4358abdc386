/*
 * Runs the menu's immediate-mode GUI. OnGUI is called several times a frame with different events:
 * it takes in new messages and drops invalid pages at Layout, sets scale and rectangles, draws the
 * toasts and then the view for m_State, and updates the UI blocker at Repaint. Holding a hidden
 * corner area brings up a button, the button opens the window, and the window can be minimized and
 * restored. The views change state through SetState, and timing that must count once a frame is
 * tied to Repaint.
 */
#include "src/debug/DevUI.h"

#include "src/debug/DevUILogHandler.h"
#include "src/debug/json/DevUI.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUIEvent.h"
#include "engine/gui/GUILayout.h"
#include "engine/gui/GUILayoutUtility.h"
#include "engine/input/Screen.h"

#include <algorithm>

namespace PelkDebug {

namespace {

bool IsPass(Engine::EventType type) {
    return Engine::GUIEvent::Current().Type() == type;
}

} // namespace

// --- the GUI pass --------------------------------------------------------------------------------------------

void DevUI::OnGUI() {
    if (m_LogHandler) m_LogHandler->PublishClock(Engine::Time::UnscaledTime());
    const bool layout = IsPass(Engine::EventType::Layout);
    // Layout and the events after it must see the same controls, so new messages enter the console
    // at Layout and not between the two.
    if (layout) DrainConsole();
    TrimConsole();
    RunClients();
    if (layout) RemoveInvalidPages();
    if (m_skin) Engine::GUI::SetSkin(m_skin);
    const float s = Scale();
    // Must precede DrawToastWindow, which reads the scale back from this matrix. From here on,
    // positions are in menu units.
    Engine::GUI::SetMatrix(Engine::Matrix4x4::Scale(Engine::Vector3(s, s, 1.0f)));
    DrawToastWindow();
    // An eighth of the screen's height in menu units, within limits: at scale 1, a height of 1080
    // gives 135, 240 gives 48 instead of 30, and 2160 gives 200 instead of 270.
    const float side = std::clamp(static_cast<float>(Engine::Screen::Height()) / s * 0.125f, 48.0f, 200.0f);
    SetButtonRect(Engine::Rect(0, 0, side, side));
    SetWindowRect(GetBaseWindowRect(WindowDockLocation(), s, m_IsFullScreen));
    switch (m_State) {
        case DevUIState::Hidden:
            DrawHidden();
            break;
        case DevUIState::Button:
            DrawButton();
            break;
        case DevUIState::Visible:
            DrawVisible();
            break;
        case DevUIState::Minimized:
            DrawMinimized();
            break;
    }
    // Follows the switch because drawing may change the state, and DrawMinimized sets the
    // rectangle that the blocker takes over.
    if (IsPass(Engine::EventType::Repaint)) UpdateUIBlocker();
}

// The queue stays locked while its messages move into the console and the toasts are chosen.
void DevUI::DrainConsole() {
    if (!m_LogHandler) return;
    m_LogHandler->Drain([this](std::deque<ConsoleMessage>& queue) {
        while (!queue.empty()) {
            m_ConsoleMessages.push_back(std::move(queue.front()));
            queue.pop_front();
            const ConsoleMessage& message = m_ConsoleMessages.back();
            // The toast is a copy, so trimming the console does not take it off the screen. A
            // forced toast skips the question to the groups.
            if (message.ForceToast || IsToastable(message)) m_ToastMessages.push_back(message);
        }
    });
}

void DevUI::TrimConsole() {
    // A negative maximum counts as 0; cast directly, -1 would become a huge number and nothing
    // would be trimmed.
    const size_t maximum = static_cast<size_t>(std::max(0, MaxConsoleMessages()));
    while (m_ConsoleMessages.size() > maximum)
        m_ConsoleMessages.pop_front();
}

// The button is invisible. A press seen in any pass is remembered until Repaint, where the holding
// time is added up once a frame.
void DevUI::DrawHidden() {
    if (Engine::GUI::RepeatButton(m_ButtonRect, Engine::GUIContent::None(), Engine::GUIStyle::None()))
        m_ButtonDownThisFrame = true;
    if (!IsPass(Engine::EventType::Repaint)) return;
    // One frame without a press starts the count again, so the hold has to be unbroken.
    if (!m_ButtonDownThisFrame) {
        m_ButtonDownTime = 0.0f;
        return;
    }
    m_ButtonDownThisFrame = false;
    m_ButtonDownTime += Engine::Time::UnscaledDeltaTime();
    if (m_ButtonDownTime > m_RequiredButtonDownTime) SetState(DevUIState::Button);
}

void DevUI::DrawButton() {
    if (Engine::GUI::Button(m_ButtonRect, ":-)")) SetState(DevUIState::Visible);
    // The state is tested again because the press above may just have opened the window, which the
    // timeout must not hide.
    if (m_State == DevUIState::Button && StateTime() > ButtonShowTime) SetState(DevUIState::Hidden);
}

void DevUI::DrawVisible() {
    const bool repaint = IsPass(Engine::EventType::Repaint);
    const Engine::Vector2 noScroll;
    Popup& pages = PagesPopup();
    const int index = pages.SelectedIndex();
    // Shares ownership, so the page outlives this pass even if it is removed from m_Pages
    // meanwhile. An index out of range gives no page.
    std::shared_ptr<DevUIPage> page =
        index >= 0 && index < static_cast<int>(m_Pages.size()) ? m_Pages[static_cast<size_t>(index)] : nullptr;

    Engine::GUILayout::BeginArea(m_WindowRect, Engine::GUIContent::None(), BoxStyle());
    Engine::GUILayout::BeginVertical(BoxStyle());
    Engine::GUILayout::BeginHorizontal();
    const Engine::Rect popupRect =
        Engine::GUILayoutUtility::GetRect(pages.DrawRect().width, pages.DrawRect().height, *pages.ButtonStyle);
    pages.DrawInsideContainer(popupRect, m_WindowRect, noScroll);
    if (page && !page->IsInvalid() && index >= m_FirstRemovablePageIndex) {
        if (!page->ContextGroup) {
            Engine::Transform* target = GetObjectTransform(page->ContextObject.Get());
            const bool enabled = Engine::GUI::GetEnabled();
            // Without a transform to aim at, the button is shown but disabled.
            Engine::GUI::SetEnabled(enabled && target);
            if (Engine::GUILayout::Button("Look At", ButtonStyle())) SetDebugCameraTarget(target);
            Engine::GUI::SetEnabled(enabled);
        }
        if (Engine::GUILayout::Button("Remove", ButtonStyle())) {
            RemovePage(index);
            page = nullptr; // the rest of this pass draws the header alone
        }
    }
    Engine::GUILayout::FlexibleSpace();
    DrawFullScreenToggle();
    if (Engine::GUILayout::Button("Minimize", ButtonStyle())) SetState(DevUIState::Minimized);
    DrawCloseButton();
    Engine::GUILayout::EndHorizontal();
    Engine::GUILayout::EndVertical();

    if (!page || page->IsInvalid()) {
        Engine::GUILayout::EndArea();
        pages.DrawOutsideContainer(m_WindowRect, noScroll);
        // The slot is compared with the page once more, since the popup has been drawn in between
        // and the index must still mean the same page.
        if (repaint && page && index >= 0 && index < static_cast<int>(m_Pages.size()) &&
            m_Pages[static_cast<size_t>(index)] == page)
            RemovePage(index);
        return;
    }
    page->Scroller = Engine::GUILayout::BeginScrollView(page->Scroller);
    page->OnPageDraw(*page);
    Engine::GUILayout::EndScrollView();
    if (repaint) page->LastRect = Engine::GUILayoutUtility::GetLastRect();
    Engine::GUILayout::EndArea();
    if (repaint) {
        // The rectangle was relative to the window's area and is moved into menu coordinates: (4,
        // 40) in a window at (100, 50) becomes (104, 90). DrawDevUIConsolePage relies on this.
        page->LastRect.x += m_WindowRect.x;
        page->LastRect.y += m_WindowRect.y;
    }
    if (page->OnPostPageDraw) page->OnPostPageDraw(*page);
    // Drawn after the area has ended, so that the popup's outer part lies over the page and is not
    // clipped by it.
    pages.DrawOutsideContainer(m_WindowRect, noScroll);
}

void DevUI::DrawMinimized() {
    const Engine::GUIStyle& button = ButtonStyle();
    const Engine::GUIStyle& error = *m_ConsoleMessageStyles[0];
    // The bar fits the taller of one button and two message lines. A button of 30 with margins of
    // 8 needs 38, two lines of 20 with margins of 4 need 48, and a padding of 10 makes it 58.
    const float h = std::max(button.fixedHeight + static_cast<float>(button.margin.Vertical()),
                             2.0f * (error.CalcHeight("X", 100.0f) + static_cast<float>(error.margin.Vertical()))) +
                    static_cast<float>(BoxStyle().padding.Vertical());
    // Keeps the window's x and width but sits at y = 0 wherever the window is docked.
    SetWindowRectMinimized(Engine::Rect(m_WindowRect.x, 0, m_WindowRect.width, h));
    Engine::GUILayout::BeginArea(m_WindowRectMinimized, Engine::GUIContent::None(), BoxStyle());
    Engine::GUILayout::BeginVertical(BoxStyle());
    Engine::GUILayout::BeginHorizontal({Engine::GUILayout::MaxHeight(h)});

    std::vector<ConsoleMessage> recent;
    const auto& messages = ConsoleMessages();
    // The size is compared before subtracting because it is unsigned. Five messages give the
    // indexes 3 and 4, a single one gives 0.
    for (size_t i = messages.size() > 2 ? messages.size() - 2 : 0; i < messages.size(); ++i)
        if (messages[i].Age() < 15.0f) recent.push_back(messages[i]);
    if (!recent.empty()) {
        Engine::GUILayout::BeginVertical();
        const Engine::Color color = Engine::GUI::GetColor();
        for (const ConsoleMessage& message : recent) {
            Engine::Color faded = color;
            // Opaque up to an age of 13.5, half faded at 14.25 and gone at 15, where the filter
            // above drops the message.
            faded.a = 1.0f - Engine::Mathf::InverseLerp(13.5f, 15.0f, message.Age());
            Engine::GUI::SetColor(faded);
            // Leaves 180 units of the width for the buttons on the right.
            DrawToastConsoleMessage(message, m_WindowRect.width - 180);
        }
        Engine::GUI::SetColor(color);
        Engine::GUILayout::EndVertical();
    }

    Engine::GUILayout::FlexibleSpace();
    Engine::GUILayout::BeginVertical();
    Engine::GUILayout::FlexibleSpace();
    Engine::GUILayout::BeginHorizontal();
    if (Engine::GUILayout::Button("Restore", ButtonStyle())) SetState(DevUIState::Visible);
    DrawCloseButton();
    Engine::GUILayout::EndHorizontal();
    Engine::GUILayout::FlexibleSpace();
    Engine::GUILayout::EndVertical();
    Engine::GUILayout::EndHorizontal();
    Engine::GUILayout::EndVertical();
    Engine::GUILayout::EndArea();
}

} // namespace PelkDebug
