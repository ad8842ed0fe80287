#pragma once

// The program's shell: one owner of everything the program holds while it runs, the
// screens from loading to the credits, and the routing of window events. runProgram is the
// whole program; handleEvent, runFrame and pollEvents are separate so a test can drive
// frames itself.

#include "app/asset_lifetime.h"
#include "app/comforts.h"
#include "app/fixed_steps.h"
#include "app/input_translator.h"
#include "app/intro_tune.h"
#include "app/loader_thread.h"
#include "app/pause_overlay.h"
#include "app/screens/credits_screen.h"
#include "app/screens/loading_screen.h"
#include "app/screens/playing_screen.h"
#include "app/screens/splash_screen.h"
#include "app/screens/title_screen.h"
#include "app/settings.h"
#include "app/shell_window.h"
#include "common/build_flavour.h"
#include "common/game_clock.h"
#include "game/game.h"

#include <SFML/Window/Event.hpp>

#include <array>
#include <chrono>
#include <functional>
#include <memory>

class FrontEnd final {
public:
    // Opens the window (fullscreen when the settings say so), sets the master volume, writes
    // the start line, opens the intro tune and launches `loader` (the asset loader unless a
    // test supplies its own) on the loader thread. With the asset loader, the shell owns the
    // asset tables and frees them when it goes; a test's own loader leaves them to the test.
    // The intro tune is opened on the loader thread first, with `introOpener` when a test gives one.
    explicit FrontEnd(const BuildFlavour& flavour, std::function<void()> loader = {},
                      const Settings& settings = Settings{}, MusicOpener introOpener = {});
    // Tears down in the order the members below are declared, top to bottom.
    ~FrontEnd();
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;

    // Asks the loader to stop and waits for it at most `patience`; true when it has ended.
    bool stopLoader(std::chrono::milliseconds patience) { return loader->stop(patience); }

    // Routes every pending window event through handleEvent.
    void pollEvents();
    // One event: a resize refits the picture; every mouse position is mapped into the
    // picture before anything sees it; Close, Escape and the pad's Back end the program; the
    // pause overlay takes the focus first; the comfort keys work everywhere; whatever is left
    // goes to the screen on show, with the intents the keys and pads mean.
    void handleEvent(const sf::Event& windowEvent);
    // One frame without polling: clear, the screen's work (the game gets as many fixed steps
    // as the time since the last frame owes), the signs, the cursor, display.
    void runFrame();
    // While the player is away nothing moves, so no frame is due: true from the first paused
    // frame until a resize, the pointer entering the window (it may have been uncovered: SFML
    // says nothing of that), the focus coming back, or restRedrawSeconds since the last frame.
    // The caller sleeps restBetweenPolls instead of drawing.
    [[nodiscard]] bool resting() const;
    // A paused frame costs the software renderer 30-50 ms with antialiasing, so redrawing every
    // 5 s came to 0.2 s of a core in 10 s; every 30 s stays well under 1 %.
    static constexpr float restRedrawSeconds = 30.f;
    // Short enough that the focus coming back or a close is answered at once to the eye.
    static constexpr std::chrono::milliseconds restBetweenPolls{100};

    [[nodiscard]] FrontEndState state() const { return shown; }
    [[nodiscard]] sf::RenderWindow& window() { return shellWindow.window(); }
    [[nodiscard]] const ShellWindow& windowShell() const { return shellWindow; }
    [[nodiscard]] const SplashScreen& splashScreen() const { return splash; }
    [[nodiscard]] const TitleScreen& titleScreen() const { return title; }
    [[nodiscard]] const CreditsScreen& creditsScreen() const { return credits; }
    [[nodiscard]] const IntroTune& introTune() const { return intro; }
    [[nodiscard]] Comforts& comforts() { return playerComforts; }
    [[nodiscard]] const PauseOverlay& pause() const { return pauseOverlay; }
    // Null until the start click.
    [[nodiscard]] Game* game() const { return theShellsGame.get(); }
    // The last pointer position the window reported, in picture pixels.
    [[nodiscard]] sf::Vector2i pointer() const { return lastPointer; }
    [[nodiscard]] int gameStepsLastFrame() const { return stepsThisFrame; }
    // Frames displayed since the shell opened.
    [[nodiscard]] long framesDrawn() const { return frameCount; }
    // The cursor for a picture point now: the hand wherever the screen on show would act on a click.
    [[nodiscard]] CursorKind cursorKindAt(sf::Vector2i picturePoint) const;

private:
    [[nodiscard]] ShellScreen& current() const { return *screens[static_cast<std::size_t>(shown - Loading)]; }
    void show(FrontEndState next);
    void rememberPointer(const sf::Event& event);
    void hushEverything();

    // ---- Torn down in this order, top to bottom (see ~FrontEnd). ----
    // 1. Stopped first: it writes the asset tables.
    std::unique_ptr<LoaderThread> loader;
    // 2. Every sound hushed, then the tables freed while graphics and audio are still up.
    AssetLifetime assets;
    // 3. The window closes (its cursors go after it).
    ShellWindow shellWindow;
    // 4. The game, with its music, sounds and render textures.
    std::unique_ptr<Game> theShellsGame;
    // 5. The screens and what they share. Their clocks start with the program.
    IntroTune intro;
    Comforts playerComforts;
    PauseOverlay pauseOverlay;
    InputTranslator inputTranslator;
    FixedSteps fixedSteps;
    GameClock frameClock;
    // Off the picture until the window reports the pointer.
    sf::Vector2i lastPointer{-1, -1};
    int stepsThisFrame = 0;
    long frameCount = 0;
    // The last frame showed the paused picture, at lastFrameAt (real time, which runs on while paused).
    bool pausedPictureShown = false;
    sf::Time lastFrameAt;
    LoadingScreen loading;
    SplashScreen splash;
    TitleScreen title;
    PlayingScreen playing;
    CreditsScreen credits;
    std::array<ShellScreen*, 5> screens;
    FrontEndState shown = Loading;
};

// Once the window has closed: stops the loader, or ends the process at once (status 0)
// when it will not stop within half a second, so a close never waits longer.
void stopLoaderOrLeave(FrontEnd& frontEnd);

// The whole program: opens the shell and runs frames until the window is closed.
int runProgram(const BuildFlavour& flavour);
