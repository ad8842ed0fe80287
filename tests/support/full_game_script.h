#pragma once

#include "game/game.h"

#include <string>
#include <vector>

// What a whole game, title to credits, logs and walks through: the same for every way of
// playing it (clicks, keys, pad, S), so every full-game test expects this one script.

inline std::vector<std::string> fullGameLog()
{
    std::vector<std::string> log = {"Started Logger",   "entering load state",     "entering play state",
                                    "Level completed!", "entering orb state",      "Entering cutscene state",
                                    "Entering load state"};
    for (int planet = 1; planet <= 5; ++planet) {
        for (const char* line : {"entering transition state", "entering play state", "Level completed!",
                                 "entering orb state", "Entering load state"})
            log.push_back(line);
    }
    log.push_back("entering transition state");
    log.push_back("entering end state");
    return log;
}

inline std::vector<GameState> fullGameStates()
{
    std::vector<GameState> states = {StateInit, StateLoad, StatePlay, StateOrb, StateCutscene};
    for (int planet = 1; planet <= 5; ++planet) {
        for (GameState state : {StateLoad, StateTransition, StatePlay, StateOrb})
            states.push_back(state);
    }
    for (GameState state : {StateLoad, StateTransition, StateEnd, StateFinished})
        states.push_back(state);
    return states;
}
