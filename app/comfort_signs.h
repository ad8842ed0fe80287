#pragma once

#include "common/game_clock.h"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/ConvexShape.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include <array>

// The small signs laid over the picture: the master volume (or mute) for a moment after
// it changes, and while the player is away a dimmed picture with a pause sign. Drawn with
// shapes in picture coordinates; nothing is allocated per frame.
class ComfortSigns final {
public:
    static constexpr int volumeBars = 10;
    static constexpr float volumeSignSeconds = 2.f;

    ComfortSigns();

    // Shows the volume sign afresh.
    void showVolume(int volume, bool muted);
    void draw(sf::RenderTarget& target, bool paused);

    [[nodiscard]] bool volumeSignShowing() const;
    // Lit bars on the volume sign, 0 when muted.
    [[nodiscard]] int litBars() const { return muted_ ? 0 : (volume_ + 5) / 10; }

private:
    void drawVolume(sf::RenderTarget& target);
    void drawPause(sf::RenderTarget& target);

    bool shown_ = false;
    int volume_ = 100;
    bool muted_ = false;
    GameClock shownClock_;
    sf::RectangleShape backing_;
    sf::ConvexShape speaker_;
    sf::RectangleShape slash_;
    std::array<sf::RectangleShape, volumeBars> bars_;
    sf::RectangleShape veil_;
    sf::CircleShape pauseDisc_;
    std::array<sf::RectangleShape, 2> pauseBars_;
};
