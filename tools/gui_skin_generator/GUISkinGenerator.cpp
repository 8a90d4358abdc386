// Writes the developer tools' GUI skins into the built-in resource folder: the menu's "DevUISkin" and the frame-rate
// window's "PelkDebug/FrameRateStatsWindow", with the background images their styles stretch (nine slices: a rim
// and a fill, the rim kept unscaled through the style's border) as PNG files below Resources/PelkDebug/Skin/.
// Every text colour stands on an opaque background it contrasts with, so the tools read over any game.
// Usage: gui_skin_generator <asset root>           writes the files below <root>/Resources/
//        gui_skin_generator --check <asset root>   exits 1 when a file there differs from what it would write
// Everything comes from the tables below, so every run writes the same bytes.

#include <nlohmann/json.hpp>

#include <stb/stb_image_write.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

// Relative to Resources/. Files() builds each image's path from it, so Box becomes
// PelkDebug/Skin/Box.png.
constexpr const char* TextureFolder = "PelkDebug/Skin";

// Channels run from 0 to 255, and Png() narrows them to bytes without clamping, so a value outside
// that range would wrap. Text colours use Colour() instead, with channels from 0 to 1.
struct Rgba {
    int r, g, b, a = 255;
};

// The palette: dark slate panels, lighter rims, blue for what is on or pressed.
constexpr Rgba Panel{28, 34, 48};
constexpr Rgba PanelRim{70, 80, 100};
constexpr Rgba TitleBand{43, 53, 72};
constexpr Rgba Face{50, 60, 82};
constexpr Rgba FaceHover{62, 74, 100};
constexpr Rgba FacePressed{24, 66, 120};
constexpr Rgba FaceOn{34, 88, 150};
constexpr Rgba FaceOnHover{40, 98, 164};
constexpr Rgba FaceRim{96, 108, 134};
constexpr Rgba Field{17, 21, 32};
// Serves as the rim of the pressed, on and focused images and as the fill of ThumbPressed, so
// changing it moves all of those together.
constexpr Rgba Focus{74, 138, 216};
constexpr Rgba Thumb{138, 150, 174};
constexpr Rgba ThumbHover{160, 172, 196};

// A background image: a fill framed by a rim `rim` pixels wide; `band` rows at the top in a colour of their own
// (a window's title bar).
struct Image {
    // Both the key that ImageNamed() searches for and the stem of the PNG's file name, so it must
    // be unique: with a duplicate, lookups find the first entry while the later one overwrites the
    // file.
    const char* name;
    // Written both into the image's .meta file and into each style state that shows it. That
    // shared value is the link between skin and texture.
    const char* guid;
    int width, height, rim;
    Rgba fill, edge;
    // Counted from the image's top row, rim included: a band of 20 with a rim of 1 leaves rows 1
    // to 19 in bandFill. With 0 there is no band and bandFill goes unused.
    int band = 0;
    Rgba bandFill{};
};

// Entries fill Image by position, so the order of its fields matters here. Those that stop after
// the edge colour have no band.
const std::vector<Image> Images = {
    {"Box", "d3a1f0c2b4e54a6f9c7d8e0f1a2b3c01", 12, 12, 1, Panel, PanelRim},
    {"Panel", "d3a1f0c2b4e54a6f9c7d8e0f1a2b3c02", 4, 4, 0, Panel, Panel},
    {"Window", "d3a1f0c2b4e54a6f9c7d8e0f1a2b3c03", 24, 32, 1, Panel, PanelRim, 20, TitleBand},
    {"WindowOn", "d3a1f0c2b4e54a6f9c7d8e0f1a2b3c04", 24, 32, 1, Panel, Focus, 20, TitleBand},
    {"Button", "d3a1f0c2b4e54a6f9c7d8e0f1a2b3c05", 12, 12, 1, Face, FaceRim},
    {"ButtonHover", "d3a1f0c2b4e54a6f9c7d8e0f1a2b3c06", 12, 12, 1, FaceHover, FaceRim},
    {"ButtonPressed", "d3a1f0c2b4e54a6f9c7d8e0f1a2b3c07", 12, 12, 1, FacePressed, Focus},
    {"ButtonOn", "d3a1f0c2b4e54a6f9c7d8e0f1a2b3c08", 12, 12, 1, FaceOn, Focus},
    {"ButtonOnHover", "d3a1f0c2b4e54a6f9c7d8e0f1a2b3c09", 12, 12, 1, FaceOnHover, Focus},
    {"Field", "d3a1f0c2b4e54a6f9c7d8e0f1a2b3c0a", 12, 12, 1, Field, PanelRim},
    {"FieldFocused", "d3a1f0c2b4e54a6f9c7d8e0f1a2b3c0b", 12, 12, 1, Field, Focus},
    {"Track", "d3a1f0c2b4e54a6f9c7d8e0f1a2b3c0c", 8, 8, 1, Field, PanelRim},
    {"Thumb", "d3a1f0c2b4e54a6f9c7d8e0f1a2b3c0d", 8, 8, 1, Thumb, FaceRim},
    {"ThumbHover", "d3a1f0c2b4e54a6f9c7d8e0f1a2b3c0e", 8, 8, 1, ThumbHover, FaceRim},
    {"ThumbPressed", "d3a1f0c2b4e54a6f9c7d8e0f1a2b3c0f", 8, 8, 1, Focus, FaceRim},
};

// Nine slices: the rim and a pixel of fill stay unscaled; a window keeps its title band too.
Json Border(const Image& image) {
    // A rim of 1 gives 3, so a 12-pixel image keeps 3 pixels at each side and stretches the 6
    // between. Without a rim the border is 0 and the whole image stretches.
    const int edge = image.rim > 0 ? image.rim + 2 : 0;
    // For a window the top slice is the band itself: 20 rows above and 3 below stay fixed, and 9
    // of its 32 rows stretch.
    return {{"left", edge}, {"right", edge}, {"top", image.band > 0 ? image.band : edge}, {"bottom", edge}};
}

std::string Png(const Image& image) {
    // Filled row by row from the top, four bytes per pixel, which is the layout the stride of
    // width * 4 below describes: 48 bytes a row for a 12-pixel image.
    std::vector<unsigned char> pixels;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            // With a rim of 0 none of the four tests can hold, so the image is fill throughout.
            const bool edge =
                x < image.rim || y < image.rim || x >= image.width - image.rim || y >= image.height - image.rim;
            // The rim is tested before the band, so it also frames the title. In Window, row 0 is
            // rim, rows 1 to 19 are band, rows 20 to 30 are fill and row 31 is rim again.
            const Rgba c = edge ? image.edge : y < image.band ? image.bandFill : image.fill;
            pixels.insert(pixels.end(), {static_cast<unsigned char>(c.r), static_cast<unsigned char>(c.g),
                                         static_cast<unsigned char>(c.b), static_cast<unsigned char>(c.a)});
        }
    std::string bytes;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            // Appends rather than assigns, so the result is complete however many pieces the
            // encoder delivers.
            static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
        },
        &bytes, image.width, image.height, 4, pixels.data(), image.width * 4);
    return bytes;
}

// The returned reference points into Images, which lives as long as the program. A name missing
// from the table ends the run with code 2, and as main() builds all the files before it touches
// the disk, nothing has been written by then.
const Image& ImageNamed(const std::string& name) {
    for (const Image& image : Images)
        if (name == image.name) return image;
    std::fprintf(stderr, "gui_skin_generator: no image %s\n", name.c_str());
    std::exit(2);
}

// Channels from 0 to 1, always opaque. They are doubles, so a 1 is written as 1.0 while the alpha
// is written as 1; changing the types would change the output bytes and make --check report
// differences.
Json Colour(double r, double g, double b) {
    return Json::array({r, g, b, 1});
}

// The order is left, right, top, bottom, not clockwise: Offset(8, 8, 22, 8) has 22 at the top.
Json Offset(int left, int right, int top, int bottom) {
    return {{"left", left}, {"right", right}, {"top", top}, {"bottom", bottom}};
}

// A window draws its title inside its padding moved by the content offset: this lifts it from below the top padding
// onto the title band, 3 pixels down (the band is as tall as the window image's top slice).
Json TitleOffset(int paddingTop) {
    constexpr int TitleTop = 3;
    // A top padding of 22 gives -19 and one of 20 gives -17, so the title starts at 3 either way.
    // The argument must equal the top padding of the same style.
    return Json::array({0, TitleTop - paddingTop});
}

// A style state: its background image (by name, or none) and its text colour.
Json State(const char* image, const Json& text) {
    Json state;
    // Without an image the key is left out altogether, not written as null.
    if (image) state["background"] = {{"guid", ImageNamed(image).guid}};
    state["textColor"] = text;
    return state;
}

const Json Light = Colour(0.92, 0.92, 0.92);
const Json Bright = Colour(1, 1, 1);

// A style whose normal state shows `normal`, the others as given; the border is the normal image's.
struct StyleSpec {
    const char* name;
    // A list of pairs, not a map, because the order given here is the order of the keys in the
    // file.
    std::vector<std::pair<const char*, Json>> states; // "m_Normal" first
    Json fields;                                      // padding, margin, font size, ...
    // Null leaves m_Border out, as for the label and the scroll view, whose Panel image has no rim
    // to keep.
    const char* borderImage = nullptr;
};

// Keys come out as name, states, border, then fields. The fields are assigned last, so one that
// repeats an earlier key would replace its value.
Json Style(const StyleSpec& spec) {
    // A braced list of pairs that each start with a string becomes a JSON object, even with a
    // single pair. The skins below rely on this for their fields too.
    Json style = {{"m_Name", spec.name}};
    for (const auto& [key, state] : spec.states)
        style[key] = state;
    if (spec.borderImage) style["m_Border"] = Border(ImageNamed(spec.borderImage));
    for (const auto& [key, value] : spec.fields.items())
        style[key] = value;
    return style;
}

// The four faces of something pressable: normal, hover, pressed, and on (also when hovered or pressed).
std::vector<std::pair<const char*, Json>> Faces(const Json& text, const Json& onText) {
    // Pressing looks the same whether the control is on or off, since both active states use
    // ButtonPressed. All five images have a rim of 1, so the one border taken from Button fits
    // each of them.
    return {{"m_Normal", State("Button", text)},           {"m_Hover", State("ButtonHover", Bright)},
            {"m_Active", State("ButtonPressed", Bright)},  {"m_OnNormal", State("ButtonOn", onText)},
            {"m_OnHover", State("ButtonOnHover", Bright)}, {"m_OnActive", State("ButtonPressed", Bright)}};
}

Json ConsoleStyle(const char* name, const Json& text) {
    // Only the on state has a background, so the border has to come from ButtonOn. The normal
    // state carries just the text colour that tells the kinds of message apart.
    return Style({name,
                  {{"m_Normal", State(nullptr, text)}, {"m_OnNormal", State("ButtonOn", Bright)}},
                  {{"m_Padding", Offset(4, 4, 2, 2)},
                   {"m_Margin", Offset(2, 2, 1, 1)},
                   {"m_FontSize", 14},
                   {"m_WordWrap", true}},
                  "ButtonOn"});
}

// Takes the fields by value and returns them with two keys added, so the caller must assign the
// result back.
Json Scrollbars(Json fields) {
    fields["m_verticalScrollbar"] =
        Style({"verticalscrollbar", {{"m_Normal", State("Track", Light)}}, {{"m_FixedWidth", 12}}, "Track"});
    // As wide as the track above; the two widths should change together.
    fields["m_verticalScrollbarThumb"] = Style({"verticalscrollbarthumb",
                                                {{"m_Normal", State("Thumb", Light)},
                                                 {"m_Hover", State("ThumbHover", Light)},
                                                 {"m_Active", State("ThumbPressed", Light)}},
                                                {{"m_FixedWidth", 12}},
                                                "Thumb"});
    return fields;
}

Json DevUISkin() {
    Json fields;
    fields["m_box"] =
        Style({"box",
               {{"m_Normal", State("Box", Light)}},
               {{"m_Padding", Offset(6, 6, 6, 6)}, {"m_Margin", Offset(4, 4, 4, 4)}, {"m_Alignment", "UpperCenter"}},
               "Box"});
    fields["m_button"] = Style({"button",
                                Faces(Colour(0.95, 0.95, 0.95), Bright),
                                {{"m_Padding", Offset(8, 8, 4, 4)},
                                 {"m_Margin", Offset(4, 4, 4, 4)},
                                 {"m_FontSize", 16},
                                 {"m_FixedHeight", 36},
                                 {"m_Alignment", "MiddleCenter"},
                                 {"m_Clipping", "Clip"}},
                                "Button"});
    // Drawn with the button's images, so being on shows as a blue face. The height of 24 less 4
    // pixels of padding above and below leaves 16 for the text, equal to the font size.
    fields["m_toggle"] = Style({"toggle",
                                Faces(Light, Bright),
                                {{"m_Padding", Offset(6, 6, 4, 4)},
                                 {"m_Margin", Offset(4, 4, 4, 4)},
                                 {"m_FontSize", 16},
                                 {"m_FixedHeight", 24},
                                 {"m_Alignment", "MiddleLeft"}},
                                "Button"});
    // No border image is needed: Panel is a single colour, so stretching all of it shows no
    // distortion.
    fields["m_label"] = Style({"label",
                               {{"m_Normal", State("Panel", Light)}},
                               {{"m_Padding", Offset(2, 2, 3, 3)},
                                {"m_Margin", Offset(4, 4, 4, 4)},
                                {"m_FontSize", 16},
                                {"m_WordWrap", true}}});
    fields["m_textField"] = Style({"textfield",
                                   {{"m_Normal", State("Field", Light)},
                                    {"m_Hover", State("Field", Light)},
                                    {"m_Focused", State("FieldFocused", Bright)}},
                                   {{"m_Padding", Offset(4, 4, 3, 3)},
                                    {"m_Margin", Offset(4, 4, 4, 4)},
                                    {"m_FontSize", 16},
                                    {"m_Alignment", "MiddleLeft"},
                                    {"m_Clipping", "Clip"}},
                                   "Field"});
    // The top padding of 22 puts the content 2 pixels below the 20-pixel title band. TitleOffset()
    // takes the same 22; changing one without the other would move the title off its place.
    fields["m_window"] = Style({"window",
                                {{"m_Normal", State("Window", Light)}, {"m_OnNormal", State("WindowOn", Bright)}},
                                {{"m_Padding", Offset(8, 8, 22, 8)},
                                 {"m_Margin", Offset(0, 0, 0, 0)},
                                 {"m_FontSize", 14},
                                 {"m_Alignment", "UpperCenter"},
                                 {"m_ContentOffset", TitleOffset(22)}},
                                "Window"});
    fields["m_horizontalSlider"] = Style({"horizontalslider",
                                          {{"m_Normal", State("Track", Light)}},
                                          {{"m_Margin", Offset(4, 4, 8, 8)}, {"m_FixedHeight", 14}},
                                          "Track"});
    // Matches the slider's height of 14 and keeps its own width of 12.
    fields["m_horizontalSliderThumb"] = Style({"horizontalsliderthumb",
                                               {{"m_Normal", State("Thumb", Light)},
                                                {"m_Hover", State("ThumbHover", Light)},
                                                {"m_Active", State("ThumbPressed", Light)}},
                                               {{"m_FixedWidth", 12}, {"m_FixedHeight", 14}, {"m_StretchWidth", false}},
                                               "Thumb"});
    fields = Scrollbars(fields);
    fields["m_ScrollView"] = Style({"scrollview", {{"m_Normal", State("Panel", Light)}}, Json::object()});
    // The five styles differ only in their name and normal text colour.
    fields["m_CustomStyles"] = Json::array(
        {ConsoleStyle("ConsoleError", Colour(1, 0.35, 0.3)), ConsoleStyle("ConsoleAssert", Colour(1, 0.3, 0.85)),
         ConsoleStyle("ConsoleWarning", Colour(1, 0.85, 0.3)), ConsoleStyle("ConsoleLog", Light),
         ConsoleStyle("ConsoleException", Colour(1, 0.5, 0.2))});
    return {{"guid", "8d3f6b2a9c1e4f7d8a2b5c6e7f901a24"}, {"type", "Engine.GUISkin"}, {"fields", fields}};
}

// Shares the images of the other skin, so a change to the palette or to Images reaches both. It
// defines just the window, label and button, with smaller type and tighter spacing.
Json FrameRateStatsWindowSkin() {
    Json fields;
    // Here the top padding equals the band's 20 rows, so the content starts directly below the
    // title band.
    fields["m_window"] = Style({"window",
                                {{"m_Normal", State("Window", Light)}, {"m_OnNormal", State("WindowOn", Bright)}},
                                {{"m_Padding", Offset(8, 8, 20, 6)},
                                 {"m_Margin", Offset(0, 0, 0, 0)},
                                 {"m_FontSize", 13},
                                 {"m_Alignment", "UpperCenter"},
                                 {"m_ContentOffset", TitleOffset(20)}},
                                "Window"});
    fields["m_label"] = Style({"label",
                               {{"m_Normal", State("Panel", Light)}},
                               {{"m_Padding", Offset(2, 2, 2, 2)},
                                {"m_Margin", Offset(2, 2, 2, 2)},
                                {"m_FontSize", 13},
                                {"m_Alignment", "MiddleLeft"}}});
    fields["m_button"] = Style({"button",
                                Faces(Colour(0.95, 0.95, 0.95), Bright),
                                {{"m_Padding", Offset(6, 6, 3, 3)},
                                 {"m_Margin", Offset(4, 4, 2, 2)},
                                 {"m_FontSize", 13},
                                 {"m_Alignment", "MiddleCenter"},
                                 {"m_FixedHeight", 24}},
                                "Button"});
    return {{"guid", "59ae38ea4a4844d49f17eb7f1d749d7a"}, {"type", "Engine.GUISkin"}, {"fields", fields}};
}

// Every file below Resources/, by path, with its bytes.
std::map<std::string, std::string> Files() {
    // Sorted by path, so files are written and differences reported in the same order on every
    // run.
    std::map<std::string, std::string> files;
    for (const Image& image : Images) {
        const std::string path = std::string(TextureFolder) + "/" + image.name + ".png";
        files[path] = Png(image);
        // The sidecar's name is the image's whole file name plus .meta, as in Box.png.meta. Its
        // guid is the one State() puts into the skins.
        files[path + ".meta"] =
            Json{{"guid", image.guid}, {"filterMode", "Point"}, {"wrapMode", "Clamp"}}.dump(2) + "\n";
    }
    files["DevUISkin.settings"] = DevUISkin().dump(2) + "\n";
    files["PelkDebug/FrameRateStatsWindow.settings"] = FrameRateStatsWindowSkin().dump(2) + "\n";
    return files;
}

// Reads in binary mode, so line endings are compared as they are on disk. A file that cannot be
// opened yields an empty string, which is why main() tests for existence separately.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

int main(int argc, char** argv) {
    // The count is tested first, so argv[1] is read only when it is there.
    const bool check = argc == 3 && std::string(argv[1]) == "--check";
    if (argc != 2 && !check) {
        std::fprintf(stderr, "usage: gui_skin_generator [--check] <asset root>\n");
        return 2;
    }
    // The asset root is the last argument in both forms: argv[1] when writing, argv[2] when
    // checking.
    const std::filesystem::path folder = std::filesystem::path(argv[argc - 1]) / "Resources";
    int differences = 0;
    // Files() builds the complete set before the first pass of the loop, and the loop keeps that
    // temporary map alive until it ends.
    for (const auto& [relative, bytes] : Files()) {
        const std::filesystem::path path = folder / relative;
        if (check) {
            if (!std::filesystem::exists(path) || ReadFile(path) != bytes) {
                std::fprintf(stderr, "gui_skin_generator: %s is not what the generator writes\n", path.c_str());
                // Counts on instead of stopping, so one check names every file that differs.
                ++differences;
            }
            // Keeps the check read-only: the folder creation and the write below are never
            // reached.
            continue;
        }
        // Opening a file for writing does not create its folders. Where they already exist this
        // does nothing.
        std::filesystem::create_directories(path.parent_path());
        // Replaces any earlier content; the temporary stream closes the file at the end of the
        // statement.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // Any number of differences gives 1, which keeps the result apart from the 2 of a usage error
    // or an unknown image name.
    return differences == 0 ? 0 : 1;
}
