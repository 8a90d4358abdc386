/*
 * Checks that Files::Append creates a missing file, adds to an existing one without replacing its
 * text, and reports a path it cannot open through the error string.
 */
#include "EngineTest.h"

#include "engine/data/Files.h"

#include <string>

namespace {

using Engine::Files;

class FilesTest : public Support::EngineTest {};

TEST_F(FilesTest, AppendingTwiceGivesTheTextTwice) {
    const std::string path = Files::Combine(Files::PersistentDataPath(), "logs/exported.txt");
    ASSERT_FALSE(Files::Exists(path));
    ASSERT_TRUE(Files::Append(path, "first line\nsecond line\n"));
    ASSERT_TRUE(Files::Append(path, "first line\nsecond line\n"));
    EXPECT_EQ(Files::Read(path), "first line\nsecond line\nfirst line\nsecond line\n");
    ASSERT_TRUE(Files::Append(path, ""));
    // One copy is 11 + 12 = 23 bytes, so two make 46; appending nothing adds nothing.
    EXPECT_EQ(Files::Read(path)->size(), 46u);

    std::string error;
    EXPECT_FALSE(Files::Append(Files::PersistentDataPath(), "a folder is no file", &error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

} // namespace
