/*
 * Checks that headless runs repeat: the same seed and touch script must give the same pixels,
 * scenes and clock readings. Some tests drive HeadlessHost in this process, with a small random
 * scene in which a scripted finger drags one quad. Others start the built aerivo program through
 * the shell and judge it by its exit status, its printed scene lines and its screenshots; they are
 * skipped when the program is not there. Files go to a temporary folder that carries the process
 * id and is removed at the end of the test.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/WallClock.h"
#include "engine/core/WallStopwatch.h"
#include "engine/host/HeadlessHost.h"
#include "engine/input/Input.h"
#include "engine/input/TouchScript.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>

using namespace Engine;

namespace {

// The process id keeps test processes that run side by side apart. Ids come round again, so
// whatever an earlier run left under the same name is removed first.
std::filesystem::path TempDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / "aerivo-tests" / (name + "." + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// A file that cannot be opened gives an empty vector and no error, because the stream iterator is
// at its end at once. Two missing files therefore compare equal, and callers need a further check
// that there was content.
std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Keeps its object under the first touch, and leaves it at its last place when there is none. The
// depth of 10 cancels the camera's z of -10, so the object stays on the z = 0 plane with the other
// quads. On the 160x120 screen, with 10 units of height in view, the script's (20, 20) lands near
// (-5, -3.3) and (140, 100) near (5, 3.3).
class FollowFinger : public Behaviour {
protected:
    void Update() override {
        // GetTouch throws for an index out of range, so the count is tested first.
        if (Input::TouchCount() == 0) return;
        const Vector2 p = Input::GetTouch(0).position;
        GetTransform()->SetPosition(Camera::Main()->ScreenToWorldPoint(Vector3(p.x, p.y, 10)));
    }
};

void Scene() {
    GameObject* eye = GameObject::Create("Camera");
    // FollowFinger reaches this camera through Camera::Main(), which goes by the tag.
    eye->SetTag("MainCamera");
    eye->GetTransform()->SetPosition({0, 0, -10});
    eye->AddComponent<Camera>()->SetOrthographic(true);
    for (int i = 0; i < 5; ++i) {
        GameObject* quad = GameObject::Create("Quad");
        // The braces matter: their elements are evaluated left to right, so x takes the first
        // random number and y the second. Arguments in round brackets have no fixed order, and the
        // layout for a seed could then change with the compiler.
        quad->GetTransform()->SetPosition({Random::Range(-4.0f, 4.0f), Random::Range(-4.0f, 4.0f), 0});
        const Color c = Random::ColorHSV();
        // The two triangles 0 1 2 and 0 2 3 share a diagonal and make a square 2 units wide.
        quad->AddComponent<MeshFilter>()->SetSharedMesh(
            Mesh::Create({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}}, {0, 1, 2, 0, 2, 3}, {c, c, c, c}));
        quad->AddComponent<MeshRenderer>();
        if (i == 0) quad->AddComponent<FollowFinger>();
    }
}

// Runs the scene headless and returns the bytes of each screenshot.
std::vector<std::vector<uint8_t>> RunScene(const std::filesystem::path& dir, int seed) {
    HeadlessHost host;
    host.SetScreen(160, 120, 160);
    host.SetTouchScript(TouchScript::Parse(R"({"frame": 3, "finger": 0, "phase": "began", "x": 20, "y": 20}
{"frame": 6, "finger": 0, "phase": "moved", "x": 140, "y": 100})"));
    // With a shot every 4 frames, 8 steps give frames 4 and 8. The finger goes down at 3 and moves
    // at 6, so each shot shows the dragged quad in a different place.
    host.SetScreenshots(dir.string(), 4);
    // Seeded before Boot receives the scene, since Scene draws its positions and colours from this
    // generator.
    Random::InitState(seed);
    host.Boot(Scene);
    host.Step(8);
    std::vector<std::vector<uint8_t>> shots;
    for (int frame : {4, 8})
        shots.push_back(ReadFile(host.ScreenshotPath(frame)));
    return shots;
}

} // namespace

TEST(HeadlessHostTest, ScreenshotsComeEveryKFramesAndRepeatForTheSameSeedAndScript) {
    const auto dir = TempDir("HeadlessHostTest");
    const auto first = RunScene(dir / "a", 7);
    const auto again = RunScene(dir / "b", 7);
    const auto other = RunScene(dir / "c", 8);
    ASSERT_EQ(first.size(), 2u);
    // Decoding the shots first makes the comparisons below mean something, as two empty files
    // would also be equal.
    for (const auto& png : first) {
        auto image = Texture2D::FromImageBytes(png);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->Width(), 160);
        EXPECT_EQ(image->Height(), 120);
    }
    EXPECT_EQ(first, again);
    EXPECT_NE(first[1], other[1]);
    EXPECT_NE(first[0], first[1]); // the finger moved a quad
    // Frame 2 is off the interval of 4, so it must leave no file.
    EXPECT_FALSE(std::filesystem::exists(dir / "a" / "frame-000002.png"));
    std::filesystem::remove_all(dir);
}

// Budgets measured with the stopwatch and dates read from the wall clock repeat like everything else.
TEST(HeadlessHostTest, TheClocksOutsideTimeStepWithTheFrames) {
    HeadlessHost host;
    const WallClock::TimePoint start(HeadlessHost::StartDate);
    EXPECT_EQ(WallClock::Now(), start);
    EXPECT_EQ(WallStopwatch::Now(), 0.0);
    // 30 frames make half a second, so a plain step lasts 1/60 of a second.
    host.Step(30);
    EXPECT_NEAR(std::chrono::duration<double>(WallClock::Now() - start).count(), 0.5, 1e-6);
    EXPECT_EQ(WallStopwatch::Now(), Time::RealtimeAsDouble());
    EXPECT_NEAR(WallStopwatch::Now(), 0.5, 1e-9);
    host.StepWithDelta(2.0); // a long frame: the real clocks take all of it, game time its capped part
    EXPECT_NEAR(WallStopwatch::Now(), 2.5, 1e-9);
    EXPECT_NEAR(std::chrono::duration<double>(WallClock::Now() - start).count(), 2.5, 1e-6);
    // A date a test sets runs on from there.
    WallClock::Set(start - std::chrono::hours(24));
    // 60 frames add one second to a clock set back by 24 hours, or 86400 seconds.
    host.Step(60);
    EXPECT_NEAR(std::chrono::duration<double>(WallClock::Now() - start).count(), -86400.0 + 1.0, 1e-6);
}

// The walk through the app, twice with one seed: the same scenes at the same frames and the same pixels.
TEST(HeadlessHostTest, ASeededRunOfTheExecutableRepeatsExactly) {
    // Goes from this test binary up two levels and into src: build/tests/x leads to
    // build/src/aerivo.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "src" / "aerivo";
    if (!std::filesystem::exists(exe)) GTEST_SKIP() << "aerivo is not built next to the tests";
    const auto dir = TempDir("AerivoRepeat");
    auto run = [&](const std::string& name) {
        const auto out = dir / name;
        std::filesystem::create_directories(out);
        const std::string command = "'" + exe.string() + "' --headless --frames 600 --seed 11 --size 568x320" +
                                    " --screenshots '" + out.string() + "' --screenshot-every 100 > '" +
                                    (out / "out.txt").string() + "' 2>&1";
        // A fatal ASSERT returns without a value, which does not compile in a lambda that returns
        // one, so this is an EXPECT and the run goes on to collect what is there.
        EXPECT_EQ(std::system(command.c_str()), 0);
        std::vector<std::filesystem::path> paths;
        for (const auto& entry : std::filesystem::directory_iterator(out))
            if (entry.path().extension() == ".png") paths.push_back(entry.path().filename());
        // A directory is listed in no particular order, so the names are sorted before two runs
        // are compared. Only file names are kept, as the folders differ.
        std::sort(paths.begin(), paths.end());
        std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
        for (const auto& path : paths)
            files.emplace_back(path.string(), ReadFile(out / path));
        const std::vector<uint8_t> printed = ReadFile(out / "out.txt");
        std::string scenes;
        std::istringstream lines(std::string(printed.begin(), printed.end()));
        // Keeps the lines that start with the scene prefix; rfind with position 0 matches only at
        // the start. Differences in other output do not fail the test.
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("aerivo: scene ", 0) == 0) scenes += line + "\n";
        return std::make_pair(scenes, files);
    };
    const auto first = run("a");
    const auto again = run("b");
    // Without this check, two runs that print no scene at all would pass as equal.
    EXPECT_NE(first.first.find("aerivo: scene Title"), std::string::npos) << first.first;
    EXPECT_EQ(first.first, again.first);
    // 600 frames with a shot every 100 make 6.
    ASSERT_GE(first.second.size(), 6u);
    // Compared inside EXPECT_TRUE so that a failure prints the short message and not the bytes of
    // every image.
    EXPECT_TRUE(first.second == again.second) << "the screenshots differ";
    std::filesystem::remove_all(dir);
}

TEST(HeadlessHostTest, TheExecutableRunsHeadlessAndItsLastScreenshotShowsTheIntro) {
    const auto exe = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "src" / "aerivo";
    if (!std::filesystem::exists(exe)) GTEST_SKIP() << "aerivo is not built next to the tests";
    const auto dir = TempDir("AerivoRun");
    const std::string script = (dir / "touches.jsonl").string();
    // Read, but after the run's end.
    std::ofstream(script) << "{\"frame\": 100, \"finger\": 0, \"phase\": \"began\", \"x\": 1000, \"y\": 100}\n";
    const std::string command = "'" + exe.string() + "' --headless --frames 30 --seed 5 --size 1136x640 --dpi 326" +
                                " --script '" + script + "' --screenshots '" + dir.string() + "' > '" +
                                (dir / "out.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0)
        << std::string(ReadFile(dir / "out.txt").begin(), ReadFile(dir / "out.txt").end());
    const std::vector<uint8_t> out = ReadFile(dir / "out.txt");
    const std::string printed(out.begin(), out.end());
    EXPECT_NE(printed.find("aerivo: scene Boot (frame 1)\n"), std::string::npos) << printed;
    EXPECT_NE(printed.find("aerivo: scene Intro ("), std::string::npos) << printed;
    // No interval is passed on this command line, yet the last of the 30 frames must be saved.
    auto image = Texture2D::FromImageBytes(ReadFile(dir / "frame-000030.png"));
    ASSERT_TRUE(image);
    ASSERT_EQ(image->Width(), 1136);
    // Half a second in, the intro's logo (a sky disc 6 units across under a camera 10 units high, 64 pixels a
    // unit) has opened on the intro's background. Pixels from the bottom left.
    struct Probe {
        const char* what;
        int x, y;
        Color32 expected;
    } probes[] = {
        {"background", 60, 600, Color32(255, 246, 229, 255)},
        {"the logo's disc", 568, 170, Color32(Color(0.35f, 0.7f, 0.95f, 1.0f))},
    };
    // The disc's point is at the middle column, 1136 / 2 = 568, and 150 pixels below the middle
    // row, 320. A centred disc 6 units across has a radius of 3 * 64 = 192 pixels, so the point is
    // well inside.
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.what);
        // Both sides are 8-bit colours by now, so they can be compared without a tolerance.
        const Color32 actual(image->GetPixel(p.x, p.y));
        EXPECT_EQ(actual.r, p.expected.r);
        EXPECT_EQ(actual.g, p.expected.g);
        EXPECT_EQ(actual.b, p.expected.b);
    }
    std::filesystem::remove_all(dir);
}

TEST(HeadlessHostTest, TheExecutableRefusesBadOptions) {
    const auto exe = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "src" / "aerivo";
    if (!std::filesystem::exists(exe)) GTEST_SKIP() << "aerivo is not built next to the tests";
    for (const char* options : {"--size 12", "--frames -3", "--dpi x", "--bogus"}) {
        SCOPED_TRACE(options);
        const std::string command = "'" + exe.string() + "' --headless " + options + " > /dev/null 2>&1";
        const int status = std::system(command.c_str());
        // std::system returns a wait status, not the exit code. WIFEXITED comes first because a
        // process killed by a signal has no exit code to read.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2);
    }
    // A script that cannot be read must also end in failure, but here the exact status is left
    // open.
    const std::string missing = "'" + exe.string() + "' --headless --script /nonexistent.jsonl > /dev/null 2>&1";
    EXPECT_NE(std::system(missing.c_str()), 0);
}
