#pragma once

#include "common/screen_layout.h"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/View.hpp>
#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Event.hpp>


// Up to this magnification the plain pictures look as they should; above it the sharp set is shown.
inline constexpr double largestPlainMagnification = 1.25;

// The 4:3 picture fitted into a window of any size: scaled to fit, centred, black bars
// on the two spare sides. Its view draws the picture there; toPicture maps pointer
// positions back, so a point lands on what is drawn under it.
class LetterboxView final {
public:
    explicit LetterboxView(sf::Vector2u windowSize = {pictureWidth, pictureHeight});

    void resize(sf::Vector2u windowSize);

    [[nodiscard]] sf::Vector2u windowSize() const { return window_; }
    // Where the picture sits in the window, in whole window pixels.
    [[nodiscard]] sf::IntRect pictureArea() const { return area_; }
    // The view to draw the picture with: picture coordinates, the picture area as viewport.
    [[nodiscard]] const sf::View& view() const { return view_; }
    // Window pixels per picture pixel backing the picture: 1, or sharpScale once it is
    // magnified more than largestPlainMagnification.
    [[nodiscard]] int pictureScale() const;
    // The picture pixel drawn at a window pixel; outside the picture on the bars.
    [[nodiscard]] sf::Vector2i toPicture(sf::Vector2i windowPixel) const;
    // A mouse event with its position in picture pixels; every other event as it came.
    [[nodiscard]] sf::Event toPicture(const sf::Event& event) const;

private:
    sf::Vector2u window_;
    sf::IntRect area_;
    sf::View view_;
};
