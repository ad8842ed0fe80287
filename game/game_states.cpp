#include "game/game.h"

#include "game/orb_cues.h"
#include "game/planet_transform.h"
#include "levels/end_sequence.h"
#include "levels/layout/gaia.h"
#include "levels/level.h"
#include "levels/scene_helpers.h"
#include "levels/scene_kit.h"
#include "log/cpplog.h"

#include <cmath>

namespace {

constexpr float playGraceSeconds = 2.f;
constexpr float orbFlightSeconds = 1.f;
constexpr float gatheringSeconds = 15.f;
constexpr float wobbleRange = 10.f;
// How long the end planet takes to straighten up from the transition's tilt.
constexpr float uprightSeconds = 0.5f;
// Eye parameter past which its glide into the socket counts as done.
constexpr float eyeHomeParameter = 0.999f;
// The eye's whoosh as it sets off for the next planet: some 8 dB under the bass alone.
constexpr const char* flightSound = "04-eyeball-flying.wav";
constexpr int flightVolume = 20;

} // namespace

void Game::update(sf::RenderWindow& /*window*/, float seconds)
{
    advanceCues(seconds);
    switch (state) {
    case StateInit:
        createRenderTextures();
        state = StateLoad;
        LOG(Info, logger.get()) << "entering load state";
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
    if (state == StateEnd || state == StateFinished) {
        // Past the gathering the settings are fully shown; the state's clock has restarted.
        const float age = state == StateEnd ? stateClock.getElapsedTime().asSeconds() : settingsFadeInSeconds;
        socketLights.update(socketMiddleOnScreen(),
                            sf::Vector2f(planetWobble.x, planetWobble.y) + positionOf(layout::gaia::globeCentre),
                            static_cast<float>(layout::gaia::globeRadius), orbs, age);
    } else {
        socketLights.reset();
    }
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
    if (state == StatePlay) {
        const sf::Vector2i local = planetPixelAt(at);
        if (insidePlanet(local))
            clickScene(local);
    } else if (state == StateCutscene) {
        clickScene(at);
    }
}

void Game::clickScene(sf::Vector2i scenePoint)
{
    if (state == StatePlay)
        levels[static_cast<std::size_t>(current)]->onClick(scenePoint.x, scenePoint.y);
    else if (state == StateCutscene)
        cutScene.onClick(scenePoint.x, scenePoint.y);
}

void Game::stepLoad()
{
    Level& scene = *levels[static_cast<std::size_t>(current)];
    scene.load();
    levelClock.restart();
    previousWobble.x = planetWobble.x;
    previousWobble.y = planetWobble.y;
    previousWobble.angle = planetWobble.angle;
    randomiseWobble(previousWobble, wobbleRange);
    randomiseWobble(planetWobble, wobbleRange);
    if (place().givesTheEye) {
        state = StatePlay;
        LOG(Info, logger.get()) << "entering play state";
        return;
    }
    stateClock.restart();
    state = StateTransition;
    switch (place().music) {
    case ArrivalMusic::JoinLayer: layeredMusic.joinLayer(place().layer); break;
    case ArrivalMusic::FinalTune: layeredMusic.playFinalTune(); break;
    case ArrivalMusic::Unchanged: break;
    }
    playSound(flightSound, flightVolume);
    LOG(Info, logger.get()) << "entering transition state";
    snapshot(*levels[static_cast<std::size_t>(current - 1)], previousTexture);
    snapshot(scene, currentTexture);
    setEyeTransitionFlight(eye);
}

void Game::stepPlay(float seconds)
{
    Level& scene = *levels[static_cast<std::size_t>(current)];
    if (place().pointerDriven) {
        aids.steer(seconds, pointer, planetWobble);
        const sf::Vector2i local = planetPixelAt(lastPointer());
        scene.onMouseMove(local.x, local.y);
    }
    scene.update(seconds);
    advanceMotion(seconds);
    const HotspotList spots = clickableNow();
    aids.follow(current, spots, seconds);
    scene.hover(spotRestedOn(spots));
    if (levelClock.getElapsedTime().asSeconds() > playGraceSeconds && (skipRequested || scene.isComplete())) {
        skipRequested = false;
        completeLevel();
    }
}

void Game::completeLevel()
{
    LOG(Info, logger.get()) << "Level completed!";
    Level& scene = *levels[static_cast<std::size_t>(current)];
    orbs.emplace_back();
    currentOrb = &orbs.back();
    currentOrb->sprite = scene.getOrbSprite();
    scene.takeOrb();
    // Start where the tilted planet drew the orb: its middle through the planet's transform.
    const sf::Vector2f local = currentOrb->sprite.getPosition();
    const sf::FloatRect box = currentOrb->sprite.getGlobalBounds();
    const sf::Vector2f middle(box.left + box.width / 2.f, box.top + box.height / 2.f);
    const sf::Vector2f drawnMiddle =
        planetTransform(planetWobble.x, planetWobble.y, planetWobble.angle).transformPoint(middle);
    const sf::Vector2f start = drawnMiddle - (middle - local);
    setOrbFlight(*currentOrb, start.x, start.y);
    state = StateOrb;
    LOG(Info, logger.get()) << "entering orb state";
    stateClock.restart();
}

void Game::stepOrb(float seconds)
{
    advanceMotion(seconds);
    const float u = stateClock.getElapsedTime().asSeconds();
    const sf::Vector2f at = orbFlightAt(*currentOrb, u, place().givesTheEye);
    currentOrb->x = at.x;
    currentOrb->y = at.y;
    if (u <= orbFlightSeconds)
        return;
    if (place().givesTheEye) {
        state = StateCutscene;
        LOG(Info, logger.get()) << "Entering cutscene state";
        // From here on the first planet's orb is the player's eye.
        eye.x = currentOrb->x;
        eye.y = currentOrb->y;
        setEyeHover(eye);
        eye.visible = true;
        eye.sprite = currentOrb->sprite;
        cutScene.load();
    } else {
        state = StateLoad;
        snapshot(*levels[static_cast<std::size_t>(current)], currentTexture);
        absorbSound.play();
        orbHomeSound.play();
        orbHomeAge = 0.f;
        ++current;
        LOG(Info, logger.get()) << "Entering load state";
    }
}

void Game::stepCutscene(float seconds)
{
    advanceMotion(seconds);
    cutScene.update(seconds);
    if (cutScene.isComplete()) {
        state = StateLoad;
        snapshot(*levels[static_cast<std::size_t>(current)], currentTexture);
        ++current;
        LOG(Info, logger.get()) << "Entering load state";
        layeredMusic.startLayers();
    }
}

void Game::stepTransition(float seconds)
{
    advanceMotion(seconds);
    if (stateClock.getElapsedTime().asSeconds() <= transitionSeconds)
        return;
    // A slow frame rate can end the slide mid-swing: hover where the flight was heading.
    eye.t = 1.f;
    eye.x = catmullRom(eye.count, eye.xs, eye.t);
    eye.y = catmullRom(eye.count, eye.ys, eye.t);
    if (current != lastLevel()) {
        state = StatePlay;
        LOG(Info, logger.get()) << "entering play state";
        setEyeHover(eye);
    } else {
        state = StateEnd;
        LOG(Info, logger.get()) << "entering end state";
        startGathering();
        setEyeHover(eye);
        stateClock.restart();
    }
}

void Game::startGathering()
{
    float delay = 0.3f;
    const sf::Vector2f socket = socketOnScreen();
    // The first orb became the eye; the others wander in one after another.
    for (std::size_t i = 1; i < orbs.size(); ++i) {
        Orb& orb = orbs[i];
        orb.x = eye.x;
        orb.y = eye.y;
        initOrbGather(orb, socket.x, socket.y, delay);
        orb.visible = false;
        delay -= 0.05f;
    }
}

sf::Vector2f Game::socketOnScreen() const
{
    // The end planet is drawn upright, so its socket is a plain offset from its corner.
    const sf::Vector2f socket = positionOf(layout::gaia::socket);
    return {planetWobble.x + socket.x, planetWobble.y + socket.y};
}

sf::Vector2f Game::socketMiddleOnScreen() const
{
    return sf::Vector2f(planetWobble.x, planetWobble.y) + endScene->socketMiddle();
}

float Game::planetTilt() const
{
    if (state == StateFinished)
        return 0.f;
    if (state != StateEnd)
        return planetWobble.angle;
    // Straighten up gently rather than snapping from the transition's tilt.
    const float eased = smootherStep(0.f, uprightSeconds, stateClock.getElapsedTime().asSeconds());
    return planetWobble.angle * (1.f - eased);
}

void Game::stepEnd(float seconds)
{
    advanceMotion(seconds);
    levels[static_cast<std::size_t>(current)]->update(seconds);
    const sf::Vector2f socket = socketOnScreen();
    bool landed = false;
    for (std::size_t i = 1; i < orbs.size(); ++i) {
        aimOrbAt(orbs[i], socket.x, socket.y);
        landed = advanceOrb(orbs[i], seconds, {eye.x, eye.y}) || landed;
    }
    if (landed)
        absorbSound.play();
    if (stateClock.getElapsedTime().asSeconds() > gatheringSeconds)
        finish();
}

void Game::finish()
{
    setEyeSocketFlight(eye, socketOnScreen());
    stateClock.restart();
    state = StateFinished;
    layeredMusic.stop();
}

void Game::stepFinished(float seconds)
{
    advanceMotion(seconds);
    levels[static_cast<std::size_t>(current)]->update(seconds);
    if (eye.t > eyeHomeParameter && endScene != nullptr) {
        endScene->returnEye(eye.sprite, eye.x - planetWobble.x, eye.y - planetWobble.y);
        eye.visible = false;
    }
}

void Game::advanceCues(float seconds)
{
    // Only pictures hang on these: they never feed back into a rule.
    ringTurn = std::fmod(ringTurn + seconds * ringTurnsPerSecond, 1.f);
    if (orbHomeAge >= 0.f && orbHomeAge < orbHomeFlashSeconds)
        orbHomeAge += seconds;
}

void Game::advanceMotion(float seconds)
{
    const float step = seconds / 10.f;
    advanceWobble(planetWobble, step);
    advanceWobble(previousWobble, step);
    if (state == StateFinished)
        aimEyeAt(eye, socketOnScreen());
    // The flight between planets ends at the resting point rather than wrapping back to its start.
    advanceEye(eye, seconds, state != StateFinished && state != StateTransition);
}

void Game::snapshot(Level& scene, sf::RenderTexture& texture)
{
    texture.clear(sf::Color::Transparent);
    scene.draw(texture);
    texture.display();
}
