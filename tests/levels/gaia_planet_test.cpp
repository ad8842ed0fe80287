/*
 * Tests Level1 through clicks, time steps and renders, against the frames of the Gaia sheet. Most
 * tests share a fixture that loads the asset pack and a new level; clicks go to points chosen to
 * miss lower-numbered eyes, and update is stepped at a fixed rate to carry the openings forward.
 * State is checked through the eyes, the sound pool's next slot and single pixels compared with
 * the sheet. The overlap test swaps in a small pack of its own and reloads the usual one when it
 * ends, because the asset store is shared by the tests.
 */
#include "levels/gaia_planet.h"

#include "levels/scene_helpers.h"
#include "levels/scene_render.h"
#include "resources/assets.h"
#include "resources/asset_store_testing.h"
#include "support/console_capture.h"
#include "support/real_asset_pack.h"
#include "support/sfml_printers.h"

#include <SFML/Audio/Sound.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr float frameStep = 1.f / 60.f;
constexpr const char* openingSound = "10-bunny-disappear.wav";
// Expected screen corners, indexed like getEyes(). They are written out here so that a moved eye
// fails the placement test.
const sf::Vector2i eyeCorners[] = {{81, 204}, {50, 271}, {113, 275}};
const sf::Vector2i planetCorner(28, 49);

sf::IntRect frame(const char* name)
{
    return getFrame("gaia_planet.json", name);
}

// The planet body's part that lies under a picture placed at `corner`.
sf::IntRect planetUnder(sf::Vector2i corner)
{
    const sf::IntRect body = frame("gaia-planet.png");
    // For eye 0 at (81, 204) the shift is (53, 155). Taking it off the size as well ends the
    // rectangle at the body's far edges, so it never reaches into a neighbouring picture on the
    // sheet. The corner must not lie left of or above the planet's.
    const int dx = corner.x - planetCorner.x;
    const int dy = corner.y - planetCorner.y;
    return sf::IntRect(body.left + dx, body.top + dy, body.width - dx, body.height - dy);
}

[[nodiscard]] bool contains(const sf::IntRect& r, int x, int y)
{
    return r.left <= x && x < r.left + r.width && r.top <= y && y < r.top + r.height;
}

class GaiaPlanet : public ::testing::Test {
protected:
    void SetUp() override
    {
        useRealAssetPack();
        sheet = getTexture("gaia_planet.png")->copyToImage();
        ASSERT_GT(frame("gaia-eye1-closed.png").width, 0) << "the Gaia sheet has no eye frames";
        level.load();
        // Fatal because the tests index eyes 0 to 2 without checking the size.
        ASSERT_EQ(level.getEyes().size(), 3u);
    }

    // Returns a copy of the flags, so a test can keep it and compare it with the state after a
    // later click.
    [[nodiscard]] std::vector<bool> openedEyes() const
    {
        std::vector<bool> opened;
        for (const GaiaEye& eye : level.getEyes())
            opened.push_back(eye.opened);
        return opened;
    }

    // A point of eye i's rectangle that no lower-numbered eye's rectangle covers.
    [[nodiscard]] sf::Vector2i ownPointOf(std::size_t i) const
    {
        // Scans row by row from the middle of the rectangle downwards and returns the first free
        // point. Eye 0 has no eyes before it, so it gets the left end of its middle row. A result
        // of (-1, -1) means that the lower half is wholly covered.
        const sf::IntRect r = level.getEyes()[i].hitRect;
        for (int y = r.top + r.height / 2; y < r.top + r.height; ++y) {
            for (int x = r.left; x < r.left + r.width; ++x) {
                bool covered = false;
                for (std::size_t j = 0; j < i; ++j)
                    covered = covered || contains(level.getEyes()[j].hitRect, x, y);
                if (!covered)
                    return {x, y};
            }
        }
        return {-1, -1};
    }

    void run(float seconds)
    {
        // Advances in whole frames and rounds a part frame up: 0.02 s takes two steps. Many small
        // updates also exercise the animation as a running game would, unlike one long step.
        for (float t = 0.f; t < seconds; t += frameStep)
            level.update(frameStep);
    }

    sf::Image sheet;
    Level1 level;
};

TEST_F(GaiaPlanet, EyesTakeTheirPlacesWithClosedFramesAndMatchingHitRectangles)
{
    const sf::IntRect closedFrames[] = {frame("gaia-eye1-closed.png"), frame("gaia-eye2-closed.png"),
                                        frame("gaia-eye2-closed.png")};
    for (std::size_t i = 0; i < 3; ++i) {
        const GaiaEye& eye = level.getEyes()[i];
        const sf::IntRect& closed = closedFrames[i];
        // The hit rectangle is in screen coordinates and takes just its size from the sheet, while
        // the texture rectangle below is the sheet's own.
        EXPECT_EQ(eye.hitRect, sf::IntRect(eyeCorners[i].x, eyeCorners[i].y, closed.width, closed.height)) << i;
        EXPECT_EQ(eye.sprite.getTextureRect(), closed) << i;
        EXPECT_EQ(eye.animation.sprite.getPosition(), sf::Vector2f(eyeCorners[i])) << i;
        EXPECT_FALSE(eye.opened);
    }
    EXPECT_FALSE(level.isComplete());
}

TEST_F(GaiaPlanet, EachEyeOpensOnceWithTheOpeningSoundAtFullVolume)
{
    for (std::size_t i = 0; i < 3; ++i) {
        const sf::Vector2i point = ownPointOf(i);
        ASSERT_GE(point.x, 0) << "eye " << i << " lies wholly under the eyes before it";
        // Read before the click, since playing a sound moves the pool on. The old value then names
        // the voice that the click used, and the modulo covers the wrap from the last slot to 0.
        const int slot = soundPoolNextSlot();
        level.onClick(point.x, point.y);

        EXPECT_TRUE(level.getEyes()[i].opened) << "eye " << i;
        EXPECT_EQ(soundPoolNextSlot(), (slot + 1) % soundPoolSize);
        const sf::Sound* voice = soundPoolVoice(slot);
        ASSERT_NE(voice, nullptr);
        EXPECT_EQ(voice->getBuffer(), getSoundBuffer(openingSound));
        EXPECT_NEAR(voice->getVolume(), 100.f, 0.01f);

        // The same eye again: already open, so nothing happens unless an unopened eye is also there.
        const std::vector<bool> before = openedEyes();
        const int slotAfter = soundPoolNextSlot();
        // Lets the opening gather some elapsed time before the repeat click. No update follows
        // that click, so a restart would leave elapsed at zero and fail the last check of the
        // loop.
        run(0.1f);
        level.onClick(point.x, point.y);
        bool anotherUnopenedHere = false;
        // Starts after i because lower-numbered eyes were already opened by earlier passes of the
        // outer loop.
        for (std::size_t j = i + 1; j < 3; ++j)
            anotherUnopenedHere = anotherUnopenedHere || contains(level.getEyes()[j].hitRect, point.x, point.y);
        if (!anotherUnopenedHere) {
            EXPECT_EQ(openedEyes(), before) << "eye " << i;
            EXPECT_EQ(soundPoolNextSlot(), slotAfter) << "a second click plays nothing";
        }
        EXPECT_GT(level.getEyes()[i].animation.elapsed, 0.f) << "a repeat click must not restart the opening";
    }
}

// One click against eye 0's rectangle. The two edge flags add the closed frame's full width or
// height to the offset, so cases at the far edges need no fixed picture size.
struct EdgeCase {
    const char* name;
    int dx; // offset from the corner, in widths/heights added below
    int dy;
    bool widthEdge;
    bool heightEdge;
    bool hits;
};

TEST_F(GaiaPlanet, FirstEyeHitTestIsHalfOpen)
{
    const sf::IntRect closed = frame("gaia-eye1-closed.png");
    const EdgeCase cases[] = {
        {"top-left corner", 0, 0, false, false, true},
        {"last column and row", -1, -1, true, true, true},
        {"right edge", 0, 0, true, false, false},
        {"bottom edge", 0, 0, false, true, false},
        {"left of the left edge", -1, 0, false, false, false},
        {"above the top edge", 0, -1, false, false, false},
    };
    for (const EdgeCase& c : cases) {
        // A new level for each case, because an eye stays open once clicked and the cases that
        // must miss would then see it open.
        Level1 fresh;
        fresh.load();
        // With a frame 60 wide, the last column is 81 - 1 + 60 = 140 and hits, while the right
        // edge is 81 + 60 = 141 and misses. Other eyes may catch a missing click; the check reads
        // eye 0 alone.
        const int x = 81 + c.dx + (c.widthEdge ? closed.width : 0);
        const int y = 204 + c.dy + (c.heightEdge ? closed.height : 0);
        fresh.onClick(x, y);
        EXPECT_EQ(fresh.getEyes()[0].opened, c.hits) << c.name << " at (" << x << ", " << y << ")";
    }
}

// The shipped eyes 1 and 2 sit apart, so the overlap rule is shown on a small sheet of our own
// whose second eye frames are wide enough to cover both places. The real pack comes back after.
class WideEyeSheet final {
public:
    WideEyeSheet()
    {
        useRealAssetPack(); // keeps the GL context alive for the textures below
        const std::filesystem::path folder = std::filesystem::path(LUMIVOR_BUILD_DIR) / "fixtures" / "gaia-wide-eyes";
        std::filesystem::create_directories(folder / "assets");
        sf::Image picture;
        // One flat colour is enough, since the overlap test looks at rectangles and flags and
        // never at pixels.
        picture.create(256, 256, sf::Color(200, 40, 40));
        picture.saveToFile((folder / "assets" / "gaia_planet.png").string());
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before reload reads the file.
        std::ofstream((folder / "assets" / "gaia_planet.json").string()) << R"({"frames": {
            "gaia-planet.png": {"frame": {"x": 0, "y": 0, "w": 100, "h": 100}},
            "gaia-eye1-hole.png": {"frame": {"x": 100, "y": 0, "w": 20, "h": 20}},
            "gaia-eye1-open.png": {"frame": {"x": 120, "y": 0, "w": 20, "h": 20}},
            "gaia-eye1-closed.png": {"frame": {"x": 140, "y": 0, "w": 20, "h": 20}},
            "gaia-eye2-open.png": {"frame": {"x": 0, "y": 100, "w": 80, "h": 80}},
            "gaia-eye2-closed.png": {"frame": {"x": 80, "y": 100, "w": 80, "h": 80}}}})";
        reload(folder);
    }
    // Puts the usual pack back even when an assertion ends the test early. The working directory
    // ends up at the build folder, whatever it was before.
    ~WideEyeSheet() { reload(LUMIVOR_BUILD_DIR); }
    WideEyeSheet(const WideEyeSheet&) = delete;
    WideEyeSheet& operator=(const WideEyeSheet&) = delete;

private:
    static void reload(const std::filesystem::path& folder)
    {
        // The fixture lacks most of the manifest; its complaints are expected.
        ConsoleCapture out(std::cout);
        ConsoleCapture err(std::cerr);
        // The order matters: the old store is emptied first, and the directory changes before
        // loadAssets, which is given no folder of its own. Both captures last until the function
        // returns, so they span all four calls.
        resetAssetStoreForTests();
        std::filesystem::current_path(folder);
        loadAssets();
        finishTextures();
    }
};

TEST(GaiaPlanetOverlap, TheLowerNumberedUnopenedEyeOpensFirstThenTheOther)
{
    // Declared before the level so that it is destroyed after it: the level is gone by the time
    // the destructor resets the store.
    const WideEyeSheet wide;
    Level1 level;
    level.load();
    // States the premise of the test. These rectangles share x 113 to 129 and y 275 to 350, which
    // holds the click point (120, 300); eye 0's small rectangle is well clear of it.
    ASSERT_EQ(level.getEyes()[1].hitRect, sf::IntRect(50, 271, 80, 80));
    ASSERT_EQ(level.getEyes()[2].hitRect, sf::IntRect(113, 275, 80, 80));
    const auto opened = [&level] {
        return std::vector<bool>{level.getEyes()[0].opened, level.getEyes()[1].opened, level.getEyes()[2].opened};
    };

    const int slot = soundPoolNextSlot();
    level.onClick(120, 300); // inside both
    EXPECT_EQ(opened(), (std::vector<bool>{false, true, false}));
    level.onClick(120, 300);
    EXPECT_EQ(opened(), (std::vector<bool>{false, true, true})) << "the open eye lets the click through";
    EXPECT_EQ(soundPoolNextSlot(), (slot + 2) % soundPoolSize);
    level.onClick(120, 300);
    EXPECT_EQ(soundPoolNextSlot(), (slot + 2) % soundPoolSize) << "both open: the third click plays nothing";
}

TEST_F(GaiaPlanet, CompleteAboutSixTenthsOfASecondAfterTheThirdClick)
{
    for (std::size_t i = 0; i < 3; ++i) {
        const sf::Vector2i point = ownPointOf(i);
        level.onClick(point.x, point.y);
        // Spaces the clicks so that the eyes are 0.75, 0.5 and 0.25 s into their openings after
        // the loop. The third is therefore the last to finish and decides when the level
        // completes.
        run(0.25f);
    }
    // The third eye was clicked 0.25 s ago; its opening needs just over 0.6 s.
    EXPECT_FALSE(level.isComplete());
    float sinceThird = 0.25f;
    // The 2 s limit turns a level that never completes into a failed check instead of an endless
    // loop.
    while (!level.isComplete() && sinceThird < 2.f) {
        level.update(frameStep);
        sinceThird += frameStep;
    }
    EXPECT_TRUE(level.isComplete());
    EXPECT_GT(sinceThird, 0.6f);
    EXPECT_LT(sinceThird, 0.66f);
    for (const GaiaEye& eye : level.getEyes())
        EXPECT_EQ(eye.animation.sprite.getTextureRect().left, eye.animation.frames[1].left) << "ends open";
}

TEST_F(GaiaPlanet, OrbIsTheOpenFirstEyeBeforeAndAfterItIsTaken)
{
    const sf::Texture* texture = getTexture("gaia_planet.png");
    for (int taken = 0; taken < 2; ++taken) {
        if (taken == 1)
            level.takeOrb();
        // Fetched anew in each pass: pass 0 sees the level untouched, pass 1 after takeOrb. No eye
        // has been clicked, so the orb shows the open picture whatever the state of eye 0.
        const PackSprite orb = level.getOrbSprite();
        EXPECT_EQ(orb.getTexture(), texture);
        EXPECT_EQ(orb.getTextureRect(), frame("gaia-eye1-open.png"));
        EXPECT_EQ(orb.getPosition(), sf::Vector2f(81.f, 204.f));
    }
}

// Renders: which picture shows at a chosen spot of each eye, in each state of the planet.
TEST_F(GaiaPlanet, RendersClosedThenOpenEyesAndTheSocketOnTopOfThePlanet)
{
    const sf::IntRect eye1Closed = frame("gaia-eye1-closed.png");
    const sf::IntRect eye1Open = frame("gaia-eye1-open.png");
    const sf::IntRect hole = frame("gaia-eye1-hole.png");
    const sf::IntRect eye2Closed = frame("gaia-eye2-closed.png");
    const sf::IntRect eye2Open = frame("gaia-eye2-open.png");
    // The open pictures are cut to the closed size, so any offset found below is valid in both.
    const sf::IntRect sized1Open(eye1Open.left, eye1Open.top, eye1Closed.width, eye1Closed.height);
    const sf::IntRect sized2Open(eye2Open.left, eye2Open.top, eye2Closed.width, eye2Closed.height);

    // Spots where closed, open, socket and the planet underneath all differ.
    const DistinctSpot spot0 = findDistinctSpot(sheet, eye1Closed, {sized1Open, hole, planetUnder(eyeCorners[0])});
    // A second spot for eye 0, searched from the open picture's side. The socket is checked at
    // both, so neither a leftover closed eye nor a leftover open one could pass for it.
    const DistinctSpot spot0Open = findDistinctSpot(sheet, sized1Open, {eye1Closed, hole, planetUnder(eyeCorners[0])});
    const DistinctSpot spot1 = findDistinctSpot(sheet, eye2Closed, {sized2Open, planetUnder(eyeCorners[1])});
    const DistinctSpot spot2 = findDistinctSpot(sheet, eye2Closed, {sized2Open, planetUnder(eyeCorners[2])});
    ASSERT_TRUE(spot0.found && spot0Open.found && spot1.found && spot2.found);
    EXPECT_GE(spot0.distance, 40) << "closed, open and socket pictures of eye 0 look alike";
    // "Eye 2" here is the sheet's name for the picture that eyes 1 and 2 share. The minimum
    // distance asks for a clear difference, beyond the bare one that `found` reports.
    EXPECT_GE(spot1.distance, 40) << "closed and open pictures of eye 2 look alike";

    const auto renderedAt = [](const sf::Image& image, sf::Vector2i corner, sf::Vector2i offset) {
        return pixelAt(image, corner.x + offset.x, corner.y + offset.y);
    };
    const auto sheetAt = [this](const sf::IntRect& r, sf::Vector2i offset) {
        return pixelAt(sheet, r.left + offset.x, r.top + offset.y);
    };

    const sf::Image closed = renderScene(level);
    saveRender(closed, "gaia-closed");
    EXPECT_EQ(renderedAt(closed, eyeCorners[0], spot0.offset), sheetAt(eye1Closed, spot0.offset));
    EXPECT_EQ(renderedAt(closed, eyeCorners[1], spot1.offset), sheetAt(eye2Closed, spot1.offset));
    EXPECT_EQ(renderedAt(closed, eyeCorners[2], spot2.offset), sheetAt(eye2Closed, spot2.offset));
    const sf::IntRect body = frame("gaia-planet.png");
    // An offset within the body picture, used from the planet's corner in the render and from the
    // frame's corner in the sheet. It has to be a spot that no eye covers.
    const sf::Vector2i planetMiddle(body.width / 2, body.height / 2);
    EXPECT_EQ(renderedAt(closed, planetCorner, planetMiddle), sheetAt(body, planetMiddle));
    EXPECT_EQ(pixelAt(closed, 2, 2).a, 0) << "outside the planet stays transparent";

    for (std::size_t i = 0; i < 3; ++i) {
        const sf::Vector2i point = ownPointOf(i);
        level.onClick(point.x, point.y);
    }
    // All three eyes were clicked with no time between them, so one short step leaves them equally
    // far into their openings, well before the open frame.
    level.update(0.1f);
    const sf::Image opening = renderScene(level);
    EXPECT_EQ(renderedAt(opening, eyeCorners[0], spot0.offset), sheetAt(eye1Closed, spot0.offset))
        << "an opening eye shows its closed frame first";
    // Brings the total to about 0.8 s, past the 0.6 s or so that an opening takes.
    run(0.7f);
    ASSERT_TRUE(level.isComplete());

    const sf::Image open = renderScene(level);
    saveRender(open, "gaia-open");
    EXPECT_EQ(renderedAt(open, eyeCorners[0], spot0.offset), sheetAt(sized1Open, spot0.offset));
    EXPECT_EQ(renderedAt(open, eyeCorners[1], spot1.offset), sheetAt(sized2Open, spot1.offset));
    EXPECT_EQ(renderedAt(open, eyeCorners[2], spot2.offset), sheetAt(sized2Open, spot2.offset));

    level.takeOrb();
    const sf::Image socket = renderScene(level);
    saveRender(socket, "gaia-socket");
    EXPECT_EQ(renderedAt(socket, eyeCorners[0], spot0.offset), sheetAt(hole, spot0.offset));
    EXPECT_EQ(renderedAt(socket, eyeCorners[0], spot0Open.offset), sheetAt(hole, spot0Open.offset));
    EXPECT_EQ(renderedAt(socket, eyeCorners[1], spot1.offset), sheetAt(sized2Open, spot1.offset)) << "eye 1 stays open";
    EXPECT_EQ(renderedAt(socket, eyeCorners[2], spot2.offset), sheetAt(sized2Open, spot2.offset)) << "eye 2 stays open";
}

TEST_F(GaiaPlanet, ClickRectOutlinesShowOnlyOnIdleEyesWhenSwitchedOn)
{
    // The flag is global, so it is on just for the render and off again before any check, and
    // cannot leak into other tests.
    showClickRects = true;
    const sf::Image outlined = renderScene(level);
    showClickRects = false;
    saveRender(outlined, "gaia-click-rects");
    // The outline sits just outside the rectangle, white over whatever is there.
    for (std::size_t i = 0; i < 3; ++i) {
        const sf::IntRect r = level.getEyes()[i].hitRect;
        // Samples one pixel above the middle of the top edge, where the outline runs but the eye's
        // own picture does not reach.
        const sf::Color edge = pixelAt(outlined, r.left + r.width / 2, r.top - 1);
        EXPECT_EQ(edge, sf::Color::White) << "eye " << i;
    }
    const sf::Vector2i point = ownPointOf(0);
    level.onClick(point.x, point.y);
    showClickRects = true;
    // No update comes between click and render, so the outline must vanish as soon as the eye
    // counts as opened, not when its opening ends.
    const sf::Image afterOpening = renderScene(level);
    showClickRects = false;
    const sf::IntRect r0 = level.getEyes()[0].hitRect;
    EXPECT_NE(pixelAt(afterOpening, r0.left + r0.width / 2, r0.top - 1), sf::Color::White) << "an opened eye has no outline";
}

} // namespace
