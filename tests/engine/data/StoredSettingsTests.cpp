#include "DataTest.h"

#include "engine/core/Application.h"
#include "engine/data/Files.h"
#include "engine/data/StoredSettings.h"
#include "engine/host/HeadlessHost.h"

#include <gmock/gmock.h>

#include <atomic>
#include <filesystem>
#include <thread>

using Engine::Files;
using Engine::StoredSettings;

namespace {

class StoredSettingsTest : public Support::DataTest {
public:
    // A new engine instance reads the file afresh, as the next launch of the app would.
    void Relaunch() {
        Engine::HeadlessHost next;
        Engine::Application::SetPersistentDataPath(DataDir().string());
        m_Int = StoredSettings::GetInt("launches", -1);
        m_Float = StoredSettings::GetFloat("volume", -1.0f);
        m_String = StoredSettings::GetString("name", "none");
        m_HasEmpty = StoredSettings::HasKey("empty");
    }
    std::string SettingsFile() const { return (DataDir() / "StoredSettings.json").string(); }
    // Temporary files left in the data folder.
    int Temporaries() const {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(DataDir()))
            count += entry.path().extension() == ".tmp";
        return count;
    }

    int m_Int = 0;
    float m_Float = 0;
    std::string m_String;
    bool m_HasEmpty = false;
};

TEST_F(StoredSettingsTest, ValuesRoundTripThroughTheFile) {
    EXPECT_EQ(StoredSettings::GetInt("launches", 7), 7);
    EXPECT_FALSE(StoredSettings::HasKey("empty"));
    StoredSettings::SetInt("launches", 3);
    StoredSettings::SetFloat("volume", 0.1f);
    StoredSettings::SetString("name", "Ünïcode \"quoted\"");
    StoredSettings::SetString("empty", "");
    StoredSettings::SetString("gone", "x");
    StoredSettings::DeleteKey("gone");
    EXPECT_TRUE(StoredSettings::HasKey("empty"));                           // an empty string is a stored value
    EXPECT_EQ(StoredSettings::GetString("launches", "default"), "default"); // the key holds an int
    ASSERT_TRUE(StoredSettings::Save());
    EXPECT_EQ(Temporaries(), 0);

    Relaunch();
    EXPECT_EQ(m_Int, 3);
    EXPECT_EQ(m_Float, 0.1f);
    EXPECT_EQ(m_String, "Ünïcode \"quoted\"");
    EXPECT_TRUE(m_HasEmpty);
    EXPECT_EQ(StoredSettings::HasKey("gone"), false);

    StoredSettings::DeleteAll();
    EXPECT_FALSE(StoredSettings::HasKey("launches"));
}

// Quitting writes what changed since the last save.
TEST_F(StoredSettingsTest, QuitSaves) {
    StoredSettings::SetInt("launches", 9);
    EXPECT_FALSE(Files::Exists(SettingsFile()));
    Host().Shutdown();
    Relaunch();
    EXPECT_EQ(m_Int, 9);
}

// A failure just before the rename leaves the previous file whole: every value loads again.
TEST_F(StoredSettingsTest, FailedSaveKeepsThePreviousFile) {
    StoredSettings::SetInt("launches", 1);
    StoredSettings::SetFloat("volume", 0.5f);
    StoredSettings::SetString("name", "first");
    StoredSettings::SetString("empty", "");
    ASSERT_TRUE(StoredSettings::Save());

    StoredSettings::SetInt("launches", 2);
    StoredSettings::SetString("name", "second");
    StoredSettings::DeleteKey("empty");
    Files::SetFailBeforeRenameForTests(true);
    EXPECT_FALSE(StoredSettings::Save());
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "failure injected before the rename"), 1u);
    EXPECT_EQ(Temporaries(), 0);
    Files::SetFailBeforeRenameForTests(false);

    Relaunch();
    EXPECT_EQ(m_Int, 1);
    EXPECT_EQ(m_Float, 0.5f);
    EXPECT_EQ(m_String, "first");
    EXPECT_TRUE(m_HasEmpty);
}

// Writers that share a data folder (two processes, or threads) each replace the file whole: none fails, and the
// file always holds one writer's contents.
TEST_F(StoredSettingsTest, ConcurrentWritersNeverShareATemporaryFile) {
    const std::string path = SettingsFile();
    std::atomic<int> failures{0};
    auto write = [&](char mark) {
        const std::string contents(4096, mark);
        for (int i = 0; i < 200; ++i)
            if (!Files::WriteReplace(path, contents)) ++failures;
    };
    std::thread a(write, 'a'), b(write, 'b');
    a.join();
    b.join();
    EXPECT_EQ(failures, 0);
    const auto contents = Files::Read(path);
    ASSERT_TRUE(contents);
    EXPECT_TRUE(*contents == std::string(4096, 'a') || *contents == std::string(4096, 'b'));
    EXPECT_EQ(Temporaries(), 0);
}

// An unreadable or corrupt file is moved aside (kept as it was), logged once, and the store starts empty; saving
// then never touches the kept file.
TEST_F(StoredSettingsTest, CorruptFileIsMovedAside) {
    struct Case {
        const char* name;
        std::string contents;
    };
    const Case cases[] = {
        {"malformed JSON", "{\"format\": 1, \"values\": {\"launches\": {\"int\": 4}"},
        {"wrong shape", "[1, 2, 3]"},
        {"value of an unknown kind", "{\"format\": 1, \"values\": {\"launches\": {\"bool\": true}}}"},
        {"int out of range", "{\"format\": 1, \"values\": {\"launches\": {\"int\": 99999999999}}}"},
        // Beyond 2^63: through a signed read it would come back as -1.
        {"int beyond 64 bits", "{\"format\": 1, \"values\": {\"launches\": {\"int\": 18446744073709551615}}}"},
        {"float out of range", "{\"format\": 1, \"values\": {\"volume\": {\"float\": 1e39}}}"},
        {"not text", std::string("\0\xff\xfe", 3)},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(DataDir());
        std::filesystem::create_directories(DataDir());
        ASSERT_TRUE(Files::WriteReplace(SettingsFile(), c.contents));
        ClearLogs();
        Relaunch();
        EXPECT_EQ(m_Int, -1) << c.name;
        EXPECT_EQ(CountLogs(Engine::LogType::Error, "could not be read"), 1u) << c.name;
        EXPECT_EQ(Files::Read(SettingsFile() + ".corrupt"), c.contents) << c.name;
        EXPECT_FALSE(Files::Exists(SettingsFile())) << c.name;
    }
    // A second corrupt file does not replace the first one kept.
    ASSERT_TRUE(Files::WriteReplace(SettingsFile(), "garbage"));
    Relaunch();
    EXPECT_EQ(Files::Read(SettingsFile() + ".corrupt-2"), "garbage");
}

TEST_F(StoredSettingsTest, DocumentedFileLoads) {
    std::filesystem::copy_file(Fixtures() + "/stored/StoredSettings.json", SettingsFile());
    EXPECT_EQ(StoredSettings::GetInt("forParents"), 1);
    EXPECT_EQ(StoredSettings::GetFloat("masterVolume"), 0.75f);
    EXPECT_TRUE(StoredSettings::HasKey("pelkBizWebClientPreferences"));
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}

// The file helpers report failure instead of throwing.
TEST_F(StoredSettingsTest, FileHelpersReportFailure) {
    const std::string missing = (DataDir() / "missing.txt").string();
    std::string error;
    EXPECT_EQ(Files::Read(missing, &error), std::nullopt);
    EXPECT_THAT(error, testing::HasSubstr("missing.txt"));
    EXPECT_EQ(Files::Read(DataDir().string(), &error), std::nullopt);
    EXPECT_FALSE(Files::Delete(missing, &error));
    const std::string plain = (DataDir() / "plain").string();
    ASSERT_TRUE(Files::WriteReplace(plain, "file"));
    EXPECT_FALSE(Files::WriteReplace(plain + "/under-a-file.txt", "x", &error)); // its folder is a file
    EXPECT_THAT(error, testing::HasSubstr("under-a-file.txt"));
    const std::string nested = (DataDir() / "a" / "b.txt").string();
    EXPECT_TRUE(Files::WriteReplace(nested, "one"));
    EXPECT_TRUE(Files::WriteReplace(nested, "two"));
    EXPECT_EQ(Files::Read(nested), "two");
    EXPECT_TRUE(Files::Delete(nested));
    EXPECT_FALSE(Files::Exists(nested));
    EXPECT_EQ(Files::PersistentDataPath(), DataDir().string());
    EXPECT_EQ(Files::PackagedDataPath(), Fixtures() + "/assets");
}

} // namespace
