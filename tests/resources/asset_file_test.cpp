/*
 * Exercises AssetFile on real files in a scratch folder: what opens, how reads and seeks behave
 * around the end, and how a stop flag cuts reads short. Each test creates its AssetFixtureDir
 * first, because that object changes the working directory, and then compares the returned counts
 * and failure texts.
 */
#include "asset_fixture.h"

#include "resources/asset_file.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>

namespace {

TEST(AssetFile, OnlyARegularFileOpensAndNothingElseBlocks)
{
    AssetFixtureDir dir;
    dir.write("plain.json", "{}");
    dir.makeDirectory("folder.wav");
    dir.makeFifo("pipe.ogg"); // a blocking open would hang here, waiting for a writer
    dir.makeLink("zero.png", "/dev/zero");
    dir.makeLink("gone.png", "nowhere.png");
    dir.makeLink("linked.json", "plain.json");
    const struct {
        const char* name;
        const char* failure; // empty: opens
    } cases[] = {
        {"plain.json", ""},
        {"linked.json", ""},
        {"folder.wav", "is a directory"},
        {"pipe.ogg", "is not a regular file"},
        {"zero.png", "is not a regular file"},
        {"gone.png", "No such file or directory"},
        {"absent.png", "No such file or directory"},
    };
    for (const auto& c : cases) {
        AssetFile file;
        // One column drives three checks: an empty text expects open and isOpen to be true, while
        // "is a directory" expects both to be false and that exact text.
        EXPECT_EQ(file.open(assetPath(c.name)), *c.failure == '\0') << c.name;
        EXPECT_EQ(file.isOpen(), *c.failure == '\0') << c.name;
        EXPECT_EQ(file.failure(), c.failure) << c.name;
    }
}

TEST(AssetFile, ReadsSeeksAndEndsLikeAFile)
{
    AssetFixtureDir dir;
    dir.write("text.json", "0123456789");
    AssetFile file;
    ASSERT_TRUE(file.open(assetPath("text.json")));
    EXPECT_EQ(file.getSize(), 10);
    char buffer[16] = {};
    EXPECT_EQ(file.read(buffer, 4), 4);
    EXPECT_EQ(std::string(buffer, 4), "0123");
    EXPECT_EQ(file.tell(), 4);
    EXPECT_EQ(file.seek(8), 8);
    // Past the end is the end, never an error a decoder could mistake for a count.
    EXPECT_EQ(file.read(buffer, 16), 2);
    EXPECT_EQ(std::string(buffer, 2), "89");
    EXPECT_EQ(file.read(buffer, 16), 0);
    // Seeking beyond the 10 bytes is accepted and gives back the position asked for; the read from
    // there returns 0.
    EXPECT_EQ(file.seek(100), 100);
    EXPECT_EQ(file.read(buffer, 16), 0);
    file.close();
    EXPECT_EQ(file.read(buffer, 4), 0);
    EXPECT_EQ(file.getSize(), -1);
}

TEST(AssetFile, AStopRequestEndsReadsAsIfTheFileEnded)
{
    AssetFixtureDir dir;
    dir.write("big.json", std::string(3 << 20, 'x'));
    std::atomic<bool> stop{false};
    AssetFile file;
    // The flag is handed over by address, so it is declared before the file and outlives it.
    file.stopWhen(&stop);
    ASSERT_TRUE(file.open(assetPath("big.json")));
    std::string bytes(3 << 20, '\0');
    EXPECT_EQ(file.read(bytes.data(), 1 << 20), 1 << 20);
    stop = true;
    EXPECT_EQ(file.read(bytes.data(), 2 << 20), 0);
    EXPECT_EQ(file.failure(), "stopped");
    stop = false;
    // The stopped read moved nothing, so the remaining 2 MiB still arrive in full.
    EXPECT_EQ(file.read(bytes.data(), 2 << 20), 2 << 20);
}

} // namespace
