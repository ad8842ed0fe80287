#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Drawable.hpp>
#include <SFML/Graphics/VertexArray.hpp>

// A soft light drawn by the shell over its pictures: full colour in the middle fading to
// nothing at its rim. With `points` > 0 the rim is a star of that many points (a twinkle);
// otherwise a round glow. Its vertices are made once, so moving it never allocates.
class SoftLight final : public sf::Drawable {
public:
    explicit SoftLight(int points = 0);

    // Centre, reach (pixels) and colour; a reach or alpha of zero draws nothing.
    void place(sf::Vector2f centre, float reach, sf::Color colour);
    [[nodiscard]] bool visible() const { return reach_ > 0.f && colour_.a > 0; }

private:
    void draw(sf::RenderTarget& target, sf::RenderStates states) const override;

    int points_;
    float reach_ = 0.f;
    sf::Color colour_;
    sf::VertexArray fan_;
};
