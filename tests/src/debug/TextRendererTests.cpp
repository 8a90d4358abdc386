/*
 * Checks how TextRenderer turns text into queued glyph meshes and keeps them right when the font
 * rebuilds its atlas. Each character gets one entry in a map, with a quad if the font has the
 * glyph, and a drawn message also waits in a list until the frame ends. A rebuild of the
 * renderer's font drops lost glyphs, draws the waiting messages again and empties the list, which
 * the tests tell by counting queued meshes. The last test covers Label, whose draw calls queue
 * nothing.
 */
#include "EngineTest.h"

#include "src/debug/Label.h"
#include "src/debug/TextRenderer.h"

#include "engine/render/RenderSubsystem.h"
#include "engine/render/Shader.h"

#include <string>

namespace {

using PelkDebug::Label;
using PelkDebug::TextRenderer;

class TextRendererTest : public Support::EngineTest {
protected:
    static size_t Queued() { return Engine::RenderSubsystem::Current().QueuedMeshCount(); }
    // Fills the font's atlas until it is rebuilt larger, as a long run of new glyphs does. Letters of the Latin
    // supplements only: the basic letters the tests draw or stand for lost glyphs stay unrequested.
    static void RebuildAtlas(Engine::UI::Font& font) {
        // These are 400 characters, and a glyph is made for each size, so every round asks for 400
        // new ones until the texture version moves.
        std::u32string many;
        for (char32_t c = 0xC0; c < 0x250; ++c)
            many.push_back(c);
        const uint64_t version = font.TextureVersion();
        for (int size = 40; size <= 200 && font.TextureVersion() == version; size += 20)
            font.RequestCharactersInTexture(many, size);
        ASSERT_NE(font.TextureVersion(), version) << "the atlas was not rebuilt";
    }
    static void RequireFont(const TextRenderer& renderer) {
        if (!renderer.Font()) GTEST_SKIP() << "no system mono font";
    }
};

TEST_F(TextRendererTest, ACharacterIsMeshedOnceAndOneTheFontLacksIsMappedWithoutAMesh) {
    TextRenderer renderer(20);
    RequireFont(renderer);
    EXPECT_EQ(renderer.ColorPropertyId(), Engine::Shader::PropertyToID("_Color"));
    const char32_t missing = U'\U000F0000'; // private use: no system font draws it
    ASSERT_FALSE(renderer.Font()->HasCharacter(missing));
    const size_t before = Queued();
    // The literal is split because an a right after the last escape would be read as another hex
    // digit.
    renderer.Draw("a\xF3\xB0\x80\x80"
                  "a",
                  Engine::Vector3(1, 2, 3), Engine::Color(1, 0, 0, 1), 2.0f);
    EXPECT_EQ(Queued() - before, 2u) << "the missing glyph draws nothing";
    // Three characters make two entries: both letters share one mesh.
    ASSERT_EQ(renderer.CharMeshMap().size(), 2u);
    EXPECT_TRUE(renderer.CharMeshMap().at(U'a').Mesh);
    EXPECT_FALSE(renderer.CharMeshMap().at(missing).Mesh);
    const Engine::Mesh& quad = *renderer.CharMeshMap().at(U'a').Mesh;
    ASSERT_EQ(quad.Vertices().size(), 4u);
    const Engine::UI::CharacterInfo& info = renderer.CharMeshMap().at(U'a').CharInfo;
    // Corner 0 is the top left and corner 3 the bottom left; the font's glyph bounds are
    // multiplied by the renderer's scale.
    EXPECT_FLOAT_EQ(quad.Vertices()[0].x, static_cast<float>(info.minX) * renderer.Scale());
    EXPECT_FLOAT_EQ(quad.Vertices()[0].y, static_cast<float>(info.maxY) * renderer.Scale());
    EXPECT_FLOAT_EQ(quad.Vertices()[2].y, static_cast<float>(info.minY) * renderer.Scale());
    EXPECT_EQ(quad.UV()[0], info.uvTopLeft);
    EXPECT_EQ(quad.UV()[3], info.uvBottomLeft);
    EXPECT_EQ(renderer.WaitingToDraw().size(), 1u);
    Step();
    EXPECT_TRUE(renderer.WaitingToDraw().empty()) << "emptied with the frame";
}

TEST_F(TextRendererTest, ARebuildOfThisFontDropsLostGlyphsAndOneOfAnotherFontChangesNothing) {
    TextRenderer renderer(20);
    RequireFont(renderer);
    renderer.Draw("b", Engine::Matrix4x4::Identity(), Engine::Color(1, 1, 1, 1));
    // A character the atlas does not hold stands for a glyph the rebuild lost.
    renderer.CharMeshMap()[U'z'];
    // Size 21 asks for another font than size 20. Should both sizes share one font object, the
    // check of the untouched map does not apply.
    TextRenderer other(21);
    RebuildAtlas(*other.Font());
    if (other.Font() != renderer.Font()) {
        EXPECT_TRUE(renderer.CharMeshMap().contains(U'z'));
    }
    EXPECT_EQ(renderer.WaitingToDraw().size(), 1u);

    const size_t before = Queued();
    RebuildAtlas(*renderer.Font());
    EXPECT_FALSE(renderer.CharMeshMap().contains(U'z'));
    EXPECT_TRUE(renderer.CharMeshMap().at(U'b').Mesh);
    EXPECT_EQ(Queued() - before, 1u) << "the waiting message is drawn again";
    EXPECT_TRUE(renderer.WaitingToDraw().empty());

    renderer.Draw("z", Engine::Matrix4x4::Identity(), Engine::Color(1, 1, 1, 1));
    EXPECT_TRUE(renderer.CharMeshMap().at(U'z').Mesh) << "requested again";
}

TEST_F(TextRendererTest, ATextThatCausesARebuildIsDrawnByTheRedrawAndByItsOwnDraw) {
    TextRenderer renderer(96);
    RequireFont(renderer);
    renderer.Draw("ab", Engine::Matrix4x4::Identity(), Engine::Color(1, 1, 1, 1));
    const uint64_t version = renderer.Font()->TextureVersion();
    const std::string text = "ab0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZcdefgh";
    const size_t before = Queued();
    // The expected count is 2 for the first text, 2 for a and b, which the second text shares with
    // it, and then all 44 characters of the second: 48.
    renderer.Draw(text, Engine::Matrix4x4::Identity(), Engine::Color(1, 1, 1, 1));
    ASSERT_NE(renderer.Font()->TextureVersion(), version) << "the atlas was rebuilt";
    // The redraw: the first text, and the second's characters mapped before it; then the second in full.
    EXPECT_EQ(Queued() - before, 2u + 2u + text.size());
    // The redraw emptied the list while the second text was still being drawn, and that text is
    // not put back.
    EXPECT_TRUE(renderer.WaitingToDraw().empty());
}

TEST_F(TextRendererTest, LabelDrawsNothingAndMakesItsRendererOnlyWhenAsked) {
    Label::Draw("hi", Engine::Vector3(0, 0, 0));
    Label::Draw("hi", Engine::Vector3(0, 0, 0), Engine::Color(1, 1, 1, 1), 1.0f);
    Label::Draw("hi", Engine::Matrix4x4::Identity(), Engine::Color(1, 1, 1, 1));
    EXPECT_FALSE(Label::HasDebugTextRenderer());
    EXPECT_EQ(Queued(), 0u);
    // The first call makes the renderer and later ones return the same one, which is why the check
    // that none exists comes before it.
    TextRenderer& renderer = Label::DebugTextRenderer();
    EXPECT_EQ(&Label::DebugTextRenderer(), &renderer);
    if (renderer.Font()) {
        EXPECT_EQ(renderer.Font()->FontSize(), 36);
    }
}

} // namespace
