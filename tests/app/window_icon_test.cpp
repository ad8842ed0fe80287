/*
 * Puts one icon file at a time into a temporary folder, hands its path to readWindowIcon, and
 * checks both whether a picture comes back and the exact text of the warning. A refused file must
 * give one full line, while a missing file must give no picture and no words.
 */
#include "app/window_icon.h"

#include "resources/asset_limits.h"
#include "support/png_header.h"

#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class WindowIcon : public ::testing::Test {
public:
    void SetUp() override { fs::create_directories(folder); }
    void TearDown() override { fs::remove_all(folder); }

    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // icon is read.
    void writeBytes(const std::string& bytes) const { std::ofstream(icon, std::ios::binary) << bytes; }
    void writePicture(unsigned width, unsigned height) const
    {
        sf::Image picture;
        picture.create(width, height, sf::Color(200, 120, 40));
        ASSERT_TRUE(picture.saveToFile(icon.string()));
    }

    // The process id keeps test processes running side by side out of each other's folder. It must
    // stay declared before icon, which is built from it.
    const fs::path folder = fs::temp_directory_path() / ("lumivor-icon-" + std::to_string(::getpid()));
    const fs::path icon = folder / "lumivor-icon.png";
};

TEST_F(WindowIcon, AnIconOverTheLimitIsRefusedFromItsHeaderWithOneLine)
{
    const std::string refused = "Unable to load file: lumivor-icon.png (";
    const std::string kept = "); the window keeps the default icon\n";
    // The limit is inclusive and holds for each side: 512 x 512 is used, 16 x 513 is refused
    // though it has far fewer pixels.
    const struct {
        const char* what;
        std::function<void(const WindowIcon&)> make;
        bool used;
        std::string warning;
    } cases[] = {
        {"8192 x 8192, header only", [](auto& t) { t.writeBytes(pngHeader(8192, 8192)); }, false,
         refused + "8192x8192 pixels, over the limit of 512 a side" + kept},
        {"one pixel too tall", [](auto& t) { t.writePicture(16, maxIconSide + 1); }, false,
         refused + "16x513 pixels, over the limit of 512 a side" + kept},
        {"at the limit", [](auto& t) { t.writePicture(maxIconSide, maxIconSide); }, true, ""},
        {"small", [](auto& t) { t.writePicture(48, 48); }, true, ""},
        {"missing", [](auto&) {}, false, ""},
        // The library's words about it come inside the line naming it.
        {"not a picture", [](auto& t) { t.writeBytes("not a picture at all"); }, false,
         refused + "cannot be decoded: Failed to load image from stream. Reason: Image not of any known type, or corrupt"
             + kept},
    };
    for (const auto& c : cases) {
        // Clears the previous row's file, without which the missing case would read the small
        // picture.
        fs::remove(icon);
        c.make(*this);
        std::ostringstream warnings;
        const std::optional<sf::Image> read = readWindowIcon(icon.string(), warnings);
        EXPECT_EQ(read.has_value(), c.used) << c.what;
        EXPECT_EQ(warnings.str(), c.warning) << c.what;
    }
}

} // namespace
