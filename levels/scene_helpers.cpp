#include "levels/scene_helpers.h"

#include "resources/assets.h"

#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/RectangleShape.hpp>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>

bool showClickRects = false;

namespace {

using VoicePool = std::array<sf::Sound, soundPoolSize>;

// Empty until the first playSound; the voices go away with the other statics at exit.
std::optional<VoicePool>& voicePool()
{
    static std::optional<VoicePool> pool;
    return pool;
}

int nextVoice = 0;

} // namespace

float catmullRom(int count, const float* points, float t)
{
    // Fewer than four points would read outside the array.
    if (points == nullptr || count < 4)
        return 0.f;
    if (!(t > 0.f))
        t = 0.f; // also catches NaN
    if (t > 1.f)
        t = 1.f;
    const float last = static_cast<float>(count - 3);
    const float s = t * last;
    if (s >= last)
        return points[count - 2];
    const int i = static_cast<int>(std::floor(s));
    const float u = s - static_cast<float>(i);
    const float p0 = points[i];
    const float p1 = points[i + 1];
    const float p2 = points[i + 2];
    const float p3 = points[i + 3];
    return p1 + u * (-0.5f * p0 + 0.5f * p2)
         + u * u * (p0 - 2.5f * p1 + 2.f * p2 - 0.5f * p3)
         + u * u * u * (-0.5f * p0 + 1.5f * p1 - 1.5f * p2 + 0.5f * p3);
}

float smootherStep(float edge0, float edge1, float x)
{
    float t = (x - edge0) / (edge1 - edge0);
    if (t > 1.f)
        t = 1.f;
    if (!(t > 0.f))
        t = 0.f; // also catches NaN from equal edges
    return t * t * t * (t * (6.f * t - 15.f) + 10.f);
}

float randomUnit()
{
    return static_cast<float>(static_cast<double>(std::rand()) / static_cast<double>(RAND_MAX));
}

void playSound(const char* fileName, int volume)
{
    std::optional<VoicePool>& pool = voicePool();
    if (!pool)
        pool.emplace();
    sf::Sound& voice = (*pool)[static_cast<std::size_t>(nextVoice)];
    nextVoice = (nextVoice + 1) % soundPoolSize;
    const sf::SoundBuffer* buffer = getSoundBuffer(fileName);
    if (buffer == nullptr) {
        // The slot is still used up: whatever it played is cut off, and nothing replaces it.
        voice.resetBuffer();
        return;
    }
    voice.setBuffer(*buffer);
    voice.setVolume(static_cast<float>(volume));
    voice.play();
}

int soundPoolNextSlot()
{
    return nextVoice;
}

const sf::Sound* soundPoolVoice(int slot)
{
    const std::optional<VoicePool>& pool = voicePool();
    if (!pool || slot < 0 || slot >= soundPoolSize)
        return nullptr;
    return &(*pool)[static_cast<std::size_t>(slot)];
}

void drawClickRect(sf::RenderTarget& target, int x, int y, int width, int height)
{
    // One outline reused, so the debug view allocates nothing per frame.
    static sf::RectangleShape outline;
    outline.setSize(sf::Vector2f(static_cast<float>(width), static_cast<float>(height)));
    outline.setPosition(static_cast<float>(x), static_cast<float>(y));
    outline.setFillColor(sf::Color(0, 0, 0, 0));
    outline.setOutlineColor(sf::Color::White);
    outline.setOutlineThickness(1.f);
    target.draw(outline);
}

bool rectContains(const sf::IntRect& rect, int x, int y)
{
    const std::int64_t px = x;
    const std::int64_t py = y;
    return rect.left <= px && px < std::int64_t{rect.left} + rect.width && rect.top <= py
        && py < std::int64_t{rect.top} + rect.height;
}
