// A sprite whose paint reaches its frame's edge is sliced flat on screen: every frame keeps
// a transparent border except the edges the generator's table of meant cuts names.
#include "generated_pack.h"

#include "tools/assetgen/kit/meant_cuts.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

using namespace packtest;

namespace {

// Counts of pixels with paint along each edge of one frame; a corner pixel counts towards both
// edges it lies on.
struct EdgePaint {
    int left = 0, right = 0, top = 0, bottom = 0;
};

// r is in atlas pixels, and the lambda turns frame coordinates into atlas ones. Even an alpha of 1
// counts as paint, so a faint glow reaching the edge is found too.
EdgePaint paintOnEdges(const sf::Image& atlas, const sf::IntRect& r)
{
    const auto alpha = [&](int x, int y) {
        return atlas.getPixel(static_cast<unsigned>(r.left + x), static_cast<unsigned>(r.top + y)).a;
    };
    EdgePaint paint;
    for (int x = 0; x < r.width; ++x) {
        paint.top += alpha(x, 0) != 0;
        paint.bottom += alpha(x, r.height - 1) != 0;
    }
    for (int y = 0; y < r.height; ++y) {
        paint.left += alpha(0, y) != 0;
        paint.right += alpha(r.width - 1, y) != 0;
    }
    return paint;
}

// Drops the five characters of ".json", so "gaia_planet.json" becomes "gaia_planet". The result
// names both the picture beside the JSON and the test case.
std::string stemOf(const std::string& jsonName) { return jsonName.substr(0, jsonName.size() - 5); }

class FrameBorder : public ::testing::TestWithParam<std::string> {};

} // namespace

TEST_P(FrameBorder, PaintTouchesAFrameEdgeOnlyWhereTheCutIsMeant)
{
    std::string error;
    const auto frames = framesOf(readJson(packDir() / GetParam(), error));
    ASSERT_TRUE(error.empty()) << error;
    const sf::Image atlas = readImage(packDir() / (stemOf(GetParam()) + ".png"));
    // getPixel does not check its coordinates, so an empty picture has to stop the test here.
    ASSERT_GT(atlas.getSize().x, 0u);
    for (const auto& [name, rect] : frames) {
        const EdgePaint paint = paintOnEdges(atlas, rect);
        // A set bit excuses that edge from the check; an edge whose bit is clear must show no
        // paint at all.
        const unsigned allowed = assetgen::meantCutEdges(name.c_str());
        const struct {
            const char* edge;
            int pixels;
            unsigned bit;
        } edges[] = {{"left", paint.left, assetgen::EdgeLeft},
                     {"right", paint.right, assetgen::EdgeRight},
                     {"top", paint.top, assetgen::EdgeTop},
                     {"bottom", paint.bottom, assetgen::EdgeBottom}};
        for (const auto& edge : edges) {
            if ((allowed & edge.bit) == 0) {
                EXPECT_EQ(edge.pixels, 0) << name << " is cut at its " << edge.edge << " edge";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllSheets, FrameBorder, ::testing::ValuesIn(kSheets),
                         [](const ::testing::TestParamInfo<std::string>& info) { return stemOf(info.param); });

// A stale entry would quietly allow a future cut: every declared cut names a real frame and
// that frame really paints on each edge it is allowed to.
TEST(MeantCuts, EveryDeclaredCutIsARealFrameThatReallyTouchesThoseEdges)
{
    // Collected over all the sheets first, because a declared cut gives a frame name but not its
    // sheet. A name found on two sheets would keep the later one's paint.
    std::map<std::string, EdgePaint> painted;
    for (const std::string& sheet : kSheets) {
        std::string error;
        const auto frames = framesOf(readJson(packDir() / sheet, error));
        const sf::Image atlas = readImage(packDir() / (stemOf(sheet) + ".png"));
        for (const auto& [name, rect] : frames)
            painted[name] = paintOnEdges(atlas, rect);
    }
    std::set<std::string> seen;
    for (const assetgen::MeantCut& cut : assetgen::kMeantCuts) {
        // An entry that allows no edge cannot hide a cut, so it needs no matching frame.
        if (cut.edges == 0u)
            continue;
        // insert reports false in second when the name was already there.
        EXPECT_TRUE(seen.insert(cut.frame).second) << cut.frame << " is declared twice";
        const auto found = painted.find(cut.frame);
        ASSERT_NE(found, painted.end()) << cut.frame << " is not a frame of any sheet";
        const EdgePaint& paint = found->second;
        // Reads as "if declared, then painted": an entry with only EdgeLeft needs left above 0 and
        // passes the other three lines whatever they hold.
        EXPECT_TRUE(!(cut.edges & assetgen::EdgeLeft) || paint.left > 0) << cut.frame << " left";
        EXPECT_TRUE(!(cut.edges & assetgen::EdgeRight) || paint.right > 0) << cut.frame << " right";
        EXPECT_TRUE(!(cut.edges & assetgen::EdgeTop) || paint.top > 0) << cut.frame << " top";
        EXPECT_TRUE(!(cut.edges & assetgen::EdgeBottom) || paint.bottom > 0) << cut.frame << " bottom";
    }
}
