// The system side of reading a pack file: what opens, what is refused and why, and reads at
// an offset, in a folder whose name is not plain ASCII.
#include "scratch_folder.h"

#include "platform/readable_file.h"

#include <gtest/gtest.h>

#include <string>

namespace {

#ifdef _WIN32
// A device name is a device in any folder on Windows.
const std::string device = "NUL";
#else
const std::string device = "/dev/zero";
#endif

TEST(ReadableFile, OnlyARegularFileOpens)
{
    const ScratchFolder folder("readable");
    folder.write("plain.json", "{}");
    folder.write("\xc3\xb6rbit.json", "{}");
    std::filesystem::create_directories(folder.path() / "folder.wav");
    const struct {
        std::string path;
        const char* failure; // empty: opens
    } cases[] = {
        {folder.text() + "/plain.json", ""},
        {folder.text() + "/\xc3\xb6rbit.json", ""},
        {folder.text() + "/folder.wav", "is a directory"},
        {folder.text() + "/absent.png", "No such file or directory"},
        {folder.text() + "/absent/absent.png", "No such file or directory"},
        {device, "is not a regular file"},
    };
    for (const auto& c : cases) {
        ReadableFile file;
        std::string failure;
        EXPECT_EQ(file.open(c.path, failure), *c.failure == '\0') << c.path;
        EXPECT_EQ(file.isOpen(), *c.failure == '\0') << c.path;
        EXPECT_EQ(failure, c.failure) << c.path;
    }
}

TEST(ReadableFile, ReadsAtAnOffsetAndEndsWithZero)
{
    const ScratchFolder folder("offsets");
    folder.write("text.json", "0123456789");
    ReadableFile file;
    std::string failure;
    ASSERT_TRUE(file.open(folder.text() + "/text.json", failure)) << failure;
    EXPECT_EQ(file.size(), 10);
    char buffer[16] = {};
    EXPECT_EQ(file.readAt(6, buffer, 3, failure), 3);
    EXPECT_EQ(std::string(buffer, 3), "678");
    EXPECT_EQ(file.readAt(0, buffer, 16, failure), 10);
    EXPECT_EQ(std::string(buffer, 10), "0123456789");
    EXPECT_EQ(file.readAt(10, buffer, 16, failure), 0);
    EXPECT_EQ(file.readAt(1000, buffer, 16, failure), 0);
    EXPECT_EQ(failure, "");
    file.close();
    EXPECT_FALSE(file.isOpen());
}

} // namespace
