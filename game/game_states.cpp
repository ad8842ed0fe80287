/*
 * Runs the journey as a state machine, one step per update. The first planet goes from load to
 * play, orb flight and cutscene; later ones slide in through the transition before play, and their
 * orbs lead straight back to load. At the end planet the transition leads to the gathering and
 * then to the finished state, which no step leaves. The steps share the journey's state, clocks,
 * orbs and eye, and a step that moves on changes the state itself. Timed states measure from
 * stateClock, so it is restarted around the change.
 */
#include "game/game.h"

#include "game/planet_transform.h"
#include "levels/end_sequence.h"
#include "levels/level.h"
#include "levels/scene_helpers.h"
#include "log/cpplog.h"

#include <array>

namespace {

constexpr float playGraceSeconds = 2.f;
constexpr float orbFlightSeconds = 1.f;
constexpr float gatheringSeconds = 15.f;
constexpr float wobbleRange = 10.f;
// Eye parameter past which its glide into the socket counts as done.
constexpr float eyeHomeParameter = 0.999f;

// What the log says as each state is entered, indexed by the state; the game starts in the
// first and slips into the last without a word.
constexpr std::array<const char*, StateFinished + 1> enteringLines = {
    nullptr,
    "Entering load state",
    "entering play state",
    "entering orb state",
    "Entering cutscene state",
    "entering transition state",
    "entering end state",
    nullptr,
};
// The first planet's load has always been written in lower case.
constexpr const char* firstLoadLine = "entering load state";

} // namespace

// Sets the state and logs its line, nothing more: stateClock keeps running, so callers whose next
// state is timed must restart it themselves.
void Game::enter(GameState next)
{
    const bool firstLoad = journey.state == StateInit && next == StateLoad;
    journey.state = next;
    if (const char* line = firstLoad ? firstLoadLine : enteringLines[static_cast<std::size_t>(next)])
        LOG(Info, logger.get()) << line;
}

void Game::update(sf::RenderWindow& /*window*/, float seconds)
{
    picture.advance(seconds);
    switch (journey.state) {
    case StateInit:
        picture.createRenderTextures(logger.get());
        enter(StateLoad);
        break;
    case StateLoad:
        stepLoad();
        break;
    case StatePlay:
        stepPlay(seconds);
        break;
    case StateOrb:
        stepOrb(seconds);
        break;
    case StateCutscene:
        stepCutscene(seconds);
        break;
    case StateTransition:
        stepTransition(seconds);
        break;
    case StateEnd:
        stepEnd(seconds);
        break;
    case StateFinished:
        stepFinished(seconds);
        break;
    }
    picture.lightSocket();
}

void Game::handleEvent(const sf::Event& event)
{
    if (event.type == sf::Event::MouseMoved) {
        pointer = sf::Vector2f(static_cast<float>(event.mouseMove.x), static_cast<float>(event.mouseMove.y));
        // The mouse is back: the focus ring and the keys' pointer give way to it.
        aids.mouseMoved();
    }
    if (event.type != sf::Event::MouseButtonReleased)
        return;
    const sf::Vector2i at(event.mouseButton.x, event.mouseButton.y);
    // In play the click is turned into planet pixels and dropped when it falls outside the planet;
    // the cutscene gets the picture point as it is.
    if (journey.state == StatePlay) {
        const sf::Vector2i local = planetPixelAt(at);
        if (insidePlanet(local))
            clickScene(local);
    } else if (journey.state == StateCutscene) {
        clickScene(at);
    }
}

void Game::clickScene(sf::Vector2i scenePoint)
{
    if (journey.state == StatePlay)
        journey.scene().onClick(scenePoint.x, scenePoint.y);
    else if (journey.state == StateCutscene)
        journey.cutScene.onClick(scenePoint.x, scenePoint.y);
}

void Game::stepLoad()
{
    journey.scene().load();
    journey.levelClock.restart();
    PlanetWobble& planet = journey.planetWobble;
    PlanetWobble& leaving = journey.previousWobble;
    // The old planet's place is handed over before planet is randomised below, or the leaving one
    // would lose where it was.
    leaving.x = planet.x;
    leaving.y = planet.y;
    leaving.angle = planet.angle;
    randomiseWobble(leaving, wobbleRange);
    randomiseWobble(planet, wobbleRange);
    if (journey.place().givesTheEye) {
        enter(StatePlay);
        return;
    }
    journey.stateClock.restart();
    enter(StateTransition);
    sounds.setOff(journey.place());
    picture.keepSlide();
    setEyeTransitionFlight(journey.eye);
}

void Game::stepPlay(float seconds)
{
    Level& scene = journey.scene();
    if (journey.place().pointerDriven) {
        aids.steer(seconds, pointer, journey.planetWobble);
        const sf::Vector2i local = planetPixelAt(lastPointer());
        scene.onMouseMove(local.x, local.y);
    }
    scene.update(seconds);
    advanceMotion(seconds);
    const HotspotList spots = clickableNow();
    aids.follow(journey.current, spots, seconds);
    scene.hover(spotRestedOn(spots));
    // Neither a skip nor a finished scene counts in the first two seconds. A skip stays noted
    // meanwhile: asked for at 0.5 s, it completes the level on the first step past 2 s.
    if (journey.levelClock.getElapsedTime().asSeconds() > playGraceSeconds
        && (journey.skipRequested || scene.isComplete())) {
        journey.skipRequested = false;
        completeLevel();
    }
}

void Game::completeLevel()
{
    LOG(Info, logger.get()) << "Level completed!";
    Level& scene = journey.scene();
    journey.orbs.emplace_back();
    Orb& orb = journey.orbs.back();
    journey.currentOrb = &orb;
    orb.sprite = scene.getOrbSprite();
    scene.takeOrb();
    // Start where the tilted planet drew the orb: its middle through the planet's transform.
    const sf::Vector2f local = orb.sprite.getPosition();
    const sf::FloatRect box = orb.sprite.getGlobalBounds();
    const sf::Vector2f middle(box.left + box.width / 2.f, box.top + box.height / 2.f);
    const PlanetWobble& planet = journey.planetWobble;
    // Only the middle goes through the tilt, then the sprite's own offset is taken off unturned.
    // With the sprite at (100, 100), its middle at (120, 120) and that middle drawn at (300, 200),
    // the flight starts at (280, 180).
    const sf::Vector2f drawnMiddle = planetTransform(planet.x, planet.y, planet.angle).transformPoint(middle);
    const sf::Vector2f start = drawnMiddle - (middle - local);
    setOrbFlight(orb, start.x, start.y);
    enter(StateOrb);
    journey.stateClock.restart();
}

void Game::stepOrb(float seconds)
{
    advanceMotion(seconds);
    Orb& orb = *journey.currentOrb;
    const float u = journey.stateSeconds();
    const sf::Vector2f at = orbFlightAt(orb, u, journey.place().givesTheEye);
    orb.x = at.x;
    orb.y = at.y;
    if (u <= orbFlightSeconds)
        return;
    if (journey.place().givesTheEye) {
        enter(StateCutscene);
        // From here on the first planet's orb is the player's eye.
        EyeFlight& eye = journey.eye;
        eye.x = orb.x;
        eye.y = orb.y;
        setEyeHover(eye);
        eye.visible = true;
        eye.sprite = orb.sprite;
        journey.cutScene.load();
    } else {
        // The texture must take the finished planet before current moves on, because the load
        // state shows what the texture already holds.
        picture.keepCurrent();
        sounds.orbHome();
        picture.orbHome();
        ++journey.current;
        enter(StateLoad);
    }
}

void Game::stepCutscene(float seconds)
{
    advanceMotion(seconds);
    journey.cutScene.update(seconds);
    if (journey.cutScene.isComplete()) {
        picture.keepCurrent();
        ++journey.current;
        enter(StateLoad);
        sounds.music().startLayers();
    }
}

void Game::stepTransition(float seconds)
{
    advanceMotion(seconds);
    if (journey.stateSeconds() <= transitionSeconds)
        return;
    // A slow frame rate can end the slide mid-swing: hover where the flight was heading.
    EyeFlight& eye = journey.eye;
    eye.t = 1.f;
    // startGathering reads this position, so it has to be settled before the gathering begins.
    eye.x = catmullRom(eye.count, eye.xs, eye.t);
    eye.y = catmullRom(eye.count, eye.ys, eye.t);
    if (!journey.atTheEnd()) {
        enter(StatePlay);
        setEyeHover(eye);
    } else {
        enter(StateEnd);
        startGathering();
        setEyeHover(eye);
        // The gathering's seconds, checked in stepEnd, count from here and not from the start of
        // the slide.
        journey.stateClock.restart();
    }
}

void Game::startGathering()
{
    // Shrinks by 0.05 per orb: the first to gather gets 0.3, the second 0.25, the third 0.2.
    float delay = 0.3f;
    const sf::Vector2f socket = journey.socketOnScreen();
    // The first orb became the eye; the others wander in one after another.
    for (std::size_t i = 1; i < journey.orbs.size(); ++i) {
        Orb& orb = journey.orbs[i];
        orb.x = journey.eye.x;
        orb.y = journey.eye.y;
        initOrbGather(orb, socket.x, socket.y, delay);
        orb.visible = false;
        delay -= 0.05f;
    }
}

void Game::stepEnd(float seconds)
{
    advanceMotion(seconds);
    journey.scene().update(seconds);
    const sf::Vector2f socket = journey.socketOnScreen();
    bool landed = false;
    for (std::size_t i = 1; i < journey.orbs.size(); ++i) {
        // The planet goes on wobbling, so its socket moves and each orb is aimed anew every step.
        aimOrbAt(journey.orbs[i], socket.x, socket.y);
        // advanceOrb stands left of the ||, so every orb moves even after one has landed; several
        // landing in one step still make a single sound.
        landed = advanceOrb(journey.orbs[i], seconds, {journey.eye.x, journey.eye.y}) || landed;
    }
    if (landed)
        sounds.orbLanded();
    if (journey.stateSeconds() > gatheringSeconds)
        finish();
}

void Game::finish()
{
    setEyeSocketFlight(journey.eye, journey.socketOnScreen());
    journey.stateClock.restart();
    // The end says nothing in the log: the credits follow.
    enter(StateFinished);
    sounds.music().stop();
}

void Game::stepFinished(float seconds)
{
    advanceMotion(seconds);
    journey.scene().update(seconds);
    EyeFlight& eye = journey.eye;
    if (eye.t > eyeHomeParameter && journey.endScene != nullptr) {
        // Subtracting the planet's position makes the eye's place relative to it: an eye at x 300
        // over a planet at 120 is handed over at 180. Hiding the eye then stops GamePicture
        // drawing its own copy.
        journey.endScene->returnEye(eye.sprite, eye.x - journey.planetWobble.x, eye.y - journey.planetWobble.y);
        eye.visible = false;
    }
}

void Game::advanceMotion(float seconds)
{
    // Wobbles run at a tenth of real time: a 0.02 s frame advances them by 0.002.
    const float step = seconds / 10.f;
    advanceWobble(journey.planetWobble, step);
    advanceWobble(journey.previousWobble, step);
    const GameState state = journey.state;
    // The socket moves with the wobble just advanced, so the eye's flight is aimed again before it
    // goes on.
    if (state == StateFinished)
        aimEyeAt(journey.eye, journey.socketOnScreen());
    // The flight between planets ends at the resting point rather than wrapping back to its start.
    advanceEye(journey.eye, seconds, state != StateFinished && state != StateTransition);
}
