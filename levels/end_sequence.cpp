#include "levels/end_sequence.h"

#include "levels/gaia_planet.h"
#include "levels/layout/gaia.h"
#include "levels/scene_kit.h"

namespace {

constexpr float returnDone = 0.9999f;

} // namespace

void EndSequence::load()
{
    eyeReturned = false;
    orbTaken = true;
    buildGaiaFace(eyes, holeSprite, planetSprite, orbSprite, true);
}

void EndSequence::draw(sf::RenderTarget& target)
{
    drawGaiaFace(target, eyes, holeSprite, planetSprite, orbTaken);
    if (eyeReturned)
        target.draw(returnedEye);
}

bool EndSequence::isComplete()
{
    return returnProgress > returnDone;
}

void EndSequence::takeOrb()
{
    orbTaken = true;
}

sf::Sprite EndSequence::getOrbSprite()
{
    return orbSprite;
}

void EndSequence::returnEye(const sf::Sprite& eye, float /*x*/, float /*y*/)
{
    // The game's socket flight already ends at the socket, so the eye is simply seated there.
    returnedEye = eye;
    returnProgress = 0.f;
    returnedEye.setPosition(positionOf(layout::gaia::socket));
    eyeReturned = true;
}
