#pragma once

// What differs between the two programs, chosen by each main and handed down.
struct BuildFlavour {
    bool musicEnabled;
    unsigned int antialiasingLevel;
};

inline constexpr BuildFlavour fullBuild{true, 8};
inline constexpr BuildFlavour quietBuild{false, 0};
