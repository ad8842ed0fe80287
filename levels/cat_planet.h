#pragma once

#include "common/game_clock.h"
#include "levels/level.h"
#include "levels/sprite_animation.h"
#include "resources/pack_sprite.h"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/VertexArray.hpp>

#include <cstddef>
#include <vector>

// The cat planet: three rabbits on a cat's forehead, herded into a hole with the pointer alone.
class Level6 final : public Level {
public:
    enum RabbitState : int { Idle = 0, Running = 1, Gone = 2 };

    struct Target {
        float x = 0.f;
        float y = 0.f;
    };

    struct Rabbit {
        float x = 0.f; // top-left corner of the drawn rabbit
        float y = 0.f;
        RabbitState state = Idle;
        PackSprite idleSprite;
        SpriteAnimation runAnimation;
        Target target;
        float fallSeconds = 0.f; // how long it has been falling into the hole, once gone
    };

    void load() override;
    void unload() override {}
    void draw(sf::RenderTarget& target) override;
    void update(float seconds) override;
    [[nodiscard]] bool isComplete() override { return complete; }
    void onClick(int /*x*/, int /*y*/) override {}
    void onMouseMove(int x, int y) override;
    void takeOrb() override { orbTaken = true; }
    [[nodiscard]] PackSprite getOrbSprite() override { return orbSprite; }

    // Read-only views for the tests and tools: what a player could see on screen.
    [[nodiscard]] int getRabbitCount() const { return static_cast<int>(rabbits.size()); }
    [[nodiscard]] const Rabbit& getRabbit(int index) const { return rabbits[static_cast<std::size_t>(index)]; }
    [[nodiscard]] int getRabbitHalfWidth() const { return rabbitHalfWidth; }
    [[nodiscard]] int getRabbitHalfHeight() const { return rabbitHalfHeight; }
    [[nodiscard]] int getGoneCount() const { return goneCount; }
    [[nodiscard]] bool isMouthOpen() const { return mouthOpen; }
    [[nodiscard]] bool isOrbTaken() const { return orbTaken; }
    // A sitting rabbit with the pointer close pricks its ears and leans away: the pointer scares.
    [[nodiscard]] bool isWary(int index) const;
    // A rabbit the hole has taken sinks into it for a moment before it is gone from the picture.
    static constexpr float fallDuration = 0.4f;
    [[nodiscard]] bool isFalling(int index) const;
    // How close the pointer must come to a rabbit's middle to make it bolt: the reach ring's radius.
    [[nodiscard]] static float fleeDistance();
    // The pointer is over the rabbits' field while they can still be herded: its mark is drawn.
    [[nodiscard]] bool isPointerMarkShown() const;
    // ... and with a rabbit near enough to matter, the ring of its reach round it.
    [[nodiscard]] bool isReachShown() const;
    // The orb swells with light in the open mouth from the moment it is born until it flies.
    [[nodiscard]] bool isOrbBirthShown() const { return mouthOpen && !orbTaken; }

private:
    void scare(Rabbit& rabbit, int pointerX, int pointerY);
    [[nodiscard]] bool isWary(const Rabbit& rabbit) const;
    void drawWary(sf::RenderTarget& target, const Rabbit& rabbit);
    void drawFalling(sf::RenderTarget& target, Rabbit& rabbit);
    void drawHomeMarks(sf::RenderTarget& target);
    void drawReach(sf::RenderTarget& target);
    void drawOrbBirth(sf::RenderTarget& target);
    void shapeCues();

    PackSprite planetSprite;
    PackSprite crownSprite;
    PackSprite orbSprite;
    bool orbTaken = false;
    bool complete = false;
    bool mouthOpen = false;
    GameClock mouthClock;
    PackSprite mouthOpenSprite;
    PackSprite mouthClosedSprite;
    PackSprite eyesOpenSprite;
    PackSprite eyesClosedSprite;
    int rabbitHalfWidth = 0;
    int rabbitHalfHeight = 0;
    std::vector<Rabbit> rabbits;
    GameClock scareClock;
    PackSprite warySprite;
    PackSprite homeEmptySprite;
    PackSprite homeFullSprite;
    int pointerX = 0;
    int pointerY = 0;
    bool pointerSeen = false;
    sf::IntRect holeRect;
    sf::IntRect roamRect;
    int goneCount = 0;
    // Cues shaped once at load, so drawing them never allocates.
    sf::CircleShape reachGlow;
    sf::CircleShape reachRing;
    sf::VertexArray pointerMarkShadow{sf::Triangles};
    sf::VertexArray pointerMark{sf::Triangles};
    sf::CircleShape birthGlow;
    sf::CircleShape birthRing;
};
