/*
 * Moves the planet, the eye and the orbs by filling their control point arrays and then sampling
 * those with catmullRom at a path parameter t. A set, init or randomise call lays out the path
 * from the object's current place, and the advance calls step t each frame and store the new
 * position. A path runs from its second point to its last but one; the outer two only shape its
 * ends. The aim calls rewrite just the tail of a path already laid out, so a target may move
 * during the flight.
 */
#include "game/motion.h"

#include "levels/scene_helpers.h"

#include <algorithm>

namespace {

constexpr float wobbleTiltRange = 2.f;
constexpr float eyeSpeed = 0.5f;
constexpr float restOffsetX = -150.f;
constexpr float restOffsetY = 256.f;
// Timing of the first orb's flight: fast off the planet, slow in the middle, fast into the eye.
constexpr float easedOrbTiming[] = {-1.3f, 0.f, 0.5f, 1.f, 2.3f};
// Fixes the gathering path's layout: 2 start points, 9 wander points and 3 approach points make
// 14. aimOrbAt writes to indices 11 to 13, so changing this number means changing those and the
// count as well.
constexpr int gatherWanderPoints = 9;
constexpr float gatherWanderSize = 200.f;
// The wander box's left edge from the planet's, and how far left of the socket the level approach
// starts: both keep the path's swings (an eighth of a span at most) inside the picture.
constexpr float gatherWanderLeft = -210.f;
constexpr float gatherApproachLength = 200.f;

float randomUpTo(float range)
{
    return randomUnit() * range;
}

} // namespace

// The loop starts and ends at the current position and tilt, so a new one takes over without a
// jump. Offsets are added to x and y, but the drawn tilts are used as they are, not added to the
// current angle.
void randomiseWobble(PlanetWobble& wobble, float range)
{
    const float x0 = wobble.x;
    const float y0 = wobble.y;
    const float a0 = wobble.angle;
    wobble.count = 7;
    wobble.t = 0.f;
    // Each draw is kept in a variable because the first two offsets of each axis appear twice in
    // the loop.
    const float dx1 = randomUpTo(range);
    const float dx2 = randomUpTo(range);
    const float dx3 = randomUpTo(range);
    const float dy1 = randomUpTo(range);
    const float dy2 = randomUpTo(range);
    const float dy3 = randomUpTo(range);
    const float g1 = randomUpTo(wobbleTiltRange);
    const float g2 = randomUpTo(wobbleTiltRange);
    const float g3 = randomUpTo(wobbleTiltRange);
    // The last three points repeat the first three so the loop closes without a kink.
    const float xs[] = {x0 + dx1, x0, x0 + dx2, x0 + dx3, x0 + dx1, x0, x0 + dx2};
    const float ys[] = {y0 + dy1, y0, y0 + dy2, y0 + dy3, y0 + dy1, y0, y0 + dy2};
    const float angles[] = {g1, a0, g2, g3, g1, a0, g2};
    for (int i = 0; i < 7; ++i) {
        wobble.xs[i] = xs[i];
        wobble.ys[i] = ys[i];
        wobble.angles[i] = angles[i];
    }
}

void advanceWobble(PlanetWobble& wobble, float step)
{
    wobble.t += step;
    // The overshoot is dropped: 0.98 plus a step of 0.05 gives 0, not 0.03. The curve has the same
    // place at both ends, so the restart blends in.
    if (wobble.t > 1.f)
        wobble.t = 0.f;
    wobble.x = catmullRom(wobble.count, wobble.xs, wobble.t);
    wobble.y = catmullRom(wobble.count, wobble.ys, wobble.t);
    wobble.angle = catmullRom(wobble.count, wobble.angles, wobble.t);
}

void advanceEye(EyeFlight& eye, float seconds, bool wrap)
{
    eye.t += seconds * eyeSpeed;
    if (wrap && eye.t > 1.f)
        eye.t = 0.f;
    eye.x = catmullRom(eye.count, eye.xs, eye.t);
    eye.y = catmullRom(eye.count, eye.ys, eye.t);
}

// t is left alone, unlike in the two flights below. A t already past 1 goes back to 0 on the next
// advanceEye with wrap set.
void setEyeHover(EyeFlight& eye)
{
    const float x = eye.x;
    const float y = eye.y;
    const float xs[] = {x - 10.f, x, x - 5.f, x - 13.f, x - 10.f, x, x - 5.f};
    const float ys[] = {y + 10.f, y, y + 7.f, y, y + 10.f, y, y + 7.f};
    eye.count = 7;
    for (int i = 0; i < 7; ++i) {
        eye.xs[i] = xs[i];
        eye.ys[i] = ys[i];
    }
}

void setEyeTransitionFlight(EyeFlight& eye)
{
    const float x = eye.x;
    const float y = eye.y;
    const float px = static_cast<float>(planetHomeX);
    const float py = static_cast<float>(planetHomeY);
    // The eye starts at (x, y), swings up to 500 pixels to the right and comes to rest at the
    // seventh point, (94, 300), the same as eyeRestingPoint. The eighth point only bends the
    // arrival.
    const float xs[] = {x - 10.f, x, x + 10.f, x + 500.f, x + 100.f, x + 10.f, px + restOffsetX, px - 90.f};
    const float ys[] = {y + 10.f, y, y - 100.f, y - 120.f, y + 50.f, y + 10.f, py + restOffsetY, py + 206.f};
    eye.count = 8;
    eye.t = 0.f;
    for (int i = 0; i < 8; ++i) {
        eye.xs[i] = xs[i];
        eye.ys[i] = ys[i];
    }
}

void setEyeSocketFlight(EyeFlight& eye, sf::Vector2f socket)
{
    eye.count = 4;
    eye.t = 0.f;
    // Doubling both end points makes the path a straight line from the eye to the socket.
    eye.xs[0] = eye.xs[1] = eye.x;
    eye.ys[0] = eye.ys[1] = eye.y;
    aimEyeAt(eye, socket);
}

// Expects the four-point path of setEyeSocketFlight; t and the start stay as they are, so it can
// be called on each frame of the glide.
void aimEyeAt(EyeFlight& eye, sf::Vector2f socket)
{
    eye.xs[2] = eye.xs[3] = socket.x;
    eye.ys[2] = eye.ys[3] = socket.y;
}

sf::Vector2f eyeRestingPoint()
{
    return {static_cast<float>(planetHomeX) + restOffsetX, static_cast<float>(planetHomeY) + restOffsetY};
}

void setOrbFlight(Orb& orb, float x, float y)
{
    const sf::Vector2f rest = eyeRestingPoint();
    const float xs[] = {x, x, rest.x, rest.x};
    const float ys[] = {y, y, rest.y, rest.y};
    orb.count = 4;
    for (int i = 0; i < 4; ++i) {
        orb.xs[i] = xs[i];
        orb.ys[i] = ys[i];
    }
    orb.x = x;
    orb.y = y;
}

sf::Vector2f orbFlightAt(const Orb& orb, float u, bool eased)
{
    // The easing bends time, not the route: the same line is flown, and u of 0, 0.5 and 1 still
    // give 0, 0.5 and 1.
    const float t = eased ? catmullRom(5, easedOrbTiming, u) : u;
    return {catmullRom(orb.count, orb.xs, t), catmullRom(orb.count, orb.ys, t)};
}

void initOrbGather(Orb& orb, float targetX, float targetY, float delay)
{
    const float ox = orb.x;
    const float oy = orb.y;
    orb.count = 14;
    // The delay is in path units, not seconds: t grows by a tenth per second, so a delay of 0.1
    // holds the orb back for one second.
    orb.t = -delay;
    orb.xs[0] = ox;
    orb.xs[1] = ox;
    for (int i = 0; i < gatherWanderPoints; ++i)
        orb.xs[2 + i] = static_cast<float>(planetHomeX) + gatherWanderLeft + randomUpTo(gatherWanderSize);
    orb.ys[0] = oy;
    orb.ys[1] = oy;
    for (int i = 0; i < gatherWanderPoints; ++i)
        orb.ys[2 + i] = static_cast<float>(planetHomeY) + randomUpTo(gatherWanderSize);
    aimOrbAt(orb, targetX, targetY);
    orb.glowAge = -1.f;
    orb.sprite.setPosition(ox, oy);
}

void aimOrbAt(Orb& orb, float targetX, float targetY)
{
    orb.xs[11] = targetX - gatherApproachLength;
    // The path ends here, 10 pixels below targetY; the next point, 100 further right, only carries
    // the curve through.
    orb.xs[12] = targetX;
    orb.xs[13] = targetX + 100.f;
    orb.ys[11] = targetY + 10.f;
    orb.ys[12] = targetY + 10.f;
    orb.ys[13] = targetY + 10.f;
}

bool advanceOrb(Orb& orb, float seconds, sf::Vector2f eyePosition)
{
    // Taken before t moves, so that landing is reported once: 0.99 to 1.01 returns true, and the
    // next frame, starting at 1.01, returns false.
    const bool wasFlying = orb.t <= 1.f;
    orb.t += seconds / gatheringPathSeconds;
    if (orb.t > 0.f) {
        orb.visible = true;
        orb.x = catmullRom(orb.count, orb.xs, orb.t);
        orb.y = catmullRom(orb.count, orb.ys, orb.t);
        orb.sprite.setPosition(orb.x, orb.y);
        // Shrinks from full size to half over the path; the cap holds it at half once t passes 1.
        const float scale = 1.f - 0.5f * std::min(orb.t, 1.f);
        orb.sprite.setScale(scale, scale);
    } else {
        orb.sprite.setPosition(eyePosition);
    }
    // Ageing comes before the landing below, so a new glow begins at exactly 0 and shows at full
    // strength on its first frame.
    if (orb.glowAge >= 0.f) {
        orb.glowAge += seconds;
        if (orb.glowAge > orbGlowSeconds)
            orb.glowAge = -1.f;
    }
    if (orb.t <= 1.f)
        return false;
    orb.visible = false;
    if (!wasFlying)
        return false;
    orb.glowAge = 0.f;
    return true;
}

float orbGlowStrength(const Orb& orb)
{
    if (orb.glowAge < 0.f)
        return 0.f;
    // Squared, so it drops quickly and then lingers: halfway through, at 0.225 seconds, a quarter
    // is left.
    const float left = 1.f - orb.glowAge / orbGlowSeconds;
    return left * left;
}

float orbGlowScale(const Orb& orb)
{
    // Swells from the landed orb's size to twice it as it fades.
    const float grown = orb.glowAge < 0.f ? 0.f : orb.glowAge / orbGlowSeconds;
    // A landed orb's sprite is at scale 0.5, so its glow grows from 0.5 to 1.
    return orb.sprite.getScale().x * (1.f + grown);
}
