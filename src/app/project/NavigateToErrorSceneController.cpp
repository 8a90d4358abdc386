/*
 * Tells the user why navigation failed and offers a retry or a way back. Start reads the
 * navigator's error, picks a localization key and a fallback text for it, and sends the resulting
 * string through SetText, which colours its bold parts. The buttons lead to Retry and Close, which
 * ask the navigator for permission before they unhook themselves and start the move. Without a
 * navigator, Start hooks up no button and leaves the text as it is.
 */
#include "src/app/project/NavigateToErrorSceneController.h"

#include "src/app/project/ProjectNavigator.h"
#include "src/localization/Locale.h"

#include "engine/core/Format.h"
#include "engine/core/math/Color32.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <cctype>
#include <string_view>

ENGINE_TYPE(PelkApp::Project::NavigateToErrorSceneController, "PelkApp.Project.NavigateToErrorSceneController") {
    type.Base<PelkNavigation::SceneController>()
        .Field("m_TextHighlightColor", &Self::m_TextHighlightColor)
        .Field("m_CloseButton", &Self::m_CloseButton)
        .Field("m_RetryButton", &Self::m_RetryButton)
        .Field("m_ErrorText", &Self::m_ErrorText)
        .Field("m_LocalizedStringReference", &Self::m_LocalizedStringReference)
        .Method("Retry", &Self::Retry)
        .Method("Close", &Self::Close);
}

namespace PelkApp::Project {

namespace {

// Both tags must stay in lower case, because TagAt lowers only the characters of the text.
constexpr std::string_view BoldOpen = "<b>";
constexpr std::string_view BoldClose = "</b>";

// A tag that would reach past the end of the text does not match. The cast to unsigned char is
// needed because tolower is undefined for negative values, which bytes of UTF-8 text can be where
// char is signed.
bool TagAt(const std::string& text, size_t position, std::string_view tag) {
    if (position + tag.size() > text.size()) return false;
    for (size_t i = 0; i < tag.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[position + i])) != tag[i]) return false;
    return true;
}

// The first position at or after `from` that directly follows an opening bold tag.
size_t NextRunStart(const std::string& text, size_t from) {
    // Starting no lower than the tag's length keeps the subtraction from wrapping below zero. The
    // position may equal the text's size, when the text ends in an opening tag.
    for (size_t position = std::max<size_t>(from, BoldOpen.size()); position <= text.size(); ++position)
        if (TagAt(text, position - BoldOpen.size(), BoldOpen)) return position;
    return std::string::npos;
}

// Each maximal run after "<b>" that reaches a "</b>" without crossing another "<b>" or a line break; a run
// ends at the last "</b>" it can reach (case-insensitive, as the tags are).
std::string HighlightRuns(const std::string& text, const std::string& colorTag) {
    std::string result;
    // Everything before copied is already in the result, while from is where the next search
    // begins. The two differ when a run is skipped, and the skipped text is then copied later.
    size_t copied = 0;
    size_t from = 0;
    while (true) {
        const size_t start = NextRunStart(text, from);
        if (start == std::string::npos) break;
        size_t limit = start;
        while (limit < text.size() && text[limit] != '\n' && !TagAt(text, limit, BoldOpen))
            ++limit;
        size_t end = std::string::npos;
        // A later match overwrites an earlier one, which gives the last closing tag. With one
        // letter, a closing tag, another letter and a second closing tag after the opening one,
        // start is 3, the matches are at 4 and 9, and end is 9.
        for (size_t position = start; position <= limit; ++position)
            if (TagAt(text, position, BoldClose)) end = position;
        if (end == std::string::npos) {
            from = start + 1;
            continue;
        }
        // The bold tags stay outside the colour tags. For two characters, an opening tag, one
        // letter and a closing tag, start is 5 and end is 6: five characters are copied, then the
        // letter goes in between the colour tags, and the closing bold tag follows with the next
        // append.
        result.append(text, copied, start - copied);
        result += colorTag;
        result.append(text, start, end - start);
        result += "</color>";
        copied = end;
        // An empty run has end equal to start, and searching from there would find the same start
        // again without end; one step further avoids that.
        from = end > start ? end : start + 1;
    }
    // Adds the rest after the last run, or the whole text when there was none.
    result.append(text, copied, std::string::npos);
    return result;
}

std::string RemoveBoldTags(const std::string& text) {
    std::string result;
    for (size_t position = 0; position < text.size();) {
        if (TagAt(text, position, BoldOpen)) {
            position += BoldOpen.size();
        } else if (TagAt(text, position, BoldClose)) {
            position += BoldClose.size();
        } else {
            result += text[position++];
        }
    }
    return result;
}

// Languages whose fonts draw no bold face: codes that begin with "ja", hold "zh" or end with "ru" (the pattern
// "^ja|zh|ru$").
bool IsBoldUnsupported(const std::string& languageCode) {
    const std::string_view code = languageCode;
    return code.starts_with("ja") || code.find("zh") != std::string_view::npos || code.ends_with("ru");
}

} // namespace

// Names the same errors as ErrorDefaultText, and the two must stay in step so that a key and its
// fallback say the same thing. Other values, None among them, share the default key.
std::string NavigateToErrorSceneController::ErrorKey(ProjectNavigatorError error) {
    switch (error) {
        case ProjectNavigatorError::OdrErrorNoWiFi:
            return "NavigateToErrorSceneController.Error.Text.OdrErrorNoWiFi";
        case ProjectNavigatorError::OdrErrorNoInternet:
            return "NavigateToErrorSceneController.Error.Text.OdrErrorNoInternet";
        case ProjectNavigatorError::LowDiskSpace:
            return "NavigateToErrorSceneController.Error.Text.LowDiskSpace";
        default:
            return DefaultKey;
    }
}

std::string NavigateToErrorSceneController::ErrorDefaultText(ProjectNavigatorError error) {
    switch (error) {
        case ProjectNavigatorError::OdrErrorNoWiFi:
            return "Please turn on WiFi to continue downloading!";
        case ProjectNavigatorError::OdrErrorNoInternet:
            return "Oops. No internet connection!";
        case ProjectNavigatorError::LowDiskSpace:
            return "No space left. Try clearing some unused apps!";
        default:
            return "Something went wrong. Please try again!";
    }
}

std::string NavigateToErrorSceneController::ReplaceBoldInString(const std::string& text, const Engine::Color& color,
                                                                bool disableForUnsupportedLanguages) {
    // Empty text returns before any colour or locale work.
    if (text.empty()) return text;
    const Engine::Color32 bytes(color);
    // Each channel becomes two hex digits, so the bytes 255, 128, 0 and 255 give the code
    // FF8000FF.
    const std::string colorTag =
        Engine::Format("<color=#{0:X2}{1:X2}{2:X2}{3:X2}>", bytes.r, bytes.g, bytes.b, bytes.a);
    std::string result = HighlightRuns(text, colorTag);
    if (disableForUnsupportedLanguages) {
        const auto& languages = PelkLocalization::Locale::Current().PreferredLanguages();
        // Bold tags can go only after the colouring, which uses them to find its runs; the colour
        // then remains as the sole emphasis. Only the first preferred language counts, and an
        // empty list keeps the bold tags.
        if (!languages.empty() && IsBoldUnsupported(languages.front().LanguageCode())) result = RemoveBoldTags(result);
    }
    return result;
}

void NavigateToErrorSceneController::SetText(const std::string& text) {
    if (Engine::UI::Text* errorText = m_ErrorText.Get())
        errorText->SetText(ReplaceBoldInString(text, m_TextHighlightColor, true));
}

void NavigateToErrorSceneController::Start() {
    ProjectNavigator* navigator = ProjectNavigator::Existing();
    if (!navigator) return;
    if (Engine::UI::Button* close = m_CloseButton.Get())
        close->OnClick().Add(this, &NavigateToErrorSceneController::Close);
    if (Engine::UI::Button* retry = m_RetryButton.Get())
        retry->OnClick().Add(this, &NavigateToErrorSceneController::Retry);
    if (m_ErrorText) {
        const ProjectNavigatorError error = navigator->Error();
        const std::string fallback = ErrorDefaultText(error);
        // The fallback serves twice: as the argument to the localized lookup, and as the text
        // itself when no string reference is set.
        SetText(m_LocalizedStringReference ? m_LocalizedStringReference->GetString(ErrorKey(error), fallback)
                                           : fallback);
    }
}

void NavigateToErrorSceneController::Retry() {
    ProjectNavigator* navigator = ProjectNavigator::Existing();
    // A click arrives in a touch dispatch: the Try form refuses without throwing.
    if (!navigator || !navigator->CanNavigateToContent(navigator->ContentInfo(), false)) return;
    // Unhooked after the permission check and before the navigation: a refused click leaves the
    // button working, and an accepted one cannot fire this handler again.
    if (Engine::UI::Button* retry = m_RetryButton.Get()) retry->OnClick().RemoveAll(this);
    navigator->TryNavigateToContent(navigator->ContentInfo(), false);
}

void NavigateToErrorSceneController::Close() {
    ProjectNavigator* navigator = ProjectNavigator::Existing();
    if (!navigator || !navigator->CanNavigateToProject()) return;
    // Same order as in Retry. Each handler unhooks only its own button, so the other one stays
    // connected.
    if (Engine::UI::Button* close = m_CloseButton.Get()) close->OnClick().RemoveAll(this);
    navigator->TryNavigateToProject();
}

} // namespace PelkApp::Project
