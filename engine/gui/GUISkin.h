#pragma once

#include "engine/core/Asset.h"
#include "engine/data/SettingsAsset.h"
#include "engine/gui/GUIStyle.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

namespace UI {
class Font;
}

// A set of GUI styles: the standard ones every control uses by default and any number of named custom
// styles. Skins are settings assets ("Engine.GUISkin"), so they load by name from the built-in resource
// folder (Resources::Load<GUISkin>("DevUISkin")) or by guid like any other asset; GUISkin::Default() is
// the built-in look. `font` (unset: the default font) serves every style without a font of its own.
class GUISkin : public SettingsAsset {
public:
    GUISkin();

    // The built-in skin, made once per engine instance with plain generated textures.
    static const Asset<GUISkin>& Default();
    // A new copy of the built-in look (what Default() holds).
    static Asset<GUISkin> CreateDefault();

    Asset<UI::Font> font;
    GUIStyle box{"box"};
    GUIStyle button{"button"};
    GUIStyle toggle{"toggle"};
    GUIStyle label{"label"};
    GUIStyle textField{"textfield"};
    GUIStyle textArea{"textarea"};
    GUIStyle window{"window"};
    GUIStyle horizontalSlider{"horizontalslider"};
    GUIStyle horizontalSliderThumb{"horizontalsliderthumb"};
    GUIStyle verticalSlider{"verticalslider"};
    GUIStyle verticalSliderThumb{"verticalsliderthumb"};
    GUIStyle horizontalScrollbar{"horizontalscrollbar"};
    GUIStyle horizontalScrollbarThumb{"horizontalscrollbarthumb"};
    GUIStyle verticalScrollbar{"verticalscrollbar"};
    GUIStyle verticalScrollbarThumb{"verticalscrollbarthumb"};
    GUIStyle scrollView{"scrollview"};
    std::vector<GUIStyle> customStyles;

    // The style of this name (case-insensitive): a standard style by its name, else a custom style;
    // null when there is none.
    GUIStyle* FindStyle(std::string_view styleName);
    // FindStyle, falling back to the skin's label style itself (not a copy) when the name is unknown.
    GUIStyle& GetStyle(std::string_view styleName);

    void OnAfterLoad() override;

private:
    template <class Visit> void ForEachStandard(Visit&& visit);
};

} // namespace Engine
