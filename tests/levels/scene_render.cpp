/*
 * Support code that draws scenes off screen, measures the resulting pictures and temporarily
 * alters the global asset tables. Rendering starts from full transparency, so a pixel with any
 * alpha was drawn by the scene. The picture measures read pixels through a bounds-checked lookup
 * that treats everything outside an image as transparent, so frames may overlap an edge. The table
 * helpers put back what they changed, so the sheet or texture concerned must already be loaded.
 */
#include "levels/scene_render.h"

#include "levels/level.h"
#include "levels/scene_helpers.h"
#include "resources/asset_tables.h"
#include "support/console_capture.h"

#include <SFML/Audio/Sound.hpp>
#include <SFML/Graphics/RenderTexture.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

sf::Image renderToImage(unsigned width, unsigned height, const std::function<void(sf::RenderTarget&)>& draw)
{
    sf::RenderTexture texture;
    // A failed creation gives an empty image, and `draw` is then never called.
    if (!texture.create(width, height))
        return sf::Image();
    texture.clear(sf::Color(0, 0, 0, 0));
    draw(texture);
    // SFML needs this before the texture is read, otherwise the drawing may be incomplete.
    texture.display();
    return texture.getTexture().copyToImage();
}

sf::Image renderScene(Level& scene)
{
    return renderToImage(512, 512, [&scene](sf::RenderTarget& target) { scene.draw(target); });
}

void saveRender(const sf::Image& image, const std::string& name)
{
    const std::filesystem::path folder = std::filesystem::path(LUMIVOR_BUILD_DIR) / "scene-renders";
    std::filesystem::create_directories(folder);
    image.saveToFile((folder / (name + ".png")).string());
}

sf::Color pixelAt(const sf::Image& image, int x, int y)
{
    const sf::Vector2u size = image.getSize();
    // The negative checks come before the casts, since -1 as unsigned would become a huge
    // coordinate.
    if (x < 0 || y < 0 || static_cast<unsigned>(x) >= size.x || static_cast<unsigned>(y) >= size.y)
        return sf::Color(0, 0, 0, 0);
    return image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
}

int colourDistance(const sf::Color& a, const sf::Color& b)
{
    const int dr = std::abs(int(a.r) - int(b.r));
    const int dg = std::abs(int(a.g) - int(b.g));
    const int db = std::abs(int(a.b) - int(b.b));
    const int da = std::abs(int(a.a) - int(b.a));
    // Taking the maximum rather than the sum makes a tolerance apply to each channel on its own.
    return std::max(std::max(dr, dg), std::max(db, da));
}

DistinctSpot findDistinctSpot(const sf::Image& sheet, const sf::IntRect& frame, std::initializer_list<sf::IntRect> others)
{
    DistinctSpot best;
    int bestDistance = 0;
    // Stay off the frame's rim, where filtering and outlines blur the picture.
    for (int dy = 2; dy + 2 < frame.height; ++dy) {
        // A frame less than 5 pixels wide or high has no candidates, so `found` stays false.
        for (int dx = 2; dx + 2 < frame.width; ++dx) {
            const sf::Color colour = pixelAt(sheet, frame.left + dx, frame.top + dy);
            if (colour.a != 255)
                continue;
            // Above any real distance (at most 255), so with no other pictures the first opaque
            // spot wins with 1000.
            int nearest = 1000;
            for (const sf::IntRect& other : others) {
                const bool inside = dx < other.width && dy < other.height;
                // A spot beyond the other picture counts as transparent, which puts it 255 away
                // from an opaque colour.
                const sf::Color there = inside ? pixelAt(sheet, other.left + dx, other.top + dy) : sf::Color(0, 0, 0, 0);
                nearest = std::min(nearest, colourDistance(colour, there));
            }
            // Strictly greater, so ties keep the first spot in row order and a spot identical in
            // another picture is never chosen.
            if (nearest > bestDistance) {
                bestDistance = nearest;
                best.found = true;
                best.offset = sf::Vector2i(dx, dy);
                best.distance = nearest;
            }
        }
    }
    return best;
}

int visiblePixels(const sf::Image& image)
{
    const sf::Vector2u size = image.getSize();
    int count = 0;
    for (unsigned y = 0; y < size.y; ++y)
        for (unsigned x = 0; x < size.x; ++x)
            count += image.getPixel(x, y).a != 0 ? 1 : 0;
    return count;
}

std::vector<Played> playedSince(int slot)
{
    std::vector<Played> played;
    // Walks the ring up to the cursor: in a pool of ten, from slot 8 to next slot 1 it visits 8, 9
    // and 0. Fewer than soundPoolSize sounds must have started, because a full round brings the
    // cursor back to `slot` and yields an empty list.
    for (int s = slot; s != soundPoolNextSlot(); s = (s + 1) % soundPoolSize)
        played.push_back({soundPoolVoice(s)->getBuffer(), soundPoolVoice(s)->getVolume()});
    return played;
}

std::string loadWithoutTexture(Level& scene, const std::string& name)
{
    std::unique_ptr<sf::Texture> texture = std::move(textureTable.at(name));
    // Moving the pointer out leaves the key behind, so it is erased to make lookups miss; emplace
    // would also refuse an existing key.
    textureTable.erase(name);
    ConsoleCapture errors(std::cerr);
    scene.load();
    textureTable.emplace(name, std::move(texture));
    return errors.text();
}

ScopedFrames::ScopedFrames(std::string sheet, const std::vector<std::pair<std::string, sf::IntRect>>& changes)
    : sheet_(std::move(sheet)), saved_(frameTable.at(sheet_))
{
    for (const auto& change : changes)
        frameTable.at(sheet_)[change.first] = change.second;
}

// Restores the whole map, so names that the constructor added disappear too. The sheet must still
// be in the table at this point.
ScopedFrames::~ScopedFrames() { frameTable.at(sheet_) = saved_; }

double shownShare(const sf::Image& render, const sf::Image& sheet, const sf::IntRect& rect, layout::Point at)
{
    int solid = 0, same = 0;
    for (int y = 0; y < rect.height; ++y)
        for (int x = 0; x < rect.width; ++x) {
            const sf::Color c = pixelAt(sheet, rect.left + x, rect.top + y);
            if (c.a != 255)
                continue;
            ++solid;
            // Parts of the frame outside the render read as transparent and count as not shown.
            // With 200 solid pixels and 150 matches the share is 0.75.
            same += colourDistance(c, pixelAt(render, at.x + x, at.y + y)) <= 2;
        }
    return solid == 0 ? 0.0 : static_cast<double>(same) / solid;
}
