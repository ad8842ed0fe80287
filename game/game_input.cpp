#include "game/game.h"

#include "game/planet_transform.h"
#include "levels/level.h"

HotspotList Game::clickableNow() const
{
    if (state == StatePlay)
        return levels[static_cast<std::size_t>(current)]->hotspots();
    if (state == StateCutscene)
        return cutScene.hotspots();
    return {};
}

int Game::spotRestedOn(const HotspotList& spots) const
{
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
    if (state == StateCutscene)
        return cutScene.hotspots().at(picturePoint) != nullptr;
    if (state != StatePlay)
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
    if (intent.kind == IntentKind::Skip || intent.kind == IntentKind::Start) {
        if (state == StatePlay)
            skipRequested = true;
        return;
    }
    aids.keysUsed(current);
    if (state == StateCutscene) {
        // Any of them goes on, but a held key repeating does not race through the words.
        const HotspotList spots = clickableNow();
        if (!(intent.kind == IntentKind::Move && intent.repeat) && !spots.empty())
            clickHotspot(spots[0].id);
        return;
    }
    if (state != StatePlay)
        return;
    if (place().pointerDriven) {
        // A held key's repeats are already in the steering.
        if (intent.kind == IntentKind::Move && !intent.repeat)
            aids.nudge(intent.direction, pointer, planetWobble);
        return;
    }
    if (const std::optional<int> chosen = aids.choose(intent, clickableNow()))
        clickHotspot(*chosen);
}

void Game::clickHotspot(int id)
{
    const HotspotList spots = clickableNow();
    const Hotspot* spot = spots.find(id);
    if (spot == nullptr)
        return;
    clickScene(spots.aimPoint(static_cast<std::size_t>(spot - spots.begin())));
}
