// Two runs of the generator must write the same bytes, or every build would churn the pack; and
// the jobs run side by side must write exactly what they write one after another.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace fs = std::filesystem;

namespace {

// Keys are relative to root, so trees in two scratch directories can be matched name by name.
// Directories themselves are not recorded.
std::map<std::string, std::string> readTree(const fs::path& root)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        // Both ends of the path are read in binary, byte for byte, with the whole file held in
        // memory.
        files[fs::relative(entry.path(), root).string()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

int runGenerator(const fs::path& dir, const char* options = "")
{
    // The paths are quoted so spaces survive the shell; options is left bare so that an empty one
    // adds no argument. Only standard output is dropped.
    const std::string command = std::string("\"") + ASSETGEN_PATH + "\" " + options + " \"" + (dir / "assets").string() +
                                "\" \"" + (dir / "preview").string() + "\" > /dev/null";
    return std::system(command.c_str());
}

class ScratchDir final {
public:
    // The process id keeps test runs going on at once apart, and name separates the directories
    // within one test.
    explicit ScratchDir(const std::string& name)
        : path_(fs::temp_directory_path() / ("lumivor-assetgen-" + std::to_string(::getpid()) + "-" + name))
    {
        // A directory left behind under the same id would add stale files to the comparison.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    // Runs even when a failed ASSERT leaves the test early. A copy would delete the directory
    // under its twin, hence no copying.
    ~ScratchDir() { fs::remove_all(path_); }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    [[nodiscard]] const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

} // namespace

TEST(AssetGenerator, TwoRunsInParallelAndOneJobAtATimeWriteIdenticalFiles)
{
    const ScratchDir first("a");
    const ScratchDir second("b");
    ASSERT_EQ(runGenerator(first.path()), 0);
    ASSERT_EQ(runGenerator(second.path(), "--serial"), 0);

    const auto a = readTree(first.path());
    const auto b = readTree(second.path());
    ASSERT_FALSE(a.empty());
    // With equal counts, finding each name of a in b is enough to show that the two sets of names
    // match.
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [name, bytes] : a) {
        const auto other = b.find(name);
        ASSERT_NE(other, b.end()) << name << " written by only one run";
        EXPECT_EQ(bytes.size(), other->second.size()) << name;
        EXPECT_TRUE(bytes == other->second) << name << " differs between runs";
    }
}

TEST(AssetGenerator, ThePlainPackIsTheSameWithOrWithoutTheSharpOne)
{
    const ScratchDir both("both");
    const ScratchDir plain("plain");
    ASSERT_EQ(runGenerator(both.path()), 0);
    ASSERT_EQ(runGenerator(plain.path(), "--1x"), 0);

    const auto all = readTree(both.path());
    const auto alone = readTree(plain.path());
    ASSERT_FALSE(alone.empty());
    std::size_t sharp = 0;
    for (const auto& [name, bytes] : all) {
        // rfind from position 0 matches only at the start of the name.
        if (name.rfind("assets/2x/", 0) == 0) {
            ++sharp;
            continue;
        }
        const auto other = alone.find(name);
        ASSERT_NE(other, alone.end()) << name << " written only beside the sharp pack";
        EXPECT_TRUE(bytes == other->second) << name << " changes when the sharp pack is drawn too";
    }
    // The loop looked up names one way only; equal counts rule out a file that only the --1x run
    // wrote.
    EXPECT_EQ(all.size() - sharp, alone.size());
    // Without sharp files in the first run the comparison would prove nothing.
    EXPECT_GT(sharp, 0u);
}
