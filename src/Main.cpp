#include "src/app/project/ProjectInfo.h"
#include "src/debug/DevUI.h"
#include "src/game/flying/FlyingSceneController.h"
#include "src/game/flying/TravelSpawnController.h"
#include "src/game/flying/TripReport.h"
#include "src/game/moments/Moment.h"
#include "src/game/moments/MomentManager.h"
#include "src/game/moments/MomentPhoto.h"
#include "src/navigation/SceneNavigator.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/data/AssetStore.h"
#include "engine/data/Files.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/WindowHost.h"
#include "engine/input/InputSubsystem.h"
#include "engine/input/TouchScript.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSubsystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* FirstScene = "Project/Scenes/Boot";
// The walk through the app that a headless run plays unless given another script.
constexpr const char* PlaythroughScript = "Project/Playthrough.jsonl";
// The seed of the world that walk is written for, taken unless another is given.
constexpr int PlaythroughSeed = 8;
constexpr int DefaultHeadlessFrames = 900;
// A headless run without --frames goes on this long after its script's last event, so that the scene the script
// ends in is shown and photographed.
constexpr int FramesAfterScript = 180;
// A scene is photographed once it has been shown this long, or as the app starts to leave it.
constexpr int SceneShotDelayFrames = 75;
// The open developer menu is photographed once it has been left untouched this long.
constexpr int DevMenuShotDelayFrames = 45;
// The scene a walk of several trips plays again from, once each trip has come back to it.
constexpr const char* WalkHomeScene = "Title";
// The counts of a return to the hangar are taken this long after it (the photographs have slid out, the new world has
// settled), those of a return to the title this long after it (the scene left is gone; the walk's first touch there
// is still to come).
constexpr int HangarSettleFrames = 120;
constexpr int TitleSettleFrames = 60;

struct Options {
    bool headless = false;
    bool software = false;
    int frames = -1;
    int trips = 1;
    int seed = 0;
    bool seedGiven = false;
    std::string script;
    std::string screenshots;
    int screenshotEvery = 60;
    int width = 1136;
    int height = 640;
    float dpi = -1.0f;
};

void PrintUsage() {
    std::fprintf(stderr,
                 "usage: aerivo [--headless] [--frames N] [--seed N] [--script FILE] [--trips N]\n"
                 "              [--screenshots DIR] [--screenshot-every K] [--size WxH] [--dpi D] [--software]\n");
}

bool ParseInt(const char* text, int& out) {
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (!text[0] || *end) return false;
    out = static_cast<int>(value);
    return true;
}

bool ParseSize(const char* text, int& width, int& height) {
    char* end = nullptr;
    const long w = std::strtol(text, &end, 10);
    if (end == text || (*end != 'x' && *end != 'X')) return false;
    const char* rest = end + 1;
    const long h = std::strtol(rest, &end, 10);
    if (end == rest || *end || w < 1 || h < 1 || w > 16384 || h > 16384) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

void LoadFirstScene() {
    Engine::SceneManager::LoadScene(FirstScene, Engine::LoadSceneMode::Single);
}

// "Assets/Project/Scenes/Title.scene" -> "Title".
std::string SceneName(const PelkCore::Scenes::SceneReference& scene) {
    std::string path;
    try {
        path = scene.AssetPath();
    } catch (const std::exception& exception) {
        Engine::Log::Exception(exception);
    }
    return path.empty() ? scene.Guid() : std::filesystem::path(path).stem().string();
}

// The scenes the project navigator only passes through on its way into or out of a content.
bool IsPassingScene(const PelkCore::Scenes::SceneReference& scene) {
    const Engine::Asset<PelkApp::Project::ProjectInfo> project = PelkApp::Project::ProjectInfo::Instance();
    return project && (scene == project->NavigateToContentScene() || scene == project->NavigateToProjectScene());
}

// Writes the picture as a PNG file and prints "aerivo: <what> <path> (<colours> colours)", the colours counted up to
// 1000; false, logged, when the file cannot be written.
bool WritePng(const Engine::Texture2D& picture, const std::string& path, const char* what) {
    std::set<uint32_t> colours;
    for (const Engine::Color32& pixel : picture.GetPixels32())
        if (colours.size() < 1000) colours.insert(pixel.r << 16 | pixel.g << 8 | pixel.b);
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    std::string error;
    const std::vector<uint8_t> png = picture.EncodeToPNG();
    const std::string_view bytes(reinterpret_cast<const char*>(png.data()), png.size());
    if (!Engine::Files::WriteReplace(path, bytes, &error)) {
        Engine::Log::Error("aerivo: could not write " + path + ": " + error);
        return false;
    }
    std::printf("aerivo: %s %s (%zu%s colours)\n", what, path.c_str(), colours.size(),
                colours.size() >= 1000 ? "+" : "");
    std::fflush(stdout);
    return true;
}

// Prints every photograph the moment manager turns into a card, with the kind of moment it shows ("aerivo:
// photograph taken Cake (frame 1234)"), and with a folder writes it there as "moment-NN.png" beside the scene
// photographs.
class MomentPhotoLog {
public:
    explicit MomentPhotoLog(std::string folder) : m_Folder(std::move(folder)) {}

    // After every frame.
    void Update() {
        Aerivo::Moments::MomentManager* manager = Aerivo::Moments::MomentManager::Instance();
        if (!manager) return;
        for (const Engine::Ref<Aerivo::Moments::MomentPhoto>& card : manager->Photos()) {
            Aerivo::Moments::MomentPhoto* photo = card.Get();
            if (!photo ||
                std::any_of(m_Seen.begin(), m_Seen.end(), [photo](const auto& seen) { return seen.Get() == photo; }))
                continue;
            m_Seen.push_back(card);
            std::printf("aerivo: photograph taken %s(frame %lld)\n", KindOf(*manager, *photo).c_str(),
                        static_cast<long long>(Engine::Time::FrameCount()));
            std::fflush(stdout);
            Engine::Renderer* renderer = photo->GetComponent<Engine::Renderer>();
            const auto texture =
                renderer ? std::dynamic_pointer_cast<Engine::Texture2D>(renderer->GetMaterial()->MainTexture())
                         : nullptr;
            if (m_Folder.empty() || !texture) continue;
            char name[32];
            std::snprintf(name, sizeof name, "moment-%02d.png", ++m_Written);
            WritePng(*texture, (std::filesystem::path(m_Folder) / name).string(), "moment photograph");
        }
        // Cards of earlier trips are gone: forget them.
        std::erase_if(m_Seen, [](const Engine::Ref<Aerivo::Moments::MomentPhoto>& card) { return !card.Get(); });
    }

private:
    // The kind of moment a card shows, followed by a space: the manager photographs the best moments of its ranking
    // in order, so the n-th card of a trip shows the n-th of the ranking taken when its first card came.
    std::string KindOf(Aerivo::Moments::MomentManager& manager, const Aerivo::Moments::MomentPhoto& photo) {
        const auto& cards = manager.Photos();
        const auto at =
            std::find_if(cards.begin(), cards.end(), [&photo](const auto& card) { return card.Get() == &photo; });
        const size_t index = static_cast<size_t>(at - cards.begin());
        if (index == 0) m_Ranking = manager.GetMomentsInOrderOfPriority();
        return at != cards.end() && index < m_Ranking.size() && m_Ranking[index] ? m_Ranking[index]->Name() + " " : "";
    }

    std::string m_Folder;
    std::vector<Engine::Ref<Aerivo::Moments::MomentPhoto>> m_Seen;
    std::vector<std::shared_ptr<Aerivo::Moments::Moment>> m_Ranking;
    int m_Written = 0;
};

// Prints every change of the current scene ("aerivo: scene Title (frame 160)", or "aerivo: passing ..." for the
// project navigator's intermediate scenes) and, with a folder, photographs each scene once: after it has been shown for
// a while, or when the app begins to leave it, whichever comes first.
class SceneLog {
public:
    explicit SceneLog(std::string folder) : m_Folder(std::move(folder)) {}

    // The current scene's name, and whether the last Update found it new.
    const std::string& Name() const { return m_Name; }
    bool Changed() const { return m_Changed; }
    // Whether the last Update found the app back at the title after it had left it.
    bool ReturnedHome() const { return m_ReturnedHome; }

    // After every frame.
    void Update() {
        m_Changed = false;
        m_ReturnedHome = false;
        PelkNavigation::SceneNavigator* navigator = PelkNavigation::SceneNavigator::Instance();
        if (!navigator) return;
        const PelkCore::Scenes::SceneReference& current = navigator->CurrentScene();
        if (!(current == m_Current)) {
            m_Changed = true;
            m_Current = current;
            m_Shown = 0;
            m_Shot = current.Guid().empty();
            m_Passing = IsPassingScene(current);
            m_Name = SceneName(current);
            if (m_Name == WalkHomeScene) {
                m_ReturnedHome = m_LeftHome;
                m_HomeShown = true;
                m_LeftHome = false;
            } else {
                m_LeftHome = m_HomeShown;
            }
            if (!m_Current.Guid().empty())
                std::printf("aerivo: %s %s (frame %lld)\n", m_Passing ? "passing" : "scene", m_Name.c_str(),
                            static_cast<long long>(Engine::Time::FrameCount()));
            std::fflush(stdout);
        }
        if (m_Shot || m_Passing || m_Folder.empty()) return;
        if (navigator->IsReady()) ++m_Shown;
        const bool leaving = navigator->IsBusy() && navigator->TargetScene() != m_Current;
        if (m_Shown >= SceneShotDelayFrames || leaving) Shoot();
    }

private:
    void Shoot() {
        m_Shot = true;
        char name[96];
        std::snprintf(name, sizeof name, "scene-%02d-%s.png", ++m_Shots, m_Name.c_str());
        const std::string path = (std::filesystem::path(m_Folder) / name).string();
        Engine::Asset<Engine::Texture2D> screen = Engine::RenderSubsystem::Current().CaptureScreen();
        if (!screen) return;
        WritePng(*screen, path, "screenshot");
    }

    std::string m_Folder;
    PelkCore::Scenes::SceneReference m_Current;
    std::string m_Name;
    bool m_Changed = false;
    // Whether the title has been shown, whether the app has left it since, and whether it just came back.
    bool m_HomeShown = false;
    bool m_LeftHome = false;
    bool m_ReturnedHome = false;
    bool m_Passing = false;
    bool m_Shot = true;
    int m_Shown = 0;
    int m_Shots = 0;
};

// With a folder, photographs the open developer menu as "devmenu-NN.png" beside the scene photographs ("aerivo:
// developer menu <path> (N colours)") each time a walk has opened it and then left it untouched for a while.
class DevMenuLog {
public:
    explicit DevMenuLog(std::string folder) : m_Folder(std::move(folder)) {}

    // After every frame.
    void Update() {
        const PelkDebug::DevUI* menu = PelkDebug::DevUI::Current();
        const bool open = menu && menu->State() == PelkDebug::DevUI::DevUIState::Visible;
        if (!open || !Engine::InputSubsystem::Current().Events().empty() ||
            !Engine::InputSubsystem::Current().HeldFingers().empty()) {
            m_Still = 0;
            m_Shot = false;
            return;
        }
        if (m_Shot || m_Folder.empty() || ++m_Still < DevMenuShotDelayFrames) return;
        m_Shot = true;
        char name[32];
        std::snprintf(name, sizeof name, "devmenu-%02d.png", ++m_Shots);
        if (Engine::Asset<Engine::Texture2D> screen = Engine::RenderSubsystem::Current().CaptureScreen())
            WritePng(*screen, (std::filesystem::path(m_Folder) / name).string(), "developer menu");
    }

private:
    std::string m_Folder;
    int m_Still = 0;
    bool m_Shot = false;
    int m_Shots = 0;
};

// Prints what lives ("aerivo: back in the hangar: objects=N gameobjects=N routines=N (frame 1234)") a while after
// each trip's return to the hangar and after each return to the title, once the scene has settled, so that runs of
// several trips show whether anything grows.
class LiveCounts {
public:
    // After every frame.
    void Update(Engine::Runtime& runtime, const SceneLog& scenes) {
        const int64_t frame = Engine::Time::FrameCount();
        if (const Aerivo::Flying::FlyingSceneController* scene = Aerivo::Flying::FlyingSceneController::Current()) {
            const Aerivo::Flying::FlyingSceneState state = scene->State();
            if (state == Aerivo::Flying::FlyingSceneState::Flying) m_Flew = true;
            if (state == Aerivo::Flying::FlyingSceneState::InHangar && m_Flew) {
                m_Flew = false;
                Schedule(frame + HangarSettleFrames, "back in the hangar");
            }
        }
        if (scenes.ReturnedHome()) Schedule(frame + TitleSettleFrames, "back at the title");
        if (m_CountAt < 0 || frame < m_CountAt) return;
        m_CountAt = -1;
        std::printf("aerivo: %s: objects=%zu gameobjects=%zu routines=%zu (frame %lld)\n", m_Where.c_str(),
                    runtime.LiveObjectCount(), runtime.GameObjectCount(), runtime.Routines().RunningCount(),
                    static_cast<long long>(frame));
        std::fflush(stdout);
    }

private:
    void Schedule(int64_t at, const char* where) {
        m_CountAt = at;
        m_Where = where;
    }

    bool m_Flew = false;
    int64_t m_CountAt = -1;
    std::string m_Where;
};

// Prints each line of the trip report as it comes.
Aerivo::Flying::TripReport PrintedTripReport() {
    return Aerivo::Flying::TripReport([](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    });
}

// What a walk's file asks of the run beside its touches, in lines of its own: "#@ seed 8" (the world it is written
// for, taken unless --seed says otherwise) and "#@ spawn-all 1300 1900" (the frames at which the travel spawner puts
// out every entry of its set at once, for walks that meet every kind).
struct WalkNotes {
    bool hasSeed = false;
    int seed = 0;
    std::vector<int64_t> spawnAll;
};

WalkNotes ReadWalkNotes(const std::string& path) {
    WalkNotes notes;
    const std::optional<std::string> text = Engine::Files::Read(path);
    if (!text) return notes;
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with("#@ ")) continue;
        std::istringstream words(line.substr(3));
        std::string what;
        words >> what;
        if (what == "seed" && words >> notes.seed) {
            notes.hasSeed = true;
        } else if (what == "spawn-all") {
            for (int64_t frame = 0; words >> frame;)
                notes.spawnAll.push_back(frame);
        } else {
            Engine::Log::Error("aerivo: " + path + ": unknown walk note '" + line + "'");
        }
    }
    return notes;
}

std::string DefaultScript() {
    const auto path = std::filesystem::path(Engine::AssetStore::DefaultRoot()) / PlaythroughScript;
    return std::filesystem::exists(path) ? path.string() : std::string();
}

// Reads the command line into the options; the exit code when the program ends there (help, or a bad argument).
std::optional<int> ParseArguments(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto next = [&](int& out) { return i + 1 < argc && ParseInt(argv[++i], out); };
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--software") {
            options.software = true;
        } else if (arg == "--frames") {
            if (!next(options.frames) || options.frames < 0) return PrintUsage(), 2;
        } else if (arg == "--trips") {
            if (!next(options.trips) || options.trips < 1) return PrintUsage(), 2;
        } else if (arg == "--seed") {
            if (!next(options.seed)) return PrintUsage(), 2;
            options.seedGiven = true;
        } else if (arg == "--script" || arg == "--screenshots") {
            if (i + 1 >= argc) return PrintUsage(), 2;
            (arg == "--script" ? options.script : options.screenshots) = argv[++i];
        } else if (arg == "--screenshot-every") {
            if (!next(options.screenshotEvery) || options.screenshotEvery < 0) return PrintUsage(), 2;
        } else if (arg == "--size") {
            if (i + 1 >= argc || !ParseSize(argv[++i], options.width, options.height)) return PrintUsage(), 2;
        } else if (arg == "--dpi") {
            if (i + 1 >= argc) return PrintUsage(), 2;
            char* end = nullptr;
            options.dpi = std::strtof(argv[++i], &end);
            if (!*argv[i] || *end || options.dpi < 0) return PrintUsage(), 2;
        } else if (arg == "--help" || arg == "-h") {
            PrintUsage();
            return 0;
        } else {
            std::fprintf(stderr, "aerivo: unknown option '%s'\n", argv[i]);
            PrintUsage();
            return 2;
        }
    }
    return std::nullopt;
}

// Runs the game in a window; nothing when no window could be opened.
std::optional<int> RunWindowed(const Options& options) {
    if (!options.script.empty()) std::fprintf(stderr, "aerivo: --script is for --headless runs; ignored\n");
    Engine::WindowHost host;
    Engine::WindowHost::Options window;
    window.width = options.width;
    window.height = options.height;
    window.dpi = options.dpi;
    window.softwareRenderer = options.software;
    if (!host.Open(window)) return std::nullopt;
    if (options.seedGiven) Engine::Random::InitState(options.seed);
    if (!options.screenshots.empty()) host.SetScreenshots(options.screenshots, options.screenshotEvery, options.frames);
    host.Boot(LoadFirstScene);
    // Scene photographs are a headless feature: the window has shown its frame by the time they are taken.
    SceneLog log({});
    Aerivo::Flying::TripReport trip = PrintedTripReport();
    while ((options.frames < 0 || host.FramesRun() < options.frames) && host.RunFrame()) {
        log.Update();
        trip.Update();
    }
    host.Shutdown();
    std::printf("aerivo: %s\n", host.Summary().c_str());
    return 0;
}

// Without a script of its own, a headless run plays the checked-in walk, with the seed it is written for unless
// given another.
void ChooseScript(Options& options) {
    if (!options.script.empty()) return;
    options.script = DefaultScript();
    if (!options.seedGiven && !options.script.empty()) {
        options.seed = PlaythroughSeed;
        options.seedGiven = true;
    }
}

// Runs the game headless: the script's touches, the scene and moment photographs, the trip report and the counts.
int RunHeadless(Options& options) {
    Engine::HeadlessHost host;
    // A phone's density, so that taps are told from drags.
    host.SetScreen(options.width, options.height, options.dpi < 0 ? 160.0f : options.dpi);
    ChooseScript(options);
    int64_t scriptEnd = 0;
    std::shared_ptr<Engine::TouchScript> script;
    WalkNotes notes;
    if (!options.script.empty()) {
        script = Engine::TouchScript::Load(options.script);
        if (!script) return 1;
        scriptEnd = script->LastFrame();
        host.SetTouchScript(script);
        notes = ReadWalkNotes(options.script);
        if (notes.hasSeed && !options.seedGiven) {
            options.seed = notes.seed;
            options.seedGiven = true;
        }
    }
    if (options.seedGiven) Engine::Random::InitState(options.seed);
    if (!options.screenshots.empty()) host.SetScreenshots(options.screenshots, options.screenshotEvery);
    host.Boot(LoadFirstScene);
    SceneLog log(options.screenshots);
    MomentPhotoLog photos(options.screenshots);
    DevMenuLog menu(options.screenshots);
    Aerivo::Flying::TripReport trip = PrintedTripReport();
    LiveCounts counts;
    int64_t frames =
        options.frames >= 0 ? options.frames : std::max<int64_t>(DefaultHeadlessFrames, scriptEnd + FramesAfterScript);
    // A walk of several trips starts again each time the app is back where the first trip began, its events as far
    // from that return as they were from the first arrival there, and the random draws as they were then: each trip
    // is the first one again.
    int64_t firstHome = -1;
    Engine::RandomGenerator::State homeRandom{};
    int tripsStarted = 1;
    int64_t walkShift = 0;
    for (int64_t frame = 0; frame < frames && !host.GetRuntime().QuitRequested(); ++frame) {
        // The walk's spawn-all notes take effect at the start of their frame, as its touches do.
        const int64_t next = host.GetRuntime().GetClock().frameCount + 1;
        if (std::find(notes.spawnAll.begin(), notes.spawnAll.end(), next - walkShift) != notes.spawnAll.end()) {
            if (Aerivo::Flying::TravelSpawnController* spawner = Aerivo::Flying::TravelSpawnController::Current()) {
                std::printf("aerivo: spawn all (frame %lld)\n", static_cast<long long>(next));
                spawner->DebugSpawnAll();
            }
        }
        host.Step(1);
        log.Update();
        trip.Update();
        photos.Update();
        menu.Update();
        counts.Update(host.GetRuntime(), log);
        const int64_t now = Engine::Time::FrameCount();
        if (firstHome < 0 && log.Changed() && log.Name() == WalkHomeScene) {
            firstHome = now;
            homeRandom = Engine::Random::GetState();
        } else if (log.ReturnedHome() && script && tripsStarted < options.trips) {
            ++tripsStarted;
            Engine::Random::SetState(homeRandom);
            const int64_t shift = now - firstHome;
            walkShift = shift;
            host.SetTouchScript(script->Shifted(shift));
            if (options.frames < 0) frames = std::max(frames, scriptEnd + shift + FramesAfterScript);
        }
    }
    // The last frame too, when the periodic ones missed it.
    const int64_t last = host.GetRuntime().GetClock().frameCount;
    if (!options.screenshots.empty() && host.FramesRun() > 0 && host.LastScreenshot() != host.ScreenshotPath(last))
        if (!host.SaveScreenshot(host.ScreenshotPath(last))) return 1;
    host.Shutdown();
    std::printf("aerivo: %s\n", host.Summary().c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (const std::optional<int> exit = ParseArguments(argc, argv, options)) return *exit;
    if (!options.headless && !Engine::WindowHost::DisplayAvailable()) {
        std::fprintf(stderr, "aerivo: no display; running headless\n");
        options.headless = true;
    }
    if (!options.headless) {
        if (const std::optional<int> exit = RunWindowed(options)) return *exit;
        std::fprintf(stderr, "aerivo: no window could be opened; running headless\n");
    }
    return RunHeadless(options);
}
