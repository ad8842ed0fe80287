#include "levels/tree_planet.h"

#include "levels/layout/tree.h"
#include "levels/scene_helpers.h"
#include "levels/scene_kit.h"

#include <cstddef>
#include <utility>

namespace {

namespace tree = layout::tree;
using treelinks::fruitCount;
using treelinks::fruitPlacements;
using treelinks::linkSlots;
using treelinks::linkTable;

constexpr AnimationTiming growthTiming{0.2f, false};

constexpr const char* growSound = "test.wav";
constexpr const char* greenSound = "11-powerup.wav";
constexpr const char* redSound = "12-powerdown.wav";
constexpr const char* completeSound = "02-planetorb-soulretract.wav";
constexpr int soundVolume = 100;

} // namespace

void Level5::load()
{
    orbTaken = false;
    complete = false;
    growing = false;

    const SceneSheet sheet(tree::sheet);
    sheet.makeSprite(planetSprite, tree::planet);
    sheet.makeSprite(greenFruitSprite, tree::greenFruitFrame);
    sheet.makeSprite(redFruitSprite, tree::redFruitFrame);

    const sf::IntRect fruitFrame = sheet.frame(tree::greenFruitFrame);
    fruits.clear();
    fruits.reserve(fruitCount);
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

    // Every growth frame is cut at the size of the last one.
    const sf::IntRect grown = sheet.frame(tree::growthFrames[tree::growthFrameCount - 1]);
    sheet.makeAnimation(growthAnimation, tree::growthFrames, tree::growthFrameCount, growthTiming, tree::growthAt,
                        {grown.width, grown.height});
    sheet.makeSprite(orbSprite, tree::orb);
    sheet.makeSprite(grownSprite, tree::grown);
    for (int green = 0; green <= fruitCount; ++green)
        sheet.makeSprite(goalSprites[green], tree::goalFrames[green], tree::goalAt);
}

void Level5::draw(sf::RenderTarget& target)
{
    target.draw(planetSprite);
    for (const Fruit& fruit : fruits) {
        // Green and red share one picture each, so draw a positioned copy.
        PackSprite picture = fruit.green ? greenFruitSprite : redFruitSprite;
        picture.setPosition(static_cast<float>(fruit.x), static_cast<float>(fruit.y));
        target.draw(picture);
    }
    if (const int goal = shownGoal(); goal >= 0)
        target.draw(goalSprites[goal]);
    if (growing) {
        target.draw(growthAnimation.sprite);
    } else if (complete) {
        // The grown tree stays; its seed-fruit is the orb, drawn in place until it lifts.
        target.draw(grownSprite);
        if (!orbTaken)
            target.draw(orbSprite);
    }
}

int Level5::shownGoal() const
{
    // The bud is where the tree grows: once it grows, the tree takes its place.
    if (growing || complete)
        return -1;
    return greenCount();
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

int Level5::greenCount() const
{
    int green = 0;
    for (const Fruit& fruit : fruits)
        green += fruit.green ? 1 : 0;
    return green;
}

bool Level5::allGreen() const
{
    for (const Fruit& fruit : fruits) {
        if (!fruit.green)
            return false;
    }
    return true;
}
