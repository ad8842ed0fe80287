// Every sheet's description must match its atlas: the game cuts sprites by these numbers.
#include "generated_pack.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

using namespace packtest;

namespace {

// Cuts the last five characters, the length of ".json", without looking at them, so "hero.json"
// gives "hero". A name shorter than that would come back whole, because the unsigned subtraction
// wraps to a huge count.
std::string stemOf(const std::string& jsonName) { return jsonName.substr(0, jsonName.size() - 5); }

// The object test has to come first: picojson looks up keys only in objects, and && stops before
// the lookup on any other type.
bool isNumber(const picojson::value& object, const char* key)
{
    return object.is<picojson::object>() && object.contains(key) && object.get(key).is<double>();
}

// Runs once per sheet and test, with the JSON file name as the parameter. SetUp loads everything
// afresh, and a fatal failure there keeps the test body from running, so the bodies can rely on a
// readable atlas and at least one frame.
class SheetFormat : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        description = readJson(packDir() / GetParam(), error);
        ASSERT_TRUE(error.empty()) << error;
        image = readImage(packDir() / (stemOf(GetParam()) + ".png"));
        ASSERT_GT(image.getSize().x, 0u) << "atlas missing";
        frames = framesOf(description);
        // Without this, the loops over the frames would pass on an empty sheet without checking
        // anything.
        ASSERT_FALSE(frames.empty());
    }

    std::string error;
    picojson::value description;
    sf::Image image;
    std::map<std::string, sf::IntRect> frames;
};

} // namespace

TEST_P(SheetFormat, MetaNamesTheAtlasAndItsSize)
{
    ASSERT_TRUE(description.contains("meta"));
    const picojson::value& meta = description.get("meta");
    ASSERT_TRUE(meta.contains("image") && meta.get("image").is<std::string>());
    EXPECT_EQ(meta.get("image").get<std::string>(), stemOf(GetParam()) + ".png");
    // Both sizes are proved to be numbers here, because the typed reads below need a value of
    // exactly that type.
    ASSERT_TRUE(meta.contains("size") && isNumber(meta.get("size"), "w") && isNumber(meta.get("size"), "h"));
    EXPECT_EQ(meta.get("size").get("w").get<double>(), image.getSize().x);
    EXPECT_EQ(meta.get("size").get("h").get<double>(), image.getSize().y);
    ASSERT_TRUE(meta.contains("format") && meta.get("format").is<std::string>());
    EXPECT_EQ(meta.get("format").get<std::string>(), "RGBA8888");
    // The scale is expected as the string "1"; a numeric 1 fails the type check.
    ASSERT_TRUE(meta.contains("scale") && meta.get("scale").is<std::string>());
    EXPECT_EQ(meta.get("scale").get<std::string>(), "1");
}

TEST_P(SheetFormat, EveryEntryHasTheHashShape)
{
    // Walks the raw JSON instead of the parsed rectangles, so an entry that never made it into
    // frames is noticed by the count below.
    for (const auto& [name, entry] : description.get("frames").get<picojson::object>()) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(entry.is<picojson::object>());
        ASSERT_EQ(frames.count(name), 1u) << "frame rectangle is not four numbers";
        const sf::IntRect r = frames.at(name);
        ASSERT_TRUE(entry.contains("rotated") && entry.get("rotated").is<bool>());
        EXPECT_FALSE(entry.get("rotated").get<bool>());
        ASSERT_TRUE(entry.contains("trimmed") && entry.get("trimmed").is<bool>());
        EXPECT_FALSE(entry.get("trimmed").get<bool>());
        ASSERT_TRUE(entry.contains("spriteSourceSize") && entry.contains("sourceSize"));
        const picojson::value& sprite = entry.get("spriteSourceSize");
        const picojson::value& source = entry.get("sourceSize");
        ASSERT_TRUE(isNumber(sprite, "x") && isNumber(sprite, "y") && isNumber(sprite, "w") && isNumber(sprite, "h"));
        ASSERT_TRUE(isNumber(source, "w") && isNumber(source, "h"));
        // With no trimming or rotation the sprite fills its source: a 32 by 16 frame needs a
        // sprite at 0,0 of 32 by 16 and a source of 32 by 16.
        EXPECT_EQ(sprite.get("x").get<double>(), 0);
        EXPECT_EQ(sprite.get("y").get<double>(), 0);
        EXPECT_EQ(sprite.get("w").get<double>(), r.width);
        EXPECT_EQ(sprite.get("h").get<double>(), r.height);
        EXPECT_EQ(source.get("w").get<double>(), r.width);
        EXPECT_EQ(source.get("h").get<double>(), r.height);
    }
}

TEST_P(SheetFormat, FramesAreListedInNameOrder)
{
    // The order is checked in the raw text because picojson keeps object members in a sorted map,
    // which forgets how the file listed them.
    std::ifstream file(packDir() / GetParam());
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::size_t previous = 0;
    for (const auto& [name, rect] : frames) {
        // The quotes keep a name such as walk from matching inside walk_2. Since frames iterates
        // in sorted order, each position found must lie beyond the one before.
        const std::size_t at = text.find("\"" + name + "\"");
        ASSERT_NE(at, std::string::npos) << name;
        EXPECT_GT(at, previous) << name << " is out of order";
        previous = at;
    }
}

TEST_P(SheetFormat, FramesLieInsideTheAtlasWithPaddingBetween)
{
    const sf::IntRect atlas(0, 0, static_cast<int>(image.getSize().x), static_cast<int>(image.getSize().y));
    for (auto a = frames.begin(); a != frames.end(); ++a) {
        const sf::IntRect r = a->second;
        EXPECT_GT(r.width, 0) << a->first;
        EXPECT_GT(r.height, 0) << a->first;
        // Right and bottom edges are exclusive, so a frame ending exactly at the atlas width or
        // height still fits.
        EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.left + r.width <= atlas.width && r.top + r.height <= atlas.height)
            << a->first << " leaves the atlas";
        // Grown by one pixel on every side, frames 2 px apart still do not overlap.
        const sf::IntRect grown(r.left - 1, r.top - 1, r.width + 2, r.height + 2);
        // Starting after a compares each pair once and never a frame with itself.
        for (auto b = std::next(a); b != frames.end(); ++b) {
            const sf::IntRect o = b->second;
            // For a frame at left 0, 10 wide, the grown right edge is 11. A neighbour at 12 grows
            // to start at 11, which only touches; one at 11 starts at 10 and overlaps if their
            // rows meet too.
            EXPECT_FALSE(grown.intersects(sf::IntRect(o.left - 1, o.top - 1, o.width + 2, o.height + 2)))
                << a->first << " and " << b->first << " are closer than 2 px";
        }
    }
}

TEST_P(SheetFormat, PixelsOutsideEveryFrameAreTransparent)
{
    const unsigned width = image.getSize().x;
    const unsigned height = image.getSize().y;
    // One flag per pixel, row by row. Widening before the multiplication keeps the index from
    // overflowing in unsigned arithmetic.
    std::vector<bool> covered(static_cast<std::size_t>(width) * height, false);
    // The loops are clamped to the atlas so that a frame reaching past it cannot write outside
    // covered; the bounds test above reports such a frame.
    for (const auto& [name, r] : frames)
        for (int y = std::max(0, r.top); y < std::min<int>(height, r.top + r.height); ++y)
            for (int x = std::max(0, r.left); x < std::min<int>(width, r.left + r.width); ++x)
                covered[static_cast<std::size_t>(y) * width + x] = true;
    // Counted first and checked once, so a badly painted sheet gives one failure with a total
    // instead of one per pixel.
    int stray = 0;
    for (unsigned y = 0; y < height; ++y)
        for (unsigned x = 0; x < width; ++x)
            if (!covered[static_cast<std::size_t>(y) * width + x] && image.getPixel(x, y).a != 0)
                ++stray;
    EXPECT_EQ(stray, 0) << "pixels painted outside every frame would bleed into smoothed neighbours";
}

INSTANTIATE_TEST_SUITE_P(AllSheets, SheetFormat, ::testing::ValuesIn(kSheets),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the dot of the extension has to go.
                             return stemOf(info.param);
                         });
