/*
 * Checks the two-switch metal level by driving a real Level4 with clicks, a hand-moved clock and
 * updates, then reading back its state, its sounds and rendered pictures. The fixture loads the
 * assets and the level; a press goes in through onClick, and play moves the clock and the level
 * together. Release of a switch and the rise of the orb depend on clock time but take effect only
 * in an update, so tests that step the clock by hand must also call update. Sounds are observed
 * through the shared voice pool, by comparing its next slot before and after an action. Expected
 * pixels are read from the sprite sheet itself.
 */
#include "levels/metal_planet.h"

#include "common/game_clock.h"
#include "levels/layout/metal.h"
#include "levels/scene_helpers.h"
#include "levels/scene_render.h"
#include "resources/assets.h"
#include "support/real_asset_pack.h"
#include "support/sfml_printers.h"
#include "support/manual_time.h"

#include <SFML/Audio/Sound.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr float frameStep = 1.f / 60.f;
constexpr const char* sheetFrames = "metal_planet.json";
constexpr const char* buttonSound = "07-machine-button.wav";
constexpr const char* hatchSound = "08-machine-hatch.wav";
constexpr const char* orbFreeSound = "02-planetorb-soulretract.wav";
constexpr const char* humSound = "09-machine-ambient-LOOP.wav";

// Scene position of the left switch's top-left corner, where both its picture and its hit
// rectangle begin.
const sf::Vector2i leftSwitchAt(5, 191);
const sf::Vector2i rightSwitchAt(440, 181);
// The orb's path: y grows downwards, so going from 107 to 30 lifts it 77 pixels while it drifts 7
// to the left.
const sf::Vector2f riseFrom(201.f, 107.f);
const sf::Vector2f riseTo(194.f, 30.f);

sf::IntRect frame(const char* name) { return getFrame(sheetFrames, name); }

// The middle of a switch as drawn: its corner plus half its picture.
sf::Vector2i middleOfSwitch(sf::Vector2i corner)
{
    // Measured on the off picture, while the hit rectangle takes its size from the on picture. The
    // point must lie inside both for a press to count.
    const sf::IntRect off = frame("metal-switch-off.png");
    return {corner.x + off.width / 2, corner.y + off.height / 2};
}

// The voice used most recently, found one slot behind the next one to be filled. Adding
// soundPoolSize before subtracting keeps the index from going negative: with the next slot at 0
// the result is soundPoolSize - 1.
const sf::Sound* lastVoice()
{
    return soundPoolVoice((soundPoolNextSlot() + soundPoolSize - 1) % soundPoolSize);
}

// Gives each test a freshly loaded level with a manual clock, so waits cost no real time and end
// at a known moment.
class MetalPlanet : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must come first: the texture, the frame lookups and level.load() below all read from
        // this pack.
        useRealAssetPack();
        // Copied out of the texture so that tests can compare single pixels with a render.
        sheet = getTexture("metal_planet.png")->copyToImage();
        // A fatal failure in SetUp makes the test body be skipped, so an incomplete sheet gives
        // this one message instead of many misleading ones.
        ASSERT_GT(frame("metal-switch-on.png").width, 0) << "the metal sheet has no switch frames";
        level.load();
    }

    // Real play: the clock moves and the game updates every frame.
    void play(float seconds)
    {
        // Runs whole frames until at least the asked time has passed, so the real duration may
        // exceed it by up to about a frame. The clock moves before the update, which therefore
        // sees the new time.
        for (float t = 0.f; t < seconds; t += frameStep) {
            time.advanceSeconds(frameStep);
            level.update(frameStep);
        }
    }

    void pressLeft() { press(leftSwitchAt); }
    void pressRight() { press(rightSwitchAt); }
    void press(sf::Vector2i corner)
    {
        const sf::Vector2i p = middleOfSwitch(corner);
        level.onClick(p.x, p.y);
    }

    // Packs both displays into one value, left in x and right in y, so a single comparison covers
    // the pair.
    [[nodiscard]] sf::Vector2i symbols() const
    {
        return {level.getLeftSwitch().symbol, level.getRightSwitch().symbol};
    }

    // Declared before level, so the manual clock is in place when the level is constructed and is
    // destroyed after it.
    ScopedManualTime time;
    sf::Image sheet;
    Level4 level;
};

TEST_F(MetalPlanet, LoadPlacesEverySpriteFromItsFrame)
{
    const sf::Texture* texture = getTexture("metal_planet.png");
    struct Expect {
        const char* name;
        const PackSprite& sprite;
        const char* frame;
        sf::Vector2f position;
    };
    const MetalSwitch& left = level.getLeftSwitch();
    const MetalSwitch& right = level.getRightSwitch();
    // Kept in a named local because the table rows hold references, which need a sprite that lives
    // as long as the table.
    const PackSprite orb = level.getOrbSprite();
    const Expect table[] = {
        {"orb", orb, "metal-orb.png", riseFrom},
        {"left off", left.offSprite, "metal-switch-off.png", {5.f, 191.f}},
        {"left on", left.onSprite, "metal-switch-on.png", {5.f, 191.f}},
        {"right off", right.offSprite, "metal-switch-off.png", {440.f, 181.f}},
        {"right on", right.onSprite, "metal-switch-on.png", {440.f, 181.f}},
        {"left symbol 0", left.symbolSprites[0], "metal-symbols-left01.png", {127.f, 233.f}},
        {"left symbol 1", left.symbolSprites[1], "metal-symbols-left02.png", {127.f, 233.f}},
        {"left symbol 2", left.symbolSprites[2], "metal-symbols-left03.png", {127.f, 233.f}},
        {"right symbol 0", right.symbolSprites[0], "metal-symbols-right01.png", {303.f, 223.f}},
        {"right symbol 1", right.symbolSprites[1], "metal-symbols-right02.png", {303.f, 223.f}},
        {"right symbol 2", right.symbolSprites[2], "metal-symbols-right03.png", {303.f, 223.f}},
    };
    for (const Expect& e : table) {
        EXPECT_EQ(e.sprite.getTexture(), texture) << e.name;
        EXPECT_EQ(e.sprite.getTextureRect(), frame(e.frame)) << e.name;
        EXPECT_EQ(e.sprite.getPosition(), e.position) << e.name;
    }
    // The hit rectangle is sized by the on picture, whichever picture is showing.
    const sf::IntRect on = frame("metal-switch-on.png");
    EXPECT_EQ(left.hitRect, sf::IntRect(5, 191, on.width, on.height));
    EXPECT_EQ(right.hitRect, sf::IntRect(440, 181, on.width, on.height));
    // A press moves a display one symbol on, wrapping from 2 to 0. From (2, 1) with targets (0, 0)
    // the shortest solution is one left press and two right ones.
    EXPECT_EQ(symbols(), sf::Vector2i(2, 1));
    EXPECT_EQ(left.targetSymbol, 0);
    EXPECT_EQ(right.targetSymbol, 0);
    EXPECT_TRUE(left.ready && right.ready);
    EXPECT_FALSE(level.isHatchOpen() || level.isComplete());
}

TEST_F(MetalPlanet, ThreePressesOpenTheHatchWithButtonAndHatchSounds)
{
    // Slots are compared relative to this one, modulo the pool size, so the test does not depend
    // on where the pool stood before.
    const int slot = soundPoolNextSlot();
    pressLeft();
    EXPECT_EQ(soundPoolNextSlot(), (slot + 1) % soundPoolSize);
    ASSERT_NE(lastVoice(), nullptr);
    EXPECT_EQ(lastVoice()->getBuffer(), getSoundBuffer(buttonSound));
    EXPECT_NEAR(lastVoice()->getVolume(), 100.f, 0.01f);
    pressRight();
    EXPECT_EQ(symbols(), sf::Vector2i(0, 2));
    EXPECT_FALSE(level.isHatchOpen());

    // Longer than the 0.2 s release time; without it the second press of the right switch would be
    // ignored.
    play(0.25f);
    const int beforeLast = soundPoolNextSlot();
    // The hatch reacts within the click itself: the checks below run without any update in
    // between.
    pressRight();
    EXPECT_EQ(symbols(), sf::Vector2i(0, 0));
    EXPECT_TRUE(level.isHatchOpen());
    EXPECT_FALSE(level.isComplete());
    // One click fills two slots, so the button sound sits in beforeLast and the hatch sound in the
    // slot after it.
    EXPECT_EQ(soundPoolNextSlot(), (beforeLast + 2) % soundPoolSize) << "the button, then the hatch";
    EXPECT_EQ(soundPoolVoice(beforeLast)->getBuffer(), getSoundBuffer(buttonSound));
    EXPECT_EQ(lastVoice()->getBuffer(), getSoundBuffer(hatchSound));
    EXPECT_NEAR(lastVoice()->getVolume(), 100.f, 0.01f);

    // The hatch is open: clicks change nothing any more.
    play(0.5f);
    // The left switch had already been released before the hatch opened, so a refused press here
    // is due to the open hatch and not to its release time.
    const int slotOpen = soundPoolNextSlot();
    pressLeft();
    EXPECT_EQ(symbols(), sf::Vector2i(0, 0));
    EXPECT_EQ(soundPoolNextSlot(), slotOpen);
}

TEST_F(MetalPlanet, ASwitchTakesPressesOnlyAfterItsReleaseTimeAndAnUpdate)
{
    struct Case {
        const char* name;
        float wait;     // clock seconds after the first press
        bool update;    // an update runs after the wait
        bool accepted;  // the second press counts
    };
    // The limits of the release rule: the wait must be longer than 0.2 s, not equal to it, and an
    // update has to run afterwards. The fourth case waits long enough but is refused, because
    // passing time alone does not release the switch.
    const Case cases[] = {
        {"at once", 0.f, false, false},
        {"0.1 s later, updated", 0.1f, true, false},
        {"exactly 0.2 s later, updated", 0.2f, true, false},
        {"0.3 s later, not updated", 0.3f, false, false},
        {"0.21 s later, updated", 0.21f, true, true},
    };
    for (const Case& c : cases) {
        // A new level for each case starts again at symbol 1. The clock is shared and keeps
        // running, so only the time since this level's own press matters.
        Level4 fresh;
        fresh.load();
        const sf::Vector2i p = middleOfSwitch(rightSwitchAt);
        fresh.onClick(p.x, p.y);
        ASSERT_EQ(fresh.getRightSwitch().symbol, 2) << c.name;
        time.advanceSeconds(c.wait);
        if (c.update)
            fresh.update(frameStep);
        const int slot = soundPoolNextSlot();
        fresh.onClick(p.x, p.y);
        // The first press went 1 -> 2, so an accepted second one wraps to 0 and a refused one
        // leaves 2.
        EXPECT_EQ(fresh.getRightSwitch().symbol, c.accepted ? 0 : 2) << c.name;
        EXPECT_EQ(soundPoolNextSlot(), c.accepted ? (slot + 1) % soundPoolSize : slot) << c.name;
        // False in both outcomes: a refused press finds the switch still held, and an accepted one
        // has just pressed it again.
        EXPECT_EQ(fresh.getRightSwitch().ready, false) << c.name;
    }
}

TEST_F(MetalPlanet, SwitchesReleaseIndependently)
{
    // The presses are about 0.1 s apart. After the next 0.15 s the left switch has waited about
    // 0.25 s and the right one only 0.15 s; the last 0.1 s takes the right one past 0.2 s too.
    pressLeft();
    play(0.1f);
    pressRight();
    play(0.15f);
    EXPECT_TRUE(level.getLeftSwitch().ready);
    EXPECT_FALSE(level.getRightSwitch().ready);
    play(0.1f);
    EXPECT_TRUE(level.getRightSwitch().ready);
}

TEST_F(MetalPlanet, PressingADisplayPastItsTargetKeepsTheHatchShut)
{
    pressLeft(); // 2 -> 0, on target
    play(0.3f);
    pressLeft(); // 0 -> 1, off again
    play(0.3f);
    EXPECT_EQ(symbols(), sf::Vector2i(1, 1));
    pressRight();
    play(0.3f);
    pressRight(); // right on target, left not
    play(0.3f);
    EXPECT_EQ(symbols(), sf::Vector2i(1, 0));
    EXPECT_FALSE(level.isHatchOpen());
    // Takes the left display from 1 to 2, still off target, so the hatch stays shut although the
    // right display already rests on 0.
    pressLeft();
    play(0.3f);
    EXPECT_FALSE(level.isHatchOpen());
    pressLeft(); // round to 0: both on target
    EXPECT_TRUE(level.isHatchOpen());
}

TEST_F(MetalPlanet, OrbRisesForASecondThenTheScenesCompletesWhereTheLastUpdateLeftIt)
{
    pressLeft();
    pressRight();
    play(0.25f);
    pressRight();
    ASSERT_TRUE(level.isHatchOpen());

    // Jumps half a second in one step while update is given only a single frame, which shows that
    // the orb's position follows the clock and not the time passed to update.
    time.advanceSeconds(0.5f);
    level.update(frameStep);
    // Half way is (197.5, 68.5). These values are exact in floating point, so plain equality works
    // here.
    EXPECT_EQ(level.getOrbSprite().getPosition(), riseFrom + (riseTo - riseFrom) * 0.5f);
    EXPECT_FALSE(level.isComplete());

    // Brings the total since the winning press to 1 s. The scene completes only beyond that, so
    // the orb is still placed by this update and reaches the top.
    time.advanceSeconds(0.5f);
    level.update(frameStep);
    EXPECT_FALSE(level.isComplete()) << "exactly one second is still rising";
    const sf::Vector2f atOneSecond = level.getOrbSprite().getPosition();
    EXPECT_NEAR(atOneSecond.x, riseTo.x, 1e-3f);
    EXPECT_NEAR(atOneSecond.y, riseTo.y, 1e-3f);

    // At 1.2 s the update completes the scene instead of moving the orb, which stays where the
    // previous update put it.
    time.advanceSeconds(0.2f);
    level.update(frameStep);
    EXPECT_TRUE(level.isComplete());
    EXPECT_EQ(lastVoice()->getBuffer(), getSoundBuffer(orbFreeSound));
    EXPECT_NEAR(lastVoice()->getVolume(), 100.f, 0.01f);
    EXPECT_EQ(level.getOrbSprite().getPosition(), atOneSecond) << "completing does not move the orb";
    const int slot = soundPoolNextSlot();
    play(0.5f);
    EXPECT_EQ(soundPoolNextSlot(), slot) << "the closing sound plays once";
}

TEST_F(MetalPlanet, AtASteadyFrameRateTheOrbStopsJustShortOfTheTop)
{
    pressLeft();
    pressRight();
    play(0.25f);
    pressRight();
    play(1.1f);
    ASSERT_TRUE(level.isComplete());
    const sf::Vector2f rest = level.getOrbSprite().getPosition();
    // The last update within the second can fall up to one frame before its end. The orb covers 77
    // pixels in 60 frames, about 1.28 a frame, and the factor 1.01 leaves room for rounding.
    EXPECT_LE(rest.y - riseTo.y, (riseFrom.y - riseTo.y) * frameStep * 1.01f);
    // A smaller y would mean that the orb had overshot the top.
    EXPECT_GE(rest.y, riseTo.y);
    EXPECT_GE(rest.x, riseTo.x - 1e-3f);
}

TEST_F(MetalPlanet, HumPlaysFromLoadUntilTheHatchOpens)
{
    EXPECT_EQ(level.humStatus(), sf::SoundSource::Playing);
    EXPECT_EQ(level.hum().getBuffer(), getSoundBuffer(humSound));
    EXPECT_TRUE(level.hum().getLoop());
    EXPECT_NEAR(level.hum().getVolume(), 30.f, 0.01f);
    pressLeft();
    play(0.25f);
    EXPECT_EQ(level.humStatus(), sf::SoundSource::Playing) << "a press alone does not stop it";
    pressRight();
    play(0.25f);
    pressRight();
    // The hum stops in the press that opens the hatch, before any update.
    EXPECT_EQ(level.humStatus(), sf::SoundSource::Stopped);
}

TEST_F(MetalPlanet, HumStopsWhenTheOrbIsTakenFromAPlanetLeftUnsolved)
{
    ASSERT_EQ(level.humStatus(), sf::SoundSource::Playing);
    // Leaving with the orb must silence the loop as well, since here the hatch never opened to do
    // it.
    level.takeOrb();
    EXPECT_EQ(level.humStatus(), sf::SoundSource::Stopped);
}

TEST_F(MetalPlanet, DrawsTheMachineInEachState)
{
    const sf::IntRect off = frame("metal-switch-off.png");
    const sf::IntRect on = frame("metal-switch-on.png");
    const sf::IntRect closed = frame("metal-door-closed.png");
    const sf::IntRect open = frame("metal-door-open.png");
    const sf::IntRect lightOff = frame("metal-light-off.png");
    const sf::IntRect lightOn = frame("metal-light-on.png");
    // Each spot is an offset where the first picture differs from the listed one, so a single
    // pixel is enough to tell the two states apart.
    const DistinctSpot switchSpot = findDistinctSpot(sheet, on, {off});
    const DistinctSpot doorSpot = findDistinctSpot(sheet, closed, {open});
    const DistinctSpot lightSpot = findDistinctSpot(sheet, lightOn, {lightOff});
    ASSERT_TRUE(switchSpot.found && doorSpot.found && lightSpot.found);
    const auto sheetAt = [this](const sf::IntRect& r, sf::Vector2i offset) {
        return pixelAt(sheet, r.left + offset.x, r.top + offset.y);
    };
    const auto at = [](const sf::Image& image, sf::Vector2i corner, sf::Vector2i offset) {
        return pixelAt(image, corner.x + offset.x, corner.y + offset.y);
    };
    const sf::Vector2i doorAt(146, 108);
    const sf::Vector2i lightAt(352, 92);
    const sf::IntRect orbFrame = frame("metal-orb.png");

    const sf::Image shut = renderScene(level);
    saveRender(shut, "metal-shut");
    EXPECT_EQ(at(shut, doorAt, doorSpot.offset), sheetAt(closed, doorSpot.offset));
    EXPECT_NE(at(shut, lightAt, lightSpot.offset), sheetAt(lightOn, lightSpot.offset));

    pressLeft();
    pressRight();
    play(0.25f);
    pressRight();
    // Rendered straight after the click, with no time passed, to catch the switch while it is
    // still down.
    const sf::Image winningPress = renderScene(level);
    EXPECT_EQ(at(winningPress, rightSwitchAt, switchSpot.offset), sheetAt(on, switchSpot.offset))
        << "the winning press shows like any other";
    play(0.5f);
    const sf::Image rising = renderScene(level);
    saveRender(rising, "metal-rising");
    EXPECT_EQ(at(rising, lightAt, lightSpot.offset), sheetAt(lightOn, lightSpot.offset));
    EXPECT_NE(at(rising, doorAt, doorSpot.offset), sheetAt(closed, doorSpot.offset));
    // Release timers stop with the hatch open, yet the switch pressed last springs back up in the
    // picture like any other press: a pressed switch after the win would mean nothing.
    play(1.f);
    ASSERT_TRUE(level.isComplete());
    // The state stays pressed although the picture below shows the switch up, so ready cannot be
    // used to tell what is drawn after the win. The left switch is ready because it was released
    // before the hatch opened.
    EXPECT_FALSE(level.getRightSwitch().ready);
    EXPECT_TRUE(level.getLeftSwitch().ready);
    const sf::Image solved = renderScene(level);
    saveRender(solved, "metal-solved");
    EXPECT_EQ(at(solved, rightSwitchAt, switchSpot.offset), sheetAt(off, switchSpot.offset));
    EXPECT_EQ(at(solved, leftSwitchAt, switchSpot.offset), sheetAt(off, switchSpot.offset));
    const sf::Vector2f orb = level.getOrbSprite().getPosition();
    // The orb rests at a fractional position, which the casts cut down to whole pixels.
    const sf::Vector2i orbMiddle(int(orb.x) + orbFrame.width / 2, int(orb.y) + orbFrame.height / 2);
    const sf::Color orbPixel = pixelAt(solved, orbMiddle.x, orbMiddle.y);

    level.takeOrb();
    const sf::Image taken = renderScene(level);
    saveRender(taken, "metal-orb-taken");
    EXPECT_NE(pixelAt(taken, orbMiddle.x, orbMiddle.y), orbPixel) << "the orb is gone";
    EXPECT_EQ(at(taken, lightAt, lightSpot.offset), sheetAt(lightOn, lightSpot.offset)) << "the light stays on";
    // Outside the orb's picture nothing changes.
    const sf::IntRect orbRect(int(orb.x), int(orb.y), orbFrame.width + 1, orbFrame.height + 1);
    // The excluded rectangle is one pixel wider and higher than the orb's frame, to cover the part
    // that spills over when the cut-off fraction is drawn.
    int changed = 0;
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x)
            if (!orbRect.contains(x, y) && pixelAt(taken, x, y) != pixelAt(solved, x, y))
                ++changed;
    EXPECT_EQ(changed, 0);
}

// A player's way through: read the hint on the hatch, press the middle of each switch picture.
TEST_F(MetalPlanet, SolvableByClickingTheMiddleOfTheSwitches)
{
    const sf::Image start = renderScene(level);
    for (const sf::Vector2i corner : {leftSwitchAt, rightSwitchAt}) {
        const sf::Vector2i p = middleOfSwitch(corner);
        // Full opacity shows that something is drawn at the very point the player would aim at.
        EXPECT_EQ(pixelAt(start, p.x, p.y).a, 255) << "nothing drawn where the switch should be";
    }
    const sf::Vector2i presses[] = {leftSwitchAt, rightSwitchAt, rightSwitchAt};
    for (const sf::Vector2i corner : presses) {
        press(corner);
        // Long enough to release the switch, so the two right presses in a row both count.
        play(0.4f);
    }
    play(1.5f);
    EXPECT_TRUE(level.isComplete());
}

// Each display frames itself in light and lights its lamp while it shows its target symbol,
// whatever the other display shows; the sign lies over nothing else that is drawn.
TEST_F(MetalPlanet, EachDisplayShowsItsMatchSignOnlyOnItsTargetSymbol)
{
    const sf::IntRect match = frame(layout::metal::matchFrame);
    ASSERT_GT(match.width, 0) << "the metal sheet lacks the match sign";
    std::vector<sf::Vector2i> opaque;
    // Only fully opaque pixels are collected: a translucent one would blend with what lies beneath
    // and not match the sheet's colour.
    for (int y = 0; y < match.height; ++y)
        for (int x = 0; x < match.width; ++x)
            if (pixelAt(sheet, match.left + x, match.top + y).a == 255)
                opaque.emplace_back(x, y);
    // Also keeps the share computed below away from a division by zero.
    ASSERT_GT(opaque.size(), 200u) << "the match sign is too small to see";
    // Share of the sign's opaque pixels the render shows at the display.
    const auto shown = [&](const sf::Image& render, const layout::metal::SwitchPlace& place) {
        const sf::Vector2i corner(place.displayAt.x + layout::metal::matchOffset.x,
                                  place.displayAt.y + layout::metal::matchOffset.y);
        std::size_t same = 0;
        for (const sf::Vector2i p : opaque)
            same += pixelAt(render, corner.x + p.x, corner.y + p.y) == pixelAt(sheet, match.left + p.x, match.top + p.y);
        return static_cast<double>(same) / static_cast<double>(opaque.size());
    };
    // Starting at (2, 1), the displays go through (0, 1), (0, 2), (1, 2), (1, 0), (2, 0) and (0,
    // 0). That covers no match, each display matching alone, and both at once.
    const struct {
        const char* name;
        bool left; // press the left switch, else the right one
    } presses[] = {
        {"left 2 -> 0, its target", true}, {"right 1 -> 2", false}, {"left 0 -> 1, past its target", true},
        {"right 2 -> 0, its target", false}, {"left 1 -> 2", true}, {"left 2 -> 0: both match", true},
    };
    // Judges both displays after each step, so a sign that wrongly follows the other display's
    // symbol is caught too.
    const auto check = [&](const char* step) {
        const sf::Image render = renderScene(level);
        const MetalSwitch* switches[2] = {&level.getLeftSwitch(), &level.getRightSwitch()};
        const layout::metal::SwitchPlace* places[2] = {&layout::metal::leftSwitch, &layout::metal::rightSwitch};
        for (int s = 0; s < 2; ++s) {
            const double share = shown(render, *places[s]);
            if (switches[s]->symbol == switches[s]->targetSymbol) {
                // Equality is exact because the share is a count divided by itself when all the
                // pixels agree.
                EXPECT_EQ(share, 1.0) << step << ": display " << s << " matches but its sign is not all there";
            } else {
                // A few pixels may have the sign's colour by chance, hence a small limit and not
                // zero.
                EXPECT_LT(share, 0.05) << step << ": display " << s << " shows the sign on symbol " << switches[s]->symbol;
            }
        }
    };
    check("as loaded");
    for (const auto& p : presses) {
        if (p.left)
            pressLeft();
        else
            pressRight();
        play(0.25f);
        check(p.name);
    }
    EXPECT_TRUE(level.isHatchOpen()) << "the last press matched both displays";
}

} // namespace
