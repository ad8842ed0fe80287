#pragma once

#include "levels/layout/placement.h"

// The metal planet as drawn by its sheet and placed by its scene.
namespace layout::metal {

inline constexpr Sheet sheet{"metal_planet.png", "metal_planet.json"};

inline constexpr Placed planet{"metal-planet.png", {0, 37}};

// The orb rises out of the open hatch from riseStart to riseEnd.
inline constexpr const char* orbFrame = "metal-orb.png";
inline constexpr Point riseStart{201, 107};
inline constexpr Point riseEnd{194, 30};

inline constexpr Point lightAt{352, 92};
inline constexpr const char* lightOffFrame = "metal-light-off.png";
inline constexpr const char* lightOnFrame = "metal-light-on.png";

inline constexpr Point doorAt{146, 108};
inline constexpr const char* doorClosedFrame = "metal-door-closed.png";
inline constexpr const char* doorOpenFrame = "metal-door-open.png";

inline constexpr const char* switchOffFrame = "metal-switch-off.png";
inline constexpr const char* switchOnFrame = "metal-switch-on.png";

inline constexpr int symbolCount = 3;

// Drawn over a display while it shows its target symbol: its glass framed in light and the lamp
// under it lit. Its corner lies this far up and left of the display's.
inline constexpr const char* matchFrame = "metal-display-match.png";
inline constexpr Point matchOffset{-12, -12};

// A push switch on the machine's side and the display it drives.
struct SwitchPlace {
    Point at;
    Point displayAt;
    const char* symbolFrames[symbolCount];
};
inline constexpr SwitchPlace leftSwitch{
    {5, 191}, {127, 233}, {"metal-symbols-left01.png", "metal-symbols-left02.png", "metal-symbols-left03.png"}};
inline constexpr SwitchPlace rightSwitch{
    {440, 181}, {303, 223}, {"metal-symbols-right01.png", "metal-symbols-right02.png", "metal-symbols-right03.png"}};

} // namespace layout::metal
