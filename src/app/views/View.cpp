#include "src/app/views/View.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/localization/Locale.h"

#include <string_view>

ENGINE_TYPE(PelkApp::View, "PelkApp.View") {
    type.Base<Engine::Behaviour>()
        .Field("m_Canvas", &Self::m_Canvas)
        .Field("m_Group", &Self::m_Group)
        .Field("m_Transform", &Self::m_Transform);
}

namespace PelkApp {

namespace {

// The languages with their own font rules: de, en, fr, ja, ru, zh. The match is loose on purpose (de at the
// start, zh at the end, the others anywhere in the code), which for two-letter codes is exact.
bool IsSupportedLanguage(std::string_view code) {
    return code.starts_with("de") || code.find("en") != std::string_view::npos ||
           code.find("fr") != std::string_view::npos || code.find("ja") != std::string_view::npos ||
           code.find("ru") != std::string_view::npos || code.ends_with("zh");
}

// Japanese and Chinese, as loosely: ja at the start, zh at the end.
bool NeedsNormalStyle(std::string_view code) {
    return code.starts_with("ja") || code.ends_with("zh");
}

} // namespace

Engine::UI::Canvas* View::Canvas() {
    if (!m_Canvas) m_Canvas = GetComponentInParent<Engine::UI::Canvas>(true);
    return m_Canvas.Get();
}

Engine::UI::CanvasGroup* View::Group() {
    if (!m_Group) m_Group = GetComponent<Engine::UI::CanvasGroup>();
    return m_Group.Get();
}

Engine::Transform* View::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

Engine::UI::RectTransform* View::RectTransform() {
    return GetComponent<Engine::UI::RectTransform>();
}

Engine::Routine View::Appear(bool) {
    co_return;
}

Engine::Routine View::Disappear(bool) {
    co_return;
}

void View::Repaint() {
    ApplyFontStyleFix();
}

void View::ApplyFontStyleFix() {
    for (const PelkLocalization::Language& language : PelkLocalization::Locale::Current().PreferredLanguages()) {
        const std::string& code = language.LanguageCode();
        if (!IsSupportedLanguage(code)) continue;
        if (NeedsNormalStyle(code))
            for (Engine::UI::Text* text : GetComponentsInChildren<Engine::UI::Text>(true))
                text->SetFontStyle(Engine::UI::FontStyle::Normal);
        return;
    }
}

} // namespace PelkApp
