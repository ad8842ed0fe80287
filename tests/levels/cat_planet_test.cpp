#include "levels/cat_planet.h"
#include "levels/layout/cat.h"

#include "common/game_clock.h"
#include "levels/scene_helpers.h"
#include "levels/scene_render.h"
#include "resources/assets.h"
#include "support/real_asset_pack.h"
#include "support/sfml_printers.h"
#include "support/manual_time.h"

#include <SFML/Audio/Sound.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr float frameStep = 1.f / 60.f;
constexpr const char* sheetDescription = "cat_planet.json";
constexpr const char* disappearSound = "10-bunny-disappear.wav";
constexpr const char* completeSound = "02-planetorb-soulretract.wav";
const sf::Vector2f rabbitStarts[] = {{100.f, 69.f}, {352.f, 89.f}, {220.f, 138.f}};
const sf::IntRect hole(180, 80, 76, 16);

// One cat planet on its own manual clock, loaded with the real pack.
class CatPlanet {
public:
    CatPlanet()
    {
        useRealAssetPack();
        level.load();
        // Long enough since the scene was made that the first pointer test is not throttled.
        time.advanceSeconds(1.f);
    }

    [[nodiscard]] const Level6::Rabbit& rabbit(int index) const { return level.getRabbit(index); }

    // The pixel a player aims at: the rabbit's middle, in whole pixels.
    [[nodiscard]] sf::Vector2i middleOf(int index) const
    {
        const Level6::Rabbit& r = rabbit(index);
        return {static_cast<int>(std::lround(r.x)) + level.getRabbitHalfWidth(),
                static_cast<int>(std::lround(r.y)) + level.getRabbitHalfHeight()};
    }

    // One frame of the game: time passes, the pointer is reported, the scene steps.
    void frame(sf::Vector2i pointer)
    {
        time.advanceSeconds(frameStep);
        level.onMouseMove(pointer.x, pointer.y);
        level.update(frameStep);
    }

    // Holds the pointer at `offset` from the rabbit's middle until the rabbit is scared, then
    // leaves it there until the rabbit sits again (or drops into the hole). A rabbit already
    // on its clamped target is scared and sits again within one frame.
    void hop(int index, sf::Vector2i offset)
    {
        const sf::Vector2i pointer = middleOf(index) + offset;
        bool scared = false;
        for (int i = 0; i < 60 && !scared; ++i) {
            time.advanceSeconds(frameStep);
            level.onMouseMove(pointer.x, pointer.y);
            scared = rabbit(index).state == Level6::Running;
            level.update(frameStep);
        }
        ASSERT_TRUE(scared) << "rabbit " << index << " was not scared";
        for (int i = 0; i < 300 && rabbit(index).state == Level6::Running; ++i)
            frame(pointer);
        ASSERT_NE(rabbit(index).state, Level6::Running) << "rabbit " << index << " never arrived";
    }

    ScopedManualTime time; // before the scene, so its clocks read manual time
    Level6 level;
};

class CatPlanetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        useRealAssetPack();
        ASSERT_GT(getFrame(sheetDescription, "cat-rabbit02.png").width, 0) << "the cat sheet has no rabbit";
    }
};

TEST_F(CatPlanetTest, LoadSeatsThreeIdleRabbitsAndKeepsTheOrbAtTheBottomOfTheFace)
{
    CatPlanet planet;
    const Level6& level = planet.level;
    ASSERT_EQ(level.getRabbitCount(), 3);
    const sf::IntRect sit = getFrame(sheetDescription, "cat-rabbit02.png");
    EXPECT_EQ(level.getRabbitHalfWidth(), sit.width / 2);
    EXPECT_EQ(level.getRabbitHalfHeight(), sit.height / 2);
    for (int i = 0; i < 3; ++i) {
        const Level6::Rabbit& r = level.getRabbit(i);
        EXPECT_EQ(sf::Vector2f(r.x, r.y), rabbitStarts[i]) << i;
        EXPECT_EQ(r.state, Level6::Idle) << i;
        EXPECT_EQ(r.idleSprite.getTextureRect(), sit) << i;
        EXPECT_EQ(r.runAnimation.frameCount, 2);
        EXPECT_EQ(r.runAnimation.sprite.getTextureRect(), sit) << "the hop starts crouched";
    }
    const PackSprite orb = planet.level.getOrbSprite();
    EXPECT_EQ(orb.getPosition(), sf::Vector2f(216.f, 427.f));
    EXPECT_EQ(orb.getTextureRect(), getFrame(sheetDescription, "cat-orb.png"));
    EXPECT_EQ(orb.getTexture(), getTexture("cat_planet.png"));
    EXPECT_FALSE(planet.level.isComplete());
    EXPECT_FALSE(level.isMouthOpen());
}

TEST_F(CatPlanetTest, PointerOnTheMiddleScaresTheRabbitInPlaceAndItSitsAgainNextUpdate)
{
    CatPlanet planet;
    const sf::Vector2i middle = planet.middleOf(0);
    planet.level.onMouseMove(middle.x, middle.y);
    const Level6::Rabbit& r = planet.rabbit(0);
    ASSERT_EQ(r.state, Level6::Running);
    EXPECT_EQ(r.target.x, rabbitStarts[0].x);
    EXPECT_EQ(r.target.y, rabbitStarts[0].y);

    planet.level.update(frameStep);
    EXPECT_EQ(r.state, Level6::Idle);
    EXPECT_EQ(sf::Vector2f(r.x, r.y), rabbitStarts[0]);
}

struct PushCase {
    const char* name;
    sf::Vector2i pointerOffset; // pointer minus the rabbit's middle
    bool scared;
    sf::Vector2f targetShift; // target minus the rabbit's position
};

TEST_F(CatPlanetTest, ScaredRabbitHopsAwayFromThePointerOnlyAlongAxesWhereThePointerIsOffItsMiddle)
{
    const PushCase cases[] = {
        {"left of the middle, same row", {-20, 0}, true, {20.f, 0.f}},
        {"left by 11, 10 below", {-11, 10}, true, {20.f, 0.f}},
        {"within 10 on both axes", {-10, 10}, true, {0.f, 0.f}},
        {"above and right", {30, -30}, true, {-20.f, 20.f}},
        {"straight below", {0, 25}, true, {0.f, -20.f}},
        {"just inside the radius", {44, 0}, true, {-20.f, 0.f}},
        {"exactly on the radius", {40, -20}, false, {0.f, 0.f}},
        {"just outside the radius", {45, 0}, false, {0.f, 0.f}},
        {"diagonal outside the radius", {32, 32}, false, {0.f, 0.f}},
    };
    for (const PushCase& c : cases) {
        SCOPED_TRACE(c.name);
        CatPlanet planet;
        const sf::Vector2i pointer = planet.middleOf(2) + c.pointerOffset;
        planet.level.onMouseMove(pointer.x, pointer.y);
        const Level6::Rabbit& r = planet.rabbit(2);
        EXPECT_EQ(r.state, c.scared ? Level6::Running : Level6::Idle);
        if (c.scared) {
            EXPECT_EQ(r.target.x - r.x, c.targetShift.x);
            EXPECT_EQ(r.target.y - r.y, c.targetShift.y);
        }
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(planet.rabbit(i).state, Level6::Idle) << "rabbit " << i << " is far away";
    }
}

struct EdgeCase {
    const char* name;
    int rabbit;
    sf::Vector2i pointerOffset;
    sf::Vector2f clampedTarget;
};

TEST_F(CatPlanetTest, RepeatedHopsTowardsAnEdgeEndWithTheTargetHeldOnTheRoamEdge)
{
    const EdgeCase cases[] = {
        {"right edge", 1, {-20, 0}, {394.f, 89.f}},
        {"bottom edge", 2, {0, -20}, {220.f, 178.f}},
        {"top-left corner", 0, {20, 20}, {64.f, 24.f}},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        CatPlanet planet;
        const Level6::Rabbit& r = planet.rabbit(c.rabbit);
        for (int hopCount = 0; hopCount < 6; ++hopCount) {
            SCOPED_TRACE("hop " + std::to_string(hopCount));
            planet.hop(c.rabbit, c.pointerOffset);
            ASSERT_EQ(r.state, Level6::Idle);
            EXPECT_GE(r.target.x, 64.f);
            EXPECT_LE(r.target.x, 394.f);
            EXPECT_GE(r.target.y, 24.f);
            EXPECT_LE(r.target.y, 178.f);
        }
        EXPECT_EQ(r.target.x, c.clampedTarget.x);
        EXPECT_EQ(r.target.y, c.clampedTarget.y);
        EXPECT_LT(std::fabs(r.x - c.clampedTarget.x), 6.f);
        EXPECT_LT(std::fabs(r.y - c.clampedTarget.y), 6.f);
    }
}

TEST_F(CatPlanetTest, PointerIsTestedAtMostOncePerTenthOfASecondAndThrottledCallsDoNotRestartTheWait)
{
    CatPlanet planet;
    Level6& level = planet.level;
    const Level6::Rabbit& r = planet.rabbit(0);
    const sf::Vector2i middle = planet.middleOf(0);
    level.onMouseMove(500, 500); // tested (nothing near), so the wait starts now

    planet.time.advance(sf::milliseconds(50));
    level.onMouseMove(middle.x, middle.y);
    EXPECT_EQ(r.state, Level6::Idle) << "50 ms after a test";

    planet.time.advance(sf::milliseconds(50));
    level.onMouseMove(middle.x, middle.y);
    EXPECT_EQ(r.state, Level6::Idle) << "exactly 0.1 s after a test";

    planet.time.advance(sf::microseconds(1));
    level.onMouseMove(middle.x, middle.y);
    EXPECT_EQ(r.state, Level6::Running) << "just over 0.1 s, counted from the last real test";

    // At the steady frame step the pointer is looked at on every seventh frame.
    level.update(frameStep); // pointer on the middle: it sits again where it was
    ASSERT_EQ(r.state, Level6::Idle);
    int framesUntilScared = 0;
    while (r.state == Level6::Idle && framesUntilScared < 20) {
        planet.time.advanceSeconds(frameStep);
        level.onMouseMove(middle.x, middle.y);
        ++framesUntilScared;
    }
    EXPECT_EQ(framesUntilScared, 7);
}

void expectPlayed(int slot, const char* sound)
{
    const sf::Sound* voice = soundPoolVoice(slot);
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(voice->getBuffer(), getSoundBuffer(sound)) << sound;
    EXPECT_NEAR(voice->getVolume(), 100.f, 0.01f);
}

TEST_F(CatPlanetTest, RabbitTwoDropsIntoTheHoleDuringItsThirdUpwardHopWithTheBunnySound)
{
    CatPlanet planet;
    const Level6::Rabbit& r = planet.rabbit(2);
    const float hopEnds[] = {123.78f, 109.55f};
    for (int hopIndex = 0; hopIndex < 2; ++hopIndex) {
        planet.hop(2, {0, 20});
        ASSERT_EQ(r.state, Level6::Idle) << "hop " << hopIndex;
        // About 14 px a hop: it stops within 6 px of a target 20 px away.
        EXPECT_NEAR(r.y, hopEnds[hopIndex], 0.05f) << "hop " << hopIndex;
        EXPECT_EQ(r.x, 220.f) << "the pointer stayed on its column";
    }

    const int slot = soundPoolNextSlot();
    const sf::Vector2i pointer = planet.middleOf(2) + sf::Vector2i(0, 20);
    float lastY = r.y;
    for (int i = 0; i < 120 && r.state != Level6::Gone; ++i) {
        lastY = r.y;
        planet.frame(pointer);
    }
    ASSERT_EQ(r.state, Level6::Gone);
    EXPECT_GE(lastY, 96.f) << "it drops on the first frame its top edge reaches the hole's rows";
    EXPECT_TRUE(hole.contains(static_cast<int>(r.x), static_cast<int>(r.y)));
    EXPECT_EQ(planet.level.getGoneCount(), 1);
    EXPECT_FALSE(planet.level.isMouthOpen());
    EXPECT_EQ(soundPoolNextSlot(), (slot + 1) % soundPoolSize);
    expectPlayed(slot, disappearSound);

    // Gone for good: the pointer no longer finds it and updates no longer move it.
    const sf::Vector2f where(r.x, r.y);
    for (int i = 0; i < 30; ++i)
        planet.frame(pointer);
    EXPECT_EQ(r.state, Level6::Gone);
    EXPECT_EQ(sf::Vector2f(r.x, r.y), where);
    EXPECT_EQ(planet.level.getGoneCount(), 1);
}

TEST_F(CatPlanetTest, ClicksChangeNothing)
{
    CatPlanet planet;
    const sf::Vector2i clicks[] = {planet.middleOf(0), planet.middleOf(1), planet.middleOf(2), {218, 88},
                                   {256, 467},         {0, 0},             {511, 511}};
    for (const sf::Vector2i& click : clicks)
        planet.level.onClick(click.x, click.y);
    planet.level.update(frameStep);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(planet.rabbit(i).state, Level6::Idle);
        EXPECT_EQ(sf::Vector2f(planet.rabbit(i).x, planet.rabbit(i).y), rabbitStarts[i]);
    }
    EXPECT_FALSE(planet.level.isMouthOpen());
    EXPECT_FALSE(planet.level.isComplete());
}

// A player at the screen: looks where the rabbits are drawn and moves the pointer to the far
// side of the one nearest the hole, so it hops towards the hole. Touches nothing but the pointer.
class Herder {
public:
    explicit Herder(const Level6& level) : level_(level) {}

    // Where the pointer is this frame; it glides towards where it is wanted like a hand on a mouse.
    sf::Vector2i nextPointer()
    {
        const sf::Vector2i wanted = wantedPointer();
        const sf::Vector2i step = wanted - pointer_;
        const float length = std::hypot(static_cast<float>(step.x), static_cast<float>(step.y));
        if (length <= maxStep)
            pointer_ = wanted;
        else
            pointer_ += sf::Vector2i(static_cast<int>(static_cast<float>(step.x) * maxStep / length),
                                     static_cast<int>(static_cast<float>(step.y) * maxStep / length));
        return pointer_;
    }

private:
    static constexpr float maxStep = 30.f; // pixels per frame: 1800 px/s

    [[nodiscard]] sf::Vector2i wantedPointer() const
    {
        int chosen = -1;
        float best = 1e9f;
        for (int i = 0; i < level_.getRabbitCount(); ++i) {
            const Level6::Rabbit& r = level_.getRabbit(i);
            if (r.state == Level6::Gone)
                continue;
            const float d = std::hypot(aim.x - r.x, aim.y - r.y);
            if (d < best) {
                best = d;
                chosen = i;
            }
        }
        // Mid-hop: wait for it to land.
        if (chosen < 0 || level_.getRabbit(chosen).state == Level6::Running)
            return pointer_;
        const Level6::Rabbit& r = level_.getRabbit(chosen);
        const int pushX = push(aim.x - r.x, 8.f);
        const int pushY = push(aim.y - r.y, 6.f);
        const sf::Vector2i middle(static_cast<int>(r.x) + level_.getRabbitHalfWidth(),
                                  static_cast<int>(r.y) + level_.getRabbitHalfHeight());
        return middle - sf::Vector2i(pushX * 20, pushY * 20);
    }

    [[nodiscard]] static int push(float distance, float closeEnough)
    {
        if (distance > closeEnough)
            return 1;
        if (distance < -closeEnough)
            return -1;
        return 0;
    }

    // Where a rabbit's top-left corner should go: the middle of the burrow's catch area.
    const sf::Vector2f aim{218.f, 88.f};
    const Level6& level_;
    sf::Vector2i pointer_{256, 300};
};

TEST_F(CatPlanetTest, APlayerHerdsAllThreeRabbitsIntoTheHoleByPointerAloneWellUnderAMinute)
{
    CatPlanet planet;
    Herder player(planet.level);
    const int maxFrames = 60 * 60;
    int frames = 0;
    int gone = 0;
    while (!planet.level.isMouthOpen() && frames < maxFrames) {
        const int slot = soundPoolNextSlot();
        planet.frame(player.nextPointer());
        ++frames;
        if (planet.level.getGoneCount() == gone) {
            ASSERT_EQ(soundPoolNextSlot(), slot) << "nothing to hear on frame " << frames;
            continue;
        }
        ASSERT_EQ(planet.level.getGoneCount(), gone + 1) << "one rabbit at a time";
        gone = planet.level.getGoneCount();
        if (gone < 3) {
            // Every disappearance but the last plays the bunny sound at full volume.
            EXPECT_EQ(soundPoolNextSlot(), (slot + 1) % soundPoolSize) << "rabbit number " << gone;
            expectPlayed(slot, disappearSound);
        } else {
            EXPECT_EQ(soundPoolNextSlot(), slot) << "the last rabbit leaves silently";
        }
    }
    const float seconds = static_cast<float>(frames) * frameStep;
    std::printf("[ herding  ] all three rabbits gone after %.2f s of game time (%d frames)\n", seconds, frames);
    ASSERT_TRUE(planet.level.isMouthOpen()) << "not solved within a minute of play";
    EXPECT_LT(seconds, 30.f);
    EXPECT_FALSE(planet.level.isComplete()) << "the cat waits a second before giving up the orb";
}

// Herds until the mouth opens; false if a minute of play was not enough.
bool herdUntilTheMouthOpens(CatPlanet& planet)
{
    Herder player(planet.level);
    for (int i = 0; i < 60 * 60 && !planet.level.isMouthOpen(); ++i)
        planet.frame(player.nextPointer());
    return planet.level.isMouthOpen();
}

TEST_F(CatPlanetTest, LastRabbitOpensTheMouthAndTheOrbIsReadyJustOverOneSecondLaterWithItsSound)
{
    CatPlanet planet;
    Level6& level = planet.level;
    ASSERT_TRUE(herdUntilTheMouthOpens(planet));

    // Exactly one second after the mouth opened is not yet "more than one second".
    planet.time.advance(sf::seconds(1.f));
    const int slot = soundPoolNextSlot();
    level.update(frameStep);
    EXPECT_FALSE(level.isComplete());
    EXPECT_TRUE(level.isMouthOpen());
    EXPECT_EQ(soundPoolNextSlot(), slot);

    planet.time.advance(sf::microseconds(1));
    level.update(frameStep);
    EXPECT_TRUE(level.isComplete());
    EXPECT_FALSE(level.isMouthOpen());
    EXPECT_EQ(soundPoolNextSlot(), (slot + 1) % soundPoolSize);
    expectPlayed(slot, completeSound);

    // Complete is final: more time and updates play nothing more.
    planet.time.advanceSeconds(5.f);
    level.update(frameStep);
    EXPECT_TRUE(level.isComplete());
    EXPECT_EQ(soundPoolNextSlot(), (slot + 1) % soundPoolSize);

    const PackSprite orb = level.getOrbSprite();
    level.takeOrb();
    EXPECT_TRUE(level.isOrbTaken());
    EXPECT_EQ(orb.getPosition(), sf::Vector2f(216.f, 427.f));
}

// The planet as the game shows it: drawn into its 512 x 512 texture, placed over space.
sf::Image composeOverSpace(const sf::Image& planet)
{
    const sf::Texture* space = getTexture("space-background.png");
    if (!space || space->getSize().x == 0)
        return planet;
    sf::Texture planetTexture;
    planetTexture.loadFromImage(planet);
    return renderToImage(800, 600, [&](sf::RenderTarget& target) {
        target.draw(sf::Sprite(*space));
        sf::Sprite placed(planetTexture);
        placed.setPosition(244.f, 44.f);
        target.draw(placed);
    });
}

[[nodiscard]] bool isGreenish(sf::Color c) { return c.g > c.r && c.g > c.b; }
[[nodiscard]] bool isOrange(sf::Color c) { return c.r > c.g && c.g > c.b && c.a == 255; }
[[nodiscard]] bool isPale(sf::Color c) { return c.r > 200 && c.g > 190 && c.b > 170 && c.a == 255; }
[[nodiscard]] int brightness(sf::Color c) { return c.r + c.g + c.b; }

TEST_F(CatPlanetTest, DrawShowsEyesMouthRabbitsAndOrbForEachStateOfThePlanet)
{
    CatPlanet planet;
    Level6& level = planet.level;
    const sf::Vector2i eye(256 - 78 + 24, 277); // iris of the left eye, beside the pupil
    const sf::Vector2i throat(222, 430);          // inside the face's mouth cut-out, clear of fangs and orb
    const sf::Vector2i orbMiddle(256, 467);
    const auto belly = [&planet](int i) { return planet.middleOf(i) + sf::Vector2i(0, 6); };

    const sf::Image start = renderScene(level);
    saveRender(composeOverSpace(start), "cat-planet-start");
    EXPECT_TRUE(isOrange(pixelAt(start, eye.x, eye.y - 36))) << "fur above the shut eyes";
    EXPECT_FALSE(isGreenish(pixelAt(start, eye.x, eye.y)));
    EXPECT_EQ(pixelAt(start, throat.x, throat.y).a, 255) << "the shut mouth fills the face's cut-out";
    EXPECT_GT(brightness(pixelAt(start, throat.x, throat.y)), 400) << "with the light fur of the chin";
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(isPale(pixelAt(start, belly(i).x, belly(i).y))) << "rabbit " << i;

    // Scare rabbit 2 upwards and catch it mid-hop, in the stretched frame.
    planet.hop(2, {0, 20});
    const sf::Vector2i pointer = planet.middleOf(2) + sf::Vector2i(0, 20);
    for (int i = 0; i < 60 && planet.rabbit(2).state == Level6::Idle; ++i)
        planet.frame(pointer);
    for (int i = 0; i < 8; ++i)
        planet.frame(pointer);
    ASSERT_EQ(planet.rabbit(2).state, Level6::Running);
    EXPECT_EQ(planet.rabbit(2).runAnimation.sprite.getTextureRect(), getFrame(sheetDescription, "cat-rabbit01.png"));
    const sf::Image running = renderScene(level);
    saveRender(composeOverSpace(running), "cat-planet-running");
    EXPECT_TRUE(isPale(pixelAt(running, belly(2).x, belly(2).y))) << "drawn where it hops";

    for (int i = 0; i < 120 && planet.rabbit(2).state != Level6::Gone; ++i)
        planet.frame(pointer);
    ASSERT_EQ(planet.rabbit(2).state, Level6::Gone);
    // Once it has sunk into the hole.
    level.update(Level6::fallDuration);
    const sf::Image oneGone = renderScene(level);
    saveRender(composeOverSpace(oneGone), "cat-planet-one-gone");
    const sf::Vector2i lastSeen = belly(2);
    EXPECT_EQ(pixelAt(oneGone, lastSeen.x, lastSeen.y), pixelAt(start, lastSeen.x, lastSeen.y))
        << "a gone rabbit is not drawn: the burrow shows as before";

    ASSERT_TRUE(herdUntilTheMouthOpens(planet));
    const sf::Image open = renderScene(level);
    saveRender(composeOverSpace(open), "cat-planet-mouth-open");
    EXPECT_TRUE(isGreenish(pixelAt(open, eye.x, eye.y))) << "open eyes";
    EXPECT_LT(brightness(pixelAt(open, throat.x, throat.y)), 250) << "the open mouth is dark inside";
    const sf::Color orb = pixelAt(open, orbMiddle.x, orbMiddle.y);
    // The rose orb: red and blue over green, unlike the fur, and lighter than the dark inside.
    EXPECT_TRUE(orb.r > orb.g && orb.b > orb.g) << "the orb sits in the mouth";
    EXPECT_GT(brightness(orb), brightness(pixelAt(open, throat.x, throat.y)) + 60) << "the orb sits in the mouth";

    planet.time.advanceSeconds(1.1f);
    level.update(frameStep);
    ASSERT_TRUE(level.isComplete());
    level.takeOrb();
    const sf::Image taken = renderScene(level);
    saveRender(composeOverSpace(taken), "cat-planet-orb-taken");
    EXPECT_TRUE(isGreenish(pixelAt(taken, eye.x, eye.y))) << "the eyes stay open";
    EXPECT_LT(brightness(pixelAt(taken, throat.x, throat.y)), 250) << "the mouth stays open";
    EXPECT_NE(pixelAt(taken, orbMiddle.x, orbMiddle.y), orb) << "the orb has gone to the eye";
}

TEST_F(CatPlanetTest, AnOrbTakenWhileTheMouthIsStillOpenIsNoLongerDrawnInTheMouth)
{
    // Skipping in the second the mouth is open takes the orb before the cat gives it up.
    CatPlanet planet;
    Level6& level = planet.level;
    ASSERT_TRUE(herdUntilTheMouthOpens(planet));
    level.update(Level6::fallDuration); // the last rabbit has sunk out of sight
    const sf::Image withOrb = renderScene(level);
    level.takeOrb();
    ASSERT_TRUE(level.isMouthOpen());
    const sf::Image taken = renderScene(level);

    // The same picture the cat shows once it has given up its orb and the game has taken it.
    planet.time.advanceSeconds(1.1f);
    level.update(frameStep);
    ASSERT_TRUE(level.isComplete());
    const sf::Image given = renderScene(level);
    int differing = 0;
    for (unsigned y = 0; y < 512; ++y)
        for (unsigned x = 0; x < 512; ++x)
            differing += taken.getPixel(x, y) != given.getPixel(x, y);
    EXPECT_EQ(differing, 0);
    EXPECT_NE(pixelAt(taken, 256, 467), pixelAt(withOrb, 256, 467)) << "the orb was in the mouth before";
}

} // namespace

// The pointer alone works this planet, so a sitting rabbit shows it is wary before it bolts:
// near the pointer it pricks its ears and leans away, far from it it sits at ease; either way
// the rules stay the same and it does not move.
TEST_F(CatPlanetTest, ASittingRabbitTurnsWaryAsThePointerNearsWithoutMoving)
{
    CatPlanet planet;
    ASSERT_GT(getFrame(sheetDescription, "cat-rabbit-wary.png").width, 0) << "the cat sheet has no wary rabbit";
    const sf::Image calm = renderScene(planet.level);
    const sf::Vector2i middle = planet.middleOf(0);
    const int half = planet.level.getRabbitHalfWidth();
    const sf::IntRect box(middle.x - half - 6, middle.y - planet.level.getRabbitHalfHeight() - 6, 2 * half + 12,
                          2 * planet.level.getRabbitHalfHeight() + 12);
    const auto changedPixels = [&](const sf::Image& picture) {
        int changed = 0;
        for (int y = box.top; y < box.top + box.height; ++y)
            for (int x = box.left; x < box.left + box.width; ++x)
                changed += colourDistance(pixelAt(picture, x, y), pixelAt(calm, x, y)) > 40;
        return changed;
    };

    struct Case {
        const char* name;
        sf::Vector2i offset; // pointer minus the rabbit's middle
        bool wary;
    };
    const Case cases[] = {
        {"far to the left", {-200, 0}, false},
        {"just outside the bolting reach, left", {-60, 0}, true},
        {"just outside the bolting reach, right", {0, 60}, true},
        {"well beyond notice", {0, 120}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        planet.frame(middle + c.offset);
        EXPECT_EQ(planet.rabbit(0).state, Level6::Idle);
        EXPECT_EQ(planet.level.isWary(0), c.wary);
        const int changed = changedPixels(renderScene(planet.level));
        if (c.wary)
            EXPECT_GT(changed, 40) << "the wary rabbit looks just like the calm one";
        else
            EXPECT_EQ(changed, 0);
    }
    EXPECT_EQ(sf::Vector2f(planet.rabbit(0).x, planet.rabbit(0).y), rabbitStarts[0]);
    saveRender(renderScene(planet.level), "cat-calm-again");
}

// The picture agrees with the rule that drops a rabbit: its top-left corner inside the hole box.
// A player sees a rabbit where it stands, so the burrow's dark opening is drawn under the feet
// of every rabbit the rule drops and under the feet of none it keeps.
namespace {

[[nodiscard]] bool isPitDark(sf::Color c) { return c.a == 255 && c.r + c.g + c.b < 150; }

// The burrow's opening as drawn: the dark pixels joined to the middle of the hole's box as seen
// from a rabbit's feet (so the dark outlines of the mound and of the rabbits around stay out).
std::vector<std::vector<bool>> pitIn(const sf::Image& picture, sf::Vector2i from)
{
    std::vector<std::vector<bool>> pit(512, std::vector<bool>(512, false));
    std::vector<sf::Vector2i> todo{from};
    while (!todo.empty()) {
        const sf::Vector2i p = todo.back();
        todo.pop_back();
        if (p.x < 0 || p.y < 0 || p.x >= 512 || p.y >= 512 || pit[p.y][p.x] || !isPitDark(pixelAt(picture, p.x, p.y)))
            continue;
        pit[p.y][p.x] = true;
        for (const sf::Vector2i step : {sf::Vector2i(1, 0), sf::Vector2i(-1, 0), sf::Vector2i(0, 1), sf::Vector2i(0, -1)})
            todo.push_back(p + step);
    }
    return pit;
}

// The sitting rabbit's feet in its picture: the solid pixels of its lowest rows, from its corner.
constexpr int footRows = 4;
std::vector<sf::Vector2i> drawnFeet()
{
    const sf::Image sheet = getTexture("cat_planet.png")->copyToImage();
    const sf::IntRect sit = getFrame(sheetDescription, "cat-rabbit02.png");
    std::vector<sf::Vector2i> feet;
    int lowest = -1;
    for (int y = sit.height - 1; y >= 0 && (lowest < 0 || y > lowest - footRows); --y)
        for (int x = 0; x < sit.width; ++x)
            if (sheet.getPixel(static_cast<unsigned>(sit.left + x), static_cast<unsigned>(sit.top + y)).a >= 128) {
                lowest = std::max(lowest, y);
                feet.emplace_back(x, y);
            }
    return feet;
}

// Within a few pixels of the hole box's corners, where the opening is rounded.
bool nearHoleCorner(const sf::IntRect& hole, int x, int y)
{
    constexpr int corner = 3;
    return (x < hole.left + corner || x >= hole.left + hole.width - corner)
           && (y < hole.top + corner || y >= hole.top + hole.height - corner);
}

} // namespace

TEST_F(CatPlanetTest, TheHoleIsDrawnUnderTheFeetOfEveryRabbitTheRuleDropsAndOfNoneItKeeps)
{
    CatPlanet planet;
    // The start picture, with the three rabbits away from the hole and its surroundings.
    const sf::Image picture = renderScene(planet.level);
    saveRender(composeOverSpace(picture), "cat-hole-and-ground");
    const std::vector<sf::Vector2i> feet = drawnFeet();
    ASSERT_FALSE(feet.empty());
    int lowest = 0, left = 1000, right = -1;
    for (const sf::Vector2i f : feet) {
        lowest = std::max(lowest, f.y);
        if (f.y == lowest) {
            left = std::min(left, f.x);
            right = std::max(right, f.x);
        }
    }
    const sf::Vector2i middle((left + right + 1) / 2, lowest);
    ASSERT_EQ(middle, sf::Vector2i(layout::cat::rabbitFeet.x, layout::cat::rabbitFeet.y))
        << "the layout's feet are where the picture draws them";

    // The rule's box, checked against the scene itself by driving a rabbit in elsewhere.
    const sf::IntRect hole(layout::cat::hole.left, layout::cat::hole.top, layout::cat::hole.width,
                           layout::cat::hole.height);
    const std::vector<std::vector<bool>> pit =
        pitIn(picture, {hole.left + hole.width / 2 + middle.x, hole.top + hole.height / 2 + middle.y});
    // A rabbit looks inside the hole when one of its feet stands on the opening. Every rabbit the
    // rule keeps, right up to the box's edge, stands beside it; every one it drops stands in it,
    // except within a few pixels of the box's corners, where the opening is rounded.
    int dropped = 0, kept = 0;
    for (int y = hole.top - 40; y < hole.top + hole.height + 40; ++y)
        for (int x = hole.left - 40; x < hole.left + hole.width + 40; ++x) {
            int onPit = 0;
            for (const sf::Vector2i f : feet)
                onPit += pit[y + f.y][x + f.x];
            if (!rectContains(hole, x, y)) {
                ++kept;
                EXPECT_EQ(onPit, 0) << "a rabbit at " << x << "," << y << " stays but has a foot in the hole";
                continue;
            }
            if (nearHoleCorner(hole, x, y))
                continue;
            ++dropped;
            EXPECT_GT(onPit, 0) << "a rabbit at " << x << "," << y << " drops but stands beside the hole";
        }
    EXPECT_GT(dropped, 1000);
    EXPECT_GT(kept, 10000);
}

// The opening must also be the only thing round it that looks like a hole: a player takes any
// patch of the burrow's surroundings darker than halfway from the ground to the pit for part of
// the hole. So a rabbit the rule keeps stands clear of every such pixel with its whole body
// (standing in front of the opening, its back may hide the opening but its feet stay on the
// ground), and one it drops stands on them.
namespace {

// The face alone, where the planet draws it: the ground the rabbits stand on.
sf::Image faceAlone()
{
    const sf::Image sheet = getTexture("cat_planet.png")->copyToImage();
    const sf::IntRect frame = getFrame(sheetDescription, layout::cat::face.frame);
    sf::Image face;
    face.create(512, 512, sf::Color::Transparent);
    face.copy(sheet, static_cast<unsigned>(layout::cat::face.at.x), static_cast<unsigned>(layout::cat::face.at.y), frame);
    return face;
}

[[nodiscard]] double luminance(sf::Color c) { return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b; }

// The sitting rabbit's solid pixels, from its corner.
std::vector<sf::Vector2i> drawnBody()
{
    const sf::Image sheet = getTexture("cat_planet.png")->copyToImage();
    const sf::IntRect sit = getFrame(sheetDescription, "cat-rabbit02.png");
    std::vector<sf::Vector2i> body;
    for (int y = 0; y < sit.height; ++y)
        for (int x = 0; x < sit.width; ++x)
            if (sheet.getPixel(static_cast<unsigned>(sit.left + x), static_cast<unsigned>(sit.top + y)).a >= 128)
                body.emplace_back(x, y);
    return body;
}

} // namespace

TEST_F(CatPlanetTest, NothingRoundTheOpeningLooksLikeTheHoleWhereTheRuleKeepsARabbit)
{
    const sf::Image face = faceAlone();

    const sf::IntRect hole(layout::cat::hole.left, layout::cat::hole.top, layout::cat::hole.width,
                           layout::cat::hole.height);
    const layout::Point feet = layout::cat::rabbitFeet;
    // The burrow's surroundings: the feet's box widened by as much again as a rabbit is wide.
    const sf::IntRect around(hole.left + feet.x - 34, hole.top + feet.y - 20, hole.width + 68, hole.height + 40);
    std::vector<double> shades;
    for (int y = around.top; y < around.top + around.height; ++y)
        for (int x = around.left; x < around.left + around.width; ++x)
            shades.push_back(luminance(pixelAt(face, x, y)));
    std::nth_element(shades.begin(), shades.begin() + static_cast<long>(shades.size() / 2), shades.end());
    const double ground = shades[shades.size() / 2];
    const double pit = luminance(pixelAt(face, hole.left + hole.width / 2 + feet.x, hole.top + hole.height / 2 + feet.y));
    const double holeLike = (ground + pit) / 2;
    std::printf("[ burrow   ] ground %.0f, pit %.0f: darker than %.0f looks like the hole\n", ground, pit, holeLike);
    ASSERT_GT(ground - pit, 120) << "the opening is not much darker than the ground";

    std::vector<std::vector<bool>> dark(512, std::vector<bool>(512, false));
    int lowestDark = -1, darkCount = 0;
    for (int y = around.top; y < around.top + around.height; ++y)
        for (int x = around.left; x < around.left + around.width; ++x)
            if (pixelAt(face, x, y).a == 255 && luminance(pixelAt(face, x, y)) < holeLike) {
                dark[y][x] = true;
                lowestDark = std::max(lowestDark, y);
                ++darkCount;
            }
    std::printf("[ burrow   ] %d hole-looking pixels, the lowest on row %d\n", darkCount, lowestDark);

    const std::vector<sf::Vector2i> body = drawnBody();
    const std::vector<sf::Vector2i> footPixels = drawnFeet();
    int dropped = 0, kept = 0, keptInFront = 0, failures = 0;
    for (int y = hole.top - 40; y < hole.top + hole.height + 40; ++y)
        for (int x = hole.left - 40; x < hole.left + hole.width + 40; ++x) {
            const bool inFront = y + feet.y > lowestDark;
            const auto covered = [&](const std::vector<sf::Vector2i>& part) {
                int n = 0;
                for (const sf::Vector2i p : part)
                    n += dark[y + p.y][x + p.x];
                return n;
            };
            if (!rectContains(hole, x, y)) {
                ++kept;
                keptInFront += inFront;
                const int onDark = covered(inFront ? footPixels : body);
                if (onDark > 0 && ++failures <= 8)
                    ADD_FAILURE() << "a rabbit at " << x << "," << y << " stays but covers " << onDark
                                  << " hole-looking pixels" << (inFront ? " with its feet" : "");
                continue;
            }
            if (nearHoleCorner(hole, x, y))
                continue;
            ++dropped;
            if (covered(footPixels) == 0 && ++failures <= 8)
                ADD_FAILURE() << "a rabbit at " << x << "," << y << " drops but its feet are not on the hole";
        }
    EXPECT_EQ(failures, 0);
    EXPECT_GT(dropped, 1000);
    EXPECT_GT(kept, 10000);
    EXPECT_GT(keptInFront, 1000);
}

// The rabbits' ground covers every place the rule lets a rabbit's feet go: never space, never the
// face's outline.
TEST_F(CatPlanetTest, EveryPlaceARabbitMayStandIsDrawnAsGround)
{
    const sf::Image face = faceAlone();
    const layout::Box roam = layout::cat::roam;
    const layout::Point feet = layout::cat::rabbitFeet;
    // A foot and its shadow's width around it must be well inside the face: off its outline.
    constexpr int reach = 5;
    int outsideGround = 0;
    for (int y = roam.top + feet.y; y <= roam.top + roam.height + feet.y; ++y)
        for (int x = roam.left + feet.x; x <= roam.left + roam.width + feet.x; ++x) {
            bool ground = true;
            for (const sf::Vector2i d : {sf::Vector2i(0, 0), sf::Vector2i(-reach, 0), sf::Vector2i(reach, 0),
                                         sf::Vector2i(0, -reach), sf::Vector2i(0, reach)})
                ground = ground && pixelAt(face, x + d.x, y + d.y).a == 255;
            if (!ground && ++outsideGround <= 5)
                ADD_FAILURE() << "feet at " << x << "," << y << " stand at the face's edge or in space";
        }
    EXPECT_EQ(outsideGround, 0) << "places where a rabbit stands in space or on the face's outline";
}

// Only a rabbit the rule has dropped falls: it sinks into the opening for a moment and is gone.
TEST_F(CatPlanetTest, ARabbitTheRuleDropsSinksIntoTheHoleAndNoOtherRabbitDoes)
{
    CatPlanet planet;
    Level6& level = planet.level;
    const sf::IntRect sit = getFrame(sheetDescription, "cat-rabbit02.png");
    planet.hop(2, {0, 20});
    const sf::Vector2i pointer = planet.middleOf(2) + sf::Vector2i(0, 20);
    for (int i = 0; i < 200 && planet.rabbit(2).state != Level6::Gone; ++i) {
        for (int r = 0; r < 3; ++r)
            EXPECT_FALSE(level.isFalling(r)) << "rabbit " << r << " before anything dropped";
        planet.frame(pointer);
    }
    ASSERT_EQ(planet.rabbit(2).state, Level6::Gone);
    EXPECT_TRUE(level.isFalling(2));
    EXPECT_FALSE(level.isFalling(0));
    EXPECT_FALSE(level.isFalling(1));
    const sf::Vector2i corner(static_cast<int>(planet.rabbit(2).x), static_cast<int>(planet.rabbit(2).y));

    // Pixels of the rabbit's box above and below the line its feet stood on that differ from the
    // picture once it has gone.
    level.update(0.f);
    const auto shown = [&](const sf::Image& picture, const sf::Image& gone, bool belowFeet) {
        int differing = 0;
        for (int y = 0; y < sit.height; ++y)
            for (int x = 0; x < sit.width; ++x) {
                if ((y > layout::cat::rabbitFeet.y) != belowFeet)
                    continue;
                const sf::Vector2i p = corner + sf::Vector2i(x, y);
                differing += colourDistance(pixelAt(picture, p.x, p.y), pixelAt(gone, p.x, p.y)) > 24;
            }
        return differing;
    };
    const sf::Image falling = renderScene(level);
    level.update(Level6::fallDuration / 2.f);
    const sf::Image halfway = renderScene(level);
    level.update(Level6::fallDuration / 2.f + frameStep);
    EXPECT_FALSE(level.isFalling(2));
    const sf::Image gone = renderScene(level);
    saveRender(composeOverSpace(halfway), "cat-rabbit-falling");

    const int atDrop = shown(falling, gone, false);
    const int atHalf = shown(halfway, gone, false);
    EXPECT_GT(atDrop, 200) << "the whole rabbit shows as it drops";
    EXPECT_GT(atHalf, 40) << "half of it still shows halfway";
    EXPECT_LT(atHalf, atDrop * 3 / 4) << "it sinks";
    EXPECT_EQ(shown(halfway, gone, true), 0) << "nothing shows below the line its feet stood on";
}

// The marks between the eyes count the rabbits the hole has taken: none at the start, then one
// more, from the top, on the very frame each rabbit drops, and all three at the end.
namespace {

// Filled marks in the picture: a mark is filled when its rabbit head is drawn white.
int filledHomeMarks(const sf::Image& picture, std::string& pattern)
{
    const sf::IntRect full = getFrame(sheetDescription, layout::cat::homeFullFrame);
    int filled = 0;
    pattern.clear();
    for (int i = 0; i < layout::cat::rabbitCount; ++i) {
        // The middle of the head, above its nose.
        const int x = layout::cat::homeMarksAt.x + full.width / 2;
        const int y = layout::cat::homeMarksAt.y + i * layout::cat::homeMarkStep + full.height / 2;
        const sf::Color c = pixelAt(picture, x, y);
        const bool white = c.r > 225 && c.g > 225 && c.b > 225;
        filled += white;
        pattern += white ? 'X' : '.';
    }
    return filled;
}

} // namespace

TEST_F(CatPlanetTest, TheHomeMarksShowExactlyHowManyRabbitsTheHoleHasTaken)
{
    CatPlanet planet;
    std::string pattern;
    EXPECT_EQ(filledHomeMarks(renderScene(planet.level), pattern), 0) << pattern;
    Herder player(planet.level);
    int gone = 0;
    for (int i = 0; i < 60 * 60 && !planet.level.isComplete(); ++i) {
        planet.frame(player.nextPointer());
        if (planet.level.getGoneCount() == gone && i % 20 != 0)
            continue;
        gone = planet.level.getGoneCount();
        const sf::Image picture = renderScene(planet.level);
        EXPECT_EQ(filledHomeMarks(picture, pattern), gone) << "frame " << i;
        EXPECT_EQ(pattern, std::string(static_cast<std::size_t>(gone), 'X')
                               + std::string(static_cast<std::size_t>(3 - gone), '.'));
        if (gone == 1)
            saveRender(composeOverSpace(picture), "cat-one-rabbit-home");
    }
    ASSERT_TRUE(planet.level.isComplete());
    const sf::Image end = renderScene(planet.level);
    saveRender(composeOverSpace(end), "cat-all-rabbits-home");
    EXPECT_EQ(filledHomeMarks(end, pattern), 3) << pattern;
}

// The fence is drawn where the rule keeps the rabbits: whatever place the roam box allows and
// whatever pose (sitting, mid-hop, wary and leaning either way), the rabbit's drawn pixels lie
// between the side fences, clear of the low front rail, and its feet stand in front of the back rail.
namespace {

struct DrawnExtent {
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
};

// The solid pixels of a rabbit frame, turned by `degrees` about its feet as the scene turns the wary pose.
DrawnExtent extentOf(const char* frameName, float degrees)
{
    const sf::Image sheet = getTexture("cat_planet.png")->copyToImage();
    const sf::IntRect frame = getFrame(sheetDescription, frameName);
    const float footX = static_cast<float>(frame.width) / 2.f, footY = static_cast<float>(frame.height);
    const float turn = degrees * 3.14159265f / 180.f;
    DrawnExtent e;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            if (sheet.getPixel(static_cast<unsigned>(frame.left + x), static_cast<unsigned>(frame.top + y)).a < 16)
                continue;
            for (const sf::Vector2f corner : {sf::Vector2f(0, 0), sf::Vector2f(1, 0), sf::Vector2f(0, 1), sf::Vector2f(1, 1)}) {
                const float px = static_cast<float>(x) + corner.x - footX, py = static_cast<float>(y) + corner.y - footY;
                const float rx = footX + px * std::cos(turn) - py * std::sin(turn);
                const float ry = footY + px * std::sin(turn) + py * std::cos(turn);
                e.left = std::min(e.left, rx);
                e.right = std::max(e.right, rx);
                e.top = std::min(e.top, ry);
                e.bottom = std::max(e.bottom, ry);
            }
        }
    return e;
}

} // namespace

TEST_F(CatPlanetTest, EveryRabbitTheRuleAllowsIsDrawnInsideTheDrawnFence)
{
    namespace cat = layout::cat;
    const float fenceLeft = static_cast<float>(cat::fence.left), fenceTop = static_cast<float>(cat::fence.top);
    const float fenceRight = fenceLeft + static_cast<float>(cat::fence.width);
    const float fenceFront = fenceTop + static_cast<float>(cat::fence.height);
    constexpr float post = 2.5f; // half a post's width, outline included
    // The furthest any rabbit's corner goes: the roam box, plus the pixel a fractional place may spill.
    const float minX = static_cast<float>(cat::roam.left), maxX = minX + static_cast<float>(cat::roam.width) + 1.f;
    const float minY = static_cast<float>(cat::roam.top), maxY = minY + static_cast<float>(cat::roam.height) + 1.f;
    struct Pose {
        const char* frame;
        float degrees;
    };
    const Pose poses[] = {{cat::rabbitSitFrame, 0.f}, {cat::rabbitHopFrame, 0.f}, {cat::rabbitWaryFrame, 9.f},
                          {cat::rabbitWaryFrame, -9.f}};
    for (const Pose& pose : poses) {
        SCOPED_TRACE(std::string(pose.frame) + " turned " + std::to_string(pose.degrees));
        const DrawnExtent e = extentOf(pose.frame, pose.degrees);
        EXPECT_GT(minX + e.left, fenceLeft + post) << "a rabbit at the left edge crosses the left fence";
        EXPECT_LT(maxX + e.right, fenceRight - post) << "a rabbit at the right edge crosses the right fence";
        EXPECT_LT(maxY + e.bottom, fenceFront - static_cast<float>(cat::fencePostHeight))
            << "a rabbit at the front edge covers the front rail";
        EXPECT_GT(minY + static_cast<float>(cat::rabbitFeet.y), fenceTop + 4.f) << "a rabbit at the back stands behind the back rail";
    }

    // And the picture has its fence on those lines: a rail darker than the grass just inside it.
    const sf::Image face = faceAlone();
    const float lift = static_cast<float>(cat::fencePostHeight) * 0.55f;
    const auto railShowsAt = [&](int x, int y, int inX, int inY) {
        const bool shows = colourDistance(pixelAt(face, x, y), pixelAt(face, x + inX, y + inY)) > 28;
        if (!shows)
            ADD_FAILURE() << "no rail at " << x << "," << y;
        return shows;
    };
    int missing = 0;
    for (int x = cat::fence.left + 10; x < static_cast<int>(fenceRight) - 10; x += 7) {
        missing += !railShowsAt(x, static_cast<int>(std::lround(fenceTop - lift)), 0, 8);
        missing += !railShowsAt(x, static_cast<int>(std::lround(fenceFront - lift)), 0, -8);
    }
    for (int y = cat::fence.top + 10; y < static_cast<int>(fenceFront) - 10; y += 7) {
        missing += !railShowsAt(cat::fence.left, static_cast<int>(std::lround(y - lift)), 8, 0);
        missing += !railShowsAt(static_cast<int>(fenceRight), static_cast<int>(std::lround(y - lift)), -8, 0);
    }
    EXPECT_EQ(missing, 0) << "places along the layout's fence where the picture shows no rail";
}

// The pointer's reach, drawn by the scene from the rule's own distance: a ring round the pointer
// while it is over the field near a rabbit, nothing when it is off the field.
TEST_F(CatPlanetTest, TheReachRingIsDrawnAtTheDistanceRabbitsFleeOnlyWhileThePointerIsOverTheField)
{
    const float reach = Level6::fleeDistance();
    {
        // The ring's radius is the rule's: a pointer just inside it scares a rabbit, just outside does not.
        CatPlanet inside, outside;
        const sf::Vector2i middle = inside.middleOf(2);
        inside.level.onMouseMove(middle.x + static_cast<int>(std::floor(reach)), middle.y);
        outside.level.onMouseMove(middle.x + static_cast<int>(std::ceil(reach)), middle.y);
        EXPECT_EQ(inside.rabbit(2).state, Level6::Running);
        EXPECT_EQ(outside.rabbit(2).state, Level6::Idle);
    }

    CatPlanet untouched;
    const sf::Image plain = renderScene(untouched.level);
    const auto renderWithPointer = [&](sf::Vector2i pointer, bool& shown) {
        CatPlanet planet;
        planet.level.onMouseMove(pointer.x, pointer.y);
        shown = planet.level.isReachShown();
        return renderScene(planet.level);
    };

    // Off the field (on the muzzle, off the planet): the picture is exactly the plain one.
    for (const sf::Vector2i off : {sf::Vector2i(256, 400), sf::Vector2i(-40, -40), sf::Vector2i(30, 300)}) {
        bool shown = true;
        const sf::Image picture = renderWithPointer(off, shown);
        EXPECT_FALSE(shown) << off.x << "," << off.y;
        int changed = 0;
        for (int y = 0; y < 512; ++y)
            for (int x = 0; x < 512; ++x)
                changed += pixelAt(picture, x, y) != pixelAt(plain, x, y);
        EXPECT_EQ(changed, 0) << "pointer at " << off.x << "," << off.y << " changes the picture";
    }

    // Over the field, 60 px left of rabbit 2 (too far to scare it): the ring's outer edge lies
    // on the rule's distance all round, wherever no rabbit stands.
    CatPlanet planet;
    const sf::Vector2i pointer = planet.middleOf(2) - sf::Vector2i(60, 0);
    bool shown = false;
    const sf::Image picture = renderWithPointer(pointer, shown);
    ASSERT_TRUE(shown);
    saveRender(composeOverSpace(picture), "cat-reach-ring");
    const auto onARabbit = [&](float x, float y) {
        for (int i = 0; i < planet.level.getRabbitCount(); ++i) {
            const Level6::Rabbit& r = planet.rabbit(i);
            if (x > r.x - 10 && x < r.x + 44 && y > r.y - 10 && y < r.y + 50)
                return true;
        }
        return false;
    };
    int measured = 0, onTheReach = 0;
    for (int step = 0; step < 72; ++step) {
        const float a = 6.2831853f * static_cast<float>(step) / 72.f;
        float outermost = 0.f;
        bool blocked = false;
        for (float r = 14.f; r < 80.f; r += 0.5f) {
            const float x = static_cast<float>(pointer.x) + std::cos(a) * r, y = static_cast<float>(pointer.y) + std::sin(a) * r;
            blocked = blocked || onARabbit(x, y);
            const int px = static_cast<int>(x), py = static_cast<int>(y);
            if (colourDistance(pixelAt(picture, px, py), pixelAt(plain, px, py)) > 12)
                outermost = r;
        }
        if (blocked)
            continue;
        ++measured;
        onTheReach += outermost > reach - 1.f && outermost < reach + 3.f;
    }
    EXPECT_GT(measured, 40);
    EXPECT_EQ(onTheReach, measured) << "directions where the ring's edge is not at the rule's distance";
}

// The orb is seen where it is born: from the moment the mouth opens until the game takes it,
// light swells round it in the mouth; before and after, none.
TEST_F(CatPlanetTest, TheOrbGlowsWhereItIsBornUntilTheGameTakesIt)
{
    CatPlanet planet;
    Level6& level = planet.level;
    const sf::Vector2f orbMiddle(256.f, 467.f);
    // Brightness of a ring round the orb, outside the orb's own picture.
    const auto lightRound = [&](const sf::Image& picture) {
        long total = 0;
        for (int step = 0; step < 48; ++step) {
            const float a = 6.2831853f * static_cast<float>(step) / 48.f;
            for (float r = 36.f; r <= 46.f; r += 2.f) {
                const sf::Color c = pixelAt(picture, static_cast<int>(orbMiddle.x + std::cos(a) * r),
                                            static_cast<int>(orbMiddle.y + std::sin(a) * r));
                total += c.r + c.g + c.b;
            }
        }
        return total;
    };
    ASSERT_TRUE(herdUntilTheMouthOpens(planet));
    EXPECT_TRUE(level.isOrbBirthShown());
    const sf::Image born = renderScene(level);
    saveRender(composeOverSpace(born), "cat-orb-born");
    planet.time.advanceSeconds(0.9f);
    EXPECT_TRUE(level.isOrbBirthShown());
    const sf::Image ready = renderScene(level);
    saveRender(composeOverSpace(ready), "cat-orb-ready");

    level.takeOrb();
    EXPECT_FALSE(level.isOrbBirthShown());
    const sf::Image taken = renderScene(level);
    std::printf("[ orb      ] light round the orb: born %ld, about to fly %ld, taken %ld\n", lightRound(born),
                lightRound(ready), lightRound(taken));
    EXPECT_GT(lightRound(born), lightRound(taken) * 13 / 10) << "no light where the orb is born";
    EXPECT_GT(lightRound(ready), lightRound(born)) << "the light does not swell towards the flight";
}
