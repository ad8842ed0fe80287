#include "levels/tree_planet.h"

#include "levels/layout/tree.h"
#include "levels/scene_helpers.h"
#include "levels/scene_kit.h"
#include "common/pack_names.h"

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

constexpr const char* growSound = pack::growthFanfare;
constexpr const char* greenSound = pack::powerUp;
constexpr const char* redSound = pack::powerDown;
constexpr const char* completeSound = pack::orbRelease;
constexpr int soundVolume = 100;

// The hover cue: a soft wide glow with a bright core along each lit vine, and a band of light
// running out from the hovered fruit to the fruits it flips, once every hoverPulseSeconds.
constexpr int hoverVineSteps = 24;
constexpr float hoverGlowWidth = 9.f;
constexpr float hoverCoreWidth = 2.4f;
constexpr float hoverPulseSeconds = 0.9f;
constexpr float hoverRingMargin = 3.f;
constexpr float hoverRingThickness = 2.5f;
const sf::Color hoverLight(255, 244, 170);
constexpr float hoverGlowAlpha = 130.f;
constexpr float hoverCoreAlpha = 255.f;
constexpr float hoverRingAlpha = 200.f;

// One layer of a lit vine as triangles; each vertex keeps in its texture x how far along the vine
// it is and in its texture y how strong its layer is (nothing textures the glow).
void addVineStrip(sf::VertexArray& strip, int from, int to, int fruitWidth, float width, float strength)
{
    sf::Vector2f points[hoverVineSteps + 1];
    for (int i = 0; i <= hoverVineSteps; ++i) {
        double x = 0.0, y = 0.0;
        treelinks::vinePoint(from, to, static_cast<double>(i) / hoverVineSteps, fruitWidth, x, y);
        points[i] = {static_cast<float>(x), static_cast<float>(y)};
    }
    for (int i = 0; i < hoverVineSteps; ++i) {
        const sf::Vector2f along = points[i + 1] - points[i];
        const float length = std::max(std::hypot(along.x, along.y), 0.001f);
        const sf::Vector2f side(-along.y / length * width / 2.f, along.x / length * width / 2.f);
        const float t0 = static_cast<float>(i) / hoverVineSteps, t1 = static_cast<float>(i + 1) / hoverVineSteps;
        const sf::Vertex a(points[i] - side, hoverLight, {t0, strength});
        const sf::Vertex b(points[i] + side, hoverLight, {t0, strength});
        const sf::Vertex c(points[i + 1] - side, hoverLight, {t1, strength});
        const sf::Vertex d(points[i + 1] + side, hoverLight, {t1, strength});
        for (const sf::Vertex& v : {a, b, c, b, d, c})
            strip.append(v);
    }
}

// A thin ring round a fruit as triangles, its strength kept in the texture y like the vines'.
void addRing(sf::VertexArray& rings, sf::Vector2f centre, float radius, float strength)
{
    constexpr int steps = 40;
    for (int i = 0; i < steps; ++i) {
        const float a0 = 6.2831853f * static_cast<float>(i) / steps;
        const float a1 = 6.2831853f * static_cast<float>(i + 1) / steps;
        const auto at = [&](float a, float r) {
            return sf::Vertex(centre + sf::Vector2f(std::cos(a) * r, std::sin(a) * r), hoverLight, {0.f, strength});
        };
        const sf::Vertex in0 = at(a0, radius), out0 = at(a0, radius + hoverRingThickness);
        const sf::Vertex in1 = at(a1, radius), out1 = at(a1, radius + hoverRingThickness);
        for (const sf::Vertex& v : {in0, out0, in1, out0, out1, in1})
            rings.append(v);
    }
}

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
    buildHoverCue(fruitFrame.height);
}

void Level5::buildHoverCue(int fruitHeight)
{
    hovered = -1;
    hoverSeconds = 0.f;
    for (int a = 0; a < fruitCount; ++a) {
        sf::VertexArray& vines = hoverVines[static_cast<std::size_t>(a)];
        vines.clear();
        vines.setPrimitiveType(sf::Triangles);
        // The fruit's own links, as its click reads them: a one-way vine lights only from its start.
        for (const int b : fruits[static_cast<std::size_t>(a)].links) {
            addVineStrip(vines, a, b, fruitWidth, hoverGlowWidth, hoverGlowAlpha);
            addVineStrip(vines, a, b, fruitWidth, hoverCoreWidth, hoverCoreAlpha);
        }
    }
    // The fruits a click would flip, the fruit itself too, each in a faint ring.
    const float radius = static_cast<float>(std::max(fruitWidth, fruitHeight)) / 2.f + hoverRingMargin;
    const auto centre = [this](int i) {
        const sf::IntRect& r = fruits[static_cast<std::size_t>(i)].hitRect;
        return sf::Vector2f(static_cast<float>(r.left) + static_cast<float>(r.width) / 2.f,
                            static_cast<float>(r.top) + static_cast<float>(r.height) / 2.f);
    };
    for (int a = 0; a < fruitCount; ++a) {
        sf::VertexArray& rings = hoverRings[static_cast<std::size_t>(a)];
        rings.clear();
        rings.setPrimitiveType(sf::Triangles);
        addRing(rings, centre(a), radius, hoverRingAlpha);
        for (const int b : fruits[static_cast<std::size_t>(a)].links)
            addRing(rings, centre(b), radius, hoverRingAlpha);
    }
}

void Level5::hover(int spotId)
{
    const int fruit = spotId >= 0 && spotId < fruitCount ? spotId : -1;
    if (fruit != hovered)
        hoverSeconds = 0.f;
    hovered = fruit;
}

int Level5::litFruit() const
{
    return growing || complete ? -1 : hovered;
}

void Level5::drawHover(sf::RenderTarget& target, bool rings)
{
    const int fruit = litFruit();
    if (fruit < 0)
        return;
    const float band = hoverSeconds / hoverPulseSeconds;
    if (rings) {
        sf::VertexArray& ringed = hoverRings[static_cast<std::size_t>(fruit)];
        const float pulse = 0.75f + 0.25f * std::cos(band * 6.2831853f);
        for (std::size_t i = 0; i < ringed.getVertexCount(); ++i)
            ringed[i].color.a = static_cast<sf::Uint8>(ringed[i].texCoords.y * pulse);
        target.draw(ringed);
        return;
    }
    // The band of light leaves the hovered fruit and runs out along every lit vine.
    sf::VertexArray& vines = hoverVines[static_cast<std::size_t>(fruit)];
    for (std::size_t i = 0; i < vines.getVertexCount(); ++i) {
        sf::Vertex& v = vines[i];
        const float behind = band - v.texCoords.x;
        const float lift = behind >= 0.f && behind < 0.35f ? 1.f - behind / 0.35f : 0.f;
        v.color.a = static_cast<sf::Uint8>(v.texCoords.y * (0.6f + 0.4f * lift));
    }
    target.draw(vines);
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
    drawHover(target, false);
    for (const Fruit& fruit : fruits) {
        // Green and red share one picture each, so draw a positioned copy.
        PackSprite picture = fruit.green ? greenFruitSprite : redFruitSprite;
        picture.setPosition(static_cast<float>(fruit.x), static_cast<float>(fruit.y));
        target.draw(picture);
    }
    drawHover(target, true);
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
    hoverSeconds = std::fmod(hoverSeconds + seconds, hoverPulseSeconds);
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
