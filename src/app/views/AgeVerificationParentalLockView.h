#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Color.h"
#include "engine/data/TypeDeclaration.h"
#include "src/app/views/AgeVerificationStatus.h"
#include "src/app/views/View.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine::UI {
class Button;
class Text;
} // namespace Engine::UI

namespace PelkLocalization {
class LocalizedStringReference;
}

namespace PelkUI {
class EllipseGraphic;
}

namespace PelkApp {

// A parents' gate: a grown-up types a four-digit year of birth on a ten-key pad. The age (this calendar
// year minus that year) passes when it lies in MinAge..MaxAge; otherwise the panel shakes with input
// blocked, reports the failure and clears. A range is valid when 0 <= MinAge <= MaxAge and not both are 0,
// so an unauthored gate never decides. Nothing entered is stored anywhere.
class AgeVerificationParentalLockView : public View {
    ENGINE_TYPE_ACCESS(AgeVerificationParentalLockView);

public:
    static constexpr int KeypadButtonCount = 10;
    static constexpr int YearTextCount = 4;
    static constexpr int Backspace = -1;
    static constexpr const char* EmptySlotText = "\xC2\xB7"; // a middle dot
    static constexpr float ShakeDistance = 10.0f;
    static constexpr float ShakeMoveDuration = 0.05f;

    using Action = std::function<void()>;

    // A key press: 0..9 a digit, -1 backspace. Ignored while the view's canvas group is not interactable.
    void Add(int value);
    virtual void Cancel();
    // Empties the entry, resets the keypad buttons' looks and repaints.
    virtual void Clear();
    // The fail action, then Clear.
    virtual void Fail();
    virtual void Pass();
    void Repaint() override;

    // Slide in and out.
    Engine::Routine Appear(bool animated) override;
    Engine::Routine Disappear(bool animated) override;

    // Blocks input, shakes the shake container left and right around its rest x, runs the callback and
    // restores the group's interactable flag.
    Engine::Routine Shake(Action callback);
    // Moves the shake container's local x to xTarget with a smooth step over the duration.
    Engine::Routine SmoothMoveHorizontal(float xTarget, float duration);

    // Null outside 0..9 and 0..3.
    Engine::UI::Button* KeypadButtonAt(int index) const;
    Engine::UI::Text* YearTextAt(int index) const;
    // The digit at index, or -1 when fewer digits are entered.
    int ValueAt(int index) const;
    const std::vector<int>& Values() const { return m_Values; }

    // True for 0 <= min <= max, except the unset range 0..0.
    static bool IsValidAgeRange(int minAge, int maxAge);
    // This local calendar year, from the wall clock.
    static int CurrentYear();

    int MinAge() const { return m_MinAge; }
    void SetMinAge(int age) { m_MinAge = age; }
    int MaxAge() const { return m_MaxAge; }
    void SetMaxAge(int age) { m_MaxAge = age; }
    int Age() const { return m_Age; }
    void SetAge(int age) { m_Age = age; }
    int Year() const { return m_Year; }
    void SetYear(int year) { m_Year = year; }
    AgeVerificationStatus Status() const { return m_Status; }
    void SetStatus(AgeVerificationStatus status) { m_Status = status; }
    const Action& CancelAction() const { return m_CancelAction; }
    void SetCancelAction(Action action) { m_CancelAction = std::move(action); }
    const Action& FailAction() const { return m_FailAction; }
    void SetFailAction(Action action) { m_FailAction = std::move(action); }
    const Action& PassAction() const { return m_PassAction; }
    void SetPassAction(Action action) { m_PassAction = std::move(action); }

    // The authored parts, for panels put together by code.
    const Engine::Asset<PelkLocalization::LocalizedStringReference>& StringReference() const {
        return m_StringReference;
    }
    void SetStringReference(Engine::Asset<PelkLocalization::LocalizedStringReference> reference);
    Engine::Transform* ShakeContainer() const { return m_ShakeContainer.Get(); }
    void SetShakeContainer(Engine::Transform* container) { m_ShakeContainer = container; }
    Engine::UI::Button* BackspaceButton() const { return m_BackspaceButton.Get(); }
    void SetBackspaceButton(Engine::UI::Button* button) { m_BackspaceButton = button; }
    Engine::UI::Button* CancelButton() const { return m_CancelButton.Get(); }
    void SetCancelButton(Engine::UI::Button* button) { m_CancelButton = button; }
    Engine::UI::Text* InstructionText() const { return m_InstructionText.Get(); }
    void SetInstructionText(Engine::UI::Text* text) { m_InstructionText = text; }
    Engine::UI::Text* PrivacyText() const { return m_PrivacyText.Get(); }
    void SetPrivacyText(Engine::UI::Text* text) { m_PrivacyText = text; }
    Engine::UI::Text* TitleText() const { return m_TitleText.Get(); }
    void SetTitleText(Engine::UI::Text* text) { m_TitleText = text; }
    // Indices outside 0..9 and 0..3 are refused with an error.
    void SetKeypadButton(int index, Engine::UI::Button* button);
    void SetYearText(int index, Engine::UI::Text* text);
    Engine::Color UnhighlightedColor() const { return m_UnhighlightedColor; }
    void SetUnhighlightedColor(const Engine::Color& color) { m_UnhighlightedColor = color; }
    const std::vector<Engine::Color>& HighlightedColors() const { return m_HighlightedColors; }

    // The round face of a keypad button, which the keypad colour paints.
    static PelkUI::EllipseGraphic* KeypadFace(Engine::UI::Button* button);

protected:
    void Start() override;
    void OnEnable() override;
    // A shake cut short by deactivation would leave input blocked for good: the flag is restored and the
    // attempt dropped unreported.
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The members behind the numbered fields; the index is checked by the caller.
    static Engine::Ref<Engine::UI::Button> AgeVerificationParentalLockView::*KeypadField(int index);
    static Engine::Ref<Engine::UI::Text> AgeVerificationParentalLockView::*YearTextField(int index);
    void Recalculate();
    bool Interactable();
    void StartKeypadColors();
    // Waits a frame, then gives every keypad face the colour of the slot to be filled next.
    Engine::Routine UpdateKeypadColors();
    void Wire(Engine::UI::Button* button, int value);
    std::string LocalizedText(const std::string& key, const std::string& fallback) const;

    int m_MinAge = 0;
    int m_MaxAge = 0;
    Engine::Asset<PelkLocalization::LocalizedStringReference> m_StringReference;
    Engine::Ref<Engine::Transform> m_ShakeContainer;
    Engine::Ref<Engine::UI::Button> m_BackspaceButton;
    Engine::Ref<Engine::UI::Button> m_CancelButton;
    Engine::Ref<Engine::UI::Text> m_InstructionText;
    Engine::Ref<Engine::UI::Button> m_KeypadButton0;
    Engine::Ref<Engine::UI::Button> m_KeypadButton1;
    Engine::Ref<Engine::UI::Button> m_KeypadButton2;
    Engine::Ref<Engine::UI::Button> m_KeypadButton3;
    Engine::Ref<Engine::UI::Button> m_KeypadButton4;
    Engine::Ref<Engine::UI::Button> m_KeypadButton5;
    Engine::Ref<Engine::UI::Button> m_KeypadButton6;
    Engine::Ref<Engine::UI::Button> m_KeypadButton7;
    Engine::Ref<Engine::UI::Button> m_KeypadButton8;
    Engine::Ref<Engine::UI::Button> m_KeypadButton9;
    Engine::Ref<Engine::UI::Text> m_PrivacyText;
    Engine::Ref<Engine::UI::Text> m_TitleText;
    Engine::Ref<Engine::UI::Text> m_YearText0;
    Engine::Ref<Engine::UI::Text> m_YearText1;
    Engine::Ref<Engine::UI::Text> m_YearText2;
    Engine::Ref<Engine::UI::Text> m_YearText3;
    Engine::Color m_UnhighlightedColor;
    std::vector<int> m_Values;
    std::vector<Engine::Color> m_HighlightedColors;

    int m_Age = 0;
    AgeVerificationStatus m_Status = AgeVerificationStatus::Unknown;
    int m_Year = 0;
    Action m_CancelAction;
    Action m_FailAction;
    Action m_PassAction;
    bool m_Shaking = false;
    bool m_InteractableBeforeShake = true;
    // The buttons this view wired, so their handlers leave with the view.
    std::vector<Engine::Ref<Engine::UI::Button>> m_Wired;
};

} // namespace PelkApp
