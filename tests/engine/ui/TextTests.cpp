/*
 * Checks text by the pixels it lights, and the parser and font atlas by direct queries. The
 * fixture makes a canvas and requires a default font; a test then places a text, calls Step to
 * draw it, and collects lit pixels as a set or a bounding box. After a text or one of its settings
 * changes, another Step is needed before pixels are read again. Exact glyph shapes are not
 * compared with stored images, so the checks use regions, thresholds and comparisons between
 * draws.
 */
#include "UIFixture.h"

#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextGenerator.h"
#include "engine/ui/UISubsystem.h"

#include <set>
#include <utility>

using namespace Engine;
using namespace Engine::UI;

namespace {

// Starts inside out, so the first lit pixel sets all four bounds. The maxima are inclusive, and
// maxX stays at -1 until a pixel is found.
struct InkBox {
    int minX = 1 << 20, minY = 1 << 20, maxX = -1, maxY = -1;
    bool Empty() const { return maxX < 0; }
};

} // namespace

class TextTest : public UIFixture {
protected:
    // The base fixture goes first because MakeCanvas depends on it. A fatal failure here keeps the
    // test body from running, so a missing font is reported once and clearly.
    void SetUp() override {
        UIFixture::SetUp();
        m_Canvas = MakeCanvas();
        ASSERT_TRUE(UISubsystem::Current().DefaultFont()) << "the fonts-dejavu-core package is needed";
    }

    // Alignment, wrapping and rich text stay at their defaults, which several tests rely on.
    Text* MakeText(const std::string& content, Rect area, int size = 24) {
        auto* text = Element(m_Canvas->GetGameObject(), "Text", area)->AddComponent<Text>();
        text->SetText(content);
        text->SetFontSize(size);
        return text;
    }

    // Lit pixels inside the area, and their bounding box.
    std::set<std::pair<int, int>> Mask(Rect area, InkBox* box = nullptr) {
        std::set<std::pair<int, int>> mask;
        // The upper bounds are excluded, so areas that meet at y = 60 share no pixel.
        for (int y = static_cast<int>(area.YMin()); y < static_cast<int>(area.YMax()); ++y)
            for (int x = static_cast<int>(area.XMin()); x < static_cast<int>(area.XMax()); ++x)
                if (Lit(x, y)) {
                    mask.insert({x, y});
                    // The box is widened, not reset, so pass a fresh one for each measurement.
                    if (box) {
                        box->minX = std::min(box->minX, x);
                        box->maxX = std::max(box->maxX, x);
                        box->minY = std::min(box->minY, y);
                        box->maxY = std::max(box->maxY, y);
                    }
                }
        return mask;
    }

    Canvas* m_Canvas = nullptr;
};

TEST_F(TextTest, DifferentStringsDrawDifferentGlyphsInsideTheRect) {
    const Rect area{10, 30, 180, 40};
    Text* text = MakeText("Hello", area);
    Step();
    const auto hello = Mask(area);
    // Rules out a blank draw, which would let the comparisons below succeed with empty sets.
    EXPECT_GT(hello.size(), 50u);
    // The area lies within the screen, so equal counts mean that no pixel is lit elsewhere.
    EXPECT_EQ(Mask({0, 0, Width, Height}).size(), hello.size()) << "nothing outside the rect";

    text->SetText("World");
    Step();
    const auto world = Mask(area);
    EXPECT_GT(world.size(), 50u);
    EXPECT_NE(hello, world);

    // Same text, same pixels: the layout is deterministic.
    text->SetText("Hello");
    Step();
    EXPECT_EQ(Mask(area), hello);
}

TEST_F(TextTest, AlignmentMovesTheTextInsideTheRect) {
    const Rect area{0, 0, 200, 100};
    Text* text = MakeText("Hi", area);
    struct Case {
        TextAnchor anchor;
        bool left, right, top, bottom; // which edges the ink hugs (within 12 pixels)
    } cases[] = {
        {TextAnchor::UpperLeft, true, false, true, false},
        {TextAnchor::UpperRight, false, true, true, false},
        {TextAnchor::LowerLeft, true, false, false, true},
        {TextAnchor::MiddleCenter, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        text->SetAlignment(c.anchor);
        Step();
        InkBox box;
        Mask(area, &box);
        ASSERT_FALSE(box.Empty());
        // Comparing with the flag checks both ways: an edge that is not listed must be clear of
        // ink. The centred row thus needs a gap on all four sides.
        EXPECT_EQ(box.minX < 12, c.left);
        EXPECT_EQ(box.maxX > Width - 12, c.right);
        // Pixel rows count upwards, so the top of the text is at the largest y.
        EXPECT_EQ(box.maxY > Height - 12, c.top);
        EXPECT_EQ(box.minY < 12, c.bottom);
        if (c.anchor == TextAnchor::MiddleCenter) {
            EXPECT_NEAR((box.minX + box.maxX) / 2.0, Width / 2.0, 4.0);
            // Looser than the horizontal check, because the line's height includes room for
            // descenders that "Hi" does not have.
            EXPECT_NEAR((box.minY + box.maxY) / 2.0, Height / 2.0, 6.0);
        }
    }
}

TEST_F(TextTest, AColorTagRecoloursItsCharactersOnly) {
    const Rect area{0, 0, 200, 100};
    Text* text = MakeText("<color=#ff0000>MM</color>MM", area, 32);
    Step();
    InkBox box;
    Mask(area, &box);
    ASSERT_FALSE(box.Empty());
    // Both halves hold the same two letters, so the middle of the ink falls between the colours.
    // The 2 pixels on either side of it are not counted.
    const int middle = (box.minX + box.maxX) / 2;
    int red = 0, white = 0, wrong = 0;
    for (int y = box.minY; y <= box.maxY; ++y)
        for (int x = box.minX; x <= box.maxX; ++x) {
            const Color32 c = Pixel(x, y);
            // Red and white both have a full red channel, so this one test keeps the solid pixels
            // of either colour.
            if (c.r < 200) continue; // edges and background
            const bool isRed = c.g < 40 && c.b<40, isWhite = c.g> 200 && c.b > 200;
            if (x < middle - 2 && isRed) ++red;
            if (x > middle + 2 && isWhite) ++white;
            if ((x < middle - 2 && isWhite) || (x > middle + 2 && isRed)) ++wrong;
        }
    EXPECT_GT(red, 40);
    EXPECT_GT(white, 40);
    EXPECT_EQ(wrong, 0);

    // Without rich text the tag is drawn as characters.
    const float tagged = text->PreferredWidth();
    text->SetSupportRichText(false);
    // The tags add 23 visible characters to the four letters, far more than twice the width. No
    // Step comes between, so the width must follow the setting at once.
    EXPECT_GT(text->PreferredWidth(), tagged * 2);
}

TEST_F(TextTest, OverflowModesClipOrSpill) {
    const Rect area{20, 60, 100, 30}; // room for one line of 20
    Text* text = MakeText("One\nTwo\nThree", area, 20);
    Step();
    EXPECT_GT(Mask(area).size(), 20u);
    // The first line sits at the top of the area, so further lines would fall into the strip below
    // y = 60.
    EXPECT_TRUE(Mask({0, 0, Width, 60}).empty()) << "the lines that do not fit are dropped";

    text->SetVerticalOverflow(VerticalWrapMode::Overflow);
    Step();
    EXPECT_GT(Mask({0, 0, Width, 60}).size(), 20u);

    // Wrapping keeps a long line inside the width; overflow lets it run past.
    text->SetText("alpha beta gamma delta");
    Step();
    // The area ends at x = 120. Vertical overflow is still on, so the wrapped words show up below
    // the area instead of being dropped.
    EXPECT_TRUE(Mask({120, 0, 80, Height}).empty());
    EXPECT_FALSE(Mask({0, 0, Width, 60}).empty());
    text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    Step();
    // Looks right of the area but at its own height, where the single unwrapped line continues.
    EXPECT_FALSE(Mask({120, 60, 80, 30}).empty());
}

TEST_F(TextTest, RichTextTagsParseAndUnknownOnesStayText) {
    TextGenerationSettings settings;
    settings.color = Color::White();
    settings.fontSize = 10;
    const auto chars = TextGenerator::Parse("a<b>b<i>c</i></b><size=30>d</size><q></x>", settings);
    std::u32string codes;
    for (const auto& c : chars)
        codes.push_back(c.code);
    // Known tags leave no character behind, so the indices below count only what is drawn. The
    // unknown opening and closing tags are kept letter by letter.
    EXPECT_EQ(codes, U"abcd<q></x>");
    EXPECT_EQ(chars[0].style, FontStyle::Normal);
    EXPECT_EQ(chars[1].style, FontStyle::Bold);
    // Nested tags add up: c is inside both b and i.
    EXPECT_EQ(chars[2].style, FontStyle::BoldAndItalic);
    EXPECT_EQ(chars[3].size, 30);
    // Character 4 is the "<" of the unknown tag; it shows that closing a tag restores the size and
    // style from before.
    EXPECT_EQ(chars[4].size, 10);
    EXPECT_EQ(chars[4].style, FontStyle::Normal);
}

TEST_F(TextTest, FontsRefuseBadFilesAndAnswerGlyphQueries) {
    EXPECT_FALSE(Font::Load("/no/such/font.ttf"));
    EXPECT_EQ(CountLogs(LogType::Error, "no font file"), 1u);
    EXPECT_FALSE(Font::CreateDynamicFontFromOSFont("No Such Family", 12));
    // A missing family is a warning, while a missing file is an error.
    EXPECT_EQ(CountLogs(LogType::Warning, "No Such Family"), 1u);

    Asset<Font> mono = Font::CreateDynamicFontFromOSFont("Courier", 36);
    ASSERT_TRUE(mono);
    // The family asked for is "Courier", yet the path must contain "Mono": the lookup may answer
    // with a substitute.
    EXPECT_NE(mono->Path().find("Mono"), std::string::npos);
    EXPECT_FALSE(mono->RequestCharactersInTexture("x", 0));
    // Glyphs must be requested at a size before they can be queried at that size; the Q further
    // down was not, so its query fails.
    ASSERT_TRUE(mono->RequestCharactersInTexture("Wi ", 36));
    CharacterInfo w, i, space;
    ASSERT_TRUE(mono->GetCharacterInfo(U'W', w, 36));
    ASSERT_TRUE(mono->GetCharacterInfo(U'i', i, 36));
    ASSERT_TRUE(mono->GetCharacterInfo(U' ', space, 36));
    EXPECT_EQ(w.advance, i.advance) << "a mono font";
    EXPECT_GT(w.maxX - w.minX, i.maxX - i.minX);
    // A space still has glyph information, but nothing to draw.
    EXPECT_FALSE(space.HasInk());
    EXPECT_FALSE(mono->GetCharacterInfo(U'Q', w, 36)) << "not requested";

    // Filling the atlas rebuilds it larger: the version moves and listeners hear of it.
    int rebuilt = 0;
    // Counts only rebuilds of this font, since the event passes the font concerned.
    Font::TextureRebuilt().Add([&](Font* font) { rebuilt += font == mono.get(); });
    const uint64_t version = mono->TextureVersion();
    std::u32string many;
    // 350 code points, from 0x21 to 0x17E, are more than the atlas holds at size 36.
    for (char32_t c = 0x21; c < 0x17F; ++c)
        many.push_back(c);
    // The result is not checked, as the range includes control codes such as 0x7F; only the effect
    // on the atlas matters.
    mono->RequestCharactersInTexture(many, 36);
    EXPECT_GT(mono->TextureVersion(), version);
    EXPECT_GE(rebuilt, 1);
    // W was requested before the rebuild and lies in the new range too, so it must still be found.
    ASSERT_TRUE(mono->GetCharacterInfo(U'W', w, 36));
    EXPECT_GT(mono->GetTexture()->Width(), 256);
}
