#include "game/layered_music.h"
#include "game_rig.h"
#include "log/cpplog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace {

using Status = sf::SoundSource::Status;
constexpr Status Playing = sf::SoundSource::Playing;
constexpr Status Stopped = sf::SoundSource::Stopped;

struct Phase {
    const char* name;
    int level;
    GameState state;
    Status layers[4];
    float layerVolumes[4];
    Status finalTrack;
};

// What the full build plays in each phase of a game; volume matters only for a playing track.
const Phase phases[] = {
    {"first planet", 0, StatePlay, {Stopped, Stopped, Stopped, Stopped}, {}, Stopped},
    {"first orb", 0, StateOrb, {Stopped, Stopped, Stopped, Stopped}, {}, Stopped},
    {"cut scene", 0, StateCutscene, {Stopped, Stopped, Stopped, Stopped}, {}, Stopped},
    {"after the cut scene", 1, StateLoad, {Playing, Playing, Playing, Playing}, {30, 0, 0, 0}, Stopped},
    {"mushroom planet", 1, StatePlay, {Playing, Playing, Playing, Playing}, {30, 0, 0, 0}, Stopped},
    {"metal planet", 2, StateTransition, {Playing, Playing, Playing, Playing}, {30, 30, 0, 0}, Stopped},
    {"cat planet", 3, StatePlay, {Playing, Playing, Playing, Playing}, {30, 30, 30, 0}, Stopped},
    {"lava planet", 4, StateTransition, {Playing, Playing, Playing, Playing}, {30, 30, 30, 30}, Stopped},
    {"tree planet", 5, StateTransition, {Stopped, Stopped, Stopped, Stopped}, {}, Playing},
    {"end scene", 6, StateTransition, {Stopped, Stopped, Stopped, Stopped}, {}, Playing},
    {"gathering", 6, StateEnd, {Stopped, Stopped, Stopped, Stopped}, {}, Playing},
    {"game over", 6, StateFinished, {Stopped, Stopped, Stopped, Stopped}, {}, Stopped},
};

} // namespace

TEST(GameMusic, TheFullBuildLayersJoinPlanetByPlanetThenTheFinalTrackPlaysUntilTheEnd)
{
    GameRig rig(fullBuild);
    const LayeredMusic& music = rig.game().music();
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(music.layer(i).getLoop()) << i;
        EXPECT_EQ(music.layer(i).getStatus(), Stopped) << i;
    }
    EXPECT_TRUE(music.finalTrack().getLoop());
    EXPECT_NEAR(music.finalTrack().getVolume(), 30.f, 0.01f);
    EXPECT_EQ(music.finalTrack().getStatus(), Stopped);
    EXPECT_EQ(rig.logTexts().size(), 1u) << "every track opened: no check line";

    for (const Phase& phase : phases) {
        SCOPED_TRACE(phase.name);
        ASSERT_TRUE(rig.reach(phase.level, phase.state));
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(music.layer(i).getStatus(), phase.layers[i]) << "layer " << i;
            if (phase.layers[i] == Playing) {
                EXPECT_NEAR(music.layer(i).getVolume(), phase.layerVolumes[i], 0.01f) << "layer " << i;
            }
        }
        EXPECT_EQ(music.finalTrack().getStatus(), phase.finalTrack);
        if (phase.finalTrack == Playing) {
            EXPECT_NEAR(music.finalTrack().getVolume(), 30.f, 0.01f);
        }
    }
}

TEST(GameMusic, TheLayersStartTogetherOnTheFrameTheLastBubbleIsDismissed)
{
    GameRig rig(fullBuild);
    ASSERT_TRUE(rig.reach(0, StateCutscene));
    for (int i = 0; i < 4; ++i)
        rig.frame({mouseRelease(400, 300)});
    EXPECT_EQ(rig.game().music().layer(0).getStatus(), Stopped);
    rig.frame({mouseRelease(400, 300)});
    ASSERT_EQ(rig.game().currentState(), StateLoad);
    ASSERT_EQ(rig.game().currentLevel(), 1) << "before the mushroom planet is loaded";
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(rig.game().music().layer(i).getStatus(), Playing) << i;
}

TEST(GameMusic, TheQuietBuildPlaysNoMusicInAnyPhase)
{
    GameRig rig(quietBuild);
    const LayeredMusic& music = rig.game().music();
    for (const Phase& phase : phases) {
        SCOPED_TRACE(phase.name);
        ASSERT_TRUE(rig.reach(phase.level, phase.state));
        for (int i = 0; i < 4; ++i)
            EXPECT_NE(music.layer(i).getStatus(), Playing) << "layer " << i;
        EXPECT_NE(music.finalTrack().getStatus(), Playing);
    }
    EXPECT_EQ(rig.logTexts().front(), "Started Logger");
    for (const std::string& line : rig.logTexts())
        EXPECT_EQ(line.find("Check failed"), std::string::npos) << line;
}

TEST(GameMusic, MissingTracksAreReportedOneCheckLineEachAndOnlyWithMusic)
{
    const std::filesystem::path home = std::filesystem::current_path();
    const std::filesystem::path empty = std::filesystem::temp_directory_path() / "lumivor-no-music";
    std::filesystem::create_directories(empty);
    std::filesystem::current_path(empty);
    std::ostringstream full;
    std::ostringstream quiet;
    {
        ConsoleCapture errors(std::cerr);
        cpplog::OstreamLogger fullLog(full);
        LayeredMusic withMusic(true);
        withMusic.open(&fullLog);
        cpplog::OstreamLogger quietLog(quiet);
        LayeredMusic withoutMusic(false);
        withoutMusic.open(&quietLog);
    }
    std::filesystem::current_path(home);

    std::vector<std::string> texts;
    std::istringstream lines(full.str());
    for (std::string line; std::getline(lines, line);) {
        EXPECT_EQ(line.rfind("FATAL - layered_music.cpp(", 0), 0u) << line;
        texts.push_back(line.substr(line.find("): ") + 3));
    }
    const std::vector<std::string> expected = {
        "Check failed: success:  Couldn't load bass.ogg",   "Check failed: success: didn't load clicks.ogg",
        "Check failed: success: didn't load lead-hats.ogg", "Check failed: success: didn't load kick-snare.ogg",
        "Check failed: success: didn't load level5.ogg",
    };
    EXPECT_EQ(texts, expected);
    EXPECT_EQ(quiet.str(), "");
}
