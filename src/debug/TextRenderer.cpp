/*
 * Draws text into the scene as one quad per character, with a mesh cached for each code point.
 * Draw notes the message, maps its characters and then queues the quads. Requesting new glyphs can
 * make the font rebuild its atlas; the handler then refreshes the cached meshes and redraws the
 * messages noted in this frame. That is why a message is noted before its characters are
 * requested.
 */
#include "src/debug/TextRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Graphics.h"
#include "engine/render/Shader.h"

namespace PelkDebug {

namespace {

// The next code point of UTF-8 text, without allocating; a malformed byte reads as itself.
char32_t NextCodePoint(std::string_view text, size_t& at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    // The lead byte's high bits give the length. For C3 A9 the length is 2, the lead keeps 3, and
    // (3 << 6) | 0x29 gives E9.
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    // A sequence cut off by the end of the text is read as a single byte, so nothing past the end
    // is touched.
    if (at + static_cast<size_t>(length) > text.size()) length = 1;
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        if ((byte(at + static_cast<size_t>(i)) & 0xC0) != 0x80) {
            // Only the lead byte is consumed, so the byte that broke the sequence is decoded
            // afresh by the next call.
            length = 1;
            code = lead;
            break;
        }
        code = (code << 6) | (byte(at + static_cast<size_t>(i)) & 0x3F);
    }
    at += static_cast<size_t>(length);
    return code;
}

} // namespace

TextRenderer::TextRenderer(int fontSize) : TextRenderer(DefaultFontName, fontSize) {}

TextRenderer::TextRenderer(const std::string& fontName, int fontSize) : m_FontSize(fontSize) {
    m_Font = Engine::UI::Font::CreateDynamicFontFromOSFont(fontName, fontSize);
    if (!m_Font && fontName != DefaultFontName)
        m_Font = Engine::UI::Font::CreateDynamicFontFromOSFont(DefaultFontName, fontSize);
    if (!m_Font)
        Engine::Log::Error("TextRenderer: No system font \"" + fontName + "\" nor \"" + DefaultFontName +
                           "\"; world-space text draws nothing");
    else if (const int lineHeight = m_Font->LineHeight(fontSize); lineHeight > 0)
        m_Scale = 1.0f / static_cast<float>(lineHeight);
    // The handler captures this, so the renderer must stay at its address while connected.
    m_Rebuilt = Engine::UI::Font::TextureRebuilt().Add([this](Engine::UI::Font* font) { OnFontTextureRebuilt(font); });
    m_ColorPropertyId = Engine::Shader::PropertyToID("_Color");
}

void TextRenderer::Draw(std::string_view text, const Engine::Vector3& position, const Engine::Color& color,
                        float size) {
    Draw(text, Engine::Matrix4x4::Translate(position) * Engine::Matrix4x4::Scale(Engine::Vector3(size, size, size)),
         color);
}

void TextRenderer::Draw(std::string_view text, const Engine::Matrix4x4& transform, const Engine::Color& color) {
    if (!m_Font) return;
    DropLastFramesMessages();
    s_WaitingToDraw.push_back(Message{std::string(text), transform, color});
    // A rebuild while the characters are added redraws the waiting messages, this one included.
    AddCharacters(text);
    DrawText(text, transform, color);
}

const std::vector<Message>& TextRenderer::WaitingToDraw() {
    DropLastFramesMessages();
    return s_WaitingToDraw;
}

void TextRenderer::DropLastFramesMessages() {
    const int64_t frame = Engine::Time::FrameCount();
    // The list is emptied on its first use in a new frame, so nothing has to be called when a
    // frame ends.
    if (frame == m_WaitingFrame) return;
    s_WaitingToDraw.clear();
    m_WaitingFrame = frame;
}

void TextRenderer::AddCharacters(std::string_view text) {
    if (!m_Font) return;
    // The font keeps every glyph it was asked for, rebuilds included: a text of mapped characters asks nothing.
    bool allMapped = true;
    for (size_t at = 0; at < text.size() && allMapped;)
        allMapped = s_CharMeshMap.contains(NextCodePoint(text, at));
    if (allMapped) return;
    m_Font->RequestCharactersInTexture(text, m_FontSize);
    for (size_t at = 0; at < text.size();) {
        const char32_t character = NextCodePoint(text, at);
        // Skips characters that were mapped before and repeats within this text.
        if (s_CharMeshMap.contains(character)) continue;
        // The entry is made before the lookup, so a character the font lacks stays mapped without
        // a mesh and does not trigger a new request for each draw.
        CharMesh& charMesh = s_CharMeshMap[character];
        if (m_Font->GetCharacterInfo(character, charMesh.CharInfo, m_FontSize))
            charMesh.Mesh = CharMesh::CreateMesh(charMesh.CharInfo, m_Scale);
    }
}

void TextRenderer::DrawMessage(const Message& message) {
    DrawText(message.Text, message.Transform, message.Color);
}

void TextRenderer::DrawText(std::string_view text, const Engine::Matrix4x4& transform, const Engine::Color& color) {
    if (!m_Font) return;
    const Engine::Asset<Engine::Material>& material = m_Font->GetMaterial();
    Engine::Vector3 pen(0.0f, 0.0f, 0.0f);
    for (size_t at = 0; at < text.size();) {
        const auto found = s_CharMeshMap.find(NextCodePoint(text, at));
        // A character without a mesh is skipped and does not move the pen.
        if (found == s_CharMeshMap.end() || !found->second.Mesh) continue;
        m_FontMaterialPropertyBlock.SetColor(m_ColorPropertyId, color);
        // The pen offset is applied before the message's transformation, so spacing scales and
        // rotates with the text.
        Engine::Graphics::DrawMesh(found->second.Mesh, transform * Engine::Matrix4x4::Translate(pen), material, 0,
                                   nullptr, &m_FontMaterialPropertyBlock);
        // An advance of 12 at scale 0.05 moves the pen 0.6 units.
        pen.x += m_Scale * static_cast<float>(found->second.CharInfo.advance);
    }
}

void TextRenderer::OnFontTextureRebuilt(Engine::UI::Font* font) {
    // The signal also reports other fonts, whose rebuilds leave these meshes valid.
    if (!m_Font || font != m_Font.get()) return;
    std::vector<char32_t> lost;
    for (auto& [character, charMesh] : s_CharMeshMap) {
        if (!m_Font->GetCharacterInfo(character, charMesh.CharInfo, m_FontSize)) {
            // Collected and erased after the loop, since erasing the current element would
            // invalidate the iteration.
            lost.push_back(character);
        } else if (charMesh.Mesh) {
            CharMesh::UpdateMesh(*charMesh.Mesh, charMesh.CharInfo, m_Scale);
        } else {
            charMesh.Mesh = CharMesh::CreateMesh(charMesh.CharInfo, m_Scale);
        }
    }
    for (const char32_t character : lost)
        s_CharMeshMap.erase(character);
    // Needed before the redraw: a rebuild early in a new frame would otherwise draw the previous
    // frame's messages again.
    DropLastFramesMessages();
    for (const Message& message : s_WaitingToDraw)
        DrawMessage(message);
    s_WaitingToDraw.clear();
}

} // namespace PelkDebug
