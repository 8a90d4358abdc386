/*
 * These tests follow a picture from memory to a PNG in the data folder and on to the gallery
 * plug-in, whose calls are recorded and compared. The order matters: the name is checked first,
 * then the plug-in is reached, then the file is written, and only then is the gallery asked to
 * take it. Each failure test breaks one of these stages and checks that the later ones do not
 * happen. The clock is set by hand, so default names are predictable.
 */
#include "src/photo/CameraRoll.h"

#include "EngineTest.h"

#include "engine/core/Exceptions.h"
#include "engine/core/WallClock.h"
#include "engine/native/NativeClass.h"
#include "engine/native/NativePlugins.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

using namespace Engine;
using PelkPhoto::CameraRoll;

namespace {

class CameraRollTest : public Support::EngineTest {
protected:
    static Asset<Texture2D> Photo() {
        Asset<Texture2D> photo = Texture2D::Create(8, 6);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x)
                photo->SetPixel(x, y, Color(x / 8.0f, y / 6.0f, 0.5f, 1.0f));
        photo->Apply();
        return photo;
    }

    // Copies the recorded calls of this one plug-in class in the order they were made, so tests
    // can rely on index 0 being the first.
    static std::vector<NativeCall> PluginCalls() {
        std::vector<NativeCall> calls;
        for (const NativeCall& call : NativePlugins::Get().Calls())
            if (call.className == CameraRoll::PluginClass) calls.push_back(call);
        return calls;
    }

    // The offset is set to zero as well, so that the time given here is also the local time,
    // whatever an earlier step left behind.
    static void SetLocalDate(int year, unsigned month, unsigned day, int hour, int minute, int second, int ms) {
        WallClock::SetLocalOffset(std::chrono::minutes(0));
        WallClock::Set(std::chrono::sys_days(std::chrono::year(year) / month / day) + std::chrono::hours(hour) +
                       std::chrono::minutes(minute) + std::chrono::seconds(second) + std::chrono::milliseconds(ms));
    }
};

TEST_F(CameraRollTest, TheDefaultNameIsTheLocalDateAndTimeToTheMillisecond) {
    SetLocalDate(2025, 2, 1, 9, 5, 3, 40);
    EXPECT_EQ(CameraRoll::DefaultFilename(), "2025-02-01-090503.040.png");
    SetLocalDate(2024, 3, 5, 14, 22, 33, 7);
    EXPECT_EQ(CameraRoll::DefaultFilename(), "2024-03-05-142233.007.png");
    // The local zone moves the clock, not the format.
    WallClock::SetLocalOffset(std::chrono::minutes(90));
    // 14:22:33 plus 90 minutes is 15:52:33; seconds and milliseconds stay as they were.
    EXPECT_EQ(CameraRoll::DefaultFilename(), "2024-03-05-155233.007.png");
}

TEST_F(CameraRollTest, SaveWritesThePngThenHandsItToTheGallery) {
    SetLocalDate(2025, 2, 1, 9, 5, 3, 40);
    const Asset<Texture2D> photo = Photo();
    const std::filesystem::path path = DataDir() / "2025-02-01-090503.040.png";
    // A file already under that name must be replaced as a whole: leftover bytes would make the
    // comparison with the PNG data fail.
    std::ofstream(path) << "an older file";
    CameraRoll::Save(photo.get());

    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> written((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, photo->EncodeToPNG());
    Asset<Texture2D> read = Texture2D::FromImageBytes(written);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Width(), 8);

    const std::vector<NativeCall> calls = PluginCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].method, "instance");
    EXPECT_EQ(calls[1].method, "SaveImage");
    // Arguments are recorded as text: strings in quotes, and the activity object as its class name
    // in angle brackets.
    EXPECT_EQ(calls[1].args, (std::vector<std::string>{"\"2025-02-01-090503.040.png\"", "\"" + path.string() + "\"",
                                                       std::string("<") + NativePlugins::ActivityClass + ">"}));
    EXPECT_NE(CameraRoll::i, nullptr);
    EXPECT_EQ(CameraRoll::currentActivity, NativePlugins::Get().CurrentActivity());
}

TEST_F(CameraRollTest, ANamedSaveKeepsTheName) {
    CameraRoll::Save(Photo().get(), "trip.png");
    EXPECT_TRUE(std::filesystem::exists(DataDir() / "trip.png"));
    ASSERT_EQ(PluginCalls().size(), 2u);
    EXPECT_EQ(PluginCalls()[1].args[0], "\"trip.png\"");
}

// A name that is not a bare file name would write outside the data folder: nothing is written or called.
TEST_F(CameraRollTest, NamesThatAreNotBareFileNamesAreRefused) {
    // Both kinds of slash are refused, as are the empty name and the two dot names, which stand
    // for folders.
    for (const std::string name : {"", ".", "..", "../escape.png", "sub/photo.png", "sub\\photo.png", "/tmp/x.png"}) {
        SCOPED_TRACE(name);
        ClearLogs();
        CameraRoll::Save(Photo().get(), name);
        EXPECT_EQ(CountLogs(LogType::Error, "not a file name"), 1u);
        EXPECT_TRUE(PluginCalls().empty());
    }
    // Searches subfolders too, so a picture written to sub/ would be found; the check after it
    // covers the parent folder that "../escape.png" points to.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(DataDir()))
        EXPECT_NE(entry.path().extension(), ".png") << entry.path();
    EXPECT_FALSE(std::filesystem::exists(DataDir().parent_path() / "escape.png"));
    // A null picture is a caller's error and throws, whereas a bad name is only logged.
    EXPECT_THROW(CameraRoll::Save(nullptr, "a.png"), ArgumentNullException);
}

// A write that fails ends the save, logged, before the gallery is asked for the file.
TEST_F(CameraRollTest, AFailedWriteStopsBeforeTheGalleryCall) {
    // A folder that already has the picture's name makes opening the file for writing fail.
    std::filesystem::create_directories(DataDir() / "taken.png");
    CameraRoll::Save(Photo().get(), "taken.png");
    EXPECT_EQ(CountLogs(LogType::Error, "could not write"), 1u);
    // Only SaveImage is ruled out, because the plug-in's instance may have been fetched before the
    // write was tried.
    for (const NativeCall& call : PluginCalls())
        EXPECT_NE(call.method, "SaveImage");
}

// A plug-in that is not there (a build without it) ends the save at its first call; nothing is written.
TEST_F(CameraRollTest, AMissingPluginEndsTheSave) {
    NativePlugins::Get().Unregister(CameraRoll::PluginClass);
    CameraRoll::Save(Photo().get(), "lost.png");
    // That no file exists shows the plug-in is reached before the write, so a failed save leaves
    // no stray picture.
    EXPECT_FALSE(std::filesystem::exists(DataDir() / "lost.png"));
    EXPECT_EQ(CameraRoll::i, nullptr);
}

} // namespace
