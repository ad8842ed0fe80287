/*
 * Runs a two-switch puzzle: each press steps a display through three symbols, and once both show
 * their targets the hatch opens and the orb rises. onClick presses the switches that hotspots
 * offers and tests for the match; update lets pressed switches go, or, once hatchOpen is set,
 * moves the orb and finally sets complete. Timing comes from clocks restarted by those events, so
 * update ignores the frame time it is given. load must run first; the hum it starts plays until
 * the hatch opens or takeOrb stops it.
 */
#include "levels/metal_planet.h"

#include "levels/layout/metal.h"
#include "levels/scene_helpers.h"
#include "levels/scene_kit.h"
#include "resources/assets.h"
#include "common/pack_names.h"

#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

namespace {

namespace metal = layout::metal;

// The symbol each display shows at the start, and the one it must show.
struct SwitchRule {
    int startSymbol;
    int targetSymbol;
};
// Symbols advance by one and wrap after 2, so the left display needs one press (2 to 0) and the
// right one needs two (1 to 2 to 0).
constexpr SwitchRule leftRule{2, 0};
constexpr SwitchRule rightRule{1, 0};

constexpr float releaseSeconds = 0.2f;
// update uses the elapsed seconds directly as the fraction of the path, which works because the
// rise lasts exactly one second; another length would need a division there.
constexpr float riseSeconds = 1.0f;

constexpr const char* humSound = pack::machineHum;
constexpr float humVolume = 30.f;
constexpr const char* buttonSound = pack::machineButton;
constexpr const char* hatchSound = pack::machineHatch;
constexpr const char* orbFreeSound = pack::orbRelease;
constexpr int soundVolume = 100;

void setUpSwitch(MetalSwitch& s, const SceneSheet& sheet, const metal::SwitchPlace& place, const SwitchRule& rule)
{
    sheet.makeSprite(s.offSprite, metal::switchOffFrame, place.at);
    sheet.makeSprite(s.onSprite, metal::switchOnFrame, place.at);
    s.ready = true;
    const sf::IntRect pressed = sheet.frame(metal::switchOnFrame);
    s.hitRect = {place.at.x, place.at.y, pressed.width, pressed.height};
    s.symbol = rule.startSymbol;
    s.targetSymbol = rule.targetSymbol;
    for (int i = 0; i < metal::symbolCount; ++i)
        sheet.makeSprite(s.symbolSprites[i], place.symbolFrames[i], place.displayAt);
    // The offset is negative, so the left display at 127, 233 gets its match frame at 115, 221.
    sheet.makeSprite(s.matchSprite, metal::matchFrame,
                     layout::Point{place.displayAt.x + metal::matchOffset.x, place.displayAt.y + metal::matchOffset.y});
}

// Advances the switch's display and holds it down for a moment.
void press(MetalSwitch& s)
{
    s.symbol = (s.symbol + 1) % metal::symbolCount;
    s.ready = false;
    s.releaseClock.restart();
    playSound(buttonSound, soundVolume);
}

void release(MetalSwitch& s)
{
    if (!s.ready && s.releaseClock.getElapsedTime().asSeconds() > releaseSeconds)
        s.ready = true;
}

// Drawn down for as long as a press holds it; once the hatch is open the release timers stop,
// but the last pressed switch still springs back up in the picture.
void drawSwitch(sf::RenderTarget& target, const MetalSwitch& s)
{
    const bool down = !s.ready && s.releaseClock.getElapsedTime().asSeconds() <= releaseSeconds;
    target.draw(down ? s.onSprite : s.offSprite);
}

void drawDisplay(sf::RenderTarget& target, const MetalSwitch& s)
{
    target.draw(s.symbolSprites[s.symbol]);
    if (s.symbol == s.targetSymbol)
        target.draw(s.matchSprite);
}

} // namespace

void Level4::load()
{
    orbTaken = false;
    complete = false;
    hatchOpen = false;
    const SceneSheet sheet(metal::sheet);

    sheet.makeSprite(planetSprite, metal::planet);
    riseFrom = positionOf(metal::riseStart);
    riseTo = positionOf(metal::riseEnd);
    // Starting at riseFrom also puts the orb back down when the scene is loaded again.
    sheet.makeSprite(orbSprite, metal::orbFrame, riseFrom);
    setUpSwitch(leftSwitch, sheet, metal::leftSwitch, leftRule);
    setUpSwitch(rightSwitch, sheet, metal::rightSwitch, rightRule);
    sheet.makeSprite(lightOffSprite, metal::lightOffFrame, metal::lightAt);
    sheet.makeSprite(lightOnSprite, metal::lightOnFrame, metal::lightAt);
    sheet.makeSprite(doorClosedSprite, metal::doorClosedFrame, metal::doorAt);
    sheet.makeSprite(doorOpenSprite, metal::doorOpenFrame, metal::doorAt);

    // Without its buffer the planet simply stays silent.
    if (const sf::SoundBuffer* hum = getSoundBuffer(humSound)) {
        // sf::Sound refers to the buffer without copying it, so the buffer has to outlive the
        // playing.
        ambientSound.setBuffer(*hum);
        ambientSound.setLoop(true);
        ambientSound.setVolume(humVolume);
        ambientSound.play();
    }
}

void Level4::draw(sf::RenderTarget& target)
{
    target.draw(planetSprite);
    drawSwitch(target, leftSwitch);
    drawSwitch(target, rightSwitch);
    drawDisplay(target, leftSwitch);
    drawDisplay(target, rightSwitch);
    if (hatchOpen || complete) {
        target.draw(lightOnSprite);
        target.draw(doorOpenSprite);
        if (!orbTaken)
            target.draw(orbSprite);
    } else {
        target.draw(lightOffSprite);
        target.draw(doorClosedSprite);
    }
}

void Level4::update(float /*seconds*/)
{
    if (complete)
        return;
    if (hatchOpen) {
        const float t = hatchClock.getElapsedTime().asSeconds();
        if (t > riseSeconds) {
            complete = true;
            playSound(orbFreeSound, soundVolume);
        } else {
            // At 0.5 s the orb is at 197.5, 68.5, halfway from 201, 107 to 194, 30.
            orbSprite.setPosition(riseFrom + (riseTo - riseFrom) * t);
        }
        return;
    }
    release(leftSwitch);
    release(rightSwitch);
}

HotspotList Level4::hotspots() const
{
    HotspotList spots;
    if (hatchOpen || complete)
        return spots;
    // A switch still held down is left out, so another click before update releases it does
    // nothing to it.
    if (leftSwitch.ready)
        spots.add(0, leftSwitch.hitRect);
    if (rightSwitch.ready)
        spots.add(1, rightSwitch.hitRect);
    return spots;
}

void Level4::onClick(int x, int y)
{
    // Where the switches overlap one click presses both.
    bool pressed = false;
    // The loop walks a list made before any press, so clearing ready in press doesn't change which
    // switches it visits.
    for (const Hotspot& spot : hotspots()) {
        if (!spot.contains({x, y}))
            continue;
        press(switchWithId(spot.id));
        pressed = true;
    }
    if (!pressed)
        return;
    // Tested after the loop, so that when one click presses both switches, both have moved on
    // before they are compared.
    if (leftSwitch.symbol == leftSwitch.targetSymbol && rightSwitch.symbol == rightSwitch.targetSymbol) {
        hatchOpen = true;
        hatchClock.restart();
        ambientSound.stop();
        playSound(hatchSound, soundVolume);
    }
}

void Level4::takeOrb()
{
    // Only the orb's drawing depends on this; hatchOpen and complete keep their values, so an open
    // hatch stays open in the picture.
    orbTaken = true;
    // The hum belongs to this planet; leaving it (even by skipping) must silence it.
    ambientSound.stop();
}
