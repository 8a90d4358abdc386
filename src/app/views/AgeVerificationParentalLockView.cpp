/*
 * Collects four keypad digits as a year of birth and turns them into a pass or a fail. Start hooks
 * the buttons to Add and Cancel; Add changes m_Values, Recalculate derives year, age and status
 * from it, and Repaint shows the entry. A fourth digit that passes runs the pass action at once,
 * while one that fails starts Shake, which blocks the canvas group and then calls Fail to report
 * and clear. Code that changes m_Values has to call Recalculate and then Repaint, or the status
 * and the slots fall out of step with it.
 */
#include "src/app/views/AgeVerificationParentalLockView.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/WallClock.h"
#include "engine/data/Reflect.h"
#include "engine/routine/NextFrame.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "src/app/views/TransitionUtil.h"
#include "src/localization/LocalizedStringReference.h"
#include "src/ui/EllipseGraphic.h"

#include <algorithm>
#include <ctime>

// Covers the authored fields only; the entered digits, the result and the three actions are not
// registered.
ENGINE_TYPE(PelkApp::AgeVerificationParentalLockView, "PelkApp.AgeVerificationParentalLockView") {
    type.Base<PelkApp::View>()
        .Field("m_MinAge", &Self::m_MinAge)
        .Field("m_MaxAge", &Self::m_MaxAge)
        .Field("m_StringReference", &Self::m_StringReference)
        .Field("m_ShakeContainer", &Self::m_ShakeContainer)
        .Field("m_BackspaceButton", &Self::m_BackspaceButton)
        .Field("m_CancelButton", &Self::m_CancelButton)
        .Field("m_InstructionText", &Self::m_InstructionText)
        .Field("m_KeypadButton0", &Self::m_KeypadButton0)
        .Field("m_KeypadButton1", &Self::m_KeypadButton1)
        .Field("m_KeypadButton2", &Self::m_KeypadButton2)
        .Field("m_KeypadButton3", &Self::m_KeypadButton3)
        .Field("m_KeypadButton4", &Self::m_KeypadButton4)
        .Field("m_KeypadButton5", &Self::m_KeypadButton5)
        .Field("m_KeypadButton6", &Self::m_KeypadButton6)
        .Field("m_KeypadButton7", &Self::m_KeypadButton7)
        .Field("m_KeypadButton8", &Self::m_KeypadButton8)
        .Field("m_KeypadButton9", &Self::m_KeypadButton9)
        .Field("m_PrivacyText", &Self::m_PrivacyText)
        .Field("m_TitleText", &Self::m_TitleText)
        .Field("m_YearText0", &Self::m_YearText0)
        .Field("m_YearText1", &Self::m_YearText1)
        .Field("m_YearText2", &Self::m_YearText2)
        .Field("m_YearText3", &Self::m_YearText3)
        .Field("m_UnhighlightedColor", &Self::m_UnhighlightedColor);
}

namespace PelkApp {

namespace {

using Self = AgeVerificationParentalLockView;

const char* TitleKey = "AgeVerificationParentalLock.Title.Text";
const char* InstructionsKey = "AgeVerificationParentalLock.Instructions.Text";
const char* PrivacyKey = "AgeVerificationParentalLock.Privacy.Text";

// Calling an empty std::function throws, so an action nobody has set logs a warning instead.
void RunAction(const AgeVerificationParentalLockView::Action& action, const Engine::Object* context) {
    if (action)
        action();
    else
        Engine::Log::Warning("Not implemented", context);
}

float SmoothStep(float from, float to, float u) {
    u = std::clamp(u, 0.0f, 1.0f);
    return from + (to - from) * (u * u * (3.0f - 2.0f * u));
}

} // namespace

void AgeVerificationParentalLockView::Start() {
    Wire(m_BackspaceButton.Get(), Backspace);
    if (Engine::UI::Button* cancel = m_CancelButton.Get()) {
        // Cancel skips Add and so its Interactable check. The handler holds a Ref and does nothing
        // once the view is gone.
        cancel->OnClick().Add(this, [view = Engine::Ref<Self>(this)] {
            if (Self* alive = view.Get()) alive->Cancel();
        });
        m_Wired.emplace_back(cancel);
    }
    // The button's index is also the digit it types.
    for (int k = 0; k < KeypadButtonCount; ++k)
        Wire(KeypadButtonAt(k), k);
    // An invalid range is only logged: digits can still be typed, but Recalculate then keeps the
    // status Unknown and neither pass nor fail runs.
    if (!IsValidAgeRange(m_MinAge, m_MaxAge)) Engine::Log::Error("Invalid MinAge or MaxAge", this);
    // The authored slot colours have to be recorded before an entry is painted, because Repaint
    // overwrites the colour of filled slots.
    for (int i = 0; i < YearTextCount; ++i)
        if (Engine::UI::Text* slot = YearTextAt(i)) m_HighlightedColors.push_back(slot->GetColor());
    Repaint();
}

// Deactivation can cut off a colouring routine that is still waiting, so each enable starts a new
// one.
void AgeVerificationParentalLockView::OnEnable() {
    StartKeypadColors();
}

void AgeVerificationParentalLockView::OnDisable() {
    // A disabled component keeps its routines, so only a deactivation cuts the shake short.
    if (!m_Shaking || GetGameObject()->ActiveInHierarchy()) return;
    m_Shaking = false;
    // The end of Shake will not run any more, so the flag it saved is put back here.
    if (Engine::UI::CanvasGroup* group = Group()) group->SetInteractable(m_InteractableBeforeShake);
    // Four digits are still held here. Left in place they would make Add ignore every further
    // digit until a backspace.
    m_Values.clear();
    Recalculate();
    Repaint();
}

void AgeVerificationParentalLockView::OnDestroy() {
    // Handlers were added with this view as their owner, so RemoveAll(this) leaves other listeners
    // on the button alone. A button may be gone before the view.
    for (const Engine::Ref<Engine::UI::Button>& button : m_Wired)
        if (Engine::UI::Button* alive = button.Get()) alive->OnClick().RemoveAll(this);
    m_Wired.clear();
}

// A null button is skipped, so any key may be left unset. The button itself is remembered, so
// OnDestroy still finds it after a setter has replaced the field.
void AgeVerificationParentalLockView::Wire(Engine::UI::Button* button, int value) {
    if (!button) return;
    button->OnClick().Add(this, [view = Engine::Ref<Self>(this), value] {
        if (Self* alive = view.Get()) alive->Add(value);
    });
    m_Wired.emplace_back(button);
}

void AgeVerificationParentalLockView::Add(int value) {
    // Shake turns the group's interactable flag off, so presses during the shake end here.
    if (!Interactable()) return;
    if (value >= 0 && value <= 9) {
        // A fifth digit is dropped without an error.
        if (m_Values.size() < YearTextCount) {
            m_Values.push_back(value);
            Recalculate();
            Repaint();
            // With fewer than four digits the status is Unknown, so neither branch runs. The
            // callback holds a Ref because it is called only after the shake's waits.
            if (m_Status == AgeVerificationStatus::Fail)
                StartRoutine(Shake([view = Engine::Ref<Self>(this)] {
                    if (Self* alive = view.Get()) alive->Fail();
                }));
            else if (m_Status == AgeVerificationStatus::Pass)
                Pass();
        }
    } else if (value == Backspace) {
        if (!m_Values.empty()) {
            // Going from four digits to three turns a decided status back to Unknown, so a new
            // fourth digit is judged afresh.
            m_Values.pop_back();
            Recalculate();
            Repaint();
        }
    } else {
        Engine::Log::Error(Engine::Format("Invalid value: {0}", value), this);
    }
    // Checked last because an action run above may have deactivated the object.
    if (GetGameObject()->ActiveInHierarchy()) StartKeypadColors();
}

void AgeVerificationParentalLockView::Cancel() {
    RunAction(m_CancelAction, this);
}

// The action runs before Clear, so it can still read the failed year, age and digits.
void AgeVerificationParentalLockView::Fail() {
    RunAction(m_FailAction, this);
    Clear();
}

// The entry is kept: digits, age and status stay readable until a backspace or Clear.
void AgeVerificationParentalLockView::Pass() {
    RunAction(m_PassAction, this);
}

void AgeVerificationParentalLockView::Clear() {
    m_Values.clear();
    // Off and on again drops a pressed or highlighted look.
    for (int k = 0; k < KeypadButtonCount; ++k) {
        if (Engine::UI::Button* button = KeypadButtonAt(k)) {
            button->SetEnabled(false);
            button->SetEnabled(true);
        }
    }
    Recalculate();
    Repaint();
}

// The digits are read as decimal, most significant first: 1, 9, 8, 5 gives 1, 19, 198, 1985.
void AgeVerificationParentalLockView::Recalculate() {
    if (m_Values.size() == YearTextCount && IsValidAgeRange(m_MinAge, m_MaxAge)) {
        m_Year = 0;
        for (int digit : m_Values)
            m_Year = m_Year * 10 + digit;
        // Only years are compared, so a birthday still to come this year already counts. In 2024
        // the year 1985 gives 39, which passes a range of 18..99. A future year gives a negative
        // age and fails, since a valid minimum is at least 0.
        m_Age = CurrentYear() - m_Year;
        m_Status = m_Age >= m_MinAge && m_Age <= m_MaxAge ? AgeVerificationStatus::Pass : AgeVerificationStatus::Fail;
    } else {
        // Next year's date also gives age -1, so m_Status is what tells "no result" from a failed
        // one.
        m_Age = -1;
        m_Year = -1;
        m_Status = AgeVerificationStatus::Unknown;
    }
}

void AgeVerificationParentalLockView::Repaint() {
    View::Repaint();
    for (int i = 0; i < YearTextCount; ++i) {
        Engine::UI::Text* slot = YearTextAt(i);
        if (!slot) continue;
        // With two digits entered, slots 0 and 1 show them in the unhighlighted colour, and slots
        // 2 and 3 show the dot in their recorded colours.
        const bool entered = static_cast<size_t>(i) < m_Values.size();
        slot->SetText(entered ? std::to_string(m_Values[static_cast<size_t>(i)]) : EmptySlotText);
        if (entered)
            slot->SetColor(m_UnhighlightedColor);
        else if (static_cast<size_t>(i) < m_HighlightedColors.size())
            slot->SetColor(m_HighlightedColors[static_cast<size_t>(i)]);
    }
    if (Engine::UI::Text* title = m_TitleText.Get()) title->SetText(LocalizedText(TitleKey, "Are you a grown-up?"));
    if (Engine::UI::Text* instruction = m_InstructionText.Get())
        instruction->SetText(LocalizedText(InstructionsKey, "Please enter your year of birth."));
    if (Engine::UI::Text* privacy = m_PrivacyText.Get())
        privacy->SetText(
            LocalizedText(PrivacyKey, "This information is not stored and is only used for age verification."));
}

// The fallback serves twice: as the whole answer without a string reference, and as an argument to
// the lookup with one.
std::string AgeVerificationParentalLockView::LocalizedText(const std::string& key, const std::string& fallback) const {
    return m_StringReference ? m_StringReference->GetString(key, fallback) : fallback;
}

Engine::Routine AgeVerificationParentalLockView::Appear(bool animated) {
    return TransitionUtil::SlideIn(this, animated);
}

Engine::Routine AgeVerificationParentalLockView::Disappear(bool animated) {
    return TransitionUtil::SlideOut(this, animated);
}

// A view without a canvas group counts as interactable, so it still takes key presses.
bool AgeVerificationParentalLockView::Interactable() {
    Engine::UI::CanvasGroup* group = Group();
    return !group || group->Interactable();
}

void AgeVerificationParentalLockView::StartKeypadColors() {
    StartRoutine(UpdateKeypadColors());
}

Engine::Routine AgeVerificationParentalLockView::UpdateKeypadColors() {
    co_await Engine::NextFrame();
    // The count is read after the wait, so quick presses settle on the latest entry. With four
    // digits there is no next slot, and the keypad keeps its colour.
    Engine::UI::Text* next = YearTextAt(static_cast<int>(m_Values.size()));
    if (!next) co_return;
    const Engine::Color color = next->GetColor();
    for (int k = 0; k < KeypadButtonCount; ++k)
        if (PelkUI::EllipseGraphic* face = KeypadFace(KeypadButtonAt(k))) face->SetColor(color);
}

Engine::Routine AgeVerificationParentalLockView::Shake(Action callback) {
    Engine::UI::CanvasGroup* group = Group();
    // Must be saved before the flag is turned off below; OnDisable and the end of this routine
    // both restore from it.
    m_InteractableBeforeShake = !group || group->Interactable();
    m_Shaking = true;
    if (group) group->SetInteractable(false);
    // The rest place is the container's own: the moves are applied to it.
    Engine::Transform* container = m_ShakeContainer ? m_ShakeContainer.Get() : GetTransform();
    const float x0 = container->LocalPosition().x;
    // For x0 = 0 the stops are -10, 10, -10, 10, -10 and 0. Six moves of 0.05 s take about 0.3 s,
    // and the last returns to rest.
    const float targets[] = {x0 - ShakeDistance, x0 + ShakeDistance, x0 - ShakeDistance,
                             x0 + ShakeDistance, x0 - ShakeDistance, x0};
    for (float target : targets)
        co_await SmoothMoveHorizontal(target, ShakeMoveDuration);
    // Reset before the callback, so a callback that deactivates the view is not taken by OnDisable
    // for a shake cut short.
    m_Shaking = false;
    if (callback) callback();
    // Input opens only after the callback, so Fail has cleared the entry by then. The group is
    // looked up again because time has passed since the start.
    if (Engine::UI::CanvasGroup* alive = Group()) alive->SetInteractable(m_InteractableBeforeShake);
}

Engine::Routine AgeVerificationParentalLockView::SmoothMoveHorizontal(float xTarget, float duration) {
    // Held as a Ref so that the check after each wait notices a container that has gone.
    const Engine::Ref<Engine::Transform> container = m_ShakeContainer ? m_ShakeContainer.Get() : GetTransform();
    if (!container) co_return;
    const Engine::Vector3 start = container->LocalPosition();
    float elapsed = 0.0f;
    // A duration of zero or less skips the loop, and with it the division, and jumps straight to
    // the target.
    while (elapsed < duration) {
        container->SetLocalPosition({SmoothStep(start.x, xTarget, elapsed / duration), start.y, start.z});
        co_await Engine::NextFrame();
        if (!container) co_return;
        elapsed += Engine::Time::DeltaTime();
    }
    // Landing exactly on the target keeps errors from adding up over the shake's moves. Y and z
    // stay as they were at the start.
    container->SetLocalPosition({xTarget, start.y, start.z});
}

// Returns a pointer to member, so one table serves both the getter and the setter. The order
// matters: position k must hold the key for digit k.
Engine::Ref<Engine::UI::Button> AgeVerificationParentalLockView::*
AgeVerificationParentalLockView::KeypadField(int index) {
    static constexpr Engine::Ref<Engine::UI::Button> Self::*fields[KeypadButtonCount] = {
        &Self::m_KeypadButton0, &Self::m_KeypadButton1, &Self::m_KeypadButton2, &Self::m_KeypadButton3,
        &Self::m_KeypadButton4, &Self::m_KeypadButton5, &Self::m_KeypadButton6, &Self::m_KeypadButton7,
        &Self::m_KeypadButton8, &Self::m_KeypadButton9};
    return fields[index];
}

Engine::Ref<Engine::UI::Text> AgeVerificationParentalLockView::*
AgeVerificationParentalLockView::YearTextField(int index) {
    static constexpr Engine::Ref<Engine::UI::Text> Self::*fields[YearTextCount] = {
        &Self::m_YearText0, &Self::m_YearText1, &Self::m_YearText2, &Self::m_YearText3};
    return fields[index];
}

Engine::UI::Button* AgeVerificationParentalLockView::KeypadButtonAt(int index) const {
    if (index < 0 || index >= KeypadButtonCount) return nullptr;
    return (this->*KeypadField(index)).Get();
}

// Null means either an index out of range or a slot not set; UpdateKeypadColors relies on the
// first when the entry is full.
Engine::UI::Text* AgeVerificationParentalLockView::YearTextAt(int index) const {
    if (index < 0 || index >= YearTextCount) return nullptr;
    return (this->*YearTextField(index)).Get();
}

int AgeVerificationParentalLockView::ValueAt(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_Values.size()) return -1;
    return m_Values[static_cast<size_t>(index)];
}

// Set the keys before Start, which is where click handlers are attached.
void AgeVerificationParentalLockView::SetKeypadButton(int index, Engine::UI::Button* button) {
    if (index < 0 || index >= KeypadButtonCount) {
        Engine::Log::Error(Engine::Format("AgeVerificationParentalLockView : no keypad button {0}.", index), this);
        return;
    }
    this->*KeypadField(index) = button;
}

void AgeVerificationParentalLockView::SetYearText(int index, Engine::UI::Text* text) {
    if (index < 0 || index >= YearTextCount) {
        Engine::Log::Error(Engine::Format("AgeVerificationParentalLockView : no year text {0}.", index), this);
        return;
    }
    this->*YearTextField(index) = text;
}

// Does not repaint; the new reference is first used at the next Repaint.
void AgeVerificationParentalLockView::SetStringReference(
    Engine::Asset<PelkLocalization::LocalizedStringReference> reference) {
    m_StringReference = std::move(reference);
}

// 18..18 and 0..5 are valid, 20..18 is not. The fields' defaults are 0..0, so a gate nobody
// configured is refused.
bool AgeVerificationParentalLockView::IsValidAgeRange(int minAge, int maxAge) {
    return minAge >= 0 && minAge <= maxAge && !(minAge == 0 && maxAge == 0);
}

int AgeVerificationParentalLockView::CurrentYear() {
    const std::time_t now = std::chrono::system_clock::to_time_t(Engine::WallClock::Now());
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900, so 124 means 2024.
    return local.tm_year + 1900;
}

PelkUI::EllipseGraphic* AgeVerificationParentalLockView::KeypadFace(Engine::UI::Button* button) {
    return button ? button->GetComponent<PelkUI::EllipseGraphic>() : nullptr;
}

} // namespace PelkApp
