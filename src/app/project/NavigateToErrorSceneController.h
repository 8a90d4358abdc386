#pragma once

#include "src/app/project/ProjectNavigatorError.h"
#include "src/localization/LocalizedStringReference.h"
#include "src/navigation/SceneController.h"

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Color.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>

namespace PelkApp::Project {

// The root of the error scene: says why the content cannot be opened, in the scene's string table, and offers
// retry and close. Each button acts at most once per visit.
class NavigateToErrorSceneController : public PelkNavigation::SceneController {
    ENGINE_TYPE_ACCESS(NavigateToErrorSceneController);

public:
    static constexpr const char* DefaultKey = "NavigateToErrorSceneController.Error.Text.Default";

    // The string-table key and default text for an error.
    static std::string ErrorKey(ProjectNavigatorError error);
    static std::string ErrorDefaultText(ProjectNavigatorError error);

    // The error text, with its bold runs highlighted.
    void SetText(const std::string& text);
    // Wraps every bold run in a colour tag (#RRGGBBAA); with disableForUnsupportedLanguages, drops the bold tags
    // when the current locale's first preferred language is one whose fonts have no bold face.
    static std::string ReplaceBoldInString(const std::string& text, const Engine::Color& color,
                                           bool disableForUnsupportedLanguages);

    // Back into the content that failed; nothing unless the project navigator allows it.
    void Retry();
    // Back to the project; nothing unless the project navigator allows it.
    void Close();

    void SetTextHighlightColor(const Engine::Color& color) { m_TextHighlightColor = color; }
    void SetCloseButton(Engine::UI::Button* button) { m_CloseButton = button; }
    void SetRetryButton(Engine::UI::Button* button) { m_RetryButton = button; }
    void SetErrorText(Engine::UI::Text* text) { m_ErrorText = text; }
    void SetLocalizedStringReference(Engine::Asset<PelkLocalization::LocalizedStringReference> strings) {
        m_LocalizedStringReference = std::move(strings);
    }

protected:
    void Start() override;

private:
    Engine::Color m_TextHighlightColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Ref<Engine::UI::Button> m_CloseButton;
    Engine::Ref<Engine::UI::Button> m_RetryButton;
    Engine::Ref<Engine::UI::Text> m_ErrorText;
    Engine::Asset<PelkLocalization::LocalizedStringReference> m_LocalizedStringReference;
};

} // namespace PelkApp::Project
