#include "levels/tree_planet.h"

#include "levels/scene_helpers.h"
#include "levels/tree_links.h"
#include "resources/assets.h"

#include <SFML/Graphics/Texture.hpp>

#include <cstddef>
#include <utility>

namespace {

constexpr const char* sheetTexture = "tree_planet.png";
constexpr const char* sheetFrames = "tree_planet.json";

constexpr float planetX = 0.f;
constexpr float planetY = 0.f;
constexpr float treeX = 311.f;
constexpr float treeY = 275.f;

using treelinks::fruitCount;
using treelinks::fruitPlacements;
using treelinks::linkSlots;
using treelinks::linkTable;

constexpr const char* growthFrames[] = {"tree-growth01.png", "tree-growth02.png", "tree-growth03.png",
                                        "tree-growth04.png", "tree-growth05.png", "tree-growth06.png"};
constexpr int growthFrameCount = static_cast<int>(sizeof(growthFrames) / sizeof(growthFrames[0]));
constexpr float growthFrameTime = 0.2f;

constexpr const char* growSound = "test.wav";
constexpr const char* greenSound = "11-powerup.wav";
constexpr const char* redSound = "12-powerdown.wav";
constexpr const char* completeSound = "02-planetorb-soulretract.wav";
constexpr int soundVolume = 100;

// A missing texture leaves the sprite blank instead of dereferencing null.
void placeSprite(sf::Sprite& sprite, const sf::Texture* texture, const char* frame)
{
    if (texture != nullptr)
        sprite.setTexture(*texture);
    sprite.setTextureRect(getFrame(sheetFrames, frame));
}

} // namespace

void Level5::load()
{
    orbTaken = false;
    complete = false;
    growing = false;

    const sf::Texture* texture = getTexture(sheetTexture);
    placeSprite(planetSprite, texture, "tree-planet.png");
    planetSprite.setPosition(planetX, planetY);
    placeSprite(greenFruitSprite, texture, "tree-fruit-green.png");
    placeSprite(redFruitSprite, texture, "tree-fruit-red.png");

    const sf::IntRect fruitFrame = getFrame(sheetFrames, "tree-fruit-green.png");
    fruits.reserve(fruits.size() + fruitCount);
    for (int i = 0; i < fruitCount; ++i) {
        const treelinks::FruitPlacement& place = fruitPlacements[i];
        Fruit fruit;
        fruit.x = place.x;
        fruit.y = place.y;
        fruit.green = place.green;
        for (int slot = 0; slot < linkSlots && linkTable[i][slot] != -1; ++slot)
            fruit.links.push_back(linkTable[i][slot] - 1);
        fruit.hitRect = sf::IntRect(place.x, place.y, fruitFrame.width, fruitFrame.height);
        fruits.push_back(std::move(fruit));
    }

    growthAnimation = SpriteAnimation(texture);
    growthAnimation.sprite.setPosition(treeX, treeY);
    growthAnimation.frameTime = growthFrameTime;
    growthAnimation.loop = false;
    growthAnimation.frameCount = growthFrameCount;
    for (int i = 0; i < growthFrameCount; ++i) {
        const sf::IntRect rect = getFrame(sheetFrames, growthFrames[i]);
        growthAnimation.frames[i] = {rect.left, rect.top};
        growthAnimation.frameWidth = rect.width;
        growthAnimation.frameHeight = rect.height;
    }
    growthAnimation.restart();

    placeSprite(orbSprite, texture, "tree-orb.png");
    orbSprite.setPosition(treeX, treeY);
}

void Level5::draw(sf::RenderTarget& target)
{
    target.draw(planetSprite);
    for (const Fruit& fruit : fruits) {
        // Green and red share one picture each, so draw a positioned copy.
        sf::Sprite picture = fruit.green ? greenFruitSprite : redFruitSprite;
        picture.setPosition(static_cast<float>(fruit.x), static_cast<float>(fruit.y));
        target.draw(picture);
    }
    if (growing)
        target.draw(growthAnimation.sprite);
    else if (complete && !orbTaken)
        target.draw(orbSprite);
}

void Level5::update(float seconds)
{
    if (complete || !growing)
        return;
    growthAnimation.update(seconds);
    if (growthAnimation.finished) {
        complete = true;
        growing = false;
        playSound(completeSound, soundVolume);
    }
}

HotspotList Level5::hotspots() const
{
    static_assert(static_cast<std::size_t>(fruitCount) <= HotspotList::capacity);
    HotspotList spots;
    if (growing || complete)
        return spots;
    for (std::size_t i = 0; i < fruits.size(); ++i)
        spots.add(static_cast<int>(i), fruits[i].hitRect);
    return spots;
}

void Level5::onClick(int x, int y)
{
    // Every fruit under the point is handled, even once the growth has started part-way.
    for (const Hotspot& spot : hotspots()) {
        if (!spot.contains({x, y}))
            continue;
        Fruit& fruit = fruits[static_cast<std::size_t>(spot.id)];
        fruit.green = !fruit.green;
        for (const int link : fruit.links)
            fruits[static_cast<std::size_t>(link)].green = !fruits[static_cast<std::size_t>(link)].green;

        const char* sound = fruit.green ? greenSound : redSound;
        if (allGreen()) {
            growing = true;
            growthAnimation.restart();
            sound = growSound;
        }
        playSound(sound, soundVolume);
    }
}

bool Level5::allGreen() const
{
    for (const Fruit& fruit : fruits) {
        if (!fruit.green)
            return false;
    }
    return true;
}
