/*
 * Plays the tree planet scene without a window and checks its rules and its picture against a
 * hand-written table of twelve fruits. Most tests click fruits through the scene's own click entry
 * point, advance time in fixed steps, then compare colours, sounds and rendered pixels with what
 * the table or the sprite sheet says. Sounds are observed by noting the sound pool's next slot
 * before an action and reading what was played since, so the slot has to be taken first. Pictures
 * are checked by choosing a spot where one sprite differs from the others and reading that spot in
 * the render. The path through the scene is picking, growing, complete and finally orb taken, and
 * the tests reach the later stages by clicking the one solving set of fruits.
 */
#include "levels/tree_planet.h"

#include "levels/scene_helpers.h"
#include "levels/scene_render.h"
#include "levels/tree_links.h"
#include "resources/assets.h"
#include "support/real_asset_pack.h"
#include "support/sfml_printers.h"

#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr float frameStep = 1.f / 60.f;
constexpr const char* sheetName = "tree_planet.json";
constexpr const char* greenSound = "11-powerup.wav";
constexpr const char* redSound = "12-powerdown.wav";
constexpr const char* growSound = "test.wav";
constexpr const char* closingSound = "02-planetorb-soulretract.wav";
// Written out here rather than taken from the shared link table, so that a fruit added or lost
// there makes these tests fail.
constexpr int fruitCount = 12;

// One row of the reference table. The links are one-way: they name the fruits this one flips, not
// the fruits that flip it.
struct ExpectedFruit {
    sf::Vector2i corner;
    bool green;
    std::vector<int> links;
};

// The position in the array is the fruit's number, and the links refer to those numbers. Eight
// fruits start green; 1, 3, 8 and 10 start red. Fruit 8 lists 6 but 6 does not list 8, the one
// link without a counterpart. The load test compares the lists as vectors, so their order counts
// too.
const ExpectedFruit expectedFruits[fruitCount] = {
    {{187, 263}, true, {1, 6, 2}},  {{95, 209}, false, {4, 5, 0}}, {{307, 204}, true, {3, 0}},
    {{423, 250}, false, {2}},       {{29, 260}, true, {1}},        {{3, 179}, true, {1}},
    {{220, 166}, true, {0, 7, 9, 10, 11}}, {{57, 136}, true, {6}}, {{54, 71}, false, {6}},
    {{154, 50}, true, {6}},         {{373, 65}, false, {6}},       {{424, 104}, true, {6}},
};
// Clicking these once each leaves an even number of flips on every fruit that starts green and an
// odd number on every red one. Fruit 6, for example, is flipped by itself and by 0, 7, 8, 9 and
// 11, six times, and stays green; fruit 10 is flipped only by 6 and turns green.
const std::vector<int> solution = {0, 3, 6, 7, 8, 9, 11};
// The growth frames, the grown tree and the orb all share this top left corner, so one offset
// means the same screen point in each of them.
const sf::Vector2i treeCorner(311, 275);
const sf::Vector2i planetCorner(0, 0);

sf::IntRect frame(const char* name)
{
    return getFrame(sheetName, name);
}

// Gives a plain snapshot in fruit order, so that whole states can be compared with one equality.
[[nodiscard]] std::vector<bool> coloursOf(const Level5& scene)
{
    std::vector<bool> green;
    for (const Fruit& fruit : scene.getFruits())
        green.push_back(fruit.green);
    return green;
}

// Colours after clicking the fruits in `mask` (bit i = fruit i) from the starting colours.
[[nodiscard]] std::vector<bool> predictedColours(unsigned mask)
{
    // Flips cancel in pairs, so the order of the clicks does not matter. With mask 8 only fruit 3
    // is clicked: 3 turns green and its link 2 turns red. The prediction knows nothing of growth,
    // which makes the scene ignore later clicks, so it holds only for clicks the scene still
    // accepts.
    std::vector<bool> green;
    for (const ExpectedFruit& f : expectedFruits)
        green.push_back(f.green);
    for (int i = 0; i < fruitCount; ++i) {
        if ((mask >> i) & 1u) {
            green[i] = !green[i];
            for (const int link : expectedFruits[i].links)
                green[link] = !green[link];
        }
    }
    return green;
}

class TreePlanet : public ::testing::Test {
protected:
    // The asset pack has to be in place before the texture, the frames and the scene are asked
    // for. The sheet is copied to an image once per test because its pixels are read many times. A
    // failed assertion here keeps the test body from running.
    void SetUp() override
    {
        useRealAssetPack();
        sheet = getTexture("tree_planet.png")->copyToImage();
        ASSERT_GT(frame("tree-fruit-green.png").width, 0) << "the tree sheet has no fruit";
        level.load();
        // The tests index the fruits without a bounds check, so a wrong count has to stop them
        // here.
        ASSERT_EQ(level.getFruits().size(), static_cast<std::size_t>(fruitCount));
    }

    // The middle of the fruit's picture as the player sees it.
    static sf::Vector2i centreOf(const Level5& scene, int i)
    {
        // Fruit positions are read from the scene, not from the table, so a click lands where the
        // fruit really is. The index must lie between 0 and 11.
        const Fruit& fruit = scene.getFruits()[i];
        const sf::IntRect picture = frame(fruit.green ? "tree-fruit-green.png" : "tree-fruit-red.png");
        return sf::Vector2i(fruit.x + picture.width / 2, fruit.y + picture.height / 2);
    }

    static void click(Level5& scene, int i)
    {
        const sf::Vector2i at = centreOf(scene, i);
        scene.onClick(at.x, at.y);
    }

    // Steps as a game loop would, one sixtieth of a second at a time. The summed time is a rounded
    // float, so the loop can make one step more than expected; callers choose durations that stay
    // clear of a frame change where the exact frame matters.
    static void run(Level5& scene, float seconds)
    {
        for (float t = 0.f; t < seconds; t += frameStep)
            scene.update(frameStep);
    }

    // The planet body's part that lies under a picture placed at `corner`.
    [[nodiscard]] static sf::IntRect planetUnder(sf::Vector2i corner)
    {
        // The rectangle stays in sheet coordinates, so an offset into the tree's picture can be
        // used unchanged to read the planet pixel beneath it. For the tree corner the start moves
        // 311 right and 275 down within the body, and the size shrinks by as much.
        const sf::IntRect body = frame("tree-planet.png");
        const int dx = corner.x - planetCorner.x;
        const int dy = corner.y - planetCorner.y;
        return sf::IntRect(body.left + dx, body.top + dy, body.width - dx, body.height - dy);
    }

    // The offset counts from the top left of the frame, not of the sheet. It is not checked
    // against the frame's size.
    [[nodiscard]] sf::Color sheetAt(const sf::IntRect& r, sf::Vector2i offset) const
    {
        return pixelAt(sheet, r.left + offset.x, r.top + offset.y);
    }

    sf::Image sheet;
    Level5 level;
};

TEST_F(TreePlanet, FruitPicturesShareOneSizeAndNoTwoFruitsOverlap)
{
    const sf::IntRect green = frame("tree-fruit-green.png");
    const sf::IntRect red = frame("tree-fruit-red.png");
    EXPECT_EQ(green.width, red.width);
    EXPECT_EQ(green.height, red.height);
    EXPECT_GE(green.width, 32) << "big enough to hit";
    EXPECT_GE(green.height, 32) << "big enough to hit";
    for (int a = 0; a < fruitCount; ++a) {
        // The table's corners are combined with the real picture size, so a larger fruit picture
        // can fail here even though no position has changed.
        const sf::IntRect ra(expectedFruits[a].corner, sf::Vector2i(green.width, green.height));
        EXPECT_LE(ra.left + ra.width, 512) << "fruit " << a;
        EXPECT_LE(ra.top + ra.height, 512) << "fruit " << a;
        for (int b = a + 1; b < fruitCount; ++b) {
            const sf::IntRect rb(expectedFruits[b].corner, sf::Vector2i(green.width, green.height));
            EXPECT_FALSE(ra.intersects(rb)) << "fruits " << a << " and " << b << " overlap";
        }
    }
    // Size alone would let two identical pictures pass, so somewhere the green fruit has to differ
    // clearly from the red one.
    const DistinctSpot greenSpot = findDistinctSpot(sheet, green, {red});
    EXPECT_GE(greenSpot.distance, 60) << "green and red fruit look alike";

    const sf::IntRect last = frame("tree-growth06.png");
    for (const char* name : {"tree-growth01.png", "tree-growth02.png", "tree-growth03.png", "tree-growth04.png",
                             "tree-growth05.png", "tree-growth06.png"}) {
        // All frames are drawn from one corner; a frame of another size would make the tree jump
        // while it grows.
        EXPECT_EQ(frame(name).width, last.width) << name << ": the animation is cut with one size";
        EXPECT_EQ(frame(name).height, last.height) << name;
    }
    EXPECT_LE(treeCorner.x + last.width, 512);
    EXPECT_LE(treeCorner.y + last.height, 512);
    const sf::IntRect orb = frame("tree-orb.png");
    EXPECT_GE(orb.width, 32);
    EXPECT_EQ(orb.width, orb.height);
}

TEST_F(TreePlanet, LoadBuildsTheTwelveFruitsWithTheirColoursLinksAndHitRectangles)
{
    const sf::IntRect green = frame("tree-fruit-green.png");
    for (int i = 0; i < fruitCount; ++i) {
        const Fruit& fruit = level.getFruits()[i];
        EXPECT_EQ(sf::Vector2i(fruit.x, fruit.y), expectedFruits[i].corner) << "fruit " << i;
        EXPECT_EQ(fruit.green, expectedFruits[i].green) << "fruit " << i;
        EXPECT_EQ(fruit.links, expectedFruits[i].links) << "fruit " << i;
        // The hit rectangle takes the green picture's size for red fruits too, which is why the
        // two pictures must be equally large.
        EXPECT_EQ(fruit.hitRect, sf::IntRect(fruit.x, fruit.y, green.width, green.height)) << "fruit " << i;
    }
    EXPECT_FALSE(level.isGrowing());
    EXPECT_FALSE(level.isComplete());
    // The orb sprite is already set up with texture, frame and place right after loading, long
    // before the scene shows it.
    const PackSprite orb = level.getOrbSprite();
    EXPECT_EQ(orb.getTexture(), getTexture("tree_planet.png"));
    EXPECT_EQ(orb.getTextureRect(), frame("tree-orb.png"));
    EXPECT_EQ(orb.getPosition(), sf::Vector2f(311.f, 275.f));
    EXPECT_EQ(level.getGrowthAnimation().frameCount, 6);
    EXPECT_EQ(level.getGrowthAnimation().sprite.getPosition(), sf::Vector2f(treeCorner));
}

TEST_F(TreePlanet, AClickFlipsTheFruitAndExactlyTheFruitsOnItsOwnList)
{
    // Links are one-way: fruit 6 leaves fruit 8 alone though 8 flips 6.
    for (int i = 0; i < fruitCount; ++i) {
        // A fresh scene for each fruit keeps one click's flips from mixing with the next. Clicking
        // fruit 3, for example, may change only 3 and 2.
        Level5 scene;
        scene.load();
        const std::vector<bool> before = coloursOf(scene);
        click(scene, i);
        std::vector<bool> expected = before;
        expected[i] = !expected[i];
        for (const int link : expectedFruits[i].links)
            expected[link] = !expected[link];
        EXPECT_EQ(coloursOf(scene), expected) << "fruit " << i;
    }
}

struct SoundCase {
    const char* name;
    int fruit;
    const char* sound;
};

TEST_F(TreePlanet, TheClickedFruitAloneChoosesPowerUpOrPowerDown)
{
    // The first two cases pull the clicked fruit and its links in opposite directions, so a sound
    // chosen by a linked fruit or by the majority would be caught. Fruit 1 turns green while 4, 5
    // and 0 turn red; fruit 0 turns red while 1 turns green.
    const SoundCase cases[] = {
        {"red to green while its links turn red", 1, greenSound},
        {"green to red while a link turns green", 0, redSound},
        {"red to green", 8, greenSound},
        {"green to red with five links", 6, redSound},
    };
    for (const SoundCase& c : cases) {
        Level5 scene;
        scene.load();
        const int slot = soundPoolNextSlot();
        click(scene, c.fruit);
        const std::vector<Played> played = playedSince(slot);
        // Exactly one sound, however many fruits flip: fruit 6 changes six fruits and still plays
        // once.
        ASSERT_EQ(played.size(), 1u) << c.name;
        EXPECT_EQ(played[0].buffer, getSoundBuffer(c.sound)) << c.name;
        EXPECT_FLOAT_EQ(played[0].volume, 100.f) << c.name;
    }
}

TEST_F(TreePlanet, AClickBesideEveryFruitDoesNothing)
{
    // The last point is the tree's corner, where nothing may react while the fruits are still
    // being picked. All points use the same scene, so a stray flip would also show in the checks
    // that follow.
    const sf::Vector2i misses[] = {{0, 0}, {256, 10}, {500, 500}, {150, 350}, {311, 275}};
    for (const sf::Vector2i& at : misses) {
        const int slot = soundPoolNextSlot();
        level.onClick(at.x, at.y);
        EXPECT_EQ(soundPoolNextSlot(), slot) << at.x << "," << at.y;
        EXPECT_EQ(coloursOf(level), predictedColours(0)) << at.x << "," << at.y;
    }
}

TEST_F(TreePlanet, TheSevenSolvingFruitsInAnyOrderStartTheGrowthOnTheLastClick)
{
    // Ascending, descending and mixed: the same seven fruits have to work whatever the order,
    // because only the number of flips per fruit counts.
    const std::vector<std::vector<int>> orders = {
        {0, 3, 6, 7, 8, 9, 11},
        {11, 9, 8, 7, 6, 3, 0},
        {6, 8, 0, 11, 3, 9, 7},
    };
    for (const std::vector<int>& order : orders) {
        Level5 scene;
        scene.load();
        for (std::size_t n = 0; n < order.size(); ++n) {
            // Checked before each click, the last included, so growth that starts one click early
            // is noticed.
            EXPECT_FALSE(scene.isGrowing()) << "after " << n << " clicks";
            const int slot = soundPoolNextSlot();
            click(scene, order[n]);
            const std::vector<Played> played = playedSince(slot);
            ASSERT_EQ(played.size(), 1u);
            if (n + 1 == order.size()) {
                EXPECT_EQ(played[0].buffer, getSoundBuffer(growSound)) << "the growing sound replaces power-up";
            }
        }
        EXPECT_TRUE(scene.isGrowing());
        EXPECT_EQ(coloursOf(scene), std::vector<bool>(fruitCount, true));
        EXPECT_EQ(scene.getGrowthAnimation().currentFrame, 0);
        EXPECT_FALSE(scene.getGrowthAnimation().finished);
    }
}

TEST_F(TreePlanet, NoOtherSetOfFruitsMakesThemAllGreen)
{
    unsigned solutionMask = 0;
    for (const int i : solution)
        solutionMask |= 1u << i;
    int solving = 0;
    // Tries all 4096 sets of fruits. Clicks go in ascending order and the solving set contains 11,
    // the highest number, so growth can start only on the very last click. No click is therefore
    // swallowed by a growing tree, and the predicted colours hold for every set.
    for (unsigned mask = 0; mask < (1u << fruitCount); ++mask) {
        Level5 scene;
        scene.load();
        for (int i = 0; i < fruitCount; ++i)
            if ((mask >> i) & 1u)
                click(scene, i);
        if (scene.isGrowing())
            ++solving;
        EXPECT_EQ(scene.isGrowing(), mask == solutionMask) << "fruit set " << mask;
        EXPECT_EQ(coloursOf(scene), predictedColours(mask)) << "fruit set " << mask;
    }
    EXPECT_EQ(solving, 1);
}

TEST_F(TreePlanet, ClicksDoNothingWhileTheTreeGrowsOrOnceItHas)
{
    for (const int i : solution)
        click(level, i);
    ASSERT_TRUE(level.isGrowing());
    // The first pass clicks during growth, the second after it has ended; 2 s is well beyond the
    // 1.2 s the growth takes.
    for (int stage = 0; stage < 2; ++stage) {
        if (stage == 1) {
            run(level, 2.f);
            ASSERT_TRUE(level.isComplete());
        }
        const int slot = soundPoolNextSlot();
        for (int i = 0; i < fruitCount; ++i)
            click(level, i);
        EXPECT_EQ(soundPoolNextSlot(), slot) << "stage " << stage;
        EXPECT_EQ(coloursOf(level), std::vector<bool>(fruitCount, true)) << "stage " << stage;
    }
}

TEST_F(TreePlanet, GrowthTakesSixFramesThenCompletesWithTheClosingSound)
{
    for (const int i : solution)
        click(level, i);
    float elapsed = 0.f;
    int closing = 0;
    int lastFrame = 0;
    // The 3 s limit ends the loop if the scene never completes, so the test fails instead of
    // hanging.
    while (!level.isComplete() && elapsed < 3.f) {
        // Taken anew before each update so that a sound is counted only in the step that played
        // it.
        const int slot = soundPoolNextSlot();
        level.update(frameStep);
        elapsed += frameStep;
        EXPECT_GE(level.getGrowthAnimation().currentFrame, lastFrame) << "the tree never shrinks";
        lastFrame = level.getGrowthAnimation().currentFrame;
        for (const Played& p : playedSince(slot)) {
            EXPECT_EQ(p.buffer, getSoundBuffer(closingSound));
            EXPECT_FLOAT_EQ(p.volume, 100.f);
            ++closing;
        }
    }
    EXPECT_TRUE(level.isComplete());
    EXPECT_FALSE(level.isGrowing());
    EXPECT_EQ(lastFrame, 5);
    // Six frames of 0.2 s are 72 steps. The tolerance of one and a half steps absorbs rounding in
    // the summed time, so 71 or 73 steps still pass.
    EXPECT_NEAR(elapsed, 1.2f, 1.5f * frameStep) << "six frames of 0.2 s";
    EXPECT_EQ(closing, 1);
    const int slot = soundPoolNextSlot();
    run(level, 1.f);
    EXPECT_EQ(soundPoolNextSlot(), slot) << "nothing more once complete";
}

TEST_F(TreePlanet, TheGrownTreeStaysBearingTheOrbAndStaysWhenTheOrbHasLifted)
{
    const sf::IntRect bearing = frame("tree-growth06.png");
    const sf::IntRect grown = frame("tree-grown.png");
    const sf::IntRect orb = frame("tree-orb.png");
    const sf::IntRect under = planetUnder(treeCorner);
    // A spot of the tree itself (the same in both pictures of the grown tree), and one of the orb.
    const DistinctSpot treeSpot = findDistinctSpot(sheet, grown, {orb, under});
    const DistinctSpot orbSpot = findDistinctSpot(sheet, orb, {grown, under});
    ASSERT_TRUE(treeSpot.found && orbSpot.found);
    // The last growth frame and the grown tree have to agree at this spot, because the same offset
    // is used for both below.
    ASSERT_EQ(sheetAt(grown, treeSpot.offset), sheetAt(bearing, treeSpot.offset));
    const auto renderedAt = [](const sf::Image& image, sf::Vector2i offset) {
        return pixelAt(image, treeCorner.x + offset.x, treeCorner.y + offset.y);
    };

    const sf::Image picking = renderScene(level);
    EXPECT_NE(renderedAt(picking, orbSpot.offset), sheetAt(orb, orbSpot.offset)) << "no orb before it grows";
    EXPECT_NE(renderedAt(picking, treeSpot.offset), sheetAt(grown, treeSpot.offset)) << "no tree before it grows";
    for (const int i : solution)
        click(level, i);
    // Frame 5 is shown from 1.0 s to 1.2 s, so 1.1 s lands in its middle; the further 0.2 s below
    // brings the total to about 1.3 s, past the end.
    run(level, 1.1f);
    ASSERT_TRUE(level.isGrowing());
    ASSERT_EQ(level.getGrowthAnimation().currentFrame, 5);
    const sf::Image growing = renderScene(level);
    EXPECT_EQ(renderedAt(growing, treeSpot.offset), sheetAt(bearing, treeSpot.offset));

    run(level, 0.2f);
    ASSERT_TRUE(level.isComplete());
    const sf::Image complete = renderScene(level);
    saveRender(complete, "tree-orb");
    EXPECT_EQ(renderedAt(complete, orbSpot.offset), sheetAt(orb, orbSpot.offset));
    EXPECT_EQ(renderedAt(complete, treeSpot.offset), sheetAt(grown, treeSpot.offset)) << "the tree holds its orb";

    // After this the orb has to vanish from the scene's picture while its sprite can still be
    // asked for at the same place.
    level.takeOrb();
    const sf::Image taken = renderScene(level);
    saveRender(taken, "tree-orb-lifted");
    EXPECT_NE(renderedAt(taken, orbSpot.offset), sheetAt(orb, orbSpot.offset)) << "the orb has lifted";
    EXPECT_EQ(renderedAt(taken, treeSpot.offset), sheetAt(grown, treeSpot.offset)) << "the grown tree stays";
    EXPECT_EQ(level.getOrbSprite().getPosition(), sf::Vector2f(311.f, 275.f)) << "the copy keeps its place";
}

// The young tree grows on the planet: no solid part of any growth frame hangs out into space.
TEST_F(TreePlanet, EveryGrowthFrameIsDrawnOverThePlanet)
{
    const sf::IntRect under = planetUnder(treeCorner);
    for (const char* name : {"tree-growth01.png", "tree-growth02.png", "tree-growth03.png", "tree-growth04.png",
                             "tree-growth05.png", "tree-growth06.png"}) {
        const sf::IntRect growth = frame(name);
        int outside = 0;
        // Only pixels at least half opaque count as solid, so soft edges may reach past the
        // planet. Beneath a solid one the planet has to be fully opaque.
        for (int y = 0; y < growth.height; ++y)
            for (int x = 0; x < growth.width; ++x)
                if (sheetAt(growth, {x, y}).a >= 128 && sheetAt(under, {x, y}).a < 255)
                    ++outside;
        EXPECT_EQ(outside, 0) << name << ": pixels drawn beside the planet";
    }
}

// The grown tree's glowing seed-fruit becomes the orb without a jump: the orb's solid body, as the
// complete scene draws it, is found in the render of the last growth frame at the same place.
TEST_F(TreePlanet, TheLastGrowthFrameBearsItsSeedFruitWhereTheOrbIsThenDrawn)
{
    for (const int i : solution)
        click(level, i);
    run(level, 1.1f);
    ASSERT_TRUE(level.isGrowing());
    ASSERT_EQ(level.getGrowthAnimation().currentFrame, 5);
    // Both renders are kept, one just before and one just after the change, so that the orb of the
    // second can be searched for in the first.
    const sf::Image lastGrowth = renderScene(level);
    run(level, 0.2f);
    ASSERT_TRUE(level.isComplete());
    const sf::Image withOrb = renderScene(level);
    saveRender(lastGrowth, "tree-grown");

    // The orb's fully opaque pixels, where neither the planet nor the tree shows through.
    const sf::IntRect orb = frame("tree-orb.png");
    // Holds screen positions, not sheet positions, because both renders are read with them.
    std::vector<sf::Vector2i> body;
    for (int y = 0; y < orb.height; ++y)
        for (int x = 0; x < orb.width; ++x)
            if (sheetAt(orb, {x, y}).a == 255)
                body.push_back(treeCorner + sf::Vector2i(x, y));
    ASSERT_GT(body.size(), 1000u) << "the orb has a solid body";

    // Share of the body that the last growth frame shows alike when shifted by `shift`.
    const auto alike = [&](sf::Vector2i shift) {
        int same = 0;
        for (const sf::Vector2i& p : body)
            same += colourDistance(pixelAt(withOrb, p.x, p.y), pixelAt(lastGrowth, p.x + shift.x, p.y + shift.y)) <= 16;
        return static_cast<double>(same) / static_cast<double>(body.size());
    };
    sf::Vector2i best;
    double bestShare = -1.0;
    // Tries 441 shifts, up to 10 px each way. On a tie the first one found is kept, as only a
    // strictly larger share replaces it.
    for (int dy = -10; dy <= 10; ++dy)
        for (int dx = -10; dx <= 10; ++dx)
            if (const double share = alike({dx, dy}); share > bestShare) {
                bestShare = share;
                best = {dx, dy};
            }
    EXPECT_GE(bestShare, 0.8) << "the last growth frame shows no seed-fruit that looks like the orb";
    // Compares the squared distance, so at most 2 px are allowed: a shift of (1, 1) gives 2 and
    // passes, (2, 1) gives 5 and fails.
    EXPECT_LE(best.x * best.x + best.y * best.y, 4)
        << "the seed-fruit sits " << best.x << "," << best.y << " px away from where the orb takes over";
    // A large even area would match just as well 4 px further on, so the share has to drop there
    // by more than a fifth of the body.
    EXPECT_LT(alike({best.x + 4, best.y}), bestShare - 0.2) << "the match is a place, not a plain colour";
}

TEST_F(TreePlanet, OnePointOverSeveralFruitsFlipsEachInTurnEvenAfterTheGrowthHasStarted)
{
    // Wider fruit make the rectangles of fruits 10 and 11 overlap around (428, 110).
    const sf::IntRect green = frame("tree-fruit-green.png");
    const sf::Vector2i overlap(428, 110);
    Level5 scene;
    {
        // Lasts only for the load, which is when the hit rectangles take their size. Fruit 10 then
        // covers x from 373 to 432 and fruit 11 starts at 424, so both contain x 428. Later clicks
        // aim by the normal picture size and still hit one fruit each.
        const ScopedFrames wide(sheetName, {{"tree-fruit-green.png", {green.left, green.top, 60, green.height}}});
        scene.load();
    }
    ASSERT_TRUE(scene.getFruits()[10].hitRect.contains(overlap));
    ASSERT_TRUE(scene.getFruits()[11].hitRect.contains(overlap));

    // From the start: 10 turns green (and 6 red), then 11 turns red (and 6 green again).
    int slot = soundPoolNextSlot();
    scene.onClick(overlap.x, overlap.y);
    std::vector<Played> played = playedSince(slot);
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].buffer, getSoundBuffer(greenSound));
    EXPECT_EQ(played[1].buffer, getSoundBuffer(redSound));
    // Fruit 6 is linked from both 10 and 11, so it flips twice and keeps its starting green; only
    // 10 and 11 differ afterwards.
    std::vector<bool> expected = predictedColours(0);
    expected[10] = true;
    expected[11] = false;
    EXPECT_EQ(coloursOf(scene), expected);

    // Bring the fruit to all green but 6 and 10: then fruit 10's flip completes the tree part-way.
    unsigned setUp = 0;
    // Searches for the clicks that lead from the present colours to the wanted ones. As just one
    // set solves the puzzle, each target has just one set too; here it is 0, 3, 6, 7, 8 and 9, the
    // solution without 11, which the shared click has already flipped. If none were found, the
    // mask would stay 0 and the colour check below would fail.
    for (unsigned mask = 0; mask < (1u << fruitCount); ++mask) {
        std::vector<bool> target(fruitCount, true);
        target[6] = false;
        target[10] = false;
        std::vector<bool> from = predictedColours(0);
        from[10] = true;
        from[11] = false;
        std::vector<bool> reached = from;
        for (int i = 0; i < fruitCount; ++i) {
            if ((mask >> i) & 1u) {
                reached[i] = !reached[i];
                for (const int link : expectedFruits[i].links)
                    reached[link] = !reached[link];
            }
        }
        if (reached == target) {
            setUp = mask;
            break;
        }
    }
    for (int i = 0; i < fruitCount; ++i)
        if ((setUp >> i) & 1u)
            click(scene, i);
    ASSERT_FALSE(scene.isGrowing());
    std::vector<bool> almost(fruitCount, true);
    almost[6] = false;
    almost[10] = false;
    ASSERT_EQ(coloursOf(scene), almost);

    slot = soundPoolNextSlot();
    // Fruit 10 turns itself and 6 green, which makes all twelve green and starts the growth. The
    // same click then still flips 11, which turns 11 and 6 red, so the tree grows although two
    // fruits are no longer green.
    scene.onClick(overlap.x, overlap.y);
    played = playedSince(slot);
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].buffer, getSoundBuffer(growSound)) << "fruit 10 completes the set";
    EXPECT_EQ(played[1].buffer, getSoundBuffer(redSound)) << "fruit 11 is still flipped";
    EXPECT_TRUE(scene.isGrowing());
    std::vector<bool> after(fruitCount, true);
    after[6] = false;
    after[11] = false;
    EXPECT_EQ(coloursOf(scene), after);
}

TEST_F(TreePlanet, WithoutItsTextureThePlanetDrawsNothingButStillPlays)
{
    Level5 blind;
    // Only load looks the texture up.
    const std::string errors = loadWithoutTexture(blind, "tree_planet.png");
    // The missing texture has to be reported, while the frames stay available: the hit rectangles
    // depend on them, and without those the clicks below would hit nothing.
    EXPECT_NE(errors.find("Texture tree_planet.png has not been pre-loaded!\n"), std::string::npos);
    for (const int i : solution)
        click(blind, i);
    EXPECT_TRUE(blind.isGrowing());
    run(blind, 2.f);
    EXPECT_TRUE(blind.isComplete());
    EXPECT_EQ(visiblePixels(renderScene(blind)), 0);
}

// The player's way: click the middle of each fruit as drawn until the tree planet gives up its orb.
TEST_F(TreePlanet, SolvedByClickingTheMiddleOfWhatIsDrawn)
{
    const sf::IntRect green = frame("tree-fruit-green.png");
    const sf::IntRect red = frame("tree-fruit-red.png");
    const DistinctSpot greenSpot = findDistinctSpot(sheet, green, {red});
    const DistinctSpot redSpot = findDistinctSpot(sheet, red, {green});
    ASSERT_TRUE(greenSpot.found && redSpot.found);
    // Reads the spot that sets the fruit's present colour apart from the other one, so a fruit
    // drawn in the wrong colour or not drawn at all fails.
    const auto showsItsColour = [&](const sf::Image& render, int i) {
        const Fruit& fruit = level.getFruits()[i];
        const DistinctSpot& spot = fruit.green ? greenSpot : redSpot;
        const sf::Color shown = pixelAt(render, fruit.x + spot.offset.x, fruit.y + spot.offset.y);
        return shown == sheetAt(fruit.green ? green : red, spot.offset);
    };

    const sf::Image start = renderScene(level);
    saveRender(start, "tree-start");
    for (int i = 0; i < fruitCount; ++i)
        EXPECT_TRUE(showsItsColour(start, i)) << "fruit " << i;
    for (const int i : solution) {
        // Taken before the click, since the click changes the colour and with it the picture the
        // player was aiming at.
        const sf::IntRect picture = level.getFruits()[i].green ? green : red;
        EXPECT_EQ(sheetAt(picture, {picture.width / 2, picture.height / 2}).a, 255) << "fruit is hollow in the middle";
        click(level, i);
        // Lets time pass between clicks as in real play. After the last click this is already
        // growth, and the fruits must still show their colours then.
        run(level, 0.3f);
        const sf::Image now = renderScene(level);
        for (int j = 0; j < fruitCount; ++j)
            EXPECT_TRUE(showsItsColour(now, j)) << "fruit " << j << " after clicking " << i;
    }
    ASSERT_TRUE(level.isGrowing());
    // Together with the 0.3 s after the last click, about 0.8 s of growth has passed here, and
    // about 1.8 s after the next run.
    run(level, 0.5f);
    saveRender(renderScene(level), "tree-growing");
    run(level, 1.f);
    ASSERT_TRUE(level.isComplete());
    saveRender(renderScene(level), "tree-complete");
}

} // namespace

// The vines on the planet are drawn from the scene's own link table: along every linked pair's
// vine the render shows the vine's gold, along the curve an unlinked pair would take it mostly
// does not.
TEST_F(TreePlanet, VinesShowExactlyTheLinksTheScenePlaysBy)
{
    const sf::Image render = renderScene(level);
    saveRender(render, "tree-vines");
    const int fruitWidth = frame("tree-fruit-green.png").width;
    // Accepts a strong yellow to orange with little blue: (210, 160, 60) passes, while a pale
    // cream fails on its blue and a leaf green fails because red must exceed green.
    const auto vineGold = [](sf::Color c) { return c.r > 170 && c.g > 120 && c.b < 110 && c.r > c.g; };
    // Share of points along the middle of the would-be vine that show vine gold within 2 px.
    const auto goldShare = [&](int a, int b) {
        int samples = 0, gold = 0;
        // Takes about 21 points from the middle stretch only, since near its ends a vine meets the
        // fruits and the other vines that start there.
        for (double t = 0.3; t <= 0.7; t += 0.02) {
            double x, y;
            treelinks::vinePoint(a, b, t, fruitWidth, x, y);
            bool seen = false;
            for (int dy = -2; dy <= 2 && !seen; ++dy)
                for (int dx = -2; dx <= 2 && !seen; ++dx)
                    seen = vineGold(pixelAt(render, static_cast<int>(x) + dx, static_cast<int>(y) + dy));
            ++samples;
            gold += seen;
        }
        return static_cast<double>(gold) / samples;
    };
    int linkedPairs = 0;
    for (int a = 0; a < fruitCount; ++a)
        for (int b = a + 1; b < fruitCount; ++b) {
            // A link in either direction is enough, because a pair shares one vine; 6 and 8 count
            // as linked although only 8 lists 6.
            const bool linked = treelinks::linksTo(a, b) || treelinks::linksTo(b, a);
            // The scene's own lists say the same as the shared table.
            EXPECT_EQ(linked, level.getFruits()[a].links.end() != std::find(level.getFruits()[a].links.begin(),
                                                                             level.getFruits()[a].links.end(), b) ||
                                  level.getFruits()[b].links.end() != std::find(level.getFruits()[b].links.begin(),
                                                                                 level.getFruits()[b].links.end(), a));
            const double share = goldShare(a, b);
            if (linked) {
                ++linkedPairs;
                EXPECT_GT(share, 0.8) << "no vine between fruits " << a << " and " << b;
            } else {
                // Not zero, because the curve of an unlinked pair may cross or run beside real
                // vines for part of its way.
                EXPECT_LT(share, 0.5) << "a vine seems to join unlinked fruits " << a << " and " << b;
            }
        }
    // The lists hold 21 entries: ten pairs that name each other, which makes 20, and the one-way
    // link from 8 to 6.
    EXPECT_EQ(linkedPairs, 11);
}
