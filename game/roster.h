#pragma once

#include <array>
#include <memory>
#include <vector>

class Level;

// What the music does when the slide to a planet begins.
enum class ArrivalMusic : int {
    Unchanged, // nothing joins (the first planet plays before the layers start; the end has no cue)
    JoinLayer, // one more of the four layers becomes audible
    FinalTune, // the layers stop and the final tune plays
};

// One place in the playing order and what is special about it.
struct RosterPlace {
    const char* planet;
    // Its orb becomes the player's eye, and the cut scene follows.
    bool givesTheEye = false;
    // Played with the pointer alone: it hears the pointer every frame, and keys steer an arrow.
    bool pointerDriven = false;
    ArrivalMusic music = ArrivalMusic::Unchanged;
    int layer = 0;
};

// The playing order: six planets, then the end scene.
inline constexpr std::array<RosterPlace, 7> roster{{
    {"gaia", true, false, ArrivalMusic::Unchanged, 0},
    {"mushroom", false, false, ArrivalMusic::JoinLayer, 0},
    {"metal", false, false, ArrivalMusic::JoinLayer, 1},
    {"cat", false, true, ArrivalMusic::JoinLayer, 2},
    {"lava", false, false, ArrivalMusic::JoinLayer, 3},
    {"tree", false, false, ArrivalMusic::FinalTune, 0},
    {"end", false, false, ArrivalMusic::Unchanged, 0},
}};

// The six planets' scenes, in playing order (the end scene follows them).
[[nodiscard]] std::vector<std::unique_ptr<Level>> makeRosterPlanets();
