/*
 * Plays the gargoyle puzzle of Level3 through clicks and updates, and checks its state, its sounds
 * and its rendered pixels against the real sprite sheet. The fixture first searches the sheet for
 * points where the possible pictures differ, then later tests read a render at those points to
 * tell which facing, pool level or stream is showing. Sounds are checked by noting the sound
 * pool's next slot before an action and listing what was played since. Tests that need several
 * starting states load their own scenes, because clicks change a scene for good and stop working
 * once it is solved.
 */
#include "levels/lava_planet.h"

#include "levels/layout/lava.h"
#include "levels/scene_helpers.h"
#include "levels/scene_render.h"
#include "resources/assets.h"
#include "support/real_asset_pack.h"
#include "support/sfml_printers.h"

#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Time moves in steps of a sixtieth of a second, so timing checks below allow for about one step
// either way.
constexpr float frameStep = 1.f / 60.f;
constexpr const char* sheetName = "lava_planet.json";
constexpr const char* turnSound = "05-gargoyle-turn.wav";
constexpr const char* lavaSound = "06-gargoyle-lava.wav";
constexpr const char* closingSound = "02-planetorb-soulretract.wav";

// The index into this and the other four-entry gargoyle tables is the gargoyle's number, which is
// also the number of its stream.
const sf::Vector2i gargoyleCorners[4] = {{194, 14}, {379, 66}, {197, 161}, {23, 71}};
constexpr int startFacing[4] = {0, 1, 3, 2};
// A click adds one to the facing modulo 4, so the turns needed are right minus start modulo 4:
// gargoyle 3 goes 2, 3, 0, 1 and needs three.
constexpr int rightFacing[4] = {2, 3, 0, 1};
// Quarter turns each gargoyle needs from its starting facing: 2 + 2 + 1 + 3 = 8.
constexpr int turnsNeeded[4] = {2, 2, 1, 3};
// The position in this table is the facing value itself: 0 back, 1 right, 2 front, 3 left.
constexpr const char* facingFrames[4] = {"lava-gargoyle-back.png", "lava-gargoyle-right.png",
                                         "lava-gargoyle-front.png", "lava-gargoyle-left.png"};
const sf::Vector2i planetCorner(30, 75);
const sf::Vector2i poolCorner(106, 242);
// Gargoyle 2 pours no stream, so its entries here and in the next table are mere fillers; loops
// have to skip index 2 before using them.
const sf::Vector2i streamCorners[4] = {{223, 58}, {279, 110}, {0, 0}, {85, 113}};
constexpr const char* streamFrames[4][2] = {{"lava-flow-center01.png", "lava-flow-center02.png"},
                                            {"lava-flow-right01.png", "lava-flow-right02.png"},
                                            {nullptr, nullptr},
                                            {"lava-flow-left01.png", "lava-flow-left02.png"}};
// The first three pictures are the fill levels for one to three right gargoyles; the last four are
// the frames of the full pool's animation.
constexpr const char* poolFrames[7] = {"lava-pool01.png", "lava-pool02.png", "lava-pool03.png", "lava-pool04.png",
                                       "lava-pool05.png", "lava-pool06.png", "lava-pool07.png"};

// Parts of the planet (planet-local) where each element can be seen: nothing drawn later covers them.
const sf::IntRect streamClearAreas[4] = {{235, 114, 16, 47}, {293, 166, 110, 76}, {}, {119, 171, 86, 71}};
const sf::IntRect gargoyleClearAreas[4] = {{194, 14, 41, 100}, {379, 66, 96, 56}, {205, 161, 86, 81},
                                           {23, 71, 74, 54}};
const sf::IntRect poolClearArea(106, 319, 300, 45);

// A width of 0 is what the tests below take as the sign that the sheet lacks a frame.
sf::IntRect frame(const char* name)
{
    return getFrame(sheetName, name);
}

// A sheet frame as it is drawn at a planet-local corner.
struct Picture {
    // The rectangle is in sheet pixels while the corner is planet-local, so a point has to go
    // through colourAt to get from one to the other.
    sf::IntRect frame;
    sf::Vector2i corner;
};

// Gives the picture's sheet pixel under a planet-local point. With the pool's corner at (106,
// 242), the point (110, 250) reads 4 right and 8 down from the frame's top left.
sf::Color colourAt(const sf::Image& sheet, const Picture& picture, sf::Vector2i point)
{
    const int dx = point.x - picture.corner.x;
    const int dy = point.y - picture.corner.y;
    // Outside the picture the answer is fully transparent. Without this check the read would run
    // into whatever frame lies next to it on the sheet.
    if (dx < 0 || dy < 0 || dx >= picture.frame.width || dy >= picture.frame.height)
        return sf::Color(0, 0, 0, 0);
    return pixelAt(sheet, picture.frame.left + dx, picture.frame.top + dy);
}

// How far a cooled channel's pixel lies at the least from both the rock and the lava.
constexpr int channelChange = 12;

// A point of `area` where every picture is opaque and pictures of different groups differ most,
// so a render tells at a glance which group is showing there.
struct Separation {
    // These defaults remain when no usable point is found; the distance of 0 then fails the
    // thresholds in the sheet test.
    sf::Vector2i point{-1, -1};
    int distance = 0;
};

// Tries the area pixel by pixel and keeps the point whose closest pair of groups is furthest
// apart. If the pairs at a point differ by 50, 12 and 30, the point scores 12, since the weakest
// pair decides whether a render can be read there.
Separation separatingPoint(const sf::Image& sheet, const sf::IntRect& area,
                           const std::vector<std::vector<Picture>>& groups)
{
    Separation best;
    for (int y = area.top; y < area.top + area.height; ++y) {
        for (int x = area.left; x < area.left + area.width; ++x) {
            const sf::Vector2i point(x, y);
            // A see-through pixel would blend with what lies beneath, and the render would then
            // match no sheet colour exactly.
            bool opaque = true;
            for (const auto& group : groups)
                for (const Picture& picture : group)
                    opaque = opaque && colourAt(sheet, picture, point).a == 255;
            if (!opaque)
                continue;
            // Only pairs from different groups count, so frames of one animation may look alike.
            // With a single group there is no pair and the starting value stays.
            int nearest = 1000;
            for (std::size_t a = 0; a < groups.size(); ++a)
                for (std::size_t b = a + 1; b < groups.size(); ++b)
                    for (const Picture& pa : groups[a])
                        for (const Picture& pb : groups[b])
                            nearest = std::min(nearest, colourDistance(colourAt(sheet, pa, point),
                                                                       colourAt(sheet, pb, point)));
            // The strict comparison keeps the first of equal points in row order and never accepts
            // a point where two groups score 0.
            if (nearest > best.distance)
                best = {point, nearest};
        }
    }
    return best;
}

// The group whose picture the render shows at the point, or -1.
int shownGroup(const sf::Image& render, const sf::Image& sheet, sf::Vector2i point,
               const std::vector<std::vector<Picture>>& groups)
{
    // The match is exact, which works only where the picture is opaque and drawn unscaled. Groups
    // are tried in order, so a colour shared by two groups would be reported as the lower one; the
    // points from separatingPoint are there to rule that out.
    const sf::Color shown = pixelAt(render, point.x, point.y);
    for (std::size_t g = 0; g < groups.size(); ++g)
        for (const Picture& picture : groups[g])
            if (colourAt(sheet, picture, point) == shown)
                return static_cast<int>(g);
    return -1;
}

// Holds a loaded scene together with the reference pictures and reading points that turn a render
// back into puzzle state. GoogleTest makes a new fixture for each test, so clicks in one test do
// not reach the next.
class LavaPlanet : public ::testing::Test {
protected:
    void SetUp() override
    {
        useRealAssetPack();
        // The texture is copied into an image once, because single pixels cannot be read from a
        // texture directly.
        sheet = getTexture("lava_planet.png")->copyToImage();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so a lacking frame is
        // reported by name instead of as a string of puzzling pixel mismatches.
        for (const char* name : facingFrames)
            ASSERT_GT(frame(name).width, 0) << "the lava sheet lacks " << name;
        level.load();

        // The bare planet stands for an empty crater and, further down, for a stream that is not
        // pouring.
        const Picture planet{frame("lava-planet.png"), planetCorner};
        // Pool: nothing, fill levels 1..3, or the full pool (any of its four frames).
        poolGroups = {{planet}};
        for (int k = 0; k < 3; ++k)
            poolGroups.push_back({{frame(poolFrames[k]), poolCorner}});
        // The four animation frames go into one group at index 4, so a group's index equals the
        // number of right gargoyles whichever frame is up.
        poolGroups.push_back({});
        for (int k = 3; k < 7; ++k)
            poolGroups.back().push_back({frame(poolFrames[k]), poolCorner});
        poolPoint = separatingPoint(sheet, poolClearArea, poolGroups);

        for (int i = 0; i < 4; ++i) {
            // One group for each facing, in table order, so that the group number read from a
            // render is the facing value.
            std::vector<std::vector<Picture>> facings;
            for (const char* name : facingFrames)
                facings.push_back({{frame(name), gargoyleCorners[i]}});
            gargoyleGroups[i] = facings;
            gargoylePoints[i] = separatingPoint(sheet, gargoyleClearAreas[i], facings);
            // Leaves the stream groups of gargoyle 2 empty and its stream point at (-1, -1); the
            // stream helpers must not be called for it.
            if (i == 2)
                continue;
            // Group 0 is the rock and group 1 holds both frames of the flowing lava; streamShown
            // and channelAt rely on this order.
            streamGroups[i] = {{planet},
                               {{frame(streamFrames[i][0]), streamCorners[i]}, {frame(streamFrames[i][1]), streamCorners[i]}}};
            streamPoints[i] = separatingPoint(sheet, streamClearAreas[i], streamGroups[i]);
        }
    }

    // Where the player sees gargoyle i: the middle of the picture it shows now.
    [[nodiscard]] static sf::Vector2i centreOf(const Level3& scene, int i)
    {
        // Uses the facing of the moment, not the loaded one, so the point follows the gargoyle
        // from click to click.
        const sf::IntRect picture = frame(facingFrames[scene.getGargoyle(i).facing]);
        return gargoyleCorners[i] + sf::Vector2i(picture.width / 2, picture.height / 2);
    }

    static void click(Level3& scene, int i)
    {
        const sf::Vector2i at = centreOf(scene, i);
        scene.onClick(at.x, at.y);
    }
    // Shorthand for the fixture's own scene; the static version above serves tests that load
    // separate ones.
    void click(int i) { click(level, i); }

    // Turns each of `gargoyles` from its loaded facing to its right one.
    static void turnToTheirWay(Level3& scene, const std::vector<int>& gargoyles)
    {
        // Works only on gargoyles still at their loaded facing, each listed once: gargoyle 0
        // listed twice would get four turns and end where it began.
        for (const int i : gargoyles)
            for (int n = 0; n < turnsNeeded[i]; ++n)
                click(scene, i);
    }

    void run(float seconds)
    {
        // Advances in small steps as a game loop would, rather than in one large jump that could
        // pass over animation frames.
        for (float t = 0.f; t < seconds; t += frameStep)
            level.update(frameStep);
    }

    // 0 none, 1..3 fill level, 4 the full pool; -1 something else.
    [[nodiscard]] int poolShown(const sf::Image& render) const
    {
        return shownGroup(render, sheet, poolPoint.point, poolGroups);
    }

    [[nodiscard]] bool streamShown(const sf::Image& render, int i) const
    {
        // The index must be 0, 1 or 3. A reading that matches neither rock nor lava is accepted
        // only as the cooled channel; anything else fails the test here, while the return value
        // merely says whether lava pours.
        const sf::Vector2i at = streamPoints[i].point;
        const int group = shownGroup(render, sheet, at, streamGroups[i]);
        if (group == -1) {
            EXPECT_TRUE(channelAt(render, i, at))
                << "stream " << i << ": neither the planet, the stream nor its cooled channel is showing";
        }
        return group == 1;
    }
    // The render shows neither the bare rock nor the pouring lava there: the cooled channel.
    [[nodiscard]] bool channelAt(const sf::Image& render, int i, sf::Vector2i p) const
    {
        // Recognises the channel by what it is not: its colour has to be at least channelChange
        // away from both the rock and the first lava frame at the same point.
        const sf::Color shown = pixelAt(render, p.x, p.y);
        return colourDistance(shown, colourAt(sheet, streamGroups[i][0][0], p)) >= channelChange &&
               colourDistance(shown, colourAt(sheet, streamGroups[i][1][0], p)) >= channelChange;
    }
    // Share of stream i's pixels in its clear area that show the cooled channel.
    [[nodiscard]] double channelShare(const sf::Image& render, int i) const
    {
        // Serves as the measure for the channel tests: 450 channel pixels out of 500 counted give
        // 0.9.
        const Picture& planet = streamGroups[i][0][0];
        const Picture& stream = streamGroups[i][1][0];
        const sf::IntRect& area = streamClearAreas[i];
        int inside = 0;
        int channel = 0;
        for (int y = area.top; y < area.top + area.height; ++y)
            for (int x = area.left; x < area.left + area.width; ++x) {
                const sf::Vector2i p(x, y);
                // Counts only pixels where both the stream and the planet are opaque; at a soft
                // edge the render could differ from both for reasons other than a channel.
                if (colourAt(sheet, stream, p).a != 255 || colourAt(sheet, planet, p).a != 255)
                    continue;
                ++inside;
                channel += channelAt(render, i, p);
            }
        // Guards against a share worked out from a handful of pixels. The check does not stop the
        // function, hence the lower limit of 1 on the divisor below.
        EXPECT_GT(inside, 100) << "stream " << i << " is hardly seen in its clear area";
        return static_cast<double>(channel) / std::max(inside, 1);
    }

    [[nodiscard]] int facingShown(const sf::Image& render, int i) const
    {
        return shownGroup(render, sheet, gargoylePoints[i].point, gargoyleGroups[i]);
    }

    // The reference pixels of the whole sprite sheet, against which renders are compared.
    sf::Image sheet;
    // Loaded in SetUp and not yet clicked when a test begins.
    Level3 level;
    // Indexed by pool level: 0 the bare planet, 1 to 3 the fill levels, 4 the full pool.
    std::vector<std::vector<Picture>> poolGroups;
    Separation poolPoint;
    // Indexed by gargoyle, then by facing.
    std::vector<std::vector<Picture>> gargoyleGroups[4];
    Separation gargoylePoints[4];
    // Indexed by gargoyle, then 0 for rock and 1 for lava; entry 2 stays empty.
    std::vector<std::vector<Picture>> streamGroups[4];
    Separation streamPoints[4];
};

// The ground for the other picture checks: if two pictures looked the same at the chosen points,
// shownGroup could name the wrong one and later tests would prove nothing.
TEST_F(LavaPlanet, SheetTellsEveryFacingPoolLevelAndStreamApart)
{
    // A lower bar than the 40 asked of facings and streams below; it is enough because shownGroup
    // compares colours exactly.
    EXPECT_GE(poolPoint.distance, 12) << "pool levels look alike at " << poolPoint.point.x << "," << poolPoint.point.y;
    for (int i = 0; i < 4; ++i) {
        const sf::IntRect picture = frame(facingFrames[i]);
        EXPECT_GE(picture.width, 32) << facingFrames[i];
        EXPECT_GE(picture.height, 32) << facingFrames[i];
        // The hit rectangle is sized once at load, so facings of different sizes would leave it
        // out of step with the picture after a turn.
        EXPECT_EQ(picture.width, frame(facingFrames[0]).width) << "facings share one size";
        EXPECT_EQ(picture.height, frame(facingFrames[0]).height) << "facings share one size";
        EXPECT_GE(gargoylePoints[i].distance, 40) << "gargoyle " << i << "'s facings look alike";
        if (i == 2)
            continue;
        EXPECT_GE(streamPoints[i].distance, 40) << "stream " << i << " hardly shows against the planet";
        EXPECT_EQ(frame(streamFrames[i][0]).width, frame(streamFrames[i][1]).width);
        EXPECT_EQ(frame(streamFrames[i][0]).height, frame(streamFrames[i][1]).height);
    }
    // Equal sizes let later tests take the size of one pool frame as the size of them all.
    for (const char* name : poolFrames) {
        EXPECT_EQ(frame(name).width, frame(poolFrames[0]).width) << name;
        EXPECT_EQ(frame(name).height, frame(poolFrames[0]).height) << name;
    }
    const sf::IntRect orb = frame("lava-orb.png");
    EXPECT_GE(orb.width, 32);
    EXPECT_EQ(orb.width, orb.height);
}

TEST_F(LavaPlanet, LoadSetsFacingsAndHitRectanglesSizedByTheFrameOfEachIndex)
{
    for (int i = 0; i < 4; ++i) {
        const Gargoyle& g = level.getGargoyle(i);
        // The size comes from the frame at the gargoyle's index, not from the facing it starts
        // with: gargoyle 2 starts at facing 3 but is measured by the front frame, entry 2.
        const sf::IntRect sizeFrame = frame(facingFrames[i]);
        EXPECT_EQ(sf::Vector2i(g.x, g.y), gargoyleCorners[i]) << i;
        EXPECT_EQ(g.facing, startFacing[i]) << i;
        EXPECT_EQ(g.hitRect, sf::IntRect(gargoyleCorners[i].x, gargoyleCorners[i].y, sizeFrame.width, sizeFrame.height))
            << i;
        EXPECT_NE(g.facing, rightFacing[i]) << "no gargoyle starts facing its right way";
    }
    EXPECT_EQ(level.getCorrectCount(), 0);
    EXPECT_FALSE(level.isAllCorrect());
    EXPECT_FALSE(level.isComplete());

    // The same starting state is now read back from pixels, so a scene with the right numbers but
    // the wrong pictures fails too.
    const sf::Image render = renderScene(level);
    EXPECT_EQ(poolShown(render), 0) << "an empty crater";
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(facingShown(render, i), startFacing[i]) << "gargoyle " << i;
        if (i != 2) {
            EXPECT_FALSE(streamShown(render, i));
        }
    }
}

// A full solution as a list of clicks. Each order has to name gargoyles 0 and 1 twice, 2 once and
// 3 three times, or the puzzle would not be solved after eight.
struct ClickOrder {
    const char* name;
    int gargoyles[8];
};

TEST_F(LavaPlanet, EightClicksSolveItInAnyOrderAndNoFewer)
{
    const ClickOrder orders[] = {
        {"one gargoyle after the other", {0, 0, 1, 1, 2, 3, 3, 3}},
        {"backwards", {3, 3, 3, 2, 1, 1, 0, 0}},
        {"interleaved", {3, 0, 1, 3, 2, 0, 3, 1}},
        {"turning the last one last", {2, 0, 3, 1, 0, 3, 1, 3}},
    };
    for (const ClickOrder& order : orders) {
        Level3 fresh;
        fresh.load();
        for (int n = 0; n < 8; ++n) {
            // Checked before the click, so the puzzle must still be unsolved after 0 to 7 clicks
            // and solved only after the eighth.
            EXPECT_FALSE(fresh.isAllCorrect()) << order.name << ": solved after " << n << " clicks";
            const int i = order.gargoyles[n];
            const sf::IntRect hit = fresh.getGargoyle(i).hitRect;
            fresh.onClick(hit.left + hit.width / 2, hit.top + hit.height / 2);
        }
        EXPECT_TRUE(fresh.isAllCorrect()) << order.name;
        EXPECT_EQ(fresh.getCorrectCount(), 4) << order.name;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(fresh.getGargoyle(i).facing, rightFacing[i]) << order.name << ", gargoyle " << i;
        EXPECT_FALSE(fresh.isComplete()) << order.name << ": completes only through update";
    }
}

TEST_F(LavaPlanet, EachTurnPlaysTheGrindAndReachingTheRightFacingAddsTheQuietLavaSound)
{
    // Sounds are told apart by the address of their buffer, so the expected ones are fetched up
    // front.
    const sf::SoundBuffer* turn = getSoundBuffer(turnSound);
    const sf::SoundBuffer* lava = getSoundBuffer(lavaSound);
    // All gargoyles share one scene here. That works because four turns bring a gargoyle back to
    // its wrong starting facing, so the next one begins with a count of 0 and the puzzle is never
    // solved.
    for (int i = 0; i < 4; ++i) {
        for (int n = 1; n <= 4; ++n) {
            // The slot has to be noted before the click, as it marks where the list of newly
            // played sounds begins.
            const int slot = soundPoolNextSlot();
            click(i);
            const std::vector<Played> played = playedSince(slot);
            const bool nowRight = n == turnsNeeded[i];
            // Fatal, because the lines below index into the list and a missing sound would mean
            // reading past its end.
            ASSERT_EQ(played.size(), nowRight ? 2u : 1u) << "gargoyle " << i << ", turn " << n;
            EXPECT_EQ(played[0].buffer, turn);
            EXPECT_FLOAT_EQ(played[0].volume, 100.f);
            if (nowRight) {
                EXPECT_EQ(played[1].buffer, lava);
                EXPECT_FLOAT_EQ(played[1].volume, 20.f);
            }
            // The count is 1 only on the turn that reaches the right facing and falls back to 0 on
            // the next turn, if there is one.
            EXPECT_EQ(level.getCorrectCount(), nowRight ? 1 : 0) << "gargoyle " << i << ", turn " << n;
        }
        EXPECT_EQ(level.getGargoyle(i).facing, startFacing[i]) << "four turns bring it round";
    }
}

// A scene with some gargoyles right, one of which is then turned once more. The list holds three
// at most, since with all four right a click no longer turns anything.
struct TurnAwayCase {
    const char* name;
    std::vector<int> setUp; // gargoyles clicked before, each to its right facing
    int turnedAway;
};

TEST_F(LavaPlanet, TurningARightGargoyleAwayLowersThePoolAndStopsItsStreamSilently)
{
    const TurnAwayCase cases[] = {
        {"the only right one", {0}, 0},
        {"one of two", {1, 3}, 3},
        {"one of three", {0, 1, 3}, 1},
    };
    for (const TurnAwayCase& c : cases) {
        Level3 scene;
        scene.load();
        turnToTheirWay(scene, c.setUp);
        // The number of right gargoyles doubles as the expected pool level, which holds for 1 to
        // 3. In the case "one of two" it goes from 2 to 1.
        const int before = static_cast<int>(c.setUp.size());
        ASSERT_EQ(scene.getCorrectCount(), before) << c.name;
        const sf::Image pouring = renderScene(scene);
        EXPECT_EQ(poolShown(pouring), before) << c.name;
        EXPECT_TRUE(streamShown(pouring, c.turnedAway)) << c.name;

        const int slot = soundPoolNextSlot();
        click(scene, c.turnedAway);
        const std::vector<Played> played = playedSince(slot);
        // Losing the right facing plays no second sound; a lava sound here would mean that every
        // turn triggers it.
        ASSERT_EQ(played.size(), 1u) << c.name << ": the grind only, no lava";
        EXPECT_EQ(played[0].buffer, getSoundBuffer(turnSound));

        EXPECT_EQ(scene.getCorrectCount(), before - 1) << c.name;
        const sf::Image after = renderScene(scene);
        EXPECT_EQ(poolShown(after), before - 1) << c.name << ": one step less";
        EXPECT_FALSE(streamShown(after, c.turnedAway)) << c.name;
        // The other right gargoyles have to be untouched: with 1 and 3 pouring and 3 turned away,
        // stream 1 still shows.
        for (const int i : c.setUp)
            if (i != c.turnedAway) {
                EXPECT_TRUE(streamShown(after, i)) << c.name << ": stream " << i << " keeps pouring";
            }
    }
}

TEST_F(LavaPlanet, MiddleGargoyleRaisesThePoolWithTheLavaSoundButPoursNoStream)
{
    // Taken before the click so that the two renders differ by this one turn; no update runs in
    // between, so animation cannot add differences.
    const sf::Image before = renderScene(level);
    const int slot = soundPoolNextSlot();
    click(2);
    const std::vector<Played> played = playedSince(slot);
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[1].buffer, getSoundBuffer(lavaSound));
    EXPECT_EQ(level.getCorrectCount(), 1);

    const sf::Image after = renderScene(level);
    EXPECT_EQ(poolShown(after), 1);
    EXPECT_EQ(facingShown(after, 2), rightFacing[2]);
    // Only the gargoyle itself and the pool change: no stream appears anywhere.
    const sf::IntRect gargoyleArea(gargoyleCorners[2], sf::Vector2i(frame(facingFrames[2]).width,
                                                                    frame(facingFrames[2]).height));
    // The first pool frame gives the size for any level, as the pool frames share one size.
    const sf::IntRect poolArea(poolCorner, sf::Vector2i(frame(poolFrames[0]).width, frame(poolFrames[0]).height));
    // Counts changed pixels outside the two rectangles across the 512 x 512 picture. Whatever else
    // the right facing makes the scene draw has to stay inside them.
    int changedElsewhere = 0;
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x)
            if (!gargoyleArea.contains(x, y) && !poolArea.contains(x, y) && pixelAt(before, x, y) != pixelAt(after, x, y))
                ++changedElsewhere;
    EXPECT_EQ(changedElsewhere, 0);
}

TEST_F(LavaPlanet, HitRectanglesAreHalfOpen)
{
    const sf::IntRect r = level.getGargoyle(3).hitRect;
    // Each miss is off by one pixel on one axis only, so a failure points to a single edge.
    // Gargoyle 3 starts at x 23, which makes 22 the first column outside on the left.
    const struct {
        const char* name;
        sf::Vector2i point;
        bool turns;
    } cases[] = {
        {"top-left corner", {r.left, r.top}, true},
        {"last column and row", {r.left + r.width - 1, r.top + r.height - 1}, true},
        {"right edge", {r.left + r.width, r.top + 1}, false},
        {"bottom edge", {r.left + 1, r.top + r.height}, false},
        {"left of it", {r.left - 1, r.top + 1}, false},
    };
    for (const auto& c : cases) {
        Level3 fresh;
        fresh.load();
        fresh.onClick(c.point.x, c.point.y);
        // Compares "did it turn" with "should it turn", so hits and misses share one check.
        EXPECT_EQ(fresh.getGargoyle(3).facing != startFacing[3], c.turns) << c.name;
    }
}

// Enlarges one sheet frame so that two hit rectangles overlap, and names which gargoyle has to
// react to a click in the shared part.
struct OverlapCase {
    const char* name;
    const char* grownFrame;
    sf::IntRect grownTo;
    sf::Vector2i point; // inside both rectangles
    int turns;
    int staysPut;
};

TEST_F(LavaPlanet, WhereTwoHitRectanglesOverlapOnlyTheLowerNumberedGargoyleTurns)
{
    const sf::IntRect back = frame("lava-gargoyle-back.png");
    const sf::IntRect front = frame("lava-gargoyle-front.png");
    const OverlapCase cases[] = {
        // Gargoyle 0's rectangle reaches down over gargoyle 2's.
        {"0 over 2", "lava-gargoyle-back.png", {back.left, back.top, back.width, 170}, {240, 170}, 0, 2},
        // Gargoyle 2's rectangle reaches right over gargoyle 1's.
        {"2 under 1", "lava-gargoyle-front.png", {front.left, front.top, 250, front.height}, {400, 163}, 1, 2},
    };
    for (const OverlapCase& c : cases) {
        Level3 fresh;
        {
            // Hit rectangles are sized during load, so the enlarged frame is needed only for that
            // call. In the first case gargoyle 0 starts at y 14 and with height 170 reaches y 183,
            // past the top of gargoyle 2 at 161.
            const ScopedFrames grown(sheetName, {{c.grownFrame, c.grownTo}});
            fresh.load();
        }
        // Confirms that the overlap really exists; otherwise the click could pass simply because
        // it hits one rectangle alone.
        ASSERT_TRUE(fresh.getGargoyle(c.turns).hitRect.contains(c.point)) << c.name;
        ASSERT_TRUE(fresh.getGargoyle(c.staysPut).hitRect.contains(c.point)) << c.name;
        const int slot = soundPoolNextSlot();
        fresh.onClick(c.point.x, c.point.y);
        EXPECT_EQ(fresh.getGargoyle(c.turns).facing, (startFacing[c.turns] + 1) % 4) << c.name;
        EXPECT_EQ(fresh.getGargoyle(c.staysPut).facing, startFacing[c.staysPut]) << c.name;
        // Gargoyles 0 and 1 both need two turns, so this first one plays the grind without the
        // lava sound, and a second sound would mean a second gargoyle turned.
        EXPECT_EQ(playedSince(slot).size(), 1u) << c.name << ": one turn, one sound";
    }
}

TEST_F(LavaPlanet, OnceAllFaceRightClicksChangeNothingAndPlayNothing)
{
    for (int i = 0; i < 4; ++i)
        for (int n = 0; n < turnsNeeded[i]; ++n)
            click(i);
    ASSERT_TRUE(level.isAllCorrect());
    // Stage 0 clicks right after solving, before any update; stage 1 repeats it with the scene
    // complete, as both states must ignore clicks.
    for (int stage = 0; stage < 2; ++stage) {
        if (stage == 1)
            run(2.f); // and again once complete
        // Noted after the run, so that the closing sound played while completing is not counted
        // against the clicks.
        const int slot = soundPoolNextSlot();
        for (int i = 0; i < 4; ++i)
            click(i);
        EXPECT_EQ(soundPoolNextSlot(), slot) << "stage " << stage;
        EXPECT_EQ(level.getCorrectCount(), 4);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(level.getGargoyle(i).facing, rightFacing[i]) << "stage " << stage << ", gargoyle " << i;
    }
    EXPECT_TRUE(level.isComplete());
}

TEST_F(LavaPlanet, CompletesOnlyThroughUpdateOnceThePoolAnimationHasPlayed)
{
    for (int i = 0; i < 4; ++i)
        for (int n = 0; n < turnsNeeded[i]; ++n)
            click(i);
    ASSERT_TRUE(level.isAllCorrect());
    EXPECT_FALSE(level.isComplete()) << "not by the click itself";
    EXPECT_EQ(poolShown(renderScene(level)), 4) << "the full pool from the last click on";

    // Four frames of 0.4 s: finished on the first update past 1.6 s (give or take a step of float rounding).
    float elapsed = 0.f;
    // Summed over all updates until completion, so both a missing and a repeated closing sound
    // show up.
    int closingSounds = 0;
    // The limit of 3 seconds ends the loop with a failure instead of hanging when the scene does
    // not complete.
    while (!level.isComplete() && elapsed < 3.f) {
        const int slot = soundPoolNextSlot();
        level.update(frameStep);
        elapsed += frameStep;
        for (const Played& p : playedSince(slot)) {
            EXPECT_EQ(p.buffer, getSoundBuffer(closingSound));
            EXPECT_FLOAT_EQ(p.volume, 100.f);
            ++closingSounds;
        }
    }
    EXPECT_TRUE(level.isComplete());
    // Together the bounds allow completion between about 1.583 and 1.633 seconds, one step early
    // to two steps late.
    EXPECT_GT(elapsed, 1.6f - frameStep);
    EXPECT_LT(elapsed, 1.6f + 2 * frameStep);
    EXPECT_EQ(closingSounds, 1);

    const int slot = soundPoolNextSlot();
    run(1.f);
    EXPECT_EQ(soundPoolNextSlot(), slot) << "the closing sound plays once";
    // The left edge of the texture rectangle tells which frame the sprite is on, without a render.
    EXPECT_EQ(level.getPoolAnimation().sprite.getTextureRect().left, frame("lava-pool07.png").left)
        << "the pool holds on its last frame";
    const sf::Image done = renderScene(level);
    EXPECT_EQ(poolShown(done), 4);
    for (const int i : {0, 1, 3})
        EXPECT_TRUE(streamShown(done, i)) << "stream " << i << " keeps pouring";
}

TEST_F(LavaPlanet, OrbIsAlwaysTheLavaOrbAtItsPlaceAndTakingItChangesNoPicture)
{
    // Stage 0 looks at a fresh scene and stage 1 at a completed one, so the orb's sprite must not
    // depend on progress.
    for (int stage = 0; stage < 2; ++stage) {
        if (stage == 1) {
            for (int i = 0; i < 4; ++i)
                for (int n = 0; n < turnsNeeded[i]; ++n)
                    click(i);
            run(2.f);
            ASSERT_TRUE(level.isComplete());
        }
        const PackSprite orb = level.getOrbSprite();
        EXPECT_EQ(orb.getTexture(), getTexture("lava_planet.png"));
        EXPECT_EQ(orb.getTextureRect(), frame("lava-orb.png"));
        EXPECT_EQ(orb.getPosition(), sf::Vector2f(203.f, 67.f));
    }
    // No update runs between this render and the next, so any difference could come only from
    // taking the orb.
    const sf::Image complete = renderScene(level);
    level.takeOrb();
    const sf::Image taken = renderScene(level);
    EXPECT_TRUE(complete.getSize() == taken.getSize());
    int differing = 0;
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x)
            differing += pixelAt(complete, x, y) != pixelAt(taken, x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0);
}

TEST_F(LavaPlanet, ClickRectOutlinesFollowTheDebugSwitch)
{
    const sf::Image plain = renderScene(level);
    // The switch is shared by all scenes, so it is set back straight after the render; left on,
    // its outlines would spoil the pixel checks of later tests.
    showClickRects = true;
    const sf::Image outlined = renderScene(level);
    showClickRects = false;
    for (int i = 0; i < 4; ++i) {
        // The outline runs just outside the rectangle's top edge, white over whatever is there.
        const sf::IntRect r = level.getGargoyle(i).hitRect;
        // A quarter of the way along the edge and one pixel above it: for gargoyle 0 that is row
        // 13, as its rectangle begins at 14.
        const sf::Vector2i above(r.left + r.width / 4, r.top - 1);
        EXPECT_EQ(pixelAt(outlined, above.x, above.y), sf::Color::White) << "gargoyle " << i;
        EXPECT_NE(pixelAt(plain, above.x, above.y), sf::Color::White) << "gargoyle " << i;
    }
}

TEST_F(LavaPlanet, WithoutItsTextureThePlanetDrawsNothingButStillPlays)
{
    // A scene of its own, because the fixture's was already loaded with the texture in place.
    Level3 blind;
    // Only load looks the texture up.
    const std::string errors = loadWithoutTexture(blind, "lava_planet.png");
    EXPECT_NE(errors.find("Texture lava_planet.png has not been pre-loaded!\n"), std::string::npos);
    for (int i = 0; i < 4; ++i)
        for (int n = 0; n < turnsNeeded[i]; ++n) {
            // The hit rectangles come from the frame data rather than the texture, so they still
            // have a size to click on.
            const sf::IntRect hit = blind.getGargoyle(i).hitRect;
            blind.onClick(hit.left + hit.width / 2, hit.top + hit.height / 2);
        }
    // Two seconds cover the 1.6 seconds of the pool animation with room to spare, so completion
    // does not hang on drawing.
    for (float t = 0.f; t < 2.f; t += frameStep)
        blind.update(frameStep);
    EXPECT_TRUE(blind.isComplete());
    EXPECT_EQ(visiblePixels(renderScene(blind)), 0);
}

// The player's way: click the middle of each gargoyle as drawn until the lava planet gives up its orb.
TEST_F(LavaPlanet, SolvedByClickingTheMiddleOfWhatIsDrawn)
{
    const sf::Image start = renderScene(level);
    saveRender(start, "lava-start");
    int clicks = 0;
    for (int i = 0; i < 4; ++i) {
        // The limit of 20 clicks ends the loop if clicks stop turning a gargoyle; the count of 8
        // further down then fails.
        while (level.getGargoyle(i).facing != rightFacing[i] && clicks < 20) {
            const sf::Vector2i at = centreOf(level, i);
            const sf::Image now = renderScene(level);
            // The middle of the picture is the gargoyle itself, not a see-through gap.
            const sf::IntRect picture = frame(facingFrames[level.getGargoyle(i).facing]);
            EXPECT_EQ(pixelAt(sheet, picture.left + picture.width / 2, picture.top + picture.height / 2).a, 255)
                << facingFrames[level.getGargoyle(i).facing] << " is hollow in the middle";
            // Compares the picture on screen with the state before the click, so a player would
            // see each facing that the puzzle counts.
            EXPECT_EQ(facingShown(now, i), level.getGargoyle(i).facing) << "gargoyle " << i;
            level.onClick(at.x, at.y);
            ++clicks;
            // Time passes between clicks as in real play. After the last click it is only 0.3 of
            // the 1.6 seconds, so the next render still shows the pool filling.
            run(0.3f);
        }
    }
    EXPECT_EQ(clicks, 8);
    const sf::Image filling = renderScene(level);
    saveRender(filling, "lava-filling");
    run(2.f);
    ASSERT_TRUE(level.isComplete());
    const sf::Image done = renderScene(level);
    saveRender(done, "lava-complete");
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(facingShown(done, i), rightFacing[i]) << "gargoyle " << i;
    EXPECT_EQ(poolShown(done), 4);
}

// The centre gargoyle pours no stream of its own, so facing its way it glows and lava wells from
// under its plinth into the pool. Below its own picture nothing else is drawn, so there the render
// shows the heat picture exactly when the rule counts the gargoyle as right.
struct CentreHeatCase {
    // One starting arrangement for the heat check; the text is used only in failure messages.
    const char* name;
    int centreTurns;              // quarter turns of the centre gargoyle after load
    std::vector<int> othersRight; // other gargoyles turned to their right facings first
};

TEST_F(LavaPlanet, CentreGargoyleShowsItsHeatOnlyWhileItFacesItsWay)
{
    const sf::IntRect heat[2] = {frame(layout::lava::centreHeatFrames[0]), frame(layout::lava::centreHeatFrames[1])};
    ASSERT_GT(heat[0].width, 0) << "the lava sheet lacks the centre gargoyle's heat";
    const sf::Vector2i corner(layout::lava::centreHeatAt.x, layout::lava::centreHeatAt.y);
    // Takes the lowest bottom edge over all four facings, so the rows checked below are clear of
    // the gargoyle whichever way it looks.
    int pictureBottom = 0;
    for (const char* name : facingFrames)
        pictureBottom = std::max(pictureBottom, gargoyleCorners[2].y + frame(name).height);
    std::vector<sf::Vector2i> below; // sheet offsets of the heat's opaque pixels under the gargoyle
    // Skips the heat's rows that lie behind the gargoyle. If the heat begins below the gargoyle's
    // bottom edge the difference is negative, and the search starts at row 0.
    for (int y = std::max(0, pictureBottom - corner.y); y < heat[0].height; ++y)
        for (int x = 0; x < heat[0].width; ++x)
            if (pixelAt(sheet, heat[0].left + x, heat[0].top + y).a == 255)
                below.emplace_back(x, y);
    // Without enough pixels to compare, the checks below would pass or fail on next to nothing.
    ASSERT_GT(below.size(), 200u) << "the lava that wells into the pool is too small to see";

    const CentreHeatCase cases[] = {
        {"as loaded, facing left", 0, {}},
        {"its way (back)", 1, {}},
        {"one turn past", 2, {}},
        {"two turns past", 3, {}},
        {"four turns: back to the start", 4, {}},
        {"its way, one other pouring", 1, {0}},
        {"wrong, the other three pouring", 2, {0, 1, 3}},
        {"its way, all four right", 1, {0, 1, 3}},
    };
    for (const CentreHeatCase& c : cases) {
        Level3 scene;
        scene.load();
        // The others go first, because turnToTheirWay needs clicks to work, and they stop working
        // once all four are right.
        turnToTheirWay(scene, c.othersRight);
        for (int n = 0; n < c.centreTurns; ++n)
            click(scene, 2);
        // The expectation comes from the facing the scene reports rather than from the number of
        // clicks, since a click after solving turns nothing.
        const bool right = scene.getGargoyle(2).facing == rightFacing[2];
        const sf::Image render = renderScene(scene);
        std::size_t best = 0; // pixels that show one of the two heat pictures
        // The heat has two frames and either may be up, so the render is compared with both and
        // the better match counts.
        for (const sf::IntRect& picture : heat) {
            std::size_t same = 0;
            for (const sf::Vector2i p : below)
                same += pixelAt(render, corner.x + p.x, corner.y + p.y) ==
                        pixelAt(sheet, picture.left + p.x, picture.top + p.y);
            best = std::max(best, same);
        }
        if (right) {
            // Every pixel has to match one and the same frame, so a heat picture that is partly
            // covered fails.
            EXPECT_EQ(best, below.size()) << c.name << ": the heat is covered or missing";
        } else {
            // Less than a twentieth may match by chance, kept in whole numbers: of 400 pixels, 19
            // pass because 380 is below 400, while 20 do not.
            EXPECT_LT(best * 20, below.size()) << c.name << ": heat shown while the gargoyle faces away";
        }
    }
}

// The side gargoyles' pillars stand on the globe: each rises from under its gargoyle's plinth and
// its foot, both corners of it, lies inside the globe's disc, which is drawn over it, so no pillar
// ends in a bottom edge with space under it.
TEST_F(LavaPlanet, SidePillarsRiseFromUnderTheirGargoyleAndStandOnTheGlobe)
{
    const layout::lava::Globe& globe = layout::lava::globe;
    const sf::IntRect body = frame(layout::lava::planet.frame);
    for (const layout::lava::Pillar& pillar : layout::lava::pillars) {
        const int g = pillar.gargoyle;
        EXPECT_TRUE(g == 1 || g == 3) << "the side gargoyles are 1 and 3, not " << g;
        // The middle of the gargoyle's picture stands for the middle of its plinth; the foot may
        // be up to 40 pixels to either side.
        const int plinthMiddle = gargoyleCorners[g].x + frame(facingFrames[g]).width / 2;
        EXPECT_NEAR(pillar.foot.x, plinthMiddle, 40) << "pillar under gargoyle " << g << " leans too far";
        for (const int side : {-1, 1}) {
            // Both ends of the foot are tested, as a wide pillar could have its middle on the
            // globe and one corner over space.
            const sf::Vector2i corner(pillar.foot.x + side * pillar.halfWidth, pillar.foot.y);
            const int dx = corner.x - globe.centre.x;
            const int dy = corner.y - globe.centre.y;
            // Draws the disc in by 4 pixels so that a foot on the very rim fails. Comparing
            // squares avoids a square root.
            const int inside = globe.radius - 4;
            EXPECT_LT(dx * dx + dy * dy, inside * inside)
                << "gargoyle " << g << "'s pillar stands on space at " << corner.x << "," << corner.y;
            // Turns the foot's corner into an offset within the planet's frame, to check that the
            // picture is opaque there and hides the pillar's end.
            const sf::Vector2i local = corner - planetCorner;
            EXPECT_EQ(pixelAt(sheet, body.left + local.x, body.top + local.y).a, 255)
                << "the globe does not cover gargoyle " << g << "'s pillar foot";
        }
    }
}

// A player who has not solved the planet sees, for each gargoyle that pours a stream, a cooled
// channel exactly where its stream would run, and only while that gargoyle looks away.
TEST_F(LavaPlanet, CooledChannelShowsWhereAStreamWouldRunExactlyWhileItsGargoyleLooksAway)
{
    // Three gargoyles, four facings and two states of the others make 24 scenes, each loaded
    // afresh.
    for (const int i : {0, 1, 3})
        for (int turns = 0; turns < 4; ++turns)
            for (const bool othersRight : {false, true}) {
                Level3 scene;
                scene.load();
                for (int n = 0; n < turns; ++n)
                    click(scene, i);
                // The others after it: once all four look right no click turns anything.
                if (othersRight) {
                    std::vector<int> others;
                    for (const int j : {0, 1, 2, 3})
                        if (j != i)
                            others.push_back(j);
                    turnToTheirWay(scene, others);
                }
                const int facing = scene.getGargoyle(i).facing;
                // Fatal, since the rest of the case would judge the wrong facing if a click had
                // been missed.
                ASSERT_EQ(facing, (startFacing[i] + turns) % 4);
                const sf::Image render = renderScene(scene);
                const double share = channelShare(render, i);
                const std::string name = "gargoyle " + std::to_string(i) + " facing " + std::to_string(facing) +
                                         (othersRight ? ", the others right" : ", the others as loaded");
                // Saves a single typical picture instead of one for each of the 24 scenes.
                if (i == 1 && facing == rightFacing[i] && !othersRight)
                    saveRender(render, "lava-one-pouring");
                if (facing == rightFacing[i]) {
                    // The two limits leave a wide gap between them, so a few stray pixels are
                    // tolerated but a half-drawn channel fails either way.
                    EXPECT_LT(share, 0.05) << name << ": a channel under the pouring stream";
                    EXPECT_TRUE(streamShown(render, i)) << name;
                } else {
                    EXPECT_GT(share, 0.8) << name << ": no cooled channel while it looks away";
                }
            }
}

// The channels lie under the pool: wherever the pool's picture shows and nothing drawn later
// stands, the render is the pool's own pixel, up to the full pool of the solved planet.
TEST_F(LavaPlanet, CooledChannelsNeverShowOverThePool)
{
    // Which gargoyles to turn and the pool picture that has to result; the level is also the index
    // into poolGroups.
    struct PoolCase {
        const char* name;
        std::vector<int> right;
        int pool; // fill level 1..3, or 4 for the full pool
    };
    const PoolCase cases[] = {
        {"one pouring, two channels", {1}, 1},
        {"two pouring, one channel", {0, 1}, 2},
        {"three pouring, the centre away", {0, 1, 3}, 3},
        {"solved", {0, 1, 2, 3}, 4},
    };
    // Both frames of the heat are needed, because the render is taken after time has passed and
    // either one may be showing.
    const sf::IntRect heat[2] = {frame(layout::lava::centreHeatFrames[0]), frame(layout::lava::centreHeatFrames[1])};
    const sf::Vector2i heatCorner(layout::lava::centreHeatAt.x, layout::lava::centreHeatAt.y);
    for (const PoolCase& c : cases) {
        Level3 scene;
        scene.load();
        turnToTheirWay(scene, c.right);
        // Three seconds are more than the pool animation takes, so the solved case is judged in
        // its final state.
        for (float t = 0.f; t < 3.f; t += frameStep)
            scene.update(frameStep);
        const sf::Image render = renderScene(scene);
        const std::vector<Picture>& pool = poolGroups[static_cast<std::size_t>(c.pool)];
        // What is drawn over the pool: the gargoyles, the centre's heat and the pouring streams.
        std::vector<Picture> above{{heat[0], heatCorner}, {heat[1], heatCorner}};
        for (int i = 0; i < 4; ++i) {
            above.push_back({frame(facingFrames[scene.getGargoyle(i).facing]), gargoyleCorners[i]});
            // Streams count as drawn over the pool only where the gargoyle looks its right way; a
            // cooled channel is left out of the list so that one showing over the pool is caught.
            if (i != 2 && scene.getGargoyle(i).facing == rightFacing[i])
                for (const char* name : streamFrames[i])
                    above.push_back({frame(name), streamCorners[i]});
        }
        int checked = 0;
        int wrong = 0;
        const sf::IntRect box(poolCorner, {pool[0].frame.width, pool[0].frame.height});
        for (int y = box.top; y < box.top + box.height; ++y)
            for (int x = box.left; x < box.left + box.width; ++x) {
                const sf::Vector2i p(x, y);
                // Even a faintly visible pixel counts as cover, since it would tint the pool and
                // break the exact comparison.
                const bool covered = std::any_of(above.begin(), above.end(),
                                                 [&](const Picture& a) { return colourAt(sheet, a, p).a != 0; });
                // Pixels that are not opaque in all frames of the group are skipped too, because
                // what lies beneath may rightly show through.
                if (covered || std::any_of(pool.begin(), pool.end(),
                                           [&](const Picture& f) { return colourAt(sheet, f, p).a != 255; }))
                    continue;
                ++checked;
                const sf::Color shown = pixelAt(render, x, y);
                // Any frame of the group will do, so the check does not need to know where the
                // animation stands.
                wrong += std::none_of(pool.begin(), pool.end(),
                                      [&](const Picture& f) { return colourAt(sheet, f, p) == shown; });
            }
        // Makes sure that enough pixels were compared; with all of them skipped, a count of 0
        // wrong ones would mean nothing.
        EXPECT_GT(checked, 500) << c.name;
        EXPECT_EQ(wrong, 0) << c.name << ": something shows over the pool";
    }
}

} // namespace
