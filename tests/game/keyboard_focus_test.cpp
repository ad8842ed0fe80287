// The focus ring over a planet's hotspots: Tab order, arrows, Enter through the click path,
// the ring following the drifting, tilting planet, and what the hover cursor is told.

#include "game_rig.h"

#include "game/keyboard_aids.h"
#include "game/motion.h"
#include "game/planet_transform.h"
#include "levels/cut_scene.h"
#include "support/sfml_printers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Five spots laid out so every arrow has one clear answer; ids 10..14 are A..E.
enum SpotId { A = 10, B = 11, C = 12, D = 13, E = 14 };
const sf::IntRect spotA(100, 100, 40, 40); // centre (120, 120)
const sf::IntRect spotB(300, 100, 40, 40); // centre (320, 120)
const sf::IntRect spotC(210, 250, 40, 40); // centre (230, 270)
const sf::IntRect spotD(100, 410, 40, 40); // centre (120, 430)
const sf::IntRect spotE(380, 380, 40, 40); // centre (400, 400)

PlayerIntent intent(IntentKind kind)
{
    PlayerIntent i;
    i.kind = kind;
    return i;
}

PlayerIntent move(Direction direction, bool repeat = false)
{
    PlayerIntent i = intent(IntentKind::Move);
    i.direction = direction;
    i.repeat = repeat;
    return i;
}

int colourDistance(sf::Color a, sf::Color b)
{
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

class KeyboardFocus : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(rig.reach(1, StatePlay));
        for (int i = 0; i < 6; ++i)
            rig.planet(i).complete = false;
        planet().spots = fiveSpots();
        // On until the planet visibly tilts, so every mapping below is a real turn.
        for (int i = 0; i < 900 && std::fabs(rig.game().wobble().angle) < 0.5f; ++i)
            rig.frame();
        ASSERT_GE(std::fabs(rig.game().wobble().angle), 0.5f);
    }

    static HotspotList fiveSpots()
    {
        HotspotList spots;
        spots.add(A, spotA);
        spots.add(B, spotB);
        spots.add(C, spotC);
        spots.add(D, spotD);
        spots.add(E, spotE);
        return spots;
    }

    FakePlanet& planet() { return rig.planet(1); }
    Game& game() { return rig.game(); }

    [[nodiscard]] int focused() { return game().keyboardAids().focus().indexIn(game().clickableNow()) < 0 ? -1 : game().keyboardAids().focus().id(); }

    // The window point a planet point is drawn at now, to the nearest pixel.
    [[nodiscard]] sf::Vector2i windowAt(double lx, double ly)
    {
        const sf::Vector2<double> at = windowFromLocal(game().wobble(), lx, ly);
        return {static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y))};
    }

    GameRig rig;
};

TEST_F(KeyboardFocus, TabWalksInReadingOrderAndWrapsShiftTabWalksBack)
{
    EXPECT_FALSE(game().keyboardAids().focus().hasFocus());
    const int order[] = {A, B, C, E, D, A};
    for (int id : order) {
        game().handleIntent(intent(IntentKind::Next));
        EXPECT_EQ(focused(), id);
    }
    game().handleIntent(intent(IntentKind::Previous));
    EXPECT_EQ(focused(), D);
    game().handleIntent(intent(IntentKind::Previous));
    EXPECT_EQ(focused(), E);
}

TEST_F(KeyboardFocus, ArrowsPickTheNearestSpotThatWayAndStayWhenThereIsNone)
{
    const struct {
        Direction direction;
        int expected;
    } steps[] = {
        {Direction::Right, A}, // nothing focused: the first in reading order
        {Direction::Right, B}, {Direction::Down, C},  {Direction::Up, B},   {Direction::Down, C},
        {Direction::Left, A},  {Direction::Up, A},    {Direction::Down, D}, {Direction::Right, E},
        {Direction::Right, E}, {Direction::Up, B},    {Direction::Left, A}, {Direction::Down, D},
        {Direction::Down, D},
    };
    for (const auto& step : steps) {
        game().handleIntent(move(step.direction));
        EXPECT_EQ(focused(), step.expected) << "after moving " << static_cast<int>(step.direction);
    }
}

// A row drawn with a little jitter reads as one row, left to right, whatever its heights; an
// arrow never takes a spot more than 45 degrees off its way while one lies within them (the
// tree's top-left fruit, Right: not the fruit just below and a few pixels right).
TEST_F(KeyboardFocus, TabReadsJitteredRowsLeftToRightAndArrowsKeepWithin45Degrees)
{
    HotspotList jittered;
    jittered.add(1, {280, 75, 40, 40});   // centre (300, 95)
    jittered.add(2, {80, 80, 40, 40});    // centre (100, 100)
    jittered.add(3, {180, 92, 40, 40});   // centre (200, 112)
    jittered.add(4, {30, 140, 40, 40});   // centre (50, 160), the next row
    jittered.add(5, {85, 180, 40, 40});   // centre (105, 200), just below 2
    planet().spots = jittered;
    for (int id : {2, 3, 1, 4, 5, 2}) {
        game().handleIntent(intent(IntentKind::Next));
        EXPECT_EQ(focused(), id);
    }

    HotspotList fruits;
    fruits.add(1, {80, 80, 40, 40});   // centre (100, 100), focused
    fruits.add(2, {85, 180, 40, 40});  // centre (105, 200): 3 degrees off straight down
    fruits.add(3, {280, 200, 40, 40}); // centre (300, 220): 31 degrees below straight right
    planet().spots = fruits;
    const struct {
        int from;
        Direction direction;
        int expected;
    } steps[] = {
        {1, Direction::Right, 3}, {1, Direction::Down, 2}, {2, Direction::Right, 3},
        {3, Direction::Left, 2},  {2, Direction::Up, 1},   {3, Direction::Up, 1},
    };
    for (const auto& step : steps) {
        while (focused() != step.from)
            game().handleIntent(intent(IntentKind::Next));
        game().handleIntent(move(step.direction));
        EXPECT_EQ(focused(), step.expected) << "from " << step.from << " moving " << static_cast<int>(step.direction);
    }
}

TEST_F(KeyboardFocus, EnterClicksTheFocusedSpotsAimThroughTheClickPathOfTheTiltedPlanet)
{
    game().handleIntent(intent(IntentKind::Activate));
    EXPECT_EQ(focused(), A) << "the first Enter only shows where the focus is";
    EXPECT_TRUE(planet().clicks.empty());
    for (int id : {A, B, C, E, D}) {
        rig.frame(); // the planet drifts between presses
        while (focused() != id)
            game().handleIntent(intent(IntentKind::Next));
        const HotspotList spots = game().clickableNow();
        const Hotspot* spot = spots.find(id);
        const sf::Vector2i aim = spots.aimPoint(static_cast<std::size_t>(spot - spots.begin()));
        game().handleIntent(intent(IntentKind::Activate));
        ASSERT_FALSE(planet().clicks.empty());
        const sf::Vector2i landed = planet().clicks.back();
        EXPECT_TRUE(spot->area.contains(landed)) << "spot " << id;
        EXPECT_LE(std::abs(landed.x - aim.x), 1) << "spot " << id;
        EXPECT_LE(std::abs(landed.y - aim.y), 1) << "spot " << id;
    }
    EXPECT_EQ(planet().clicks.size(), 5u);
}

TEST_F(KeyboardFocus, TheRingShowsAfterAKeyFollowsTheDriftAndGoesWhenTheMouseMoves)
{
    rig.frame();
    EXPECT_EQ(game().keyboardAids().ring().getRadius(), 0.f) << "no ring before a key is used";
    game().handleIntent(intent(IntentKind::Next));
    game().handleIntent(intent(IntentKind::Next)); // B
    for (int i = 0; i < 90; ++i) {
        rig.frame();
        const sf::Vector2<double> centre = windowFromLocal(game().wobble(), 320.0, 120.0);
        ASSERT_NEAR(game().keyboardAids().ring().getPosition().x, centre.x, 0.01) << "frame " << i;
        ASSERT_NEAR(game().keyboardAids().ring().getPosition().y, centre.y, 0.01) << "frame " << i;
    }
    EXPECT_GE(game().keyboardAids().ring().getRadius(), 20.f) << "the ring goes round the 40 x 40 spot";

    // The ring is really on screen: its bright colour around the spot, nothing of it elsewhere.
    const sf::Image shown = rig.screen();
    const sf::Color bright = game().keyboardAids().ring().getOutlineColor();
    const sf::Vector2f at = game().keyboardAids().ring().getPosition();
    const float r = game().keyboardAids().ring().getRadius() + 1.f;
    int onRing = 0;
    for (int k = 0; k < 16; ++k) {
        const double a = k * 3.14159265358979 / 8.0;
        const auto x = static_cast<unsigned>(std::lround(at.x + r * std::cos(a)));
        const auto y = static_cast<unsigned>(std::lround(at.y + r * std::sin(a)));
        onRing += colourDistance(shown.getPixel(x, y), bright) < 40 ? 1 : 0;
    }
    EXPECT_GE(onRing, 14);

    rig.frame({mouseMove(10, 10)});
    EXPECT_EQ(game().keyboardAids().ring().getRadius(), 0.f) << "the mouse is back";
    EXPECT_EQ(game().keyboardAids().focus().id(), B) << "but the focus is kept for the next key";
    game().handleIntent(move(Direction::Down));
    rig.frame();
    EXPECT_EQ(focused(), C);
    EXPECT_GT(game().keyboardAids().ring().getRadius(), 0.f);
}

TEST_F(KeyboardFocus, AFocusedSpotGoneBrieflyKeepsTheFocusOneGoneForGoodHandsItOnInReadingOrder)
{
    game().handleIntent(intent(IntentKind::Next)); // A
    HotspotList withoutA;
    for (const Hotspot& spot : fiveSpots())
        if (spot.id != A)
            withoutA.add(spot.id, spot.area);

    // A switch held down for a moment: the focus waits for it.
    planet().spots = withoutA;
    for (int i = 0; i < 12; ++i)
        rig.frame();
    game().handleIntent(intent(IntentKind::Activate));
    EXPECT_TRUE(planet().clicks.empty()) << "Enter on a thing that cannot be clicked now does nothing";
    planet().spots = fiveSpots();
    rig.frame();
    EXPECT_EQ(focused(), A);

    // A popped mushroom: after the grace the next spot in reading order takes the focus, as Tab would.
    planet().spots = withoutA;
    const int graceFrames = static_cast<int>(HotspotFocus::goneGrace * 60.f);
    for (int i = 0; i < graceFrames - 1; ++i)
        rig.frame();
    EXPECT_EQ(game().keyboardAids().focus().id(), A);
    for (int i = 0; i < 3; ++i)
        rig.frame();
    EXPECT_EQ(focused(), B) << "B follows A in reading order (C is nearer, but a row down)";

    // The last in reading order gone: round to the first.
    game().handleIntent(intent(IntentKind::Previous)); // from B, back round to the last
    ASSERT_EQ(focused(), D);
    HotspotList withoutD;
    for (const Hotspot& spot : fiveSpots())
        if (spot.id != D)
            withoutD.add(spot.id, spot.area);
    planet().spots = withoutD;
    for (int i = 0; i < graceFrames + 3; ++i)
        rig.frame();
    EXPECT_EQ(focused(), A);
}

TEST_F(KeyboardFocus, KeysKeepTheRingOnTheNextPlanetStartingFromItsFirstSpot)
{
    game().handleIntent(intent(IntentKind::Next));
    game().handleIntent(intent(IntentKind::Next));
    HotspotList next;
    next.add(7, {400, 300, 30, 30});
    next.add(8, {50, 60, 30, 30});
    rig.planet(2).spots = next;
    ASSERT_TRUE(rig.reach(2, StatePlay));
    rig.planet(2).complete = false;
    rig.frame();
    EXPECT_EQ(focused(), 8) << "the top one comes first";
    EXPECT_GT(game().keyboardAids().ring().getRadius(), 0.f);
}

TEST_F(KeyboardFocus, StartSkipsLikeSAndTheCutSceneGoesOnForAnyKeyButARepeat)
{
    game().handleIntent(intent(IntentKind::Skip));
    EXPECT_TRUE(game().skipPending());

    GameRig fresh;
    ASSERT_TRUE(fresh.reach(0, StateCutscene));
    Game& words = fresh.game();
    const PlayerIntent goesOn[] = {intent(IntentKind::Activate), intent(IntentKind::Next),
                                   intent(IntentKind::Previous), move(Direction::Left)};
    int bubble = words.cutscene().getCurrentBubble();
    for (const PlayerIntent& i : goesOn) {
        words.handleIntent(move(Direction::Down, true));
        words.handleIntent(intent(IntentKind::Skip));
        EXPECT_EQ(words.cutscene().getCurrentBubble(), bubble) << "a repeat or a skip says nothing here";
        words.handleIntent(i);
        EXPECT_EQ(words.cutscene().getCurrentBubble(), ++bubble);
    }
    EXPECT_TRUE(words.clickableAt({-3, 9999})) << "the cut scene takes a click anywhere";
}

// The hover cursor's question, asked on the tilted, drifting planet: points 1.5 pixels
// inside and outside each edge of a spot, wherever the drift has taken it.
TEST_F(KeyboardFocus, ClickableExactlyOverTheSpotsOfTheTiltedDriftingPlanet)
{
    const struct {
        double x;
        double y;
        bool clickable;
    } points[] = {
        {101.5, 120.0, true},  {98.5, 120.0, false},  {138.5, 120.0, true},  {141.5, 120.0, false},
        {120.0, 101.5, true},  {120.0, 98.5, false},  {120.0, 138.5, true},  {120.0, 141.5, false},
        {101.5, 101.5, true},  {138.5, 138.5, true},  {98.5, 98.5, false},   {141.5, 141.5, false},
        {230.0, 270.0, true},  {400.0, 400.0, true},  {120.0, 430.0, true},  {250.0, 120.0, false},
        {-20.0, -20.0, false}, {530.0, 300.0, false},
    };
    for (int drift = 0; drift < 4; ++drift) {
        for (int i = 0; i < 40; ++i)
            rig.frame();
        for (const auto& p : points) {
            const sf::Vector2i window = windowAt(p.x, p.y);
            EXPECT_EQ(game().clickableAt(window), p.clickable)
                << "planet point " << p.x << "," << p.y << " at window " << window.x << "," << window.y
                << ", angle " << game().wobble().angle;
        }
    }
    planet().spots = HotspotList();
    EXPECT_FALSE(game().clickableAt(windowAt(120.0, 120.0))) << "nothing clickable, nothing under the hand";
}

// Each frame the scene hears which spot a player rests on: the one under the pointer, or while
// the keys are in use the focused one, wherever the pointer was left; none off every spot.
TEST_F(KeyboardFocus, TheSceneHearsWhichSpotThePointerOrTheFocusRestsOn)
{
    const struct {
        const char* name;
        bool tab;                    // Tab is pressed, or else
        sf::Vector2<double> pointer; // the mouse moves to this planet point
        int expected;
    } steps[] = {
        {"pointer on C", false, {230.0, 270.0}, C},
        {"pointer on the planet off every spot", false, {250.0, 200.0}, -1},
        {"pointer on E", false, {400.0, 400.0}, E},
        {"Tab: the focus on A, the pointer still on E", true, {}, A},
        {"Tab again: B", true, {}, B},
        {"the mouse is back, on D", false, {120.0, 430.0}, D},
        {"pointer off the planet", false, {-30.0, 250.0}, -1},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.tab) {
            game().handleIntent(intent(IntentKind::Next));
            rig.frame();
        } else {
            const sf::Vector2i at = windowAt(step.pointer.x, step.pointer.y);
            rig.frame({mouseMove(at.x, at.y)});
        }
        EXPECT_EQ(planet().hovered, step.expected);
    }
    planet().spots = HotspotList();
    rig.frame({mouseMove(windowAt(120.0, 430.0).x, windowAt(120.0, 430.0).y)});
    EXPECT_EQ(planet().hovered, -1) << "nothing clickable, nothing rested on";
}

TEST(KeyboardFocusStates, NothingIsClickableWhileThePlanetsSlideOrTheEndPlays)
{
    GameRig rig;
    rig.planet(1).spots.add(0, {0, 0, 512, 512});
    ASSERT_TRUE(rig.reach(1, StateTransition));
    EXPECT_FALSE(rig.game().clickableAt({400, 300}));
    EXPECT_TRUE(rig.game().clickableNow().empty());
    ASSERT_TRUE(rig.reach(6, StateEnd));
    EXPECT_FALSE(rig.game().clickableAt({400, 300}));
}

} // namespace

// A held push moves the pointer at one steady speed the player can aim with, from the first
// frame to the last, and never past the picture's edges, whichever way it is pushed.
TEST(KeyboardPointer, AHeldPushMovesAtOneSteadySpeedAndNeverLeavesThePicture)
{
    KeyboardAids aids;
    const PlanetWobble planet{};
    sf::Vector2f pointer(400.f, 300.f);
    aids.setSteering({1.f, 0.f});
    aids.steer(0.f, pointer, planet); // the keys take the pointer where it is
    float previous = pointer.x;
    std::vector<float> steps;
    for (int frame = 0; frame < 90; ++frame) {
        aids.steer(1.f / 60.f, pointer, planet);
        steps.push_back(pointer.x - previous);
        previous = pointer.x;
    }
    const auto [slowest, fastest] = std::minmax_element(steps.begin(), steps.end());
    EXPECT_GT(*slowest, 1.f) << "the first frames move too";
    EXPECT_NEAR(*fastest, *slowest, 1e-3f) << "no gathering pace while held";
    EXPECT_LT(*fastest * 60.f, 200.f) << "slow enough to aim at a rabbit";

    const struct {
        sf::Vector2f push;
    } pushes[] = {{{-1.f, 0.f}}, {{1.f, 0.f}}, {{0.f, -1.f}}, {{0.f, 1.f}}, {{1.f, 1.f}}, {{-1.f, -1.f}}};
    for (const auto& push : pushes) {
        aids.setSteering(push.push);
        for (int frame = 0; frame < 60 * 8; ++frame) {
            aids.steer(1.f / 60.f, pointer, planet);
            ASSERT_GE(pointer.x, 0.f);
            ASSERT_LT(pointer.x, 800.f);
            ASSERT_GE(pointer.y, 0.f);
            ASSERT_LT(pointer.y, 600.f);
        }
    }
}

// Keys in use: the pointer-driven planet shows the keys' pointer from its first frame, before
// any arrow is pressed; with the mouse in use it waits for an arrow.
TEST(KeyboardPointer, KeysInUseShowTheirPointerFromThePlanetsFirstFrame)
{
    const PlanetWobble planet{};
    KeyboardAids mouseUser;
    sf::Vector2f pointer(-1.f, -1.f);
    mouseUser.steer(1.f / 60.f, pointer, planet);
    EXPECT_FALSE(mouseUser.drivesPointer());

    KeyboardAids keyUser;
    keyUser.keysUsed(5);
    keyUser.steer(1.f / 60.f, pointer, planet);
    EXPECT_TRUE(keyUser.drivesPointer());
    EXPECT_TRUE(insidePlanet(toPlanetPixel(planet, {static_cast<int>(pointer.x), static_cast<int>(pointer.y)})))
        << "it starts over the planet, where it can do something";
}
