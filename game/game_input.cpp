/*
 * Turns player intents and pointer positions into hotspots and clicks on the running scene. The
 * journey's state decides which hotspots are on offer, and a spot picked by key becomes a point
 * handed to clickScene, the road a mouse click takes too. In play those points are planet pixels;
 * in the cutscene they are picture pixels.
 */
#include "game/game.h"

#include "game/planet_transform.h"
#include "levels/level.h"

HotspotList Game::clickableNow() const
{
    if (journey.state == StatePlay)
        return journey.scene().hotspots();
    if (journey.state == StateCutscene)
        return journey.cutScene.hotspots();
    return {};
}

int Game::spotRestedOn(const HotspotList& spots) const
{
    // Once the keys are in use their focus wins over the pointer; -1 means no spot either way.
    if (aids.inUse()) {
        const int index = aids.focus().indexIn(spots);
        return index < 0 ? -1 : spots[static_cast<std::size_t>(index)].id;
    }
    const sf::Vector2i local = planetPixelAt(lastPointer());
    const Hotspot* spot = insidePlanet(local) ? spots.at(local) : nullptr;
    return spot == nullptr ? -1 : spot->id;
}

bool Game::clickableAt(sf::Vector2i picturePoint) const
{
    if (journey.state == StateCutscene)
        return journey.cutScene.hotspots().at(picturePoint) != nullptr;
    if (journey.state != StatePlay)
        return false;
    const sf::Vector2i local = planetPixelAt(picturePoint);
    return insidePlanet(local) && clickableNow().at(local) != nullptr;
}

void Game::handleIntent(const PlayerIntent& intent)
{
    if (intent.kind == IntentKind::Steer) {
        aids.setSteering(intent.steering);
        return;
    }
    if (intent.kind == IntentKind::Quit)
        return;
    // In play a skip is only noted here; stepPlay acts on it once its grace time is over.
    if (intent.kind == IntentKind::Skip || intent.kind == IntentKind::Start) {
        if (journey.state == StatePlay)
            journey.skipRequested = true;
        return;
    }
    aids.keysUsed(journey.current);
    if (journey.state == StateCutscene) {
        // Any of them goes on, but a held key repeating does not race through the words.
        const HotspotList spots = clickableNow();
        if (!(intent.kind == IntentKind::Move && intent.repeat) && !spots.empty())
            clickHotspot(spots[0].id);
        return;
    }
    if (journey.state != StatePlay)
        return;
    if (journey.place().pointerDriven) {
        // A held key's repeats are already in the steering.
        if (intent.kind == IntentKind::Move && !intent.repeat)
            aids.nudge(intent.direction, pointer, journey.planetWobble);
        return;
    }
    if (const std::optional<int> chosen = aids.choose(intent, clickableNow()))
        clickHotspot(*chosen);
}

void Game::clickHotspot(int id)
{
    // Looked up afresh, so an id no longer on offer does nothing. The pointer difference below
    // gives the spot's index: the third spot yields 2, and its aim point is clicked.
    const HotspotList spots = clickableNow();
    const Hotspot* spot = spots.find(id);
    if (spot == nullptr)
        return;
    clickScene(spots.aimPoint(static_cast<std::size_t>(spot - spots.begin())));
}
