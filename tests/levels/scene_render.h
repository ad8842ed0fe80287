#pragma once

#include "levels/layout/placement.h"
#include "resources/sprite_frames.h"

#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

class Level;

// Runs `draw` on a transparent render texture of the given size and returns the picture,
// the way the game composes a planet. Needs a display (xvfb-run).
[[nodiscard]] sf::Image renderToImage(unsigned width, unsigned height,
                                      const std::function<void(sf::RenderTarget&)>& draw);

// A scene drawn into the game's 512 x 512 planet texture.
[[nodiscard]] sf::Image renderScene(Level& scene);

// Keeps a render for looking at: <build folder>/scene-renders/<name>.png.
void saveRender(const sf::Image& image, const std::string& name);

// The colour at a pixel; transparent for a point outside the picture.
[[nodiscard]] sf::Color pixelAt(const sf::Image& image, int x, int y);

// A frame of a loaded sprite sheet and the spot inside it (offset from its corner) where its
// picture is opaque and differs most from the same spot of every picture in `others`
// (each given as a sheet rectangle). Used to tell which picture a render shows at a point.
struct DistinctSpot {
    bool found = false;
    sf::Vector2i offset;
    int distance = 0; // to the nearest of the other pictures there
};
[[nodiscard]] DistinctSpot findDistinctSpot(const sf::Image& sheet, const sf::IntRect& frame,
                                            std::initializer_list<sf::IntRect> others);

// Largest difference of the four channels.
[[nodiscard]] int colourDistance(const sf::Color& a, const sf::Color& b);

// Share (0..1) of a sheet frame's solid pixels that a render shows unchanged (within 2 a
// channel) with the frame's corner at `at`: how much of that picture the render shows there.
[[nodiscard]] double shownShare(const sf::Image& render, const sf::Image& sheet, const sf::IntRect& rect,
                                layout::Point at);

// Number of pixels that are not fully transparent.
[[nodiscard]] int visiblePixels(const sf::Image& image);

// A sound a scene started from the sound pool.
struct Played {
    const sf::SoundBuffer* buffer;
    float volume;
};

// The sounds started since the pool's next slot was `slot`.
[[nodiscard]] std::vector<Played> playedSince(int slot);

// Loads `scene` while the store lacks the texture `name` (it goes straight back afterwards)
// and returns what the scene wrote to the error console meanwhile.
[[nodiscard]] std::string loadWithoutTexture(Level& scene, const std::string& name);

// Swaps frames of a loaded sprite sheet for the lifetime of the object.
class ScopedFrames final {
public:
    ScopedFrames(std::string sheet, const std::vector<std::pair<std::string, sf::IntRect>>& changes);
    ~ScopedFrames();
    ScopedFrames(const ScopedFrames&) = delete;
    ScopedFrames& operator=(const ScopedFrames&) = delete;

private:
    std::string sheet_;
    FrameMap saved_;
};
