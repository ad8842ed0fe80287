/*
 * Plays a row of speech bubbles one at a time, each drifting round a closed random path while its
 * words stay put. load() builds all the bubbles and their paths up front; update() then moves just
 * the one currentBubble points at, and drawBubble() draws it. A click passes through hotspots() to
 * nextBubble(), which steps the index. After the last bubble the index equals bubbleCount, one
 * past the array, so update() and drawBubble() check it before indexing.
 */
#include "levels/cut_scene.h"

#include "levels/layout/gaia.h"
#include "levels/scene_helpers.h"
#include "levels/scene_kit.h"
#include "common/pack_names.h"

#include <cstddef>

namespace {

namespace gaia = layout::gaia;
// load() reads the layout's table with the index of its own array, so the two counts must match.
static_assert(gaia::bubbleCount == CutScene::bubbleCount);

// The cue sits centred under the words, still while the bubble wobbles.
constexpr float cueOffsetX = 4.f;
constexpr float cueOffsetY = 86.f;

// Where the words sit relative to the bubble's corner; a mirrored bubble extends leftwards.
constexpr float textOffsetX = 15.f;
constexpr float textOffsetY = 25.f;
constexpr float mirroredTextOffsetX = -165.f;
constexpr float mirroredTextOffsetY = 20.f;

constexpr float wobbleAmplitude = 5.f;
// Half a loop a second: progress runs from 0 to 1 in two seconds.
constexpr float wobbleLoopsPerSecond = 0.5f;

constexpr const char* bubbleSound = pack::orbAbsorb;
constexpr int quietVolume = 20;
constexpr int loudVolume = 60;

// A random closed loop around the bubble's corner; the last three points repeat the
// first three so the spline leaves and re-enters the corner with the same slope.
void startWobble(SpeechBubble& bubble, float amplitude)
{
    bubble.progress = 0.f;
    // The path is laid round where the background stands now, so the sprite must be placed before
    // this runs.
    const sf::Vector2f base = bubble.background.getPosition();
    const float d1 = randomUnit() * amplitude;
    const float d2 = randomUnit() * amplitude;
    const float d3 = randomUnit() * amplitude;
    const float e1 = randomUnit() * amplitude;
    const float e2 = randomUnit() * amplitude;
    const float e3 = randomUnit() * amplitude;
    const float pathX[SpeechBubble::pathLength] = {base.x + d1, base.x, base.x + d2, base.x + d3,
                                                   base.x + d1, base.x, base.x + d2};
    const float pathY[SpeechBubble::pathLength] = {base.y + e1, base.y, base.y + e2, base.y + e3,
                                                   base.y + e1, base.y, base.y + e2};
    for (int i = 0; i < SpeechBubble::pathLength; ++i) {
        bubble.pathX[i] = pathX[i];
        bubble.pathY[i] = pathY[i];
    }
}

} // namespace

void CutScene::load()
{
    currentBubble = 0;
    bubblesDone = false;
    const SceneSheet sheet(gaia::sheet);
    sheet.makeSprite(clickCue, gaia::clickCueFrame);
    for (std::size_t i = 0; i < bubbles.size(); ++i) {
        const gaia::BubblePlace& place = gaia::bubbles[i];
        SpeechBubble& bubble = bubbles[i];
        const sf::Vector2f corner = positionOf(place.at);
        // A fresh sprite each load, so a second load does not mirror the bubble back.
        bubble.background = PackSprite();
        sheet.makeSprite(bubble.background, gaia::bubbleFrame, corner);
        bubble.x = corner.x;
        bubble.y = corner.y;
        if (place.mirrored) {
            sheet.makeSprite(bubble.text, place.wordsFrame,
                             corner + sf::Vector2f(mirroredTextOffsetX, mirroredTextOffsetY));
            // A negative x scale flips the sprite about its origin. Only the background is
            // flipped: the words are a separate sprite and stay readable. With the corner at x =
            // 300, they start at 300 - 165 = 135.
            bubble.background.scale(-1.f, 1.f);
        } else {
            sheet.makeSprite(bubble.text, place.wordsFrame, corner + sf::Vector2f(textOffsetX, textOffsetY));
        }
        startWobble(bubble, wobbleAmplitude);
    }
    playSound(bubbleSound, quietVolume);
}

void CutScene::update(float seconds)
{
    if (bubblesDone || currentBubble < 0 || currentBubble >= bubbleCount)
        return;
    SpeechBubble& bubble = bubbles[static_cast<std::size_t>(currentBubble)];
    bubble.progress += seconds * wobbleLoopsPerSecond;
    // The overshoot past 1 is dropped; since the loop closes on the corner, starting again at 0
    // hardly shows.
    if (bubble.progress > 1.f)
        bubble.progress = 0.f;
    bubble.x = catmullRom(SpeechBubble::pathLength, bubble.pathX, bubble.progress);
    bubble.y = catmullRom(SpeechBubble::pathLength, bubble.pathY, bubble.progress);
    bubble.background.setPosition(bubble.x, bubble.y);
}

bool CutScene::isComplete()
{
    return currentBubble == bubbleCount;
}

void CutScene::nextBubble()
{
    if (bubblesDone)
        return;
    currentBubble += 1;
    bubblesDone = currentBubble == bubbleCount;
    // Bubbles 1 and 3 sound loud, 2 and 4 quiet, like bubble 0 in load(). The step past the last
    // bubble makes no sound.
    if (!bubblesDone)
        playSound(bubbleSound, currentBubble % 2 == 1 ? loudVolume : quietVolume);
}

void CutScene::drawBubble(sf::RenderTarget& window)
{
    if (bubblesDone || currentBubble < 0 || currentBubble >= bubbleCount)
        return;
    const SpeechBubble& bubble = bubbles[static_cast<std::size_t>(currentBubble)];
    window.draw(bubble.background);
    window.draw(bubble.text);
    const sf::Vector2f words = bubble.text.getPosition();
    clickCue.setPosition(words.x + cueOffsetX, words.y + cueOffsetY);
    window.draw(clickCue);
}

HotspotList CutScene::hotspots() const
{
    HotspotList spots;
    if (!bubblesDone)
        spots.addAnywhere(0);
    return spots;
}

void CutScene::onClick(int x, int y)
{
    // Only a hit or a miss matters here, not the id. Once the bubbles are done the list is empty,
    // so later clicks change nothing.
    if (hotspots().at({x, y}) != nullptr)
        nextBubble();
}
