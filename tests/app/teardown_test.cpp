// Closing the program from every state with its own loader: the loader stops first, the shell
// frees the tables it loaded, and nothing is left sounding once they are gone.

#include "shell_rig.h"

#include "game/game.h"
#include "resources/asset_store_testing.h"
#include "resources/asset_tables.h"
#include "resources/assets.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <string>
#include <thread>

namespace {

// Sources OpenAL is playing now, across every sound and stream of the process.
int playingSources()
{
    if (alcGetCurrentContext() == nullptr)
        return 0;
    int playing = 0;
    // OpenAL Soft numbers its sources from 1 upwards.
    for (ALuint id = 1; id < 4096; ++id) {
        if (alIsSource(id) != AL_TRUE)
            continue;
        ALint state = AL_STOPPED;
        alGetSourcei(id, AL_SOURCE_STATE, &state);
        playing += state == AL_PLAYING ? 1 : 0;
    }
    return playing;
}

class Teardown : public ShellTest {
protected:
    void TearDown() override
    {
        ShellTest::TearDown();
        // Put the generated pack back for the tests after this one.
        resetAssetStoreForTests();
        loadAssets();
        finishTextures();
    }

    // The shell with the program's own loader, which fills the tables from the pack.
    void openOwningTheTables()
    {
        shell.reset();
        resetAssetStoreForTests();
        open(fullBuild, {});
    }

    void waitForTheLoader()
    {
        while (assetsLoaded.load() < assetsTotal.load())
            std::this_thread::yield();
    }

    void playUntil(GameState state)
    {
        for (int frame = 0; frame < 600 && theGame->currentState() != state; ++frame)
            frameAfter(1.f / 60.f);
        ASSERT_EQ(theGame->currentState(), state);
    }

    // Brings the program into the named state.
    void reach(const std::string& state)
    {
        if (state == "loading")
            return;
        waitForTheLoader();
        if (state == "splash")
            return reachSplash();
        if (state == "title") {
            reachTitle();
            return frameAfter(0.5f);
        }
        if (state == "credits") {
            reachCredits();
            return frameAfter(0.1f);
        }
        reachPlaying();
        playUntil(StatePlay);
        if (state == "paused") {
            send(focus(false));
            frameAfter(0.1f);
        } else if (state == "orb") {
            frameAfter(2.1f);
            send(keyPress(sf::Keyboard::S));
            playUntil(StateOrb);
        }
    }
};

TEST_F(Teardown, QuittingInEveryStateFreesTheTablesAndLeavesNothingSounding)
{
    const struct {
        const char* state;
        // Something sounds just before the close, so the count below is seen to see sounds.
        bool sounding;
    } cases[] = {
        {"loading", false}, {"splash", true}, {"title", true}, {"playing", true},
        {"orb", true},      {"paused", false}, {"credits", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        openOwningTheTables();
        reach(c.state);
        if (HasFatalFailure())
            return;
        if (c.sounding)
            EXPECT_GT(playingSources(), 0) << "something sounds before the close";
        send(closed());
        shell->runFrame();
        shell.reset();
        EXPECT_EQ(theGame, nullptr);
        EXPECT_TRUE(textureTable.empty());
        EXPECT_TRUE(soundBufferTable.empty());
        EXPECT_TRUE(frameTable.empty());
        EXPECT_EQ(playingSources(), 0);
    }
}

// A test's own loader leaves the tables to the test: the next shell finds them full.
TEST_F(Teardown, AShellWithATestsLoaderLeavesTheTablesAlone)
{
    reachTitle();
    shell.reset();
    EXPECT_NE(getTexture("lumivor-bg.png"), nullptr);
}

} // namespace
