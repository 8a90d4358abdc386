#pragma once

#include "engine/core/Asset.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/ui/FontStyle.h"
#include "engine/ui/HorizontalWrapMode.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextGenerationSettings.h"
#include "engine/ui/VerticalWrapMode.h"

#include <string>

namespace Engine::UI {

class Font;

// A text drawn in its rectangle with a TrueType font (the system's DejaVu Sans unless one is set); see
// TextGenerator for the layout and the rich-text tags. Glyphs are font-size units high in canvas space.
// Without a font it draws nothing. Its preferred width is the unwrapped width, its preferred height the
// height wrapped at the current width.
class Text : public MaskableGraphic, public ILayoutElement {
    ENGINE_TYPE_ACCESS(Text);

public:
    const std::string& GetText() const { return m_Text; }
    void SetText(std::string text);
    // The set font, else the default one (may be null when the system has none).
    Asset<Font> GetFont() const;
    void SetFont(Asset<Font> font);
    int FontSize() const { return m_FontSize; }
    void SetFontSize(int size);
    FontStyle GetFontStyle() const { return m_FontStyle; }
    void SetFontStyle(FontStyle style);
    TextAnchor Alignment() const { return m_Alignment; }
    void SetAlignment(TextAnchor alignment);
    float LineSpacing() const { return m_LineSpacing; }
    void SetLineSpacing(float spacing);
    bool SupportRichText() const { return m_RichText; }
    void SetSupportRichText(bool value);
    HorizontalWrapMode HorizontalOverflow() const { return m_HorizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode VerticalOverflow() const { return m_VerticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode mode);

    const Texture* MainTexture() const override;
    TextGenerationSettings GetGenerationSettings(const Rect& rect) const;

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float MinWidth() const override { return 0.0f; }
    float PreferredWidth() const override;
    float FlexibleWidth() const override { return -1.0f; }
    float MinHeight() const override { return 0.0f; }
    float PreferredHeight() const override;
    float FlexibleHeight() const override { return -1.0f; }
    int LayoutPriority() const override { return 0; }

protected:
    void OnPopulateMesh(VertexHelper& vh) override;
    bool GeometryStale() const override;

private:
    std::string m_Text;
    Asset<Font> m_Font;
    int m_FontSize = 14;
    FontStyle m_FontStyle = FontStyle::Normal;
    TextAnchor m_Alignment = TextAnchor::UpperLeft;
    float m_LineSpacing = 1.0f;
    bool m_RichText = true;
    HorizontalWrapMode m_HorizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode m_VerticalOverflow = VerticalWrapMode::Truncate;
    uint64_t m_BuiltFontVersion = 0;
};

} // namespace Engine::UI
