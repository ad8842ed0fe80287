#include "levels/metal_planet.h"

#include "levels/scene_helpers.h"
#include "resources/assets.h"

#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Texture.hpp>

namespace {

constexpr const char* sheetTexture = "metal_planet.png";
constexpr const char* sheetFrames = "metal_planet.json";

struct Placed {
    const char* frame;
    float x;
    float y;
};

constexpr Placed planetPlace{"metal-planet.png", 0.f, 37.f};
constexpr const char* orbFrame = "metal-orb.png";
struct Point {
    float x;
    float y;
};
constexpr Point riseStart{201.f, 107.f};
constexpr Point riseEnd{194.f, 30.f};
constexpr Placed lightOffPlace{"metal-light-off.png", 352.f, 92.f};
constexpr Placed lightOnPlace{"metal-light-on.png", 352.f, 92.f};
constexpr Placed doorClosedPlace{"metal-door-closed.png", 146.f, 108.f};
constexpr Placed doorOpenPlace{"metal-door-open.png", 146.f, 108.f};

constexpr const char* switchOffFrame = "metal-switch-off.png";
constexpr const char* switchOnFrame = "metal-switch-on.png";

struct SwitchLayout {
    int x;
    int y;
    int startSymbol;
    int targetSymbol;
    const char* symbolFrames[3];
    float displayX;
    float displayY;
};

constexpr SwitchLayout leftLayout{
    5, 191, 2, 0, {"metal-symbols-left01.png", "metal-symbols-left02.png", "metal-symbols-left03.png"}, 127.f, 233.f};
constexpr SwitchLayout rightLayout{
    440, 181, 1, 0, {"metal-symbols-right01.png", "metal-symbols-right02.png", "metal-symbols-right03.png"}, 303.f, 223.f};

constexpr float releaseSeconds = 0.2f;
constexpr float riseSeconds = 1.0f;

constexpr const char* humSound = "09-machine-ambient-LOOP.wav";
constexpr float humVolume = 30.f;
constexpr const char* buttonSound = "07-machine-button.wav";
constexpr const char* hatchSound = "08-machine-hatch.wav";
constexpr const char* orbFreeSound = "02-planetorb-soulretract.wav";

void place(sf::Sprite& sprite, const sf::Texture* texture, const char* frame, float x, float y)
{
    if (texture)
        sprite.setTexture(*texture);
    sprite.setTextureRect(getFrame(sheetFrames, frame));
    sprite.setPosition(x, y);
}

void place(sf::Sprite& sprite, const sf::Texture* texture, const Placed& where)
{
    place(sprite, texture, where.frame, where.x, where.y);
}

void setUpSwitch(MetalSwitch& s, const sf::Texture* texture, const SwitchLayout& layout)
{
    const float x = static_cast<float>(layout.x);
    const float y = static_cast<float>(layout.y);
    place(s.offSprite, texture, switchOffFrame, x, y);
    place(s.onSprite, texture, switchOnFrame, x, y);
    s.ready = true;
    const sf::IntRect pressed = getFrame(sheetFrames, switchOnFrame);
    s.hitRect = {layout.x, layout.y, pressed.width, pressed.height};
    s.symbol = layout.startSymbol;
    s.targetSymbol = layout.targetSymbol;
    for (int i = 0; i < 3; ++i)
        place(s.symbolSprites[i], texture, layout.symbolFrames[i], layout.displayX, layout.displayY);
}

// Advances the switch's display and holds it down for a moment.
void press(MetalSwitch& s)
{
    s.symbol = (s.symbol + 1) % 3;
    s.ready = false;
    s.releaseClock.restart();
    playSound(buttonSound, 100);
}

void release(MetalSwitch& s)
{
    if (!s.ready && s.releaseClock.getElapsedTime().asSeconds() > releaseSeconds)
        s.ready = true;
}

void drawSwitch(sf::RenderTarget& target, const MetalSwitch& s)
{
    target.draw(s.ready ? s.offSprite : s.onSprite);
}

} // namespace

void Level4::load()
{
    orbTaken = false;
    complete = false;
    hatchOpen = false;
    const sf::Texture* texture = getTexture(sheetTexture);

    place(planetSprite, texture, planetPlace);
    riseFrom = {riseStart.x, riseStart.y};
    riseTo = {riseEnd.x, riseEnd.y};
    place(orbSprite, texture, orbFrame, riseFrom.x, riseFrom.y);
    setUpSwitch(leftSwitch, texture, leftLayout);
    setUpSwitch(rightSwitch, texture, rightLayout);
    place(lightOffSprite, texture, lightOffPlace);
    place(lightOnSprite, texture, lightOnPlace);
    place(doorClosedSprite, texture, doorClosedPlace);
    place(doorOpenSprite, texture, doorOpenPlace);

    // Without its buffer the planet simply stays silent.
    if (const sf::SoundBuffer* hum = getSoundBuffer(humSound)) {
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
    target.draw(leftSwitch.symbolSprites[leftSwitch.symbol]);
    target.draw(rightSwitch.symbolSprites[rightSwitch.symbol]);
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
            playSound(orbFreeSound, 100);
        } else {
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
    for (const Hotspot& spot : hotspots()) {
        if (!spot.contains({x, y}))
            continue;
        press(switchWithId(spot.id));
        pressed = true;
    }
    if (!pressed)
        return;
    if (leftSwitch.symbol == leftSwitch.targetSymbol && rightSwitch.symbol == rightSwitch.targetSymbol) {
        hatchOpen = true;
        hatchClock.restart();
        ambientSound.stop();
        playSound(hatchSound, 100);
    }
}

void Level4::takeOrb()
{
    orbTaken = true;
    // The hum belongs to this planet; leaving it (even by skipping) must silence it.
    ambientSound.stop();
}
