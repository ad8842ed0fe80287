#pragma once

// The program's shell: the window, the screen sequence from loading to the credits,
// and the routing of window events. runProgram is the whole program; the pieces
// (handleEvent, runFrame, pollEvents) are separate so a test can drive frames itself.

#include "app/input_translator.h"
#include "app/comfort_signs.h"
#include "app/fixed_steps.h"
#include "app/letterbox_view.h"
#include "app/settings.h"
#include "common/build_flavour.h"
#include "common/game_clock.h"
#include "resources/asset_file.h"

#include <SFML/Audio/Music.hpp>
#include <SFML/Audio/Sound.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Window/ContextSettings.hpp>
#include <SFML/Window/Cursor.hpp>
#include <SFML/Window/Event.hpp>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <thread>

enum FrontEndState : int {
    Boot = 0,
    Loading = 1,
    Splash = 2,
    Title = 3,
    Playing = 4,
    Credits = 5,
};

// The pointer shapes the window shows: the hand wherever a click would act on something.
enum class CursorKind : int { Arrow, Hand };
// What the shell asks of the window: the GL context (antialiasing from the flavour), the
// frame limit and vertical sync. The platform may grant less; this is the request.
struct WindowRequest {
    sf::ContextSettings context;
    unsigned framerateLimit = 0;
    bool verticalSync = false;
};

[[nodiscard]] WindowRequest windowRequestFor(const BuildFlavour& flavour);

class FrontEnd final {
public:
    // Opens the window (fullscreen when the settings say so), sets the master volume, writes
    // the start line and launches `loader` (the asset loader unless a test supplies its own)
    // on the loader thread.
    explicit FrontEnd(const BuildFlavour& flavour, std::function<void()> loader = {},
                      const Settings& settings = Settings{});
    // Stops the loader (see stopLoader) before the window goes.
    ~FrontEnd();
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;

    // Asks the loader to stop and waits for it at most `patience`; true when it has ended
    // (and is joined). A loader still busy after that is left behind, never waited on.
    bool stopLoader(std::chrono::milliseconds patience);

    // Routes every pending window event through handleEvent.
    void pollEvents();
    // One event: a resize refits the picture; every mouse position is mapped into the
    // picture before anything sees it; Close, Escape and the pad's Back end the program; focus
    // pauses and resumes; F11, Alt+Enter, M, - and + work everywhere; the start click, Enter,
    // Space or the pad's A or Start start the game; while playing everything else goes to the
    // game, with the intents the keys and pads mean.
    void handleEvent(const sf::Event& windowEvent);
    // One frame without polling: intro tune, clear, the current screen's work (the game gets
    // as many fixed steps as the time since the last frame owes), the signs, display.
    void runFrame();

    // Told the whole settings whenever the player changes one of them.
    std::function<void(const Settings&)> settingsChanged;

    [[nodiscard]] FrontEndState state() const { return frontEndState; }
    [[nodiscard]] sf::RenderWindow& window() { return renderWindow; }
    [[nodiscard]] const sf::Sprite& splash() const { return splashSprite; }
    [[nodiscard]] const sf::Sprite& title() const { return titleSprite; }
    [[nodiscard]] const sf::Sprite& startButton() const { return startSprite; }
    [[nodiscard]] const sf::Sprite& startButtonLit() const { return startHoverSprite; }
    [[nodiscard]] const sf::Sprite& credits() const { return creditsSprite; }
    [[nodiscard]] sf::IntRect startButtonArea() const { return startButtonRect; }
    [[nodiscard]] const sf::Sound& splashJingle() const { return splashSound; }
    [[nodiscard]] const sf::Sound& startClickSound() const { return clickSound; }
    // Null in the quiet build.
    [[nodiscard]] const sf::Music* introTune() const { return introMusic.get(); }
    // Whether the last title frame drew the highlighted start button.
    [[nodiscard]] bool startButtonWasLit() const { return lastButtonLit; }
    // What the window was opened with.
    [[nodiscard]] const WindowRequest& windowRequest() const { return request; }
    [[nodiscard]] const LetterboxView& letterbox() const { return letterboxView; }
    // The cursor for a picture point now: the hand over the title's start button and over
    // whatever the game would act on if clicked there.
    [[nodiscard]] CursorKind cursorKindAt(sf::Vector2i picturePoint) const;
    // The cursor the window was last told to show, and how many times it was told.
    [[nodiscard]] CursorKind shownCursor() const { return cursorShown; }
    [[nodiscard]] int cursorChanges() const { return cursorChangeCount; }
    // The last pointer position the window reported, in picture pixels.
    [[nodiscard]] sf::Vector2i pointer() const { return lastPointer; }
    [[nodiscard]] const Settings& settings() const { return playerSettings; }
    // While the window is without focus: no game time passes and nothing sounds.
    [[nodiscard]] bool paused() const { return awayPaused; }
    [[nodiscard]] int gameStepsLastFrame() const { return stepsThisFrame; }
    [[nodiscard]] const ComfortSigns& signs() const { return comfortSigns; }

private:
    void openWindow();
    void fitPicture(sf::Vector2u windowSize);
    [[nodiscard]] bool handleComfortKey(const sf::Event& event);
    void toggleFullscreen();
    void changeVolume(int volume, bool muted);
    void applyVolume() const;
    void changeSettings(const Settings& changed);
    void pause();
    void resume();
    void holdSoundWhileAway();
    void stepGame();
    void rememberPointer(const sf::Event& event);
    void showCursorForPointer();
    void startIntroWhenDue();
    void fadeIntro();
    void workLoading();
    void beginSplash();
    void workSplash();
    void beginTitle();
    void workTitle();
    void startClick();
    void startTheGame();
    void workPlaying();
    void workCredits();

    BuildFlavour flavour;
    FrontEndState frontEndState = Boot;
    bool introOpened = false;
    bool lastButtonLit = false;
    WindowRequest request;
    // Off the picture until the window reports the pointer.
    sf::Vector2i lastPointer{-1, -1};
    LetterboxView letterboxView;
    Settings playerSettings;
    bool awayPaused = false;
    bool soundHeld = false;
    FixedSteps fixedSteps;
    int stepsThisFrame = 0;
    ComfortSigns comfortSigns;

    // Constructed in this order, destroyed in reverse: the loader thread is stopped
    // after every screen object is gone and before the window closes.
    // Made before the window and gone after it: a window must not keep a destroyed cursor.
    sf::Cursor arrowCursor;
    sf::Cursor handCursor;
    sf::RenderWindow renderWindow;
    std::thread loaderThread;
    std::future<void> loaderEnded;
    GameClock frameClock;
    GameClock progressClock;
    sf::Sprite splashSprite;
    GameClock splashClock;
    sf::Sound splashSound;
    sf::Sprite titleSprite;
    sf::Sprite startSprite;
    sf::Sprite startHoverSprite;
    sf::IntRect startButtonRect;
    sf::Sound clickSound;
    GameClock blinkClock;
    // The tune streams from this file, so it outlives the music.
    AssetFile introFile;
    std::unique_ptr<sf::Music> introMusic;
    GameClock musicDelayClock;
    GameClock fadeClock;
    sf::Sprite creditsSprite;
    GameClock creditsClock;
    InputTranslator inputTranslator;
    bool cursorsLoaded = false;
    CursorKind cursorShown = CursorKind::Arrow;
    int cursorChangeCount = 0;
};

// Once the window has closed: stops the loader, or ends the process at once (status 0)
// when it will not stop within half a second, so a close never waits longer.
void stopLoaderOrLeave(FrontEnd& frontEnd);

// The whole program: opens the shell and runs frames until the window is closed.
int runProgram(const BuildFlavour& flavour);
