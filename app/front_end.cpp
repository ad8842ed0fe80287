#include "app/front_end.h"

#include "app/leaving.h"
#include "platform/stop_signals.h"
#include "resources/assets.h"

#include <SFML/Config.hpp>

#include <iostream>
#include <thread>

namespace {

// The window's close button, or whatever the bindings table binds to quitting.
bool endsTheProgram(const sf::Event& event, const InputTranslator::Intents& intents)
{
    bool quit = event.type == sf::Event::Closed;
    for (const PlayerIntent& intent : intents)
        quit = quit || intent.kind == IntentKind::Quit;
    return quit;
}

} // namespace

FrontEnd::FrontEnd(const BuildFlavour& flavour, std::function<void()> loaderBody, const Settings& settings,
                   MusicOpener introOpener)
    : assets(!loaderBody),
      shellWindow(flavour),
      intro(flavour.musicEnabled, std::move(introOpener)),
      playerComforts(shellWindow, settings),
      pauseOverlay(shellWindow, intro, theShellsGame),
      splash(intro),
      title(lastPointer),
      playing(flavour, theShellsGame, intro, lastPointer, title),
      credits(theShellsGame, intro),
      screens{&loading, &splash, &title, &playing, &credits}
{
    shellWindow.open(settings.fullscreen);
    // The version of the library this build really runs on.
    std::cout << "SFML " << SFML_VERSION_MAJOR << "." << SFML_VERSION_MINOR << "\n" << std::flush;
    // Last: the window gives the GL context the loader asks about.
    loader = std::make_unique<LoaderThread>(
        [openIntro = intro.opening(), load = loaderBody ? std::move(loaderBody) : std::function<void()>(&loadAssets)] {
            openIntro();
            load();
        });
}

FrontEnd::~FrontEnd()
{
    pauseOverlay.handBack();
    const bool loaderEnded = loader->stop();
    hushEverything();
    // A loader left behind may still write the tables: they stay.
    if (loaderEnded)
        assets.release();
    shellWindow.window().close();
    theShellsGame.reset();
}

void FrontEnd::hushEverything()
{
    intro.stop();
    if (theShellsGame)
        theShellsGame->hush();
    for (ShellScreen* screen : screens)
        screen->hush();
}

void FrontEnd::pollEvents()
{
    sf::Event event;
    while (window().pollEvent(event))
        handleEvent(event);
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
    if (windowEvent.type == sf::Event::Resized || windowEvent.type == sf::Event::MouseEntered)
        pausedPictureShown = false;
    if (windowEvent.type == sf::Event::Resized) {
        shellWindow.fit({windowEvent.size.width, windowEvent.size.height});
        return;
    }
    // The one place window pixels become picture pixels: nothing below sees the window's.
    const sf::Event event = shellWindow.letterbox().toPicture(windowEvent);
    rememberPointer(event);
    // Read on every screen, so a key or a stick held across screens is still known.
    const InputTranslator::Intents intents = inputTranslator.translate(event);
    if (endsTheProgram(event, intents)) {
        window().close();
        return;
    }
    if (pauseOverlay.handleFocus(event) || playerComforts.handleKey(event) || pauseOverlay.active())
        return;
    show(current().handleEvent(event, intents));
}

void FrontEnd::runFrame()
{
    pauseOverlay.holdSoundWhileAway();
    // Game time, so nothing is owed for a stretch spent paused.
    stepsThisFrame = fixedSteps.stepsFor(frameClock.restart());
    window().clear(sf::Color::Black);
    show(current().work(ScreenFrame{window(), stepsThisFrame}));
    playerComforts.signs().draw(window(), pauseOverlay.active());
    // Asked every frame, since the planet drifts under a still pointer.
    shellWindow.showCursor(cursorKindAt(lastPointer));
    window().display();
    ++frameCount;
    pausedPictureShown = pauseOverlay.active();
    lastFrameAt = sourceTime();
}

bool FrontEnd::resting() const
{
    return pauseOverlay.active() && pausedPictureShown && sourceTime() - lastFrameAt < sf::seconds(restRedrawSeconds);
}

void FrontEnd::show(FrontEndState next)
{
    if (next == shown)
        return;
    shown = next;
    current().enter();
}

CursorKind FrontEnd::cursorKindAt(sf::Vector2i picturePoint) const
{
    return current().clickableAt(picturePoint) ? CursorKind::Hand : CursorKind::Arrow;
}

void stopLoaderOrLeave(FrontEnd& frontEnd)
{
    if (frontEnd.stopLoader(LoaderThread::patience))
        return;
    // Stuck inside a library call: leave without running the destructors it may still need.
    std::cerr << "Leaving while the asset loader is still busy\n";
    leaveAtOnce(0);
}

int runProgram(const BuildFlavour& flavour)
{
    leaveWhenTheDisplayIsLost();
    catchStopSignals();
    SettingsKeeper keeper(settingsFilePath(std::cerr), std::cerr);
    FrontEnd frontEnd(flavour, {}, keeper.current());
    frontEnd.comforts().settingsChanged = [&keeper](const Settings& changed) { keeper.change(changed); };
    while (frontEnd.window().isOpen()) {
        frontEnd.pollEvents();
        // Asked to end from outside: the same way out as the close button.
        if (stopSignalled())
            frontEnd.window().close();
        keeper.writeWhenQuiet();
        // SFML 2.5 cannot wait for an event with a timeout: a paused game polls between naps.
        if (frontEnd.window().isOpen() && frontEnd.resting())
            std::this_thread::sleep_for(FrontEnd::restBetweenPolls);
        else
            frontEnd.runFrame();
    }
    // Before the loader is waited on: leaving without it skips every destructor.
    keeper.flush();
    stopLoaderOrLeave(frontEnd);
    return 0;
}
