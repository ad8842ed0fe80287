// A close always closes: the loader is asked to stop and waited for only briefly, and a
// window or display taken away by another X client ends the program with one line.

#include "shell_rig.h"

#include "app/leaving.h"
#include "resources/assets.h"
#include "resources/music_file.h"

#include <X11/Xlib.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using ShellClosing = ShellTest;
using ShellClosingDeathTest = ShellTest;

// A loader that honours a stop request, as the real one does between files and inside reads.
void loaderThatStopsWhenAsked()
{
    assetsTotal.store(32, std::memory_order_release);
    assetsLoaded.store(5, std::memory_order_release);
    while (!loaderStopRequested())
        std::this_thread::sleep_for(milliseconds(1));
}

TEST_F(ShellClosing, ALoaderThatStopsWhenAskedIsJoinedAtOnce)
{
    open(quietBuild, &loaderThatStopsWhenAsked);
    send(keyPress(sf::Keyboard::Escape));
    EXPECT_FALSE(shell->window().isOpen());
    const Clock::time_point start = Clock::now();
    EXPECT_TRUE(shell->stopLoader(std::chrono::seconds(10)));
    EXPECT_LT(Clock::now() - start, milliseconds(500));
    shell.reset();
    EXPECT_EQ(assetsLoaded.load(), 5);
}

// Stuck inside a decoder that never looks at the request: the shell still goes within a second.
TEST_F(ShellClosing, ALoaderThatWillNotStopHoldsTheCloseOnlyBriefly)
{
    GatedLoader loader;
    open(quietBuild, loader.body());
    send(closed());
    shell->runFrame();
    EXPECT_FALSE(shell->window().isOpen());
    const Clock::time_point start = Clock::now();
    shell.reset();
    const Clock::duration waited = Clock::now() - start;
    EXPECT_GE(waited, milliseconds(400)) << "the loader was given its chance to finish";
    EXPECT_LT(waited, milliseconds(1000));
    // Left behind, it still finishes on its own.
    loader.release();
    loader.waitUntilDone();
}

// The intro tune opens on the loader thread: one that takes long to open (a slow disk, a
// hostile file) holds neither the window's events nor the close.
TEST_F(ShellClosing, AnIntroOpeningFromASlowSourceHoldsNeitherTheWindowNorTheClose)
{
    // Shared with the opener, which outlives the test when it is left behind.
    auto answer = std::make_shared<std::promise<void>>();
    const std::shared_future<void> answered = answer->get_future().share();
    auto opening = std::make_shared<std::atomic<bool>>(false);
    const MusicOpener slowSource = [answered, opening](sf::Music& music, AssetFile& file, const char* name) {
        opening->store(true);
        answered.wait_for(std::chrono::seconds(30));
        return openMusicFile(music, file, name);
    };
    auto loaderDone = std::make_shared<std::atomic<bool>>(false);
    shell = std::make_unique<FrontEnd>(
        fullBuild,
        [loaderDone] {
            loaderThatStopsWhenAsked();
            loaderDone->store(true);
        },
        Settings{}, slowSource);
    while (!opening->load())
        std::this_thread::sleep_for(milliseconds(1));
    // The window answers while the tune is still opening.
    for (int frame = 0; frame < 10; ++frame) {
        shell->pollEvents();
        frameAfter(1.f / 60.f);
    }
    const Clock::time_point start = Clock::now();
    send(closed());
    EXPECT_FALSE(shell->window().isOpen());
    EXPECT_FALSE(shell->stopLoader(LoaderThread::patience)) << "the opener is still waiting";
    shell.reset();
    EXPECT_LT(Clock::now() - start, milliseconds(1000));
    // Left behind, it finishes once the source answers (before the next test asks anything of the loader).
    answer->set_value();
    for (int wait = 0; wait < 5000 && !loaderDone->load(); ++wait)
        std::this_thread::sleep_for(milliseconds(1));
    EXPECT_TRUE(loaderDone->load());
}

// The program's own way out: a loader that will not stop does not keep the process alive.
TEST_F(ShellClosingDeathTest, TheProgramLeavesWithoutALoaderThatWillNotStop)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            FrontEnd stuck(quietBuild, [] {
                for (;;)
                    std::this_thread::sleep_for(milliseconds(100));
            });
            stuck.handleEvent(closed());
            stopLoaderOrLeave(stuck);
        },
        ::testing::ExitedWithCode(0), "\nLeaving while the asset loader is still busy\n");
}

// Another client destroys the window: one line and status 1, not Xlib's exit (whose exit
// handlers abort inside the audio library) and not a hang.
TEST_F(ShellClosingDeathTest, AWindowDestroyedByAnotherClientEndsTheProgramWithOneLine)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            leaveWhenTheDisplayIsLost();
            FrontEnd shell(fullBuild, [] {});
            shell.runFrame();
            Display* other = XOpenDisplay(nullptr);
            XDestroyWindow(other, shell.window().getSystemHandle());
            XSync(other, False);
            for (int frame = 0; frame < 600; ++frame) {
                shell.pollEvents();
                shell.runFrame();
            }
        },
        ::testing::ExitedWithCode(1), "\nThe window is gone \\(X error: BadWindow[^\n]*\\), leaving\n");
}

} // namespace
