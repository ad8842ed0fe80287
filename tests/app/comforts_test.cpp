/*
 * Drives the shell with key events and checks the comforts around the game: mute and volume, the
 * brief volume sign, starting from the keyboard and switching to fullscreen. Results are read from
 * the shell's settings and window, from SFML's global listener and from drawn pixels. The
 * ShellComforts fixture also records each settings change reported to it. The listener's volume
 * and assetsLoaded are shared by the whole program, so SetUp restores the first, and tests that go
 * through loading again set the second back to zero.
 */
#include "shell_rig.h"

#include "game/game.h"
#include "resources/assets.h"
#include "resources/library_messages.h"
#include "support/sfml_printers.h"

#include <SFML/Audio/Listener.hpp>
#include <SFML/Window/VideoMode.hpp>

#include <chrono>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

class ShellComforts : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // The listener's volume outlives a shell, so a test that ends muted would otherwise leave
        // the next one starting at 0.
        sf::Listener::setGlobalVolume(100.f);
    }

    // Opens the shell with these settings and records every change it reports.
    void openWith(const Settings& settings, const BuildFlavour& flavour = quietBuild)
    {
        // The shell must exist before the recorder can be attached, so `reported` holds the
        // changes made from then on.
        open(flavour, countOnlyLoader, settings);
        shell->comforts().settingsChanged = [this](const Settings& changed) { reported.push_back(changed); };
    }

    // Not cleared by openWith: a test that opens several shells collects the reports of them all.
    std::vector<Settings> reported;
};

sf::Event altEnter()
{
    sf::Event event = keyPress(sf::Keyboard::Enter);
    // The key is the same as for a plain Enter, so only this flag can tell the two apart.
    event.key.alt = true;
    return event;
}

} // namespace

TEST_F(ShellComforts, MuteAndVolumeKeysChangeTheMasterVolumeAndReportEachChange)
{
    openWith(Settings{});
    EXPECT_FLOAT_EQ(sf::Listener::getGlobalVolume(), 100.f);
    // The rows depend on their order, each starting from what the one before left. Muting at 80
    // keeps 80 as the stored volume while 0 is heard, and the next step up goes from there to 90,
    // not from zero.
    const struct {
        sf::Keyboard::Key key;
        bool muted;
        int volume;
        float heard;
    } presses[] = {
        {sf::Keyboard::M, true, 100, 0.f},        {sf::Keyboard::M, false, 100, 100.f},
        {sf::Keyboard::Hyphen, false, 90, 90.f},  {sf::Keyboard::Subtract, false, 80, 80.f},
        {sf::Keyboard::M, true, 80, 0.f},         {sf::Keyboard::Equal, false, 90, 90.f}, // a step unmutes
        {sf::Keyboard::Add, false, 100, 100.f},   {sf::Keyboard::Add, false, 100, 100.f}, // the top holds
    };
    std::size_t expectedReports = 0;
    Settings last;
    for (const auto& p : presses) {
        send(keyPress(p.key));
        EXPECT_EQ(shell->comforts().settings(), (Settings{false, p.muted, p.volume})) << "key " << p.key;
        EXPECT_FLOAT_EQ(sf::Listener::getGlobalVolume(), p.heard) << "key " << p.key;
        // Seven of the eight presses change something; the last Add finds the volume already at
        // 100, so the expected count stays at 7. The sign must show even for that one.
        if (shell->comforts().settings() != last)
            ++expectedReports;
        last = shell->comforts().settings();
        ASSERT_EQ(reported.size(), expectedReports) << "written only when something changed";
        EXPECT_TRUE(shell->comforts().signs().volumeSignShowing());
    }
    EXPECT_EQ(reported.back(), (Settings{false, false, 100}));
    // Twelve steps of ten from 100 would pass zero by two, so this fails if the volume is not held
    // at the bottom.
    for (int i = 0; i < 12; ++i)
        send(keyPress(sf::Keyboard::Hyphen));
    EXPECT_EQ(shell->comforts().settings().volume, 0) << "the bottom holds";
    EXPECT_EQ(shell->state(), Loading) << "none of them is anything else";
}

TEST_F(ShellComforts, TheVolumeSignIsBriefAndShowsTheLevel)
{
    openWith(Settings{false, false, 70});
    reachTitle();
    EXPECT_FALSE(shell->comforts().signs().volumeSignShowing()) << "nothing shows until a change";
    frameAfter(1.f / 60.f);
    // The corner without the sign, kept to compare with the pixel while the sign shows and after
    // it has gone.
    const sf::Color before = shownPixel(710, 40);
    send(keyPress(sf::Keyboard::Hyphen));
    // One bar for each ten: 70 less one step is 60, so six are lit. Muting below must put them all
    // out, whatever the volume.
    EXPECT_EQ(shell->comforts().signs().litBars(), 6);
    frameAfter(1.f / 60.f);
    EXPECT_NE(shownPixel(710, 40), before) << "the sign is drawn in the top right corner";
    send(keyPress(sf::Keyboard::M));
    EXPECT_EQ(shell->comforts().signs().litBars(), 0);
    // 1.9 s and then 0.2 s more bracket the sign's life of about two seconds without depending on
    // the exact frame it ends.
    frameAfter(1.9f);
    EXPECT_TRUE(shell->comforts().signs().volumeSignShowing());
    frameAfter(0.2f);
    EXPECT_FALSE(shell->comforts().signs().volumeSignShowing());
    frameAfter(1.f / 60.f);
    EXPECT_EQ(shownPixel(710, 40), before) << "and gone again";
}

TEST_F(ShellComforts, TheStoredMuteAndVolumeApplyFromTheStart)
{
    openWith(Settings{false, false, 40});
    EXPECT_FLOAT_EQ(sf::Listener::getGlobalVolume(), 40.f);
    // Opened over the first shell with the same volume, so only the mute can account for the
    // silence.
    openWith(Settings{false, true, 40});
    EXPECT_FLOAT_EQ(sf::Listener::getGlobalVolume(), 0.f);
    EXPECT_TRUE(reported.empty()) << "reading them is no change";
}

TEST_F(ShellComforts, EnterOrSpaceOnTheTitleIsTheStartClickButAltEnterIsNot)
{
    for (const sf::Keyboard::Key key : {sf::Keyboard::Enter, sf::Keyboard::Space}) {
        // The old shell goes before the counter is cleared, so each key is tried on a fresh run
        // from loading to title.
        shell.reset();
        assetsLoaded.store(0);
        openWith(Settings{});
        reachTitle();
        send(keyPress(key));
        EXPECT_EQ(shell->state(), Playing) << "key " << key;
        EXPECT_EQ(shell->titleScreen().clickSound().getStatus(), sf::Sound::Playing);
    }
    shell.reset();
    assetsLoaded.store(0);
    openWith(Settings{});
    reachSplash();
    send(keyPress(sf::Keyboard::Enter));
    EXPECT_EQ(shell->state(), Splash) << "only the title starts";
    // Long enough for the splash to give way to the title, so Alt+Enter is tried on the one screen
    // where a plain Enter would start the game.
    frameAfter(5.01f);
    send(altEnter());
    EXPECT_EQ(shell->state(), Title);
    EXPECT_TRUE(shell->comforts().settings().fullscreen);
}

TEST_F(ShellComforts, F11AndAltEnterToggleBorderlessFullscreenAtTheDesktopsSize)
{
    openWith(Settings{});
    reachTitle();
    // Asked of the system and not written down, so the test holds on a screen of any size.
    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    const struct {
        sf::Event event;
        bool fullscreen;
        sf::Vector2u size;
    } toggles[] = {
        {keyPress(sf::Keyboard::F11), true, {desktop.width, desktop.height}},
        {keyPress(sf::Keyboard::F11), false, {800, 600}},
        {altEnter(), true, {desktop.width, desktop.height}},
        {altEnter(), false, {800, 600}},
    };
    for (const auto& t : toggles) {
        send(t.event);
        EXPECT_EQ(shell->comforts().settings().fullscreen, t.fullscreen);
        ASSERT_TRUE(shell->window().isOpen());
        EXPECT_EQ(shell->window().getSize(), t.size);
        // The letterbox must learn of each new size as well, or the picture and the clicks would
        // be placed for the old window.
        EXPECT_EQ(shell->windowShell().letterbox().windowSize(), t.size);
        EXPECT_EQ(reported.back().fullscreen, t.fullscreen);
    }
    // One report for each toggle: making the window again must not count as a further change.
    EXPECT_EQ(reported.size(), 4u);
    // Fullscreen from the stored settings, and the start button where it is drawn there.
    shell.reset();
    assetsLoaded.store(0);
    openWith(Settings{true, false, 100});
    EXPECT_EQ(shell->window().getSize(), sf::Vector2u(desktop.width, desktop.height));
    reachTitle();
    // Mapped through the window's present view, so the click lands on the button at whatever scale
    // the desktop's size gives.
    const sf::Vector2i button = shell->window().mapCoordsToPixel({400.f, 470.f});
    // A spot of the button's face off its letters, which the sharp set draws finer than a plain pixel.
    const sf::Vector2i face = shell->window().mapCoordsToPixel({329.5f, 475.5f});
    // Draws a frame first; the glow is then read after it, so the expected colour belongs to the
    // picture on show.
    frameAfter(1.f / 60.f);
    EXPECT_PRED2(nearColour, shownPixel(face.x, face.y),
                 startButtonPixel(shell->titleScreen().buttonGlow(), 60, 30));
    send(mousePress(button.x, button.y));
    EXPECT_EQ(shell->state(), Playing);
}

// Each F11 makes the window again, and SFML says again how the context differs from the request:
// each of its lines is passed on (to wherever SFML's messages go) the first time only.
TEST_F(ShellComforts, ManyFullscreenSwitchesPassEachOfSfmlsContextLinesOnAtMostOnce)
{
    std::string passedOn;
    {
        // Stands before the shell opens, so that lines from the first context are caught too. The
        // text is copied out before the block ends, as the catcher goes with it.
        const LibraryMessages sfmlLines;
        // More antialiasing than a GL grants, so SFML has something to say.
        openWith(Settings{}, BuildFlavour{false, 32});
        // An even number, so the shell must end windowed again; the check after the block would
        // notice a lost press.
        for (int i = 0; i < 20; ++i)
            send(keyPress(sf::Keyboard::F11));
        passedOn = sfmlLines.caught();
    }
    EXPECT_FALSE(shell->comforts().settings().fullscreen);
    // With nothing to complain about, SFML prints no such lines and the count below would prove
    // nothing, so the test is skipped.
    if (passedOn.find("Requested:") == std::string::npos)
        GTEST_SKIP() << "this GL granted the context asked for; SFML said: " << passedOn;
    // Counts identical lines, so different messages may each appear once but a repeat of any one
    // fails and is named.
    std::map<std::string, int> times;
    std::istringstream lines(passedOn);
    for (std::string line; std::getline(lines, line);)
        ++times[line];
    for (const auto& [line, count] : times)
        EXPECT_EQ(count, 1) << line;
}
