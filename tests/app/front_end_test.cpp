/*
 * Drives the whole shell from loading through splash, title and play to the credits, and checks
 * what each screen shows, plays and listens to. Time passes by the amounts given to frameAfter, so
 * limits can be tested to the millisecond without waiting. The suites are aliases of one fixture
 * and share its helpers for reaching a screen. theGame and the asset counters are global, so tests
 * that start several shells in a row reset the old shell, and some the counters too, before
 * opening the next.
 */
#include "shell_rig.h"

#include "game/game.h"
#include "resources/asset_store_testing.h"
#include "resources/assets.h"
#include "support/sfml_printers.h"

#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <atomic>
#include <cmath>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace {

using ShellStart = ShellTest;
using ShellLoading = ShellTest;
using ShellSplash = ShellTest;
using ShellTitle = ShellTest;
using ShellPlaying = ShellTest;
using ShellClosing = ShellTest;

TEST_F(ShellStart, OpensTheWindowAndWritesTheLinkedLibraryVersion)
{
    for (const BuildFlavour* flavour : {&quietBuild, &fullBuild}) {
        out.clear();
        open(*flavour);
        EXPECT_EQ(out.text(), "SFML 2.5\n");
        EXPECT_TRUE(shell->window().isOpen());
        EXPECT_EQ(shell->window().getSize(), sf::Vector2u(800, 600));
        EXPECT_EQ(shell->state(), Loading);
        // The tune has a music object just in the build whose flavour turns music on, so callers
        // have to expect null.
        EXPECT_EQ(shell->introTune().music() != nullptr, flavour->musicEnabled);
        shell.reset();
    }
}

TEST_F(ShellStart, FullBuildAsksForEightfoldAntialiasingAndTheQuietBuildForNoneBothAtSixtyFrames)
{
    const struct {
        const BuildFlavour* flavour;
        unsigned antialiasing;
    } cases[] = {{&fullBuild, 8u}, {&quietBuild, 0u}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.antialiasing);
        open(*c.flavour);
        const WindowRequest& asked = shell->windowShell().request();
        EXPECT_EQ(asked.context.antialiasingLevel, c.antialiasing);
        EXPECT_EQ(asked.framerateLimit, 60u);
        EXPECT_TRUE(asked.verticalSync);
        // The window got what the platform could give: none when none was asked for, some otherwise.
        const unsigned granted = shell->window().getSettings().antialiasingLevel;
        // What is granted depends on the graphics driver, so the test asks for some smoothing or
        // none and for no more than was requested, not for exactly 8.
        EXPECT_EQ(granted > 0u, c.antialiasing > 0u) << "granted " << granted;
        EXPECT_LE(granted, c.antialiasing);
        shell.reset();
    }
}

TEST_F(ShellLoading, ProgressShowsOnlyAfterTheFirstSecondOncePerFrameOnOneLine)
{
    // This loader stops at 5 of 32 until release() is called, which holds the shell in Loading for
    // as long as the test needs.
    GatedLoader loader;
    open(quietBuild, loader.body());
    // The loader works on its own thread. Waiting for its total keeps the expected counts from
    // depending on which thread runs first.
    while (assetsTotal.load() != 32)
        std::this_thread::yield();
    out.clear();

    shell->runFrame();
    frameAfter(0.5f);
    frameAfter(0.5f); // exactly one second: still quiet
    EXPECT_EQ(out.text(), "");
    EXPECT_EQ(shell->state(), Loading);

    // The limit is strict: at exactly 1 second nothing is printed, and at 1.001 seconds the count
    // appears.
    frameAfter(0.001f);
    EXPECT_EQ(out.text(), "Loaded: 5 of 32 resources");
    shell->runFrame();
    shell->runFrame();
    // The count is printed anew by each frame, even when no time has passed and nothing was
    // loaded, and without a line break in between.
    EXPECT_EQ(out.text(), "Loaded: 5 of 32 resourcesLoaded: 5 of 32 resourcesLoaded: 5 of 32 resources");
    EXPECT_EQ(shell->state(), Loading);

    loader.release();
    loader.waitUntilDone();
    out.clear();
    shell->runFrame();
    EXPECT_EQ(out.text(), "Loaded: 32 of 32 resourcesFinished loading.");
    EXPECT_EQ(shell->state(), Splash);
    out.clear();
    shell->runFrame();
    EXPECT_EQ(out.text(), "");
}

TEST_F(ShellLoading, ALoaderFasterThanASecondStillLeavesTheWindowBlackForASecond)
{
    open();
    // All 32 assets are in before the first frame, so from here on the time alone holds the screen
    // back.
    while (assetsLoaded.load() < 32)
        std::this_thread::yield();
    out.clear();
    for (int frame = 0; frame < 60; ++frame) {
        // Sixty frames of 1/61 s make about 0.984 s, just short of the limit. The 0.02 s after the
        // loop bring it to about 1.004 s.
        frameAfter(1.f / 61.f);
        ASSERT_EQ(shell->state(), Loading) << "frame " << frame;
    }
    EXPECT_EQ(shownPixel(400, 300), sf::Color::Black);
    EXPECT_EQ(out.text(), "");
    frameAfter(0.02f);
    EXPECT_EQ(shell->state(), Splash);
    EXPECT_EQ(out.text(), "Loaded: 32 of 32 resourcesFinished loading.");
}

TEST_F(ShellSplash, SplashShowsItsImageAndSound)
{
    reachSplash();
    EXPECT_EQ(shell->splashScreen().picture().getTexture(), getTexture("team-splash.png"));
    EXPECT_EQ(shell->splashScreen().picture().getPosition(), sf::Vector2f(0.f, 0.f));
    EXPECT_EQ(shell->splashScreen().jingle().getBuffer(), getSoundBuffer("tamsiel.wav"));
    EXPECT_FLOAT_EQ(shell->splashScreen().jingle().getVolume(), 200.f);
    EXPECT_EQ(shell->splashScreen().jingle().getStatus(), sf::Sound::Playing);
    // Once it has come up out of black.
    frameAfter(SplashScreen::fadeInSeconds);
    EXPECT_EQ(shownPixel(400, 250), texturePixel("team-splash.png", 400, 250));
}

TEST_F(ShellSplash, TitleFollowsAfterFiveSecondsAndThatFrameStillShowsTheSplash)
{
    reachSplash();
    frameAfter(4.999f);
    frameAfter(0.001f); // exactly five seconds
    EXPECT_EQ(shell->state(), Splash);
    // The title's button has no area while the splash is up, so a click there cannot hit it.
    EXPECT_EQ(shell->titleScreen().buttonArea(), sf::IntRect());

    // A pixel where the two pictures differ.
    const sf::Color splashPixel = texturePixel("team-splash.png", 400, 90);
    const sf::Color titlePixel = texturePixel("lumivor-bg.png", 400, 90);
    // If both pictures had the same colour here, the checks below could not tell which one was
    // drawn.
    ASSERT_NE(splashPixel, titlePixel);

    frameAfter(0.001f);
    EXPECT_EQ(shell->state(), Title);
    // The state changes after five seconds, but that frame has still drawn the splash; the title
    // appears with the next one.
    EXPECT_EQ(shownPixel(400, 90), splashPixel);
    shell->runFrame();
    EXPECT_EQ(shownPixel(400, 90), titlePixel);

    EXPECT_EQ(shell->titleScreen().picture().getTexture(), getTexture("lumivor-bg.png"));
    EXPECT_EQ(shell->titleScreen().button().getTexture(), getTexture("start.png"));
    EXPECT_EQ(shell->titleScreen().buttonLit().getTexture(), getTexture("start-over.png"));
    EXPECT_EQ(shell->titleScreen().button().getPosition(), sf::Vector2f(269.f, 445.f));
    EXPECT_EQ(shell->titleScreen().buttonLit().getPosition(), sf::Vector2f(269.f, 445.f));
    EXPECT_EQ(shell->titleScreen().buttonArea(), sf::IntRect(269, 445, 262, 52));
    EXPECT_EQ(shell->titleScreen().clickSound().getBuffer(), getSoundBuffer("10-bunny-disappear.wav"));
}

TEST_F(ShellTitle, StartButtonBlinksEveryThirdOfASecondFromProgramStart)
{
    // Every timer here started with the shell, so the blink phase is the total time advanced.
    reachTitle();
    // The time reachTitle has used up, 6.02 s, which lies in third 18. The loop therefore starts
    // with third 19.
    float sinceStart = 1.01f + 5.01f;
    for (int third = 19; third < 30; ++third) {
        // The extra 0.01 s puts the frame just past the boundary, where rounding cannot push it
        // back into the third before. Third 19 is checked at about 6.34 s and is plain, third 20
        // at about 6.68 s and is lit.
        const float target = static_cast<float>(third) / 3.f + 0.01f;
        frameAfter(target - sinceStart);
        sinceStart = target;
        EXPECT_EQ(shell->titleScreen().buttonWasLit(), third % 2 == 0) << "third " << third;
    }
    // The screen shows the lit picture laid over the plain one as far as the pulse says.
    EXPECT_PRED2(nearColour, shownPixel(300, 470), startButtonPixel(shell->titleScreen().buttonGlow(), 31, 25));
}

TEST_F(ShellTitle, PointerOnTheButtonKeepsItLit)
{
    reachTitle();
    // Move to an odd third, where the button is plain unless the pointer rests on it.
    frameAfter(7.f - (1.01f + 5.01f) + 0.01f); // 7.01 s: third 21
    ASSERT_FALSE(shell->titleScreen().buttonWasLit());
    // The area is 262 by 52 from (269, 445), so its last pixel inside is (530, 496). The points at
    // 268, 531, 444 and 497 lie one pixel outside, one for each side.
    const struct {
        sf::Vector2i pointer;
        bool lit;
    } cases[] = {
        {{269, 445}, true}, {{530, 496}, true}, {{400, 470}, true},  {{268, 470}, false},
        {{531, 470}, false}, {{400, 444}, false}, {{400, 497}, false}, {{-100, -100}, false},
    };
    for (const auto& c : cases) {
        send(mouseMove(c.pointer.x, c.pointer.y));
        // No time passes in these frames, so the blink stays in its plain third and the pointer
        // alone decides.
        shell->runFrame();
        EXPECT_EQ(shell->titleScreen().buttonWasLit(), c.lit) << c.pointer.x << ", " << c.pointer.y;
    }
}

TEST_F(ShellTitle, OnlyAPressInsideTheButtonStarts)
{
    reachTitle();
    // Presses one pixel outside the button, then inputs of the wrong kind. The release and the
    // move lie inside the button, which shows that the press itself is what counts.
    const sf::Event ignored[] = {
        mousePress(531, 470), mousePress(400, 497), mousePress(268, 470), mousePress(400, 444),
        mousePress(531, 497), mouseRelease(400, 470), mouseMove(400, 470), keyPress(sf::Keyboard::S),
        keyPress(sf::Keyboard::Tab), keyPress(sf::Keyboard::Right),
    };
    for (const sf::Event& event : ignored) {
        send(event);
        EXPECT_EQ(shell->state(), Title) << "event type " << event.type;
    }
    // The click sound belongs to a start, so it must not have been set off by any of these.
    EXPECT_EQ(shell->titleScreen().clickSound().getStatus(), sf::Sound::Stopped);
}

TEST_F(ShellTitle, EnterSpaceOrThePadsAOrStartStartAsTheButtonDoes)
{
    sf::Event padA{};
    padA.type = sf::Event::JoystickButtonPressed;
    // The first number is the joystick and the second its button. Using joystick 2 shows that the
    // pad need not be the first one connected.
    padA.joystickButton = {2, 0};
    sf::Event padStart = padA;
    padStart.joystickButton.button = 7;
    for (const sf::Event& event : {keyPress(sf::Keyboard::Enter), keyPress(sf::Keyboard::Space), padA, padStart}) {
        // The start leads away from the title, so each input needs a new shell.
        shell.reset();
        reachTitle();
        send(event);
        EXPECT_EQ(shell->state(), Playing) << "event type " << event.type;
        EXPECT_EQ(shell->titleScreen().clickSound().getStatus(), sf::Sound::Playing);
    }
}

TEST_F(ShellTitle, PressAtEitherCornerOrWithAnyButtonStarts)
{
    const struct {
        int x;
        int y;
        sf::Mouse::Button button;
    } cases[] = {
        {269, 445, sf::Mouse::Left},
        {530, 496, sf::Mouse::Left},
        {400, 470, sf::Mouse::Right},
        {300, 450, sf::Mouse::Middle},
    };
    for (const auto& c : cases) {
        shell.reset();
        assetsLoaded.store(0);
        assetsTotal.store(1);
        reachTitle();
        // Cleared so that a pointer left from the round before cannot pass for the game this click
        // starts.
        theGame = nullptr;
        send(mousePress(c.x, c.y, c.button));
        EXPECT_EQ(shell->state(), Playing) << c.x << ", " << c.y;
        ASSERT_NE(theGame, nullptr) << "the click starts the game";
        // The press creates the game but does not step it; that waits for the next frame.
        EXPECT_EQ(theGame->currentState(), StateInit);
        EXPECT_EQ(shell->titleScreen().clickSound().getStatus(), sf::Sound::Playing);
    }
}

TEST_F(ShellPlaying, EventsAfterTheStartClickInTheSamePollGoToTheGame)
{
    reachTitle();
    send(mousePress(400, 470));
    ASSERT_EQ(shell->state(), Playing);
    ASSERT_NE(theGame, nullptr);
    send(mouseMove(123, 234));
    // The move was sent with no frame in between, so the game takes events as soon as the press
    // has created it.
    EXPECT_EQ(theGame->lastPointer(), sf::Vector2i(123, 234)) << "the game heard the move";
    EXPECT_EQ(theGame->currentState(), StateInit);
}

TEST_F(ShellPlaying, GameIsStepped1Over60AndGetsEverythingButEscapeAndClose)
{
    reachPlaying();
    // Let the game reach its first planet; it only listens once it is playing.
    for (int frame = 0; frame < 10 && theGame->currentState() != StatePlay; ++frame)
        frameAfter(1.f / 60.f);
    ASSERT_EQ(theGame->currentState(), StatePlay);

    // The planet's loop advances by a tenth of each 1/60 s step it is given: one step for a
    // frame on time or a millisecond early or late, the capped handful for one that took far longer.
    const float step = 1.f / 60.f;
    // A frame of 0.1 s would be 6 steps of 1/60 s but gets 5. The loop then moves on by 5 * (1/60)
    // / 10, about 0.0083.
    const struct {
        float frameTime;
        int steps;
    } frames[] = {{step, 1}, {step + 0.001f, 1}, {step - 0.001f, 1}, {0.1f, 5}};
    for (const auto& f : frames) {
        SCOPED_TRACE(f.frameTime);
        const float before = theGame->wobble().t;
        frameAfter(f.frameTime);
        ASSERT_EQ(theGame->currentState(), StatePlay);
        EXPECT_NEAR(theGame->wobble().t - before, static_cast<float>(f.steps) * step / 10.f, 1e-6f);
    }

    send(mouseMove(321, 123));
    EXPECT_EQ(theGame->lastPointer(), sf::Vector2i(321, 123));
    send(keyPress(sf::Keyboard::S));
    EXPECT_TRUE(theGame->skipPending());
    send(keyPress(sf::Keyboard::Escape));
    EXPECT_FALSE(shell->window().isOpen());
}

TEST_F(ShellPlaying, CreditsRiseToFiftyFiveInSixSecondsAndStay)
{
    reachCredits();
    EXPECT_EQ(shell->creditsScreen().picture().getTexture(), getTexture("credits.png"));
    EXPECT_EQ(shell->creditsScreen().picture().getPosition(), sf::Vector2f(260.f, 1100.f));
    frameAfter(3.f);
    // The picture climbs 1045 pixels in 6 seconds, so after 3 seconds it is at 1100 - 522.5 =
    // 577.5.
    EXPECT_FLOAT_EQ(shell->creditsScreen().picture().getPosition().y, 577.5f);
    EXPECT_FLOAT_EQ(shell->creditsScreen().picture().getPosition().x, 260.f);
    // This makes 5.9 s. The 12 frames that follow add 0.2 s and so cross the end of the climb.
    frameAfter(2.9f);
    float lastY = shell->creditsScreen().picture().getPosition().y;
    EXPECT_LT(lastY, 577.5f);
    // Frame by frame across the six-second mark.
    for (int frame = 0; frame < 12; ++frame) {
        frameAfter(1.f / 60.f);
        const float y = shell->creditsScreen().picture().getPosition().y;
        ASSERT_LE(y, lastY);
        lastY = y;
    }
    EXPECT_GE(lastY, 55.f);
    // The picture stays where the last frame before the end left it, so it may rest short of 55 by
    // up to one frame's climb, 1045 / 360 or about 2.9 pixels.
    EXPECT_LE(lastY, 55.f + 1045.f / 360.f);
    // One very long frame must not carry the picture past its resting place.
    frameAfter(30.f);
    EXPECT_EQ(shell->creditsScreen().picture().getPosition().y, lastY);
    EXPECT_EQ(shell->state(), Credits);
    // The image is drawn over the game: an opaque pixel of it shows as it is.
    const sf::Image credits = getTexture("credits.png")->copyToImage();
    const auto top = static_cast<int>(std::lround(lastY));
    // Ends both loops at the first opaque pixel found inside the window, and afterwards shows that
    // there was one to compare.
    bool compared = false;
    for (unsigned y = 0; y < credits.getSize().y && !compared; y += 7)
        for (unsigned x = 0; x < credits.getSize().x && !compared; x += 3)
            if (credits.getPixel(x, y).a == 255 && top + static_cast<int>(y) < 600) {
                EXPECT_EQ(shownPixel(260 + static_cast<int>(x), top + static_cast<int>(y)), credits.getPixel(x, y));
                compared = true;
            }
    EXPECT_TRUE(compared) << "credits.png has no opaque pixel";
}

TEST_F(ShellPlaying, NothingReachesTheGameDuringCredits)
{
    reachCredits();
    const sf::Vector2i before = theGame->lastPointer();
    for (const sf::Event& event : {mousePress(400, 300), mouseRelease(400, 300), keyPress(sf::Keyboard::S),
                                   mouseMove(10, 10)})
        send(event);
    EXPECT_EQ(theGame->lastPointer(), before) << "the game never heard the move";
    // Had the pointer already been at (10, 10), the comparison above would hold even if the game
    // had heard the move.
    EXPECT_NE(before, sf::Vector2i(10, 10));
    EXPECT_FALSE(theGame->skipPending());
    EXPECT_EQ(shell->state(), Credits);
}

TEST_F(ShellPlaying, IntroStartsAfterThreeSecondsOfSplashFadesOnTheClickAndReturnsForTheCredits)
{
    open(fullBuild);
    reachSplash();
    ASSERT_NE(shell->introTune().music(), nullptr);
    const sf::Music& intro = *shell->introTune().music();
    // Exactly 3 seconds is still too early; the tune starts with the first frame after that.
    frameAfter(3.f);
    EXPECT_EQ(intro.getStatus(), sf::Music::Stopped);
    frameAfter(0.01f);
    EXPECT_EQ(intro.getStatus(), sf::Music::Playing);
    EXPECT_TRUE(intro.getLoop());
    EXPECT_FLOAT_EQ(intro.getVolume(), 50.f);
    // The splash has now lasted 5.11 s, so the title is up and the tune plays on across the
    // change.
    frameAfter(2.1f);
    ASSERT_EQ(shell->state(), Title);
    EXPECT_EQ(intro.getStatus(), sf::Music::Playing);

    send(mousePress(400, 470));
    frameAfter(1.f);
    // The volume falls by 18 a second from 50: 32 after 1 s and 1.4 after 2.7 s. At 2.8 s it would
    // drop below zero, and the tune is stopped.
    EXPECT_NEAR(intro.getVolume(), 32.f, 1e-3f);
    frameAfter(1.7f);
    EXPECT_NEAR(intro.getVolume(), 50.f - 18.f * 2.7f, 1e-3f);
    EXPECT_EQ(intro.getStatus(), sf::Music::Playing);
    frameAfter(0.1f);
    EXPECT_EQ(intro.getStatus(), sf::Music::Stopped);

    theGame->finish();
    frameAfter(1.f / 60.f);
    ASSERT_EQ(shell->state(), Credits);
    EXPECT_EQ(intro.getStatus(), sf::Music::Playing);
    EXPECT_FLOAT_EQ(intro.getVolume(), 50.f);
    // The tune begins again from the start for the credits instead of going on from where it faded
    // out.
    EXPECT_LT(intro.getPlayingOffset(), sf::seconds(1.f));
}

TEST_F(ShellClosing, EscapeCloseAndThePadsBackEndTheProgramFromEveryScreen)
{
    sf::Event padBack{};
    padBack.type = sf::Event::JoystickButtonPressed;
    padBack.joystickButton = {4, 6};
    using Reach = void (ShellTest::*)();
    // Loading has no helper, as open() alone leads there. The other screens are reached by calling
    // the fixture's method through its pointer.
    const struct {
        const char* screen;
        Reach reach;
    } screens[] = {
        {"loading", nullptr},
        {"splash", &ShellTest::reachSplash},
        {"title", &ShellTest::reachTitle},
        {"playing", &ShellTest::reachPlaying},
        {"credits", &ShellTest::reachCredits},
    };
    for (const sf::Event& ending : {keyPress(sf::Keyboard::Escape), closed(), padBack}) {
        for (const auto& s : screens) {
            shell.reset();
            assetsLoaded.store(0);
            assetsTotal.store(1);
            open();
            if (s.reach)
                (this->*s.reach)();
            // Kept to show that closing the window leaves the state as it was, with no move on to
            // another screen.
            const FrontEndState before = shell->state();
            send(ending);
            EXPECT_FALSE(shell->window().isOpen()) << s.screen;
            // The rest of the frame still runs on the closed window.
            shell->runFrame();
            EXPECT_EQ(shell->state(), before) << s.screen;
        }
    }
}

TEST_F(ShellClosing, OtherKeysChangeNothingBeforeTheTitle)
{
    // The same inputs are tried in Loading and again in Splash. Neither screen may be skipped or
    // keep a press for the title.
    open();
    for (const sf::Event& event : {keyPress(sf::Keyboard::Space), mousePress(400, 470), keyPress(sf::Keyboard::S)})
        send(event);
    EXPECT_EQ(shell->state(), Loading);
    reachSplash();
    for (const sf::Event& event : {keyPress(sf::Keyboard::Space), mousePress(400, 470), keyPress(sf::Keyboard::S)})
        send(event);
    EXPECT_EQ(shell->state(), Splash);
    EXPECT_TRUE(shell->window().isOpen());
}

// With no asset folder at all the screens still follow each other, showing nothing.
TEST_F(ShellClosing, MissingAssetFolderStillReachesTheTitle)
{
    // The assets are looked up from the working directory, which is shared by the whole process,
    // so the old one is noted to be put back at the end.
    const std::filesystem::path packFolder = std::filesystem::current_path();
    const std::filesystem::path empty = std::filesystem::temp_directory_path() / "lumivor-no-assets";
    std::filesystem::create_directories(empty);
    std::filesystem::current_path(empty);
    // Forgets what was loaded from the real pack, otherwise the empty folder would go unnoticed.
    resetAssetStoreForTests();
    {
        ConsoleCapture err(std::cerr);
        open(fullBuild, {});
        // The counter reaches its total although nothing can be read, so failed files count as
        // done and Loading cannot get stuck.
        while (assetsLoaded.load() < assetsTotal.load())
            std::this_thread::yield();
        frameAfter(1.01f);
        EXPECT_EQ(shell->state(), Splash);
        frameAfter(5.01f);
        EXPECT_EQ(shell->state(), Title);
        shell->runFrame();
        EXPECT_EQ(shownPixel(400, 470), sf::Color::Black);
        // The button still takes a press at its top left corner, though its picture was not found.
        send(mousePress(269, 445));
        EXPECT_EQ(shell->state(), Playing);
        shell.reset();
        EXPECT_NE(err.text().find("Unable to load file: team-splash.png"), std::string::npos);
    }
    // Put the generated pack back for the tests after this one.
    std::filesystem::current_path(packFolder);
    resetAssetStoreForTests();
    {
        ConsoleCapture err(std::cerr);
        // The pack is loaded first and its textures finished afterwards; the capture keeps the
        // messages of this reload off the console.
        loadAssets();
        finishTextures();
    }
    // Comes last, once the working directory has been moved out of the folder.
    std::filesystem::remove_all(empty);
}

} // namespace
