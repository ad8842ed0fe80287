#pragma once

#include "levels/layout/placement.h"

// The Gaia planet as drawn by its sheet and placed by both Gaia scenes and the cut scene.
namespace layout::gaia {

inline constexpr Sheet sheet{"gaia_planet.png", "gaia_planet.json"};

inline constexpr Placed body{"gaia-planet.png", {28, 49}};
// The round globe inside that frame: its middle and radius.
inline constexpr Point globeCentre{238, 259};
inline constexpr int globeRadius = 207;

// The forehead eye (the one that comes free) and the smaller pair below it. Between its
// closed and open pictures each kind has the lids part way up, shown while an eye opens.
inline constexpr int lidSteps = 3;
struct EyeKind {
    const char* closedFrame;
    const char* openFrame;
    const char* lidFrames[lidSteps]; // a quarter, half and three quarters open
};
inline constexpr EyeKind foreheadEye{"gaia-eye1-closed.png",
                                     "gaia-eye1-open.png",
                                     {"gaia-eye1-lid1.png", "gaia-eye1-lid2.png", "gaia-eye1-lid3.png"}};
inline constexpr EyeKind lowerEye{"gaia-eye2-closed.png",
                                  "gaia-eye2-open.png",
                                  {"gaia-eye2-lid1.png", "gaia-eye2-lid2.png", "gaia-eye2-lid3.png"}};

// Where the forehead eye sits, and the eye comes home to at the end.
inline constexpr Point socket{81, 204};
inline constexpr const char* socketFrame = "gaia-eye1-hole.png";

struct EyePlace {
    Point at; // top-left corner of the eye's frames
    const EyeKind* kind;
};
// Eye 0 is the forehead eye, in its socket.
inline constexpr EyePlace eyes[] = {
    {socket, &foreheadEye},
    {{50, 271}, &lowerEye},
    {{113, 275}, &lowerEye},
};
inline constexpr int eyeCount = static_cast<int>(sizeof(eyes) / sizeof(eyes[0]));

// The cut scene's speech bubbles: one blank bubble, the words of each, and "click to go on".
inline constexpr const char* bubbleFrame = "gaia-bubble-blank.png";
inline constexpr const char* clickCueFrame = "gaia-bubble-click.png";
inline constexpr const char* questionWords = "gaia-bubble-question.png";
inline constexpr const char* sadWords = "gaia-bubble-sad.png";
inline constexpr const char* whatWords = "gaia-bubble-what.png";
inline constexpr const char* orbsWords = "gaia-bubble-orbs.png";
inline constexpr const char* seeWords = "gaia-bubble-see.png";

struct BubblePlace {
    const char* wordsFrame;
    bool mirrored; // a mirrored bubble extends leftwards from its corner
    Point at;      // window pixels: the bubbles are drawn over the whole picture
};
inline constexpr BubblePlace bubbles[] = {
    {questionWords, false, {150, 100}}, {sadWords, true, {300, 30}}, {whatWords, false, {150, 100}},
    {orbsWords, true, {300, 30}},       {seeWords, false, {150, 100}},
};
inline constexpr int bubbleCount = static_cast<int>(sizeof(bubbles) / sizeof(bubbles[0]));

} // namespace layout::gaia
