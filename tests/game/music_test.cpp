/*
 * Checks what is heard as a game goes on, in the full build and the quiet one, and how missing or
 * short music files are reported. Some tests drive a whole game through GameRig and look at
 * statuses and volumes along the way; others open LayeredMusic directly, with the working
 * directory switched so that its relative paths lead to a prepared folder. The last test follows
 * the shared sound pool by watching its next slot.
 */
#include "game/layered_music.h"
#include "game_rig.h"
#include "levels/scene_helpers.h"
#include "log/cpplog.h"
#include "resources/assets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace {

using Status = sf::SoundSource::Status;
constexpr Status Playing = sf::SoundSource::Playing;
constexpr Status Stopped = sf::SoundSource::Stopped;

// One row of the expected soundtrack. Rows stand in order of play, because one rig walks through
// them from top to bottom. A layer with volume 0 in a playing row still runs silently, so it can
// join in step when its planet comes. An empty {} fills the volumes with zeros, which are not read
// while the layers are stopped.
struct Phase {
    const char* name;
    int level;
    GameState state;
    Status layers;
    float layerVolumes[4];
    Status finalTrack;
};

// What the full build plays in each phase of a game; volume matters only for a playing track.
const Phase phases[] = {
    {"first planet", 0, StatePlay, Stopped, {}, Stopped},
    {"first orb", 0, StateOrb, Stopped, {}, Stopped},
    {"cut scene", 0, StateCutscene, Stopped, {}, Stopped},
    {"after the cut scene", 1, StateLoad, Playing, {30, 0, 0, 0}, Stopped},
    {"mushroom planet", 1, StatePlay, Playing, {30, 0, 0, 0}, Stopped},
    {"metal planet", 2, StateTransition, Playing, {30, 30, 0, 0}, Stopped},
    {"cat planet", 3, StatePlay, Playing, {30, 30, 30, 0}, Stopped},
    {"lava planet", 4, StateTransition, Playing, {30, 30, 30, 30}, Stopped},
    {"tree planet", 5, StateTransition, Stopped, {}, Playing},
    {"end scene", 6, StateTransition, Stopped, {}, Playing},
    {"gathering", 6, StateEnd, Stopped, {}, Playing},
    {"game over", 6, StateFinished, Stopped, {}, Stopped},
};

} // namespace

TEST(GameMusic, TheFullBuildLayersJoinPlanetByPlanetThenTheFinalTrackPlaysUntilTheEnd)
{
    GameRig rig(fullBuild);
    const LayeredMusic& music = rig.game().music();
    EXPECT_EQ(music.layers().getStatus(), Stopped);
    EXPECT_EQ(music.layers().getChannelCount(), 2u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(music.layers().layerFrames(i), music.layers().loopFrames()) << "the pack's layers are one length";
    EXPECT_TRUE(music.finalTrack().getLoop());
    EXPECT_NEAR(music.finalTrack().getVolume(), 30.f, 0.01f);
    EXPECT_EQ(music.finalTrack().getStatus(), Stopped);
    EXPECT_EQ(rig.logTexts().size(), 1u) << "every track opened: no check line";

    for (const Phase& phase : phases) {
        SCOPED_TRACE(phase.name);
        ASSERT_TRUE(rig.reach(phase.level, phase.state));
        EXPECT_EQ(music.layers().getStatus(), phase.layers);
        if (phase.layers == Playing) {
            for (int i = 0; i < 4; ++i)
                EXPECT_NEAR(music.layers().layerVolume(i), phase.layerVolumes[i], 0.01f) << "layer " << i;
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
    // Four clicks leave one bubble to go. The fifth dismisses it, and the change of state and the
    // start of the music must both fall in that one frame.
    for (int i = 0; i < 4; ++i)
        rig.frame({mouseRelease(400, 300)});
    EXPECT_EQ(rig.game().music().layers().getStatus(), Stopped);
    rig.frame({mouseRelease(400, 300)});
    ASSERT_EQ(rig.game().currentState(), StateLoad);
    ASSERT_EQ(rig.game().currentLevel(), 1) << "before the mushroom planet is loaded";
    EXPECT_EQ(rig.game().music().layers().getStatus(), Playing);
}

TEST(GameMusic, TheQuietBuildPlaysNoMusicInAnyPhase)
{
    GameRig rig(quietBuild);
    const LayeredMusic& music = rig.game().music();
    for (const Phase& phase : phases) {
        SCOPED_TRACE(phase.name);
        ASSERT_TRUE(rig.reach(phase.level, phase.state));
        EXPECT_NE(music.layers().getStatus(), Playing);
        EXPECT_NE(music.finalTrack().getStatus(), Playing);
    }
    EXPECT_EQ(rig.logTexts().front(), "Started Logger");
    for (const std::string& line : rig.logTexts())
        EXPECT_EQ(line.find("Check failed"), std::string::npos) << line;
}

TEST(GameMusic, MissingTracksAreReportedOneCheckLineEachAndOnlyWithMusic)
{
    // The working directory belongs to the whole process, so it must be put back for later tests.
    // Keep to EXPECT checks before the restore: a failing ASSERT would return from the test and
    // leave the process in the empty folder.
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
        // Keeps what follows the source position, so that "FATAL - layered_music.cpp(12): Check
        // failed" becomes "Check failed" and the expected texts don't depend on where the check
        // stands.
        texts.push_back(line.substr(line.find("): ") + 3));
    }
    // One entry per track, in the order open tries them: a track that fails does not keep the next
    // from being tried.
    const std::vector<std::string> expected = {
        "Check failed: success:  Couldn't load bass.ogg",   "Check failed: success: didn't load clicks.ogg",
        "Check failed: success: didn't load lead-hats.ogg", "Check failed: success: didn't load kick-snare.ogg",
        "Check failed: success: didn't load level5.ogg",
    };
    EXPECT_EQ(texts, expected);
    EXPECT_EQ(quiet.str(), "");
}

TEST(GameMusic, ATruncatedLayerIsReportedOnceByNameAndPaddedToTheLongest)
{
    const std::filesystem::path home = std::filesystem::current_path();
    const std::filesystem::path pack = home / "assets";
    const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "lumivor-short-layer";
    // Leftovers from an interrupted run would make copy_file fail, because by default it refuses
    // to overwrite.
    std::filesystem::remove_all(scratch);
    std::filesystem::create_directories(scratch / "assets");
    for (const char* name : {"bass.ogg", "clicks.ogg", "lead-hats.ogg", "level5.ogg"})
        std::filesystem::copy_file(pack / name, scratch / "assets" / name);
    // A download cut off at 60 %: the decoder opens it, just shorter.
    const std::uintmax_t size = std::filesystem::file_size(pack / "kick-snare.ogg");
    std::filesystem::copy_file(pack / "kick-snare.ogg", scratch / "assets" / "kick-snare.ogg");
    // Multiplied before dividing, since 6 / 10 alone is 0 in integers: 1000 bytes become 600.
    std::filesystem::resize_file(scratch / "assets" / "kick-snare.ogg", size * 6 / 10);

    std::filesystem::current_path(scratch);
    std::ostringstream log;
    std::string errors;
    {
        ConsoleCapture capture(std::cerr);
        cpplog::OstreamLogger logger(log);
        LayeredMusic music(true);
        music.open(&logger);
        errors = capture.text();
        const LayerMixStream& layers = music.layers();
        // Layer 3 is the cut file. It must have opened, and its own length stays below that of the
        // loop, which follows the longest layer.
        EXPECT_GT(layers.layerFrames(3), 0u);
        EXPECT_LT(layers.layerFrames(3), layers.loopFrames());
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(layers.layerFrames(i), layers.loopFrames()) << i;
        music.startLayers();
        EXPECT_EQ(layers.getStatus(), Playing);
        music.stop();
    }
    std::filesystem::current_path(home);
    // The folder can go only after the block has destroyed the music and the working directory has
    // moved away, as some systems refuse to delete files or folders in use.
    std::filesystem::remove_all(scratch);

    // A short track is not a failed check: the log stays empty and the one warning goes to
    // std::cerr.
    EXPECT_EQ(log.str(), "") << "every track opened";
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_EQ(errors.rfind("assets/kick-snare.ogg lasts ", 0), 0u) << errors;
    EXPECT_NE(errors.find("padded with silence"), std::string::npos) << errors;
}

TEST(GameSounds, TheEyesWhooshPlaysOnceAsEachTransitionStartsUnderTheMusic)
{
    GameRig rig;
    const sf::SoundBuffer* whoosh = getSoundBuffer("04-eyeball-flying.wav");
    // A null here would make the later comparison meaningless, since a voice without a buffer
    // returns null as well.
    ASSERT_NE(whoosh, nullptr);
    for (int level = 1; level <= 6; ++level) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(rig.reach(level, StateLoad));
        // Noted before the frame, because playing a sound moves the pool on. Slots wrap round:
        // after soundPoolSize - 1 comes 0.
        const int slot = soundPoolNextSlot();
        rig.frame();
        ASSERT_EQ(rig.game().currentState(), StateTransition);
        ASSERT_EQ(soundPoolNextSlot(), (slot + 1) % soundPoolSize) << "one sound as the transition starts";
        EXPECT_EQ(soundPoolVoice(slot)->getBuffer(), whoosh);
        EXPECT_EQ(soundPoolVoice(slot)->getStatus(), Playing);
        // Two thirds of the music's volume at most: at 20 its loudest moment sits some 8 dB
        // under the bass layer alone.
        EXPECT_LE(soundPoolVoice(slot)->getVolume(), 20.f);
        // A muted voice would pass the upper limit too.
        EXPECT_GT(soundPoolVoice(slot)->getVolume(), 0.f);
        while (rig.game().currentState() == StateTransition)
            rig.frame();
        EXPECT_EQ(soundPoolNextSlot(), (slot + 1) % soundPoolSize) << "not again during the flight";
    }
}
