#include "levels/tree_planet.h"

#include "levels/layout/tree.h"
#include "levels/scene_helpers.h"
#include "levels/scene_kit.h"

#include <algorithm>
#include <cmath>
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

    sheet.makeSprite(glintSprite, tree::vineGlintFrame);
    const sf::IntRect glint = glintSprite.getTextureRect();
    glintSprite.setOrigin(static_cast<float>(glint.width) / 2.f, static_cast<float>(glint.height) / 2.f);
    fruitWidth = fruitFrame.width;
    glintFrom = glintTo = -1;
    glintSeconds = 0.f;
    for (int a = 0; a < fruitCount; ++a)
        for (int b = 0; b < fruitCount; ++b)
            if (treelinks::linksTo(a, b) && !treelinks::linksTo(b, a)) {
                glintFrom = a;
                glintTo = b;
            }
}

float Level5::glintAlong() const
{
    if (glintFrom < 0 || growing || complete || glintSprite.getTextureRect().width == 0)
        return -1.f;
    return glintSeconds / tree::glintRunSeconds;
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
    if (const float along = glintAlong(); along >= 0.f) {
        // Kept off the fruits at either end, fading in and out.
        double x = 0.0, y = 0.0;
        treelinks::vinePoint(glintFrom, glintTo, 0.12 + 0.76 * along, fruitWidth, x, y);
        const float fade = std::min(1.f, std::min(along, 1.f - along) * 6.f);
        glintSprite.setPosition(static_cast<float>(x), static_cast<float>(y));
        glintSprite.setColor(sf::Color(255, 255, 255, static_cast<sf::Uint8>(255.f * fade)));
        target.draw(glintSprite);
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
    // Only the picture: the glint's run, wrapped so it never loses precision.
    glintSeconds += seconds;
    glintSeconds = std::fmod(glintSeconds, tree::glintRunSeconds);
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
