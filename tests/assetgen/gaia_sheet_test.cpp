// The Gaia scenes place these frames at fixed spots: sizes and shapes must fit those spots.
#include "generated_pack.h"

#include "levels/layout/gaia.h"

#include "support/sfml_printers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

using namespace packtest;

namespace {

// Loads the plain Gaia sheet afresh for each test. A failed ASSERT in SetUp keeps the test body
// from running, so the tests can rely on a parsed frame table and a picture that is not empty.
class GaiaSheet : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        frames = framesOf(readJson(packDir() / "gaia_planet.json", error));
        ASSERT_TRUE(error.empty()) << error;
        atlas = readImage(packDir() / "gaia_planet.png");
        ASSERT_GT(atlas.getSize().x, 0u);
    }
    // An unknown name gives an empty rectangle instead of failing, so a test must check the size
    // before a missing frame can pass for a good one.
    [[nodiscard]] sf::IntRect frame(const std::string& name) const
    {
        const auto found = frames.find(name);
        return found == frames.end() ? sf::IntRect() : found->second;
    }
    // Alpha of a frame's pixel, optionally read mirrored left-right; 0 outside the frame.
    [[nodiscard]] int alphaAt(const sf::IntRect& r, int x, int y, bool mirrored = false) const
    {
        // Checked before the atlas is read, since a point beyond the frame would otherwise land on
        // whatever lies next to it in the sheet.
        if (x < 0 || y < 0 || x >= r.width || y >= r.height)
            return 0;
        // In a frame 10 wide, x = 0 reads column 9 when mirrored.
        const int sx = mirrored ? r.width - 1 - x : x;
        return atlas.getPixel(static_cast<unsigned>(r.left + sx), static_cast<unsigned>(r.top + y)).a;
    }

    // Rectangles are in pixels of the atlas below.
    std::map<std::string, sf::IntRect> frames;
    sf::Image atlas;
};

const char* const kGaiaFrames[] = {
    "gaia-planet.png",         "gaia-eye1-closed.png",    "gaia-eye1-open.png",     "gaia-eye1-hole.png",
    "gaia-eye2-closed.png",    "gaia-eye2-open.png",      "gaia-bubble-blank.png",  "gaia-bubble-question.png",
    "gaia-bubble-sad.png",     "gaia-bubble-what.png",    "gaia-bubble-orbs.png",   "gaia-bubble-see.png",
    "gaia-eye1-lid1.png",      "gaia-eye1-lid2.png",      "gaia-eye1-lid3.png",     "gaia-eye2-lid1.png",
    "gaia-eye2-lid2.png",      "gaia-eye2-lid3.png",
};

// Left and top of an eye within the 512 pixel planet square; the closed frame supplies the width
// and height.
struct EyeSpot {
    int x, y;
    const char* closed;
};
// The last two eyes share a frame and start 63 pixels apart, so that frame can be at most 63 wide
// before they overlap.
constexpr EyeSpot kEyes[] = {{81, 204, "gaia-eye1-closed.png"}, {50, 271, "gaia-eye2-closed.png"},
                             {113, 275, "gaia-eye2-closed.png"}};

} // namespace

TEST_F(GaiaSheet, EveryNamedFrameExistsAndShowsSomething)
{
    for (const char* name : kGaiaFrames) {
        const sf::IntRect r = frame(name);
        ASSERT_GT(r.width, 0) << name;
        ASSERT_GT(r.height, 0) << name;
        // More than a tenth of the area: a 40 by 40 frame needs a count above 160.
        EXPECT_GT(opaquePixels(atlas, r), r.width * r.height / 10) << name << " is nearly empty";
    }
}

TEST_F(GaiaSheet, EachEyeKindHasOneSizeBigEnoughToClick)
{
    const sf::IntRect closed1 = frame("gaia-eye1-closed.png");
    EXPECT_EQ(frame("gaia-eye1-open.png").width, closed1.width);
    EXPECT_EQ(frame("gaia-eye1-open.png").height, closed1.height);
    EXPECT_EQ(frame("gaia-eye1-hole.png").width, closed1.width);
    EXPECT_EQ(frame("gaia-eye1-hole.png").height, closed1.height);
    const sf::IntRect closed2 = frame("gaia-eye2-closed.png");
    EXPECT_EQ(frame("gaia-eye2-open.png").width, closed2.width);
    EXPECT_EQ(frame("gaia-eye2-open.png").height, closed2.height);
    // Checking the closed frames is enough, as the lines above hold the other pictures of each eye
    // to the same size.
    for (const sf::IntRect& r : {closed1, closed2}) {
        EXPECT_GE(r.width, 32);
        EXPECT_GE(r.height, 32);
    }
}

TEST_F(GaiaSheet, EyesAndPlanetFitThePlanetSquareWithoutOverlapping)
{
    const sf::IntRect square(0, 0, 512, 512);
    const sf::IntRect body = frame("gaia-planet.png");
    // The planet is placed at (28, 49) in the square, which leaves it at most 484 by 463 pixels.
    EXPECT_LE(28 + body.width, 512);
    EXPECT_LE(49 + body.height, 512);
    std::vector<sf::IntRect> hits;
    for (const EyeSpot& eye : kEyes) {
        const sf::IntRect closed = frame(eye.closed);
        hits.emplace_back(eye.x, eye.y, closed.width, closed.height);
        EXPECT_LE(eye.x + closed.width, square.width);
        EXPECT_LE(eye.y + closed.height, square.height);
    }
    // Starting b after a tests each pair once. Rectangles that merely touch do not intersect.
    for (std::size_t a = 0; a < hits.size(); ++a)
        for (std::size_t b = a + 1; b < hits.size(); ++b)
            EXPECT_FALSE(hits[a].intersects(hits[b])) << "eyes " << a << " and " << b << " overlap: " << ::testing::PrintToString(hits[a]) << " " << ::testing::PrintToString(hits[b]);
}

TEST_F(GaiaSheet, BubbleContentsSitOnTheBubbleInBothPlacementsWhileItWobbles)
{
    const sf::IntRect blank = frame("gaia-bubble-blank.png");
    ASSERT_GT(blank.width, 0);
    struct Placement {
        bool mirrored;
        int contentDx, contentDy; // content's window position minus the bubble's left/top edge
    };
    // Plain: bubble (150, 100), content (165, 125). Mirrored: bubble spans 300 - w .. 300 from y 30, content (135, 50).
    const Placement placements[] = {{false, 15, 25}, {true, 135 - (300 - blank.width), 20}};
    // The words sit at the placement's offset; the line saying how to go on 4 px right and 86 px below them.
    const struct {
        const char* name;
        int dx, dy;
    } contents[] = {{"gaia-bubble-question.png", 0, 0}, {"gaia-bubble-sad.png", 0, 0}, {"gaia-bubble-what.png", 0, 0},
                    {"gaia-bubble-orbs.png", 0, 0},     {"gaia-bubble-see.png", 0, 0}, {"gaia-bubble-click.png", 4, 86}};
    for (const auto& [name, cueDx, cueDy] : contents) {
        const sf::IntRect content = frame(name);
        ASSERT_GT(content.width, 0) << name;
        for (const Placement& placed : placements) {
            // The click line's own offset is added to the placement's, so plain it starts at (19,
            // 111) from the bubble's corner.
            const Placement p{placed.mirrored, placed.contentDx + cueDx, placed.contentDy + cueDy};
            // The four corners of a wobble from 0 to 5 pixels each way.
            for (const auto& [wx, wy] : {std::pair{0, 0}, std::pair{5, 0}, std::pair{0, 5}, std::pair{5, 5}}) {
                // Counts content pixels without a nearly solid bubble behind them. Plain with
                // wobble (5, 5), content pixel (0, 0) looks at bubble pixel (10, 20); a point off
                // the bubble reads as alpha 0 and so counts as uncovered.
                int uncovered = 0;
                for (int y = 0; y < content.height; ++y)
                    for (int x = 0; x < content.width; ++x) {
                        // Pixels this faint are left out, so a soft fringe may hang over the edge.
                        if (alphaAt(content, x, y) < 16)
                            continue;
                        // The background wobbles by (wx, wy); the content stays put.
                        if (alphaAt(blank, x + p.contentDx - wx, y + p.contentDy - wy, p.mirrored) < 250)
                            ++uncovered;
                    }
                EXPECT_EQ(uncovered, 0) << name << (p.mirrored ? " mirrored" : " plain") << " wobble " << wx << ","
                                        << wy;
            }
        }
    }
}

TEST_F(GaiaSheet, TheFlyingEyeStandsOutFromTheSkyWhereItHovers)
{
    const sf::Image sky = readImage(packDir() / "space-background.png");
    // The size is settled first, so the patch measured below lies within the picture.
    ASSERT_EQ(sky.getSize(), sf::Vector2u(800, 600));
    const sf::IntRect eye = frame("gaia-eye1-open.png");
    const double eyeLuma = meanLuma(atlas, eye);
    // Only the patch of sky behind the eye is measured, with its corner at (94, 300) and the eye's
    // own size.
    const double skyLuma = meanLuma(sky, sf::IntRect(94, 300, eye.width, eye.height));
    EXPECT_GT(eyeLuma - skyLuma, 80.0) << "eye " << eyeLuma << " over sky " << skyLuma;
}

TEST_F(GaiaSheet, EachLidStepIsTheEyesSizeAndShowsMoreOfTheEyeThanTheOneBefore)
{
    // The white of the eye: light and nearly grey, where the lids are green.
    const auto whitePixels = [this](const sf::IntRect& r) {
        int count = 0;
        for (int y = r.top; y < r.top + r.height; ++y)
            for (int x = r.left; x < r.left + r.width; ++x) {
                const sf::Color c = atlas.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
                const int high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
                // (230, 225, 200) counts, with a low of 200 and a spread of 30; (120, 200, 90)
                // fails on its low of 90. Demanding full alpha leaves out blended edge pixels.
                count += c.a == 255 && low > 170 && high - low < 50;
            }
        return count;
    };
    for (const layout::gaia::EyeKind* kind : {&layout::gaia::foreheadEye, &layout::gaia::lowerEye}) {
        const sf::IntRect closed = frame(kind->closedFrame);
        // The closed eye is the starting point; each lid picture then becomes the mark the next
        // one has to beat.
        int lastWhite = whitePixels(closed);
        for (const char* name : kind->lidFrames) {
            const sf::IntRect lid = frame(name);
            EXPECT_EQ(lid.width, closed.width) << name;
            EXPECT_EQ(lid.height, closed.height) << name;
            const int white = whitePixels(lid);
            // The gain must exceed one full row of pixels. With an eye 40 wide and no white when
            // closed, the first lid needs at least 41 white pixels and the next at least 41 more
            // than it has.
            EXPECT_GT(white, lastWhite + closed.width) << name << " opens no further than the picture before it";
            lastWhite = white;
        }
        // The fully open eye must beat the last lid step by the same margin.
        EXPECT_GT(whitePixels(frame(kind->openFrame)), lastWhite + closed.width) << kind->openFrame;
    }
}

TEST_F(GaiaSheet, TheEmptySocketIsMuchDarkerThanTheEye)
{
    // A socket at 50 needs an eye above 110.
    EXPECT_LT(meanLuma(atlas, frame("gaia-eye1-hole.png")) + 60.0, meanLuma(atlas, frame("gaia-eye1-open.png")));
}

// The globe is whole and round with sea all round its limb, the face's side too: at both scales,
// every point just inside the circle the game gathers the orbs round is blue, and just outside it
// is clear space.
TEST(GaiaGlobe, TheGlobeIsRoundWithBlueSeaAllRoundItsLimb)
{
    namespace gaia = layout::gaia;
    // The empty folder leaves the path at the plain pack; the 2x folder holds the same file names
    // at twice the scale.
    for (const auto& [folder, scale] : {std::pair{std::filesystem::path(), 1}, std::pair{std::filesystem::path("2x"), 2}}) {
        SCOPED_TRACE(::testing::Message() << "scale " << scale);
        std::string error;
        const auto frames = framesOf(readJson(packDir() / folder / "gaia_planet.json", error));
        ASSERT_TRUE(error.empty()) << error;
        const sf::Image atlas = readImage(packDir() / folder / "gaia_planet.png");
        const auto body = frames.find(gaia::body.frame);
        ASSERT_NE(body, frames.end());
        const sf::IntRect r = body->second;
        // globeCentre and body.at share one coordinate system, so their difference is the centre
        // within the frame. It is scaled to the sheet's pixels, then moved by the frame's place in
        // the atlas: a difference of 200 becomes 400 at scale 2.
        const double cx = r.left + scale * (gaia::globeCentre.x - gaia::body.at.x);
        const double cy = r.top + scale * (gaia::globeCentre.y - gaia::body.at.y);
        // Angle 0 points right and, with y growing downwards, angles run clockwise. The radius is
        // given in plain pixels and scaled here, so both packs are probed at matching spots.
        const auto pixel = [&](double angle, double radius) {
            const int x = static_cast<int>(std::lround(cx + std::cos(angle) * radius * scale));
            const int y = static_cast<int>(std::lround(cy + std::sin(angle) * radius * scale));
            // A probe beyond the frame counts as clear space instead of picking up a neighbouring
            // frame.
            if (!r.contains(x, y))
                return sf::Color::Transparent;
            return atlas.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
        };
        constexpr int steps = 720;
        int green = 0, outside = 0;
        // 720 steps probe the limb every half degree.
        for (int i = 0; i < steps; ++i) {
            const double a = 2 * 3.14159265358979 * i / steps;
            // The sea band: a few pixels in from the outline, inside the rim's haze.
            const sf::Color sea = pixel(a, gaia::globeRadius - 5.0);
            // Blue must lead red by more than 25, while green may exceed blue by up to 10, which
            // lets turquoise water through. (40, 120, 180) passes; (90, 150, 80) does not.
            const bool blue = sea.a == 255 && sea.b > sea.r + 25 && sea.b + 10 >= sea.g;
            // The count rises only for points that are not blue, and just the first five are
            // reported one by one, so a bad globe does not flood the log.
            if (!blue && ++green <= 5)
                ADD_FAILURE() << "not sea at " << i * 360 / steps << " degrees: " << ::testing::PrintToString(sea);
            // Solid 3 pixels inside the circle and almost clear 4 pixels outside, which leaves
            // room for a soft edge between. An angle failing both ways counts once.
            if (pixel(a, gaia::globeRadius - 3.0).a != 255 || pixel(a, gaia::globeRadius + 4.0).a >= 32)
                ++outside;
        }
        EXPECT_EQ(green, 0) << "points on the limb that are not sea";
        EXPECT_EQ(outside, 0) << "points where the outline leaves the circle";
    }
}
