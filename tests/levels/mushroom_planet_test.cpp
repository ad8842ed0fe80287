/*
 * Checks the mushroom level by clicking a real Level2, stepping it with fixed updates and reading
 * back its flags, sounds and rendered pictures. The table of rows holds the expected kind and
 * place of each mushroom, and its index is also the level's index, so clicks and checks share one
 * numbering. A click starts a pop, updates carry its animation to the end, and the twelfth
 * finished pop starts the top mushroom, whose own end completes the level. Time enters only
 * through update, so no manual clock is needed.
 */
#include "levels/mushroom_planet.h"

#include "levels/scene_helpers.h"
#include "levels/scene_render.h"
#include "resources/assets.h"
#include "support/real_asset_pack.h"
#include "support/sfml_printers.h"

#include <SFML/Audio/Sound.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr float frameStep = 1.f / 60.f;
constexpr const char* sheetFrames = "mushroom_planet.json";
constexpr const char* popSound = "01-mushroom.wav";
constexpr const char* topSound = "02-planetorb-soulretract.wav";

// One expected mushroom: the kind that goes into its frame names, and the scene position of its
// top-left corner.
struct Row {
    const char* kind;
    int x;
    int y;
};
// The planet's mushrooms as a player finds them; entry 0 is the big one on top.
const Row rows[13] = {
    {"top", 199, 0},    {"right", 334, 17},  {"center", 128, 209}, {"left", 62, 158},    {"right", 406, 194},
    {"center", 206, 231}, {"center", 207, 51}, {"center", 292, 168}, {"center", 177, 135}, {"center", 259, 93},
    {"right", 362, 119}, {"right", 333, 217}, {"left", 129, 56},
};

// Builds names such as "mushroom-left-03.png". The fixed zero before the number means this works
// for single-digit frames; the tests ask for 0 to 5.
sf::IntRect kindFrame(const char* kind, int frame)
{
    const std::string name = std::string("mushroom-") + kind + "-0" + std::to_string(frame) + ".png";
    return getFrame(sheetFrames, name.c_str());
}

// The size a kind is drawn and clicked at: frame 00's width, and frame 01's height for the center kind.
sf::Vector2i kindSize(const char* kind)
{
    // This size is used for every frame of a kind, so a center mushroom's idle picture is also cut
    // with the height of frame 01.
    const bool center = std::string(kind) == "center";
    return {kindFrame(kind, 0).width, kindFrame(kind, center ? 1 : 0).height};
}

sf::Vector2i centreOf(const Row& row)
{
    const sf::Vector2i size = kindSize(row.kind);
    return {row.x + size.x / 2, row.y + size.y / 2};
}

// Left and top edges belong to the rectangle, right and bottom edges do not, so a rectangle of
// width 10 at x 0 holds 0 to 9.
[[nodiscard]] bool contains(const sf::IntRect& r, sf::Vector2i p)
{
    return r.left <= p.x && p.x < r.left + r.width && r.top <= p.y && p.y < r.top + r.height;
}

// Gives each test a freshly loaded level and a readable copy of the sheet.
class MushroomPlanet : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Has to precede the texture lookup and level.load(), which both read from the pack.
        useRealAssetPack();
        sheet = getTexture("mushroom_planet.png")->copyToImage();
        level.load();
        // The tests index mushrooms 0 to 12 directly; a shorter list stops here, before any of
        // them reads past its end.
        ASSERT_EQ(level.mushroomCount(), 13u);
    }

    void run(float seconds)
    {
        for (float t = 0.f; t < seconds; t += frameStep)
            level.update(frameStep);
    }

    // Runs until `done` holds (at most `limit` seconds); returns the seconds it took.
    template <class Done>
    float runUntil(Done done, float limit = 3.f)
    {
        // The condition is tested before the first update, so the result is 0 if it already holds.
        // Reaching the limit is not reported as a failure, so callers must check the condition
        // again afterwards.
        float elapsed = 0.f;
        while (!done() && elapsed < limit) {
            level.update(frameStep);
            elapsed += frameStep;
        }
        return elapsed;
    }

    void click(std::size_t index)
    {
        // The click names a point and not a mushroom: where rectangles overlap, the
        // lowest-numbered mushroom not yet started takes it, which need not be the one at this
        // index.
        const sf::Vector2i p = centreOf(rows[index]);
        level.onClick(p.x, p.y);
    }

    [[nodiscard]] std::vector<bool> poppingFlags() const
    {
        // The flags stay set after a pop has finished, so this lists the mushrooms that were ever
        // started.
        std::vector<bool> flags;
        for (std::size_t i = 0; i < level.mushroomCount(); ++i)
            flags.push_back(level.mushroom(i).popping);
        return flags;
    }

    sf::Image sheet;
    Level2 level;
};

TEST_F(MushroomPlanet, LoadBuildsEachMushroomFromItsKindAtItsPlace)
{
    for (std::size_t i = 0; i < 13; ++i) {
        const Row& row = rows[i];
        const Mushroom& m = level.mushroom(i);
        const sf::Vector2i size = kindSize(row.kind);
        // Guards against the checks below passing by comparing empty rectangles with each other.
        ASSERT_GT(size.x, 0) << row.kind << " frames missing from the sheet";
        EXPECT_EQ(m.hitRect, sf::IntRect(row.x, row.y, size.x, size.y)) << i;
        const sf::IntRect idle = kindFrame(row.kind, 0);
        // Corner from frame 00, size from the kind. For the center kind the two differ in height,
        // so comparing with the plain frame would be wrong.
        EXPECT_EQ(m.sprite.getTextureRect(), sf::IntRect(idle.left, idle.top, size.x, size.y)) << i;
        EXPECT_EQ(m.sprite.getPosition(), sf::Vector2f(float(row.x), float(row.y))) << i;
        EXPECT_EQ(m.animation.sprite.getPosition(), m.sprite.getPosition()) << i;
        // Six frames of 0.1 s without looping make a pop last 0.6 s, the figure behind the time
        // limits in the later tests.
        EXPECT_EQ(m.animation.frameCount, 6);
        EXPECT_FLOAT_EQ(m.animation.frameTime, 0.1f);
        EXPECT_FALSE(m.animation.loop);
        EXPECT_EQ(m.animation.frameWidth, size.x);
        EXPECT_EQ(m.animation.frameHeight, size.y);
        for (int f = 0; f < 6; ++f) {
            const sf::IntRect frame = kindFrame(row.kind, f);
            // Only the corners vary from frame to frame; width and height are held once for the
            // whole animation.
            EXPECT_EQ(m.animation.frames[f].left, frame.left) << i << " frame " << f;
            EXPECT_EQ(m.animation.frames[f].top, frame.top) << i << " frame " << f;
        }
        EXPECT_FALSE(m.popping || m.popped) << i;
    }
    EXPECT_FALSE(level.isComplete());
    EXPECT_EQ(level.poppedMushrooms(), 0);
}

TEST_F(MushroomPlanet, OrbIsTheOrbFrameWhereTheTopMushroomStands)
{
    const PackSprite orb = level.getOrbSprite();
    EXPECT_EQ(orb.getTexture(), getTexture("mushroom_planet.png"));
    EXPECT_EQ(orb.getTextureRect(), getFrame(sheetFrames, "mushroom-orb.png"));
    // The same place as entry 0 of the rows, so the orb sits exactly where the top mushroom is
    // drawn.
    EXPECT_EQ(orb.getPosition(), sf::Vector2f(199.f, 0.f));
}

TEST_F(MushroomPlanet, TopMushroomCannotBeClicked)
{
    const sf::IntRect top = level.mushroom(0).hitRect;
    const sf::Vector2i points[] = {{199, 0}, {top.left + top.width / 2, top.top + 8}};
    for (const sf::Vector2i p : points) {
        // Makes sure no other mushroom can take the click; otherwise a pop and its sound would say
        // nothing about the top one.
        for (std::size_t i = 1; i < 13; ++i)
            ASSERT_FALSE(contains(level.mushroom(i).hitRect, p)) << "the point must lie on the top mushroom alone";
        const int slot = soundPoolNextSlot();
        level.onClick(p.x, p.y);
        EXPECT_FALSE(level.mushroom(0).popping);
        EXPECT_EQ(soundPoolNextSlot(), slot) << "no sound";
    }
    // Longer than a whole pop, so one that had been started in spite of the checks above would
    // have finished by now.
    run(1.f);
    EXPECT_FALSE(level.mushroom(0).popped);
}

TEST_F(MushroomPlanet, ClickedMushroomPopsOnceWithItsSound)
{
    // The next free slot, noted before the click, is where the pop sound will land.
    const int slot = soundPoolNextSlot();
    click(3);
    ASSERT_TRUE(level.mushroom(3).popping);
    EXPECT_EQ(soundPoolNextSlot(), (slot + 1) % soundPoolSize);
    const sf::Sound* voice = soundPoolVoice(slot);
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(voice->getBuffer(), getSoundBuffer(popSound));
    EXPECT_NEAR(voice->getVolume(), 100.f, 0.01f);

    // Clicking it again while it pops, and after it popped: silent, and the pop is not restarted.
    run(0.25f);
    // Taken about 0.25 s into the pop, so a restart by the second click would show up as a
    // different frame.
    const int frameBefore = level.mushroom(3).animation.currentFrame;
    const int slotAfter = soundPoolNextSlot();
    click(3);
    EXPECT_EQ(level.mushroom(3).animation.currentFrame, frameBefore);
    EXPECT_EQ(soundPoolNextSlot(), slotAfter);

    const float more = runUntil([&] { return level.mushroom(3).popped; });
    // The pop ends with the update that passes 0.6 s. The upper limit leaves a few frames of 1/60
    // s for stepping and rounding.
    EXPECT_GT(0.25f + more, 0.6f);
    EXPECT_LT(0.25f + more, 0.66f);
    // The animation rests on its last frame, which is the picture that stays in the scene.
    EXPECT_EQ(level.mushroom(3).animation.currentFrame, 5);
    EXPECT_EQ(level.poppedMushrooms(), 1);
    click(3);
    EXPECT_EQ(soundPoolNextSlot(), slotAfter);
    // Mushroom 3 still counts as popping after it has popped, and its clicks started no neighbour.
    EXPECT_EQ(poppingFlags(), (std::vector<bool>{false, false, false, true, false, false, false, false, false, false,
                                                false, false, false}));
}

TEST_F(MushroomPlanet, ElevenPopsLeaveTheTopMushroomIdle)
{
    for (std::size_t i = 1; i <= 11; ++i)
        click(i);
    // Far longer than the 0.6 s of a pop, so all eleven are finished and the idle top mushroom is
    // not merely late.
    run(2.f);
    EXPECT_EQ(level.poppedMushrooms(), 11);
    EXPECT_FALSE(level.mushroom(0).popping);
    EXPECT_FALSE(level.isComplete());
    EXPECT_FALSE(level.mushroom(12).popping);
}

TEST_F(MushroomPlanet, TwelfthPopStartsTheTopWithItsSoundAndCompletesAboutSixTenthsLater)
{
    for (std::size_t i = 1; i <= 11; ++i)
        click(i);
    run(1.f);
    click(12);
    // Stops at the update in which the twelfth pop finishes. The checks that follow show that the
    // same update starts the top mushroom and its sound.
    runUntil([&] { return level.poppedMushrooms() == 12; });
    ASSERT_EQ(level.poppedMushrooms(), 12);
    EXPECT_TRUE(level.mushroom(0).popping);
    EXPECT_FALSE(level.isComplete());
    const int slot = (soundPoolNextSlot() + soundPoolSize - 1) % soundPoolSize;
    ASSERT_NE(soundPoolVoice(slot), nullptr);
    EXPECT_EQ(soundPoolVoice(slot)->getBuffer(), getSoundBuffer(topSound));
    EXPECT_NEAR(soundPoolVoice(slot)->getVolume(), 100.f, 0.01f);

    const float took = runUntil([&] { return level.isComplete(); });
    EXPECT_TRUE(level.isComplete());
    // Timed from the start of the top mushroom's pop, which runs as long as any other: 0.6 s and a
    // few frames of margin.
    EXPECT_GT(took, 0.6f);
    EXPECT_LT(took, 0.68f);
    EXPECT_TRUE(level.mushroom(0).popped);
    // Nothing moves once complete.
    const float elapsed = level.mushroom(0).animation.elapsed;
    run(0.5f);
    // Exact equality, because updates after completion must not advance the animation at all.
    EXPECT_EQ(level.mushroom(0).animation.elapsed, elapsed);
}

TEST_F(MushroomPlanet, WhereRectanglesOverlapTheLowerNumberedMushroomPopsFirst)
{
    // Find two clickable mushrooms whose rectangles share a point.
    std::size_t lower = 0;
    // Index 0 is left out of the search, so lower == 0 can mean "none found yet". Both loops stop
    // at the first pair, before another intersects call could overwrite overlap.
    std::size_t higher = 0;
    sf::IntRect overlap;
    for (std::size_t i = 1; i < 13 && lower == 0; ++i)
        for (std::size_t j = i + 1; j < 13 && lower == 0; ++j)
            if (level.mushroom(i).hitRect.intersects(level.mushroom(j).hitRect, overlap)) {
                lower = i;
                higher = j;
            }
    ASSERT_NE(lower, 0u) << "no two mushroom rectangles overlap in this sheet";
    // The corner of the shared area lies inside both rectangles, because their left and top edges
    // count as inside.
    const sf::Vector2i p(overlap.left, overlap.top);

    level.onClick(p.x, p.y);
    EXPECT_TRUE(level.mushroom(lower).popping);
    EXPECT_FALSE(level.mushroom(higher).popping);
    level.onClick(p.x, p.y);
    EXPECT_TRUE(level.mushroom(higher).popping) << "the started one is passed over";
    const int slot = soundPoolNextSlot();
    level.onClick(p.x, p.y);
    EXPECT_EQ(soundPoolNextSlot(), slot) << "both started: nothing left to pop here";
}

TEST_F(MushroomPlanet, RectanglesAreHalfOpen)
{
    struct Case {
        const char* name;
        int dx;
        int dy;
        bool hits;
    };
    // The offsets below are relative to this corner. An offset equal to the width or height is the
    // first one outside, and one less is the last one inside.
    const sf::IntRect r = level.mushroom(3).hitRect;
    const Case cases[] = {
        {"top-left corner", 0, 0, true},
        {"last column", r.width - 1, r.height / 2, true},
        {"right edge", r.width, r.height / 2, false},
        {"bottom edge", r.width / 2, r.height, false},
        {"left of the left edge", -1, r.height / 2, false},
    };
    for (const Case& c : cases) {
        // Each case needs an untouched level, since a mushroom that was started once keeps its
        // flag.
        Level2 fresh;
        fresh.load();
        fresh.onClick(r.left + c.dx, r.top + c.dy);
        // Only mushroom 3 is looked at, so a click past its edge counts as a miss even if a
        // neighbour takes it.
        EXPECT_EQ(fresh.mushroom(3).popping, c.hits) << c.name;
    }
}

TEST_F(MushroomPlanet, DrawsIdlePicturesThenLastPopFramesAndDropsTheTopOnceTheOrbIsTaken)
{
    const sf::IntRect body = getFrame(sheetFrames, "mushroom-planet.png");
    // Cuts a frame the way the level does, with the frame's corner and the kind's size.
    const auto sized = [](const char* kind, int f) {
        const sf::IntRect frame = kindFrame(kind, f);
        const sf::Vector2i size = kindSize(kind);
        return sf::IntRect(frame.left, frame.top, size.x, size.y);
    };
    // Spots of mushroom 2 (center kind) where idle, popped and the ground below all differ.
    const Row& row = rows[2];
    // The piece of planet behind the mushroom, in sheet coordinates. The body is taken to stand at
    // (64, 60) in the scene, so the mushroom at (128, 209) covers the body from offset (64, 149)
    // on.
    const sf::IntRect under(body.left + row.x - 64, body.top + row.y - 60, body.width, body.height);
    const sf::IntRect idle = sized("center", 0);
    const sf::IntRect last = sized("center", 5);
    // Each spot differs from the other picture and from the ground, so the checks can also tell a
    // missing mushroom from one in the wrong state.
    const DistinctSpot idleSpot = findDistinctSpot(sheet, idle, {last, under});
    const DistinctSpot lastSpot = findDistinctSpot(sheet, last, {idle, under});
    ASSERT_TRUE(idleSpot.found && lastSpot.found);
    const auto rendered = [&row](const sf::Image& image, sf::Vector2i offset) {
        return pixelAt(image, row.x + offset.x, row.y + offset.y);
    };
    const auto sheetAt = [this](const sf::IntRect& frame, sf::Vector2i offset) {
        return pixelAt(sheet, frame.left + offset.x, frame.top + offset.y);
    };

    const sf::Image start = renderScene(level);
    saveRender(start, "mushroom-start");
    EXPECT_EQ(rendered(start, idleSpot.offset), sheetAt(idle, idleSpot.offset));
    EXPECT_NE(rendered(start, lastSpot.offset), sheetAt(last, lastSpot.offset));

    // All twelve pop side by side and the top follows, about 1.2 s in total, well within the
    // default limit of 3 s.
    for (std::size_t i = 1; i <= 12; ++i)
        click(i);
    runUntil([&] { return level.isComplete(); });
    ASSERT_TRUE(level.isComplete());
    const sf::Image solved = renderScene(level);
    saveRender(solved, "mushroom-solved");
    // A popped mushroom is not removed; its last frame stays in the scene.
    EXPECT_EQ(rendered(solved, lastSpot.offset), sheetAt(last, lastSpot.offset));
    EXPECT_NE(rendered(solved, idleSpot.offset), sheetAt(idle, idleSpot.offset));

    // The orb's middle: shown by the top mushroom's last frame, above the planet's horizon.
    const sf::IntRect orb = getFrame(sheetFrames, "mushroom-orb.png");
    const sf::Vector2i orbMiddle(199 + orb.width / 2, orb.height / 2);
    // Needed for the transparency check after the orb is taken: lower down, the planet body would
    // show through and the pixel would stay opaque.
    ASSERT_LT(orbMiddle.y, 60) << "the orb's middle should stand above the planet body";
    EXPECT_EQ(pixelAt(solved, orbMiddle.x, orbMiddle.y).a, 255);

    level.takeOrb();
    const sf::Image taken = renderScene(level);
    saveRender(taken, "mushroom-orb-taken");
    EXPECT_EQ(pixelAt(taken, orbMiddle.x, orbMiddle.y).a, 0) << "the top mushroom is gone with its orb";
    // Everything outside the top mushroom's rectangle is drawn as before.
    const sf::IntRect top = level.mushroom(0).hitRect;
    // Counts differing pixels over the 512 by 512 scene, so a failure also tells how much changed.
    int changed = 0;
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x)
            if (!contains(top, {x, y}) && pixelAt(taken, x, y) != pixelAt(solved, x, y))
                ++changed;
    EXPECT_EQ(changed, 0);
}

// A player's way through: click the middle of each mushroom picture once, then watch.
TEST_F(MushroomPlanet, SolvableByClickingTheMiddleOfEachMushroom)
{
    const sf::Image start = renderScene(level);
    for (std::size_t i = 1; i < 13; ++i) {
        const sf::Vector2i p = centreOf(rows[i]);
        EXPECT_EQ(pixelAt(start, p.x, p.y).a, 255) << "nothing drawn at the middle of mushroom " << i;
        level.onClick(p.x, p.y);
        // One frame passes between clicks, so later mushrooms are clicked while earlier ones are
        // still popping.
        level.update(frameStep);
    }
    // Only twelve frames, about 0.2 s, have passed. No pop has finished, which is why the top
    // mushroom's flag is still false.
    EXPECT_EQ(poppingFlags(), (std::vector<bool>{false, true, true, true, true, true, true, true, true, true, true,
                                                true, true}))
        << "each click should start the mushroom it was aimed at";
    runUntil([&] { return level.isComplete(); }, 5.f);
    EXPECT_TRUE(level.isComplete());
}

} // namespace
