#include "DevUITest.h"

#include "src/debug/DebugOnGUIClient.h"
#include "src/debug/FrameRateStatsWindow.h"
#include "src/debug/MemoryStatsWindow.h"
#include "src/debug/Popup.h"

#include "engine/core/SceneManager.h"
#include "engine/core/math/Color32.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/AssetStore.h"
#include "engine/gui/GUISkin.h"
#include "engine/native/MemoryCounters.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraClearFlags.h"
#include "engine/render/RenderSubsystem.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace DevUITests {
namespace {

using PelkDebug::DevUI;
using TextRun = Engine::GUIRecorder::TextRun;

// A screenshot read with (x, y) in pixels from the top-left corner, as the GUI counts them.
class Picture {
public:
    Picture() : m_Texture(Engine::RenderSubsystem::Current().CaptureScreen()) {
        if (m_Texture) m_Pixels = m_Texture->GetPixels32();
    }
    bool Valid() const { return m_Texture != nullptr; }
    int Width() const { return m_Texture->Width(); }
    int Height() const { return m_Texture->Height(); }
    Engine::Color32 At(int x, int y) const {
        return m_Pixels[static_cast<size_t>(Height() - 1 - y) * static_cast<size_t>(Width()) + static_cast<size_t>(x)];
    }

private:
    Engine::Asset<Engine::Texture2D> m_Texture;
    std::vector<Engine::Color32> m_Pixels;
};

// Relative luminance of an sRGB colour, and the contrast of two of them (1 to 21).
double Luminance(Engine::Color32 c) {
    auto linear = [](uint8_t v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double Contrast(Engine::Color32 a, Engine::Color32 b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

uint32_t Key(Engine::Color32 c) {
    return static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b;
}

// Visits the pixels of a screen rectangle (top-left origin) that lie on the picture.
template <class Visit> void ForPixels(const Picture& picture, const Engine::Rect& r, Visit&& visit) {
    const int x0 = std::max(0, static_cast<int>(std::floor(r.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(r.y)));
    const int x1 = std::min(picture.Width(), static_cast<int>(std::ceil(r.XMax())));
    const int y1 = std::min(picture.Height(), static_cast<int>(std::ceil(r.YMax())));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            visit(x, y);
}

using Pixel = std::pair<int, int>;

// The pixels of a text that the picture shows: those of its glyphs that its clipping leaves whole and nothing drawn
// after it covers, and those of the area around them (its background).
struct ShownText {
    std::vector<Pixel> glyphs;
    std::vector<Pixel> area;
};

ShownText Shown(const TextRun& run, const std::vector<Engine::GUIRecorder::Background>& backgrounds,
                const Picture& picture) {
    auto covered = [&](int x, int y) {
        const Engine::Vector2 centre(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
        return std::any_of(backgrounds.begin(), backgrounds.end(),
                           [&](const auto& b) { return b.order > run.order && b.visibleRect.Contains(centre); });
    };
    ShownText shown;
    std::optional<Engine::Rect> box;
    for (const Engine::Rect& glyph : run.glyphs) {
        const bool whole = glyph.XMin() >= run.clip.XMin() - 0.5f && glyph.XMax() <= run.clip.XMax() + 0.5f &&
                           glyph.YMin() >= run.clip.YMin() - 0.5f && glyph.YMax() <= run.clip.YMax() + 0.5f;
        if (!whole) continue;
        std::vector<Pixel> pixels;
        bool hidden = false;
        ForPixels(picture, glyph, [&](int x, int y) {
            hidden = hidden || covered(x, y);
            pixels.emplace_back(x, y);
        });
        if (hidden) continue;
        shown.glyphs.insert(shown.glyphs.end(), pixels.begin(), pixels.end());
        box = box ? Engine::Rect::MinMaxRect(std::min(box->XMin(), glyph.XMin()), std::min(box->YMin(), glyph.YMin()),
                                             std::max(box->XMax(), glyph.XMax()), std::max(box->YMax(), glyph.YMax()))
                  : glyph;
    }
    if (!box) return shown;
    constexpr float Around = 3.0f;
    const Engine::Rect grown(box->x - Around, box->y - Around, box->width + 2 * Around, box->height + 2 * Around);
    ForPixels(picture, grown, [&](int x, int y) {
        const Engine::Vector2 centre(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
        if (run.clip.Contains(centre) && !covered(x, y)) shown.area.emplace_back(x, y);
    });
    return shown;
}

// The colour most pixels around the text show: what it lies on.
Engine::Color32 Background(const Picture& picture, const ShownText& shown) {
    std::map<uint32_t, int> counts;
    Engine::Color32 best;
    int most = 0;
    for (const auto& [x, y] : shown.area) {
        const Engine::Color32 c = picture.At(x, y);
        if (++counts[Key(c)] > most) {
            most = counts[Key(c)];
            best = c;
        }
    }
    return best;
}

// The contrast of the text's strongest glyph pixel against its background.
double TextContrast(const Picture& picture, const ShownText& shown) {
    const Engine::Color32 background = Background(picture, shown);
    double best = 1.0;
    for (const auto& [x, y] : shown.glyphs)
        best = std::max(best, Contrast(picture.At(x, y), background));
    return best;
}

bool SameRun(const TextRun& a, const TextRun& b) {
    if (a.text != b.text || a.glyphs.size() != b.glyphs.size()) return false;
    for (size_t i = 0; i < a.glyphs.size(); ++i)
        if (a.glyphs[i] != b.glyphs[i]) return false;
    return true;
}

bool Near(Engine::Color32 a, Engine::Color32 b) {
    return std::abs(a.r - b.r) <= 1 && std::abs(a.g - b.g) <= 1 && std::abs(a.b - b.b) <= 1;
}

// The open menu over the flying scene's hangar sky, docked at the top: the console page, the pages popup open,
// both statistics windows on. Every text it draws must lie on an opaque background (the same pixels whatever the
// game shows behind the menu) and stand out from it by a luminance contrast of 4.5:1 at least.
class DevUISkinTest : public DevUITest {
protected:
    void SetUp() override {
        DevUITest::SetUp();
        Host().SetScreen(1136, 640);
        Engine::AssetDatabase::SetRoot(Engine::AssetStore::DefaultRoot());
        Engine::SceneManager::LoadScene("Aerivo/Scenes/Flying");
        // Counters that hold still, so the two pictures differ only behind the menu.
        Engine::MemoryCounters::Set({21 << 20, 25 << 20, 4 << 20, 16 << 20});
        Menu();
        Step(30); // the statistics windows join the menu as clients when they start
    }

    // Opens everything at the given preset of the scale popup, the statistics windows where a developer has dragged
    // them (in GUI units), and returns the texts drawn.
    std::vector<TextRun> OpenAt(int scalePreset, const Engine::Rect& memory, const Engine::Rect& frameRate) {
        DevUI* devUI = Menu();
        devUI->GetGameObject()->GetComponent<PelkDebug::MemoryStatsWindow>()->SetWindowRect(memory);
        devUI->GetGameObject()->GetComponent<PelkDebug::FrameRateStatsWindow>()->SetWindowRect(frameRate);
        devUI->SetWindowDockLocation(DevUI::WindowLocation::Top);
        devUI->ScalePopup().SetSelectedIndex(scalePreset);
        devUI->Show();
        devUI->PagesPopup().SetSelectedIndex(2);
        for (const auto& client : devUI->Clients())
            client->SetIsEnabled(true);
        devUI->PagesPopup().SetIsOpen(true);
        Step(3);
        return Engine::GUISubsystem::Current().Recorder().RepaintedTexts();
    }
};

TEST_F(DevUISkinTest, EveryTextOfTheOpenMenuLiesOnAnOpaqueBackgroundWithReadableContrast) {
    // Over the game a camera that paints the whole screen magenta, switched on for the second picture.
    auto* backdrop = Engine::GameObject::Create("Backdrop")->AddComponent<Engine::Camera>();
    backdrop->SetDepth(1000);
    backdrop->SetClearFlags(Engine::CameraClearFlags::SolidColor);
    backdrop->SetBackgroundColor(Engine::Color(1, 0, 1, 1));
    backdrop->SetCullingMask(0);
    backdrop->SetEnabled(false);

    struct Case {
        int preset;
        Engine::Rect memory, frameRate;
    };
    // At scale 1 both windows over the sky below the menu; at scale 2 they overlap the menu and each other.
    for (const Case& c :
         {Case{3, {0, 440, 300, 200}, {836, 540, 300, 100}}, Case{5, {268, 120, 300, 200}, {0, 220, 300, 100}}}) {
        const int preset = c.preset;
        SCOPED_TRACE(testing::Message() << "scale " << DevUI::ScalePresets[static_cast<size_t>(preset)]);
        backdrop->SetEnabled(false);
        const std::vector<TextRun> runs = OpenAt(preset, c.memory, c.frameRate);
        const Picture sky;
        ASSERT_TRUE(sky.Valid());
        backdrop->SetEnabled(true);
        Step();
        const std::vector<TextRun> again = Engine::GUISubsystem::Current().Recorder().RepaintedTexts();
        const Picture magenta;

        const auto backgrounds = Engine::GUISubsystem::Current().Recorder().RepaintedBackgrounds();
        std::set<std::string> seen;
        for (const TextRun& run : runs) {
            const ShownText shown = Shown(run, backgrounds, sky);
            if (shown.glyphs.empty()) continue; // covered by what was drawn after it, or clipped
            seen.insert(run.text);
            SCOPED_TRACE(testing::Message() << "\"" << run.text << "\" at " << run.glyphs.front().ToString());
            EXPECT_GE(TextContrast(sky, shown), 4.5);
            const auto same =
                std::find_if(again.begin(), again.end(), [&](const TextRun& other) { return SameRun(run, other); });
            if (same == again.end()) {
                // A text that changed between the two pictures (a new console line): its background may not.
                EXPECT_TRUE(Near(Background(sky, shown), Background(magenta, shown))) << "the game shows through";
                continue;
            }
            int through = 0;
            for (const std::vector<Pixel>* pixels : {&shown.glyphs, &shown.area})
                for (const auto& [x, y] : *pixels)
                    through += !Near(sky.At(x, y), magenta.At(x, y));
            EXPECT_EQ(through, 0) << "pixels where the game shows through";
        }
        // Each statistics window's title lies whole on its title band, the top border of the windows' skin (both draw
        // with the frame-rate window's skin, in force when the memory window runs after it), where it is seen.
        const auto& skin = Menu()->GetGameObject()->GetComponent<PelkDebug::FrameRateStatsWindow>()->Skin();
        ASSERT_TRUE(skin);
        const float scale = DevUI::ScalePresets[static_cast<size_t>(preset)];
        const float band = static_cast<float>(skin->window.border.top) * scale;
        int windows = 0;
        for (const auto& window : Engine::GUISubsystem::Current().Recorder().Repainted()) {
            if (window.kind != "Window") continue;
            ++windows;
            SCOPED_TRACE(testing::Message()
                         << "the window \"" << window.text << "\" at " << window.screenRect.ToString());
            const auto title =
                std::find_if(runs.begin(), runs.end(), [&](const TextRun& run) { return run.text == window.text; });
            ASSERT_NE(title, runs.end()) << "its title is not drawn";
            EXPECT_FALSE(Shown(*title, backgrounds, sky).glyphs.empty()) << "its title is not seen";
            const Engine::Rect& r = window.screenRect;
            const auto off = std::count_if(title->glyphs.begin(), title->glyphs.end(), [&](const Engine::Rect& glyph) {
                return glyph.XMin() < r.XMin() || glyph.XMax() > r.XMax() || glyph.YMin() < r.YMin() ||
                       glyph.YMax() > r.YMin() + band;
            });
            EXPECT_EQ(off, 0) << "glyphs off the title band, the first at " << title->glyphs.front().ToString();
        }
        EXPECT_EQ(windows, 2);
        // The popup's open list over the page and both windows; at scale 1 also the console's toggles "Wrap" and the
        // caron (at scale 2 the memory window lies over them).
        std::vector<std::string> expected = {
            "Settings", "External", "FPS Stats: Unavailable", "Memory", "Target:60.0", "Total Allocated", "Allocate"};
        if (preset == 3) expected.insert(expected.end(), {"Wrap", "\xCB\x87"});
        for (const std::string& text : expected)
            EXPECT_EQ(seen.count(text), 1u) << "\"" << text << "\" is not seen";
        EXPECT_GT(seen.size(), 20u);
    }
}

} // namespace
} // namespace DevUITests
