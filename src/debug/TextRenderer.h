#pragma once

#include "src/debug/CharMesh.h"
#include "src/debug/Message.h"

#include "engine/core/Asset.h"
#include "engine/core/ScopedConnection.h"
#include "engine/core/math/Vector3.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/ui/Font.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace PelkDebug {

// Short texts drawn into the 3D scene, one queued quad per character from a dynamic system font. Glyph quads
// are made once per character (a Unicode code point) and kept; one line of text is one unit tall before the
// message's transformation. A renderer without a font draws and keeps nothing.
class TextRenderer {
public:
    static constexpr const char* DefaultFontName = "Courier";

    explicit TextRenderer(int fontSize);
    // Falls back to "Courier" at the same size when the named font cannot be made.
    TextRenderer(const std::string& fontName, int fontSize);
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Translated to the position, unrotated, scaled uniformly by `size`.
    void Draw(std::string_view text, const Engine::Vector3& position, const Engine::Color& color, float size);
    void Draw(std::string_view text, const Engine::Matrix4x4& transform, const Engine::Color& color);

    // Meshes for the text's characters not yet mapped; a character the font lacks is mapped without one.
    void AddCharacters(std::string_view text);
    void DrawMessage(const Message& message);

    std::unordered_map<char32_t, CharMesh>& CharMeshMap() { return s_CharMeshMap; }
    // The messages drawn in this frame (emptied at its end) since the font's atlas was last rebuilt.
    const std::vector<Message>& WaitingToDraw();
    const Engine::Asset<Engine::UI::Font>& Font() const { return m_Font; }
    const Engine::MaterialPropertyBlock& FontMaterialPropertyBlock() const { return m_FontMaterialPropertyBlock; }
    int ColorPropertyId() const { return m_ColorPropertyId; }
    // 1 / the font's line height.
    float Scale() const { return m_Scale; }

private:
    void OnFontTextureRebuilt(Engine::UI::Font* font);
    void DropLastFramesMessages();
    // The waiting list may be emptied during a draw, so a draw reads the text, not a waiting message.
    void DrawText(std::string_view text, const Engine::Matrix4x4& transform, const Engine::Color& color);

    Engine::Asset<Engine::UI::Font> m_Font;
    int m_FontSize = 0;
    float m_Scale = 1.0f;
    std::unordered_map<char32_t, CharMesh> s_CharMeshMap;
    std::vector<Message> s_WaitingToDraw;
    int64_t m_WaitingFrame = -1;
    Engine::MaterialPropertyBlock m_FontMaterialPropertyBlock;
    int m_ColorPropertyId = 0;
    Engine::ScopedConnection m_Rebuilt;
};

} // namespace PelkDebug
