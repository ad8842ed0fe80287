#include "app/front_end.h"

#include "app/leaving.h"
#include "app/window_icon.h"
#include "game/game.h"
#include "resources/asset_file.h"
#include "resources/asset_manifest.h"
#include "resources/assets.h"
#include "resources/music_file.h"

#include <SFML/Config.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <cstdlib>
#include <iostream>

namespace {

constexpr unsigned windowBitsPerPixel = 32;
constexpr unsigned framesPerSecond = 60;
constexpr const char* windowTitle = "Lumivor";
constexpr const char* introFileName = "intro.ogg";
constexpr float introVolume = 50.f;
// How long a close waits for the loader before leaving without it: the whole close stays under a second.
constexpr std::chrono::milliseconds loaderPatience{500};

std::function<void()> loaderOrDefault(std::function<void()> loader)
{
    if (loader)
        return loader;
    return &loadAssets;
}

} // namespace

WindowRequest windowRequestFor(const BuildFlavour& flavour)
{
    WindowRequest request;
    // Depth 0, stencil 0, the flavour's antialiasing, GL 2.0.
    request.context = sf::ContextSettings(0, 0, flavour.antialiasingLevel, 2, 0);
    request.framerateLimit = framesPerSecond;
    request.verticalSync = true;
    return request;
}

FrontEnd::FrontEnd(const BuildFlavour& buildFlavour, std::function<void()> loader, const Settings& settings)
    : flavour(buildFlavour),
      request(windowRequestFor(buildFlavour)),
      playerSettings(settings)
{
    openWindow();
    applyVolume();
    // Without the system's cursors the window keeps whatever pointer it has.
    cursorsLoaded = arrowCursor.loadFromSystem(sf::Cursor::Arrow) && handCursor.loadFromSystem(sf::Cursor::Hand);
    // The version of the library this build really runs on.
    std::cout << "SFML " << SFML_VERSION_MAJOR << "." << SFML_VERSION_MINOR << "\n" << std::flush;

    // Opened before the loader starts: SFML's error stream is not safe to share between
    // threads, and both a missing tune and a missing asset are reported on it.
    if (flavour.musicEnabled) {
        introMusic = std::make_unique<sf::Music>();
        introOpened = openMusicFile(*introMusic, introFile, introFileName);
        introMusic->setVolume(introVolume);
        introMusic->setLoop(true);
    }

    // Pictures larger than the GPU takes are refused while loading, not when made into textures.
    setLargestTextureSide(sf::Texture::getMaximumSize());
    clearLoaderStop();
    frontEndState = Loading;
    // The thread owns everything it touches, so it can be left behind if it will not stop.
    std::promise<void> ended;
    loaderEnded = ended.get_future();
    loaderThread = std::thread([body = loaderOrDefault(std::move(loader)), ended = std::move(ended)]() mutable {
        body();
        ended.set_value();
    });
}

FrontEnd::~FrontEnd()
{
    // Game time and sound are the whole process's: hand them back running.
    if (awayPaused)
        resume();
    stopLoader(loaderPatience);
}

bool FrontEnd::stopLoader(std::chrono::milliseconds patience)
{
    if (!loaderThread.joinable())
        return true;
    requestLoaderStop();
    if (loaderEnded.wait_for(patience) != std::future_status::ready) {
        loaderThread.detach();
        return false;
    }
    loaderThread.join();
    return true;
}

void FrontEnd::pollEvents()
{
    sf::Event event;
    while (renderWindow.pollEvent(event))
        handleEvent(event);
}

void FrontEnd::openWindow()
{
    // Borderless over the whole desktop rather than a video mode change: switching away stays quick.
    if (playerSettings.fullscreen) {
        renderWindow.create(sf::VideoMode::getDesktopMode(), windowTitle, sf::Style::None, request.context);
        renderWindow.setPosition({0, 0});
    } else
        renderWindow.create(sf::VideoMode(pictureWidth, pictureHeight, windowBitsPerPixel), windowTitle,
                            sf::Style::Default, request.context);
    renderWindow.setFramerateLimit(request.framerateLimit);
    renderWindow.setVerticalSyncEnabled(request.verticalSync);
    setWindowIcon(renderWindow);
    fitPicture(renderWindow.getSize());
    // A new window starts with the arrow, whatever the old one showed.
    cursorShown = CursorKind::Arrow;
}

void FrontEnd::fitPicture(sf::Vector2u windowSize)
{
    letterboxView.resize(windowSize);
    renderWindow.setView(letterboxView.view());
}

void FrontEnd::rememberPointer(const sf::Event& event)
{
    if (event.type == sf::Event::MouseMoved)
        lastPointer = {event.mouseMove.x, event.mouseMove.y};
    else if (event.type == sf::Event::MouseButtonPressed || event.type == sf::Event::MouseButtonReleased)
        lastPointer = {event.mouseButton.x, event.mouseButton.y};
}

void FrontEnd::handleEvent(const sf::Event& windowEvent)
{
    if (windowEvent.type == sf::Event::Resized) {
        fitPicture({windowEvent.size.width, windowEvent.size.height});
        return;
    }
    // The one place window pixels become picture pixels: nothing below sees the window's.
    const sf::Event event = letterboxView.toPicture(windowEvent);
    rememberPointer(event);
    // Read on every screen, so a key or a stick held across screens is still known.
    const InputTranslator::Intents intents = inputTranslator.translate(event);
    bool quit = event.type == sf::Event::Closed
                || (event.type == sf::Event::KeyPressed && event.key.code == sf::Keyboard::Escape);
    bool start = false;
    for (const PlayerIntent& intent : intents) {
        quit = quit || intent.kind == IntentKind::Quit;
        start = start || intent.kind == IntentKind::Activate || intent.kind == IntentKind::Skip;
    }
    if (quit) {
        renderWindow.close();
        return;
    }
    if (event.type == sf::Event::LostFocus) {
        pause();
        return;
    }
    if (event.type == sf::Event::GainedFocus) {
        resume();
        return;
    }
    if (handleComfortKey(event) || awayPaused)
        return;
    if (frontEndState == Title) {
        if (start
            || (event.type == sf::Event::MouseButtonPressed
                && startButtonRect.contains(event.mouseButton.x, event.mouseButton.y)))
            startClick();
        return;
    }
    if (frontEndState == Playing && theGame) {
        theGame->handleEvent(event);
        for (const PlayerIntent& intent : intents)
            theGame->handleIntent(intent);
    }
}

void FrontEnd::runFrame()
{
    holdSoundWhileAway();
    if (introMusic) {
        startIntroWhenDue();
        fadeIntro();
    }
    // Game time, so nothing is owed for a stretch spent paused.
    stepsThisFrame = fixedSteps.stepsFor(frameClock.restart());
    renderWindow.clear(sf::Color::Black);
    switch (frontEndState) {
    case Boot: break;
    case Loading: workLoading(); break;
    case Splash: workSplash(); break;
    case Title: workTitle(); break;
    case Playing: workPlaying(); break;
    case Credits: workCredits(); break;
    }
    comfortSigns.draw(renderWindow, awayPaused);
    showCursorForPointer();
    renderWindow.display();
}

CursorKind FrontEnd::cursorKindAt(sf::Vector2i picturePoint) const
{
    if (frontEndState == Title && startButtonRect.contains(picturePoint))
        return CursorKind::Hand;
    if (frontEndState == Playing && theGame && theGame->clickableAt(picturePoint))
        return CursorKind::Hand;
    return CursorKind::Arrow;
}

// Asked every frame, since the planet drifts under a still pointer; the window is told only of changes.
void FrontEnd::showCursorForPointer()
{
    const CursorKind wanted = cursorKindAt(lastPointer);
    if (wanted == cursorShown)
        return;
    cursorShown = wanted;
    ++cursorChangeCount;
    if (cursorsLoaded && renderWindow.isOpen())
        renderWindow.setMouseCursor(wanted == CursorKind::Hand ? handCursor : arrowCursor);
}

void FrontEnd::startIntroWhenDue()
{
    // A tune that failed to open was already reported when it was opened.
    if (frontEndState == Splash && introOpened && introMusic->getStatus() == sf::SoundSource::Stopped
        && musicDelayClock.getElapsedTime() > sf::seconds(3.f))
        introMusic->play();
}

void FrontEnd::fadeIntro()
{
    if (frontEndState != Playing || introMusic->getStatus() != sf::SoundSource::Playing)
        return;
    const double volume = 50.0 - 18.0 * static_cast<double>(fadeClock.getElapsedTime().asSeconds());
    if (static_cast<float>(volume) < 0.f)
        introMusic->stop();
    else
        introMusic->setVolume(static_cast<float>(volume));
}

void FrontEnd::startClick()
{
    frontEndState = Playing;
    fadeClock.restart();
    clickSound.play();
    startTheGame();
}

// The one place the game is created.
void FrontEnd::startTheGame()
{
    startGame(flavour);
    theGame->pointAt(lastPointer);
}

void stopLoaderOrLeave(FrontEnd& frontEnd)
{
    if (frontEnd.stopLoader(loaderPatience))
        return;
    // Stuck inside a library call: leave without running the destructors it may still need.
    std::cerr << "Leaving while the asset loader is still busy\n";
    leaveAtOnce(0);
}

int runProgram(const BuildFlavour& flavour)
{
    leaveWhenTheDisplayIsLost();
    {
        SettingsKeeper keeper(settingsFilePath(), std::cerr);
        FrontEnd frontEnd(flavour, {}, keeper.current());
        frontEnd.settingsChanged = [&keeper](const Settings& changed) { keeper.change(changed); };
        while (frontEnd.window().isOpen()) {
            frontEnd.pollEvents();
            frontEnd.runFrame();
        }
        stopLoaderOrLeave(frontEnd);
    }
    // The loader has been joined; give the sound buffers back while the audio device is still open.
    releaseAssets();
    return 0;
}
