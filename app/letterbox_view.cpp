/*
 * Fits the fixed-size picture into a window and maps pointer positions back onto it. resize()
 * works out the picture's area in window pixels and derives the view's viewport from it;
 * pictureScale() and toPicture() read that stored area. Drawing and pointer mapping therefore
 * match the window only if resize() is called whenever its size changes.
 */
#include "app/letterbox_view.h"

#include "resources/assets.h"

#include <algorithm>
#include <cmath>

namespace {

sf::IntRect fittedArea(sf::Vector2u window)
{
    // A window side of zero counts as one pixel, which keeps the scale above zero.
    const unsigned width = std::max(window.x, 1u);
    const unsigned height = std::max(window.y, 1u);
    // The tighter side sets the scale: a window as high as the picture but twice as wide gives
    // scale 1, with a bar of half a picture width on either side.
    const double scale = std::min(static_cast<double>(width) / pictureWidth, static_cast<double>(height) / pictureHeight);
    // At least one pixel, because toPictureAxis() divides by this length.
    const int areaWidth = std::max(1, static_cast<int>(std::lround(pictureWidth * scale)));
    const int areaHeight = std::max(1, static_cast<int>(std::lround(pictureHeight * scale)));
    return {(static_cast<int>(width) - areaWidth) / 2, (static_cast<int>(height) - areaHeight) / 2, areaWidth,
            areaHeight};
}

// Picture coordinate under the middle of a window pixel, so at scale 1 each pixel maps to itself.
int toPictureAxis(int windowPixel, int areaStart, int areaLength, unsigned pictureLength)
{
    const double atMiddle = (windowPixel + 0.5 - areaStart) * pictureLength / areaLength;
    // A plain cast would round towards zero and pull the first bar pixel into the picture: at
    // scale 1 the pixel just left of the area gives -0.5, which must become -1 and not 0.
    return static_cast<int>(std::floor(atMiddle));
}

} // namespace

LetterboxView::LetterboxView(sf::Vector2u windowSize)
    : view_(sf::FloatRect(0.f, 0.f, static_cast<float>(pictureWidth), static_cast<float>(pictureHeight)))
{
    resize(windowSize);
}

void LetterboxView::resize(sf::Vector2u windowSize)
{
    window_ = windowSize;
    area_ = fittedArea(windowSize);
    // Whole-pixel edges: SFML rounds the viewport back to exactly this area.
    const float width = static_cast<float>(std::max(windowSize.x, 1u));
    const float height = static_cast<float>(std::max(windowSize.y, 1u));
    view_.setViewport(sf::FloatRect(static_cast<float>(area_.left) / width, static_cast<float>(area_.top) / height,
                                    static_cast<float>(area_.width) / width, static_cast<float>(area_.height) / height));
}

int LetterboxView::pictureScale() const
{
    const double magnification = static_cast<double>(area_.width) / pictureWidth;
    return magnification > largestPlainMagnification ? sharpScale : 1;
}

sf::Vector2i LetterboxView::toPicture(sf::Vector2i windowPixel) const
{
    return {toPictureAxis(windowPixel.x, area_.left, area_.width, pictureWidth),
            toPictureAxis(windowPixel.y, area_.top, area_.height, pictureHeight)};
}

sf::Event LetterboxView::toPicture(const sf::Event& event) const
{
    sf::Event mapped = event;
    switch (event.type) {
    case sf::Event::MouseMoved: {
        const sf::Vector2i at = toPicture(sf::Vector2i(event.mouseMove.x, event.mouseMove.y));
        mapped.mouseMove.x = at.x;
        mapped.mouseMove.y = at.y;
        break;
    }
    case sf::Event::MouseButtonPressed:
    case sf::Event::MouseButtonReleased: {
        const sf::Vector2i at = toPicture(sf::Vector2i(event.mouseButton.x, event.mouseButton.y));
        mapped.mouseButton.x = at.x;
        mapped.mouseButton.y = at.y;
        break;
    }
    case sf::Event::MouseWheelScrolled: {
        const sf::Vector2i at = toPicture(sf::Vector2i(event.mouseWheelScroll.x, event.mouseWheelScroll.y));
        mapped.mouseWheelScroll.x = at.x;
        mapped.mouseWheelScroll.y = at.y;
        break;
    }
    default: break;
    }
    return mapped;
}
