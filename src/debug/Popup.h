#pragma once

#include "engine/core/Exceptions.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/data/Type.h"
#include "engine/gui/GUIContent.h"
#include "engine/gui/GUIStyle.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace PelkDebug {

// A drop-down selection for the immediate-mode GUI: a button showing the selected entry that opens a one-column
// list below it. Inside a clipped, scrolled container it is drawn twice per pass: inside (button seen, list
// unseen) and again after the container, outside it (button unseen, list seen), so the open list is never cut.
// Entries are shared contents: renaming one renames the entry and, when selected, the button at once.
class Popup {
public:
    using Content = std::shared_ptr<Engine::GUIContent>;
    using ContentList = std::vector<Content>;
    using SelectionDidChange = std::function<void(int oldIndex, int newIndex)>;

    // The list's button shows the selected entry, never `buttonContent`.
    static std::unique_ptr<Popup> Create(const Engine::Rect& rect, Engine::GUIContent buttonContent, ContentList list,
                                         std::optional<Engine::GUIStyle> buttonStyle,
                                         std::optional<Engine::GUIStyle> boxStyle,
                                         std::optional<Engine::GUIStyle> listStyle);
    // Over the names of the enumeration T; anything else throws ArgumentException.
    template <class T>
    static std::unique_ptr<Popup>
    Create(const Engine::Rect& rect, Engine::GUIContent buttonContent, std::optional<Engine::GUIStyle> buttonStyle,
           std::optional<Engine::GUIStyle> boxStyle, std::optional<Engine::GUIStyle> listStyle) {
        if constexpr (!std::is_enum_v<T>) {
            throw Engine::ArgumentException("EnumType must be an enumerated type");
        } else {
            return Create(rect, std::move(buttonContent), EnumToGUIContent<T>(), std::move(buttonStyle),
                          std::move(boxStyle), std::move(listStyle));
        }
    }
    // One content per registered name of T, by value.
    template <class T> static ContentList EnumToGUIContent() {
        static_assert(std::is_enum_v<T>, "EnumToGUIContent takes an enumeration");
        ContentList list;
        const Engine::Type* type = Engine::Type::Of<T>();
        if (!type) return list;
        auto values = type->EnumValues();
        std::stable_sort(values.begin(), values.end(), [](const auto& a, const auto& b) { return a.value < b.value; });
        for (const auto& value : values)
            list.push_back(std::make_shared<Engine::GUIContent>(value.name));
        return list;
    }

    // At DrawRect, or at `rect`, button and list seen; each returns SelectedIndex after the draw.
    int Draw();
    int Draw(const Engine::Rect& rect);
    int Draw(const Engine::Rect& rect, bool invisibleButton, bool invisibleList);
    // `rect` in the container's scrolled content coordinates; closes when its button is scrolled out of view.
    int DrawInsideContainer(const Engine::Rect& rect, const Engine::Rect& container, Engine::Vector2 scroll);
    // After the container, at its own level: the list over the button drawn inside.
    int DrawOutsideContainer(const Engine::Rect& container, Engine::Vector2 scroll);

    int SelectedIndex() const { return m_SelectedIndex; }
    // Throws ArgumentOutOfRangeException outside the list (0 is the only index of an empty list).
    void SetSelectedIndex(int index);
    const ContentList& ListContent() const { return m_ListContent; }
    void SetListContent(ContentList list);

    const Content& ButtonContent() const { return m_ButtonContent; }
    void SetButtonContent(Content content) { m_ButtonContent = std::move(content); }
    const Engine::Rect& DrawRect() const { return m_DrawRect; }
    void SetDrawRect(const Engine::Rect& rect) { m_DrawRect = rect; }
    bool IsOpen() const { return m_IsOpen; }
    void SetIsOpen(bool open) { m_IsOpen = open; }
    const Engine::Rect& LastRect() const { return m_LastRect; }
    void SetLastRect(const Engine::Rect& rect) { m_LastRect = rect; }
    // Unset styles are filled in from the skin of the pass that draws the popup.
    std::optional<Engine::GUIStyle> BoxStyle, ButtonStyle, ListStyle;
    SelectionDidChange OnSelectionDidChange;

    // Shared by every popup: the last one whose button was pressed, and the request that closes the next drawn.
    static int UseControlID() { return s_UseControlID; }
    static bool ForceClose() { return s_ForceClose; }
    static void ResetStatics();

private:
    void OnSelectedDidChange(int oldIndex, int newIndex);

    Content m_ButtonContent = std::make_shared<Engine::GUIContent>();
    Engine::Rect m_DrawRect;
    bool m_IsOpen = false;
    Engine::Rect m_LastRect;
    ContentList m_ListContent;
    int m_SelectedIndex = 0;

    static inline int s_UseControlID = -1;
    static inline bool s_ForceClose = false;
};

} // namespace PelkDebug
