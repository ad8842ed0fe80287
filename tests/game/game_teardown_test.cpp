// The game torn down in every state of the journey: its picture, sounds and scenes go without a
// crash, theGame is cleared, and a game started after it plays as the first one did.

#include "game_rig.h"

#include <gtest/gtest.h>

namespace {

struct StateToLeave {
    const char* name;
    int level;
    GameState state;
};

const StateToLeave statesToLeave[] = {
    {"init", 0, StateInit},
    {"load", 0, StateLoad},
    {"play", 0, StatePlay},
    {"orb", 0, StateOrb},
    {"cut scene", 0, StateCutscene},
    {"orb home, next load", 1, StateLoad},
    {"transition", 1, StateTransition},
    {"end", 6, StateEnd},
    {"finished", 6, StateFinished},
};

} // namespace

TEST(GameTeardown, TheGameGoesCleanlyFromEveryStateAndTheNextOnePlays)
{
    for (const StateToLeave& leave : statesToLeave) {
        SCOPED_TRACE(leave.name);
        {
            GameRig rig(fullBuild);
            theGame = &rig.game();
            if (leave.state != StateInit)
                ASSERT_TRUE(rig.reach(leave.level, leave.state));
            ASSERT_EQ(rig.game().currentState(), leave.state);
            rig.endGame();
            EXPECT_EQ(theGame, nullptr);
        }
        GameRig next;
        EXPECT_TRUE(next.reach(0, StatePlay));
    }
}
