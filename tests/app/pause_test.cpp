/*
 * Takes focus away from the shell and gives it back, checking that the game, its sounds and the
 * picture hold still in between and then go on from the same point. The tests reach a screen, run
 * a frame, send focus(false), look while away, send focus(true) and look again. Game time moves
 * only as far as frameAfter or the manual clock pushes it, while audio plays in real time, so the
 * sound test also sleeps. The first test compares copied snapshots of the game's moving values.
 */
#include "shell_rig.h"

#include "game/game.h"
#include "support/sfml_printers.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace {

using ShellPause = ShellTest;

// Everything about the game that moves with time.
struct Moment {
    GameState state;
    int level;
    float eyeT;
    sf::Vector2f eye;
    sf::Vector2f planet;
    float planetAngle;
    float planetT;

    // Copies plain values out of the game, so an earlier snapshot stays as it was while later
    // frames move the game on.
    static Moment of(const Game& game)
    {
        return {game.currentState(),
                game.currentLevel(),
                game.eyeFlight().t,
                {game.eyeFlight().x, game.eyeFlight().y},
                {game.wobble().x, game.wobble().y},
                game.wobble().angle,
                game.wobble().t};
    }
    // Floats are compared exactly: a paused game runs no step, so even a tiny difference means
    // something moved.
    bool operator==(const Moment& o) const
    {
        return state == o.state && level == o.level && eyeT == o.eyeT && eye == o.eye && planet == o.planet
               && planetAngle == o.planetAngle && planetT == o.planetT;
    }
};

// GoogleTest finds this by argument lookup and prints the values when a comparison fails, instead
// of raw bytes.
void PrintTo(const Moment& m, std::ostream* os)
{
    *os << "state " << m.state << " level " << m.level << " eye t " << m.eyeT << " at (" << m.eye.x << ", "
        << m.eye.y << ") planet (" << m.planet.x << ", " << m.planet.y << ") angle " << m.planetAngle << " t "
        << m.planetT;
}

constexpr float frameStep = 1.f / 60.f;

} // namespace

TEST_F(ShellPause, AwayForTenSecondsMidPlayAndMidTransitionTheGameResumesExactlyWhereItWas)
{
    open(fullBuild);
    reachPlaying();
    // The wait is capped at 200 frames; if play never begins, the state assertion below fails
    // instead of the test hanging.
    for (int frame = 0; frame < 200 && theGame->currentState() != StatePlay; ++frame)
        frameAfter(frameStep);
    for (int frame = 0; frame < 130; ++frame)
        frameAfter(frameStep);

    // Twice: mid-play on the first planet, then mid-transition to the second with the music on.
    for (const GameState pauseIn : {StatePlay, StateTransition}) {
        if (pauseIn == StateTransition) {
            send(keyPress(sf::Keyboard::S));
            // Up to 600 frames, 10 s of game time. During a cutscene a click goes out on every
            // thirtieth frame, at most two a second, to move it along.
            for (int frame = 0; frame < 600 && theGame->currentState() != StateTransition; ++frame) {
                if (theGame->currentState() == StateCutscene && frame % 30 == 0)
                    send(mouseRelease(5, 5));
                frameAfter(frameStep);
            }
            // Forty frames are about 0.67 s, which puts the pause inside the transition and not on
            // its first frame.
            for (int frame = 0; frame < 40; ++frame)
                frameAfter(frameStep);
        }
        ASSERT_EQ(theGame->currentState(), pauseIn);
        // Two snapshots one step apart give the stride before the pause, to be compared with the
        // stride after the return.
        const Moment lastStep = Moment::of(*theGame);
        frameAfter(frameStep);
        const Moment before = Moment::of(*theGame);
        send(focus(false));
        ASSERT_TRUE(shell->pause().active());
        if (pauseIn == StateTransition) {
            EXPECT_EQ(theGame->music().layers().getStatus(), sf::SoundSource::Paused);
        }
        for (int frame = 0; frame < 20; ++frame) {
            // Twenty frames of half a second make the ten seconds; at 1/60 s a step, each would be
            // worth 30 steps if the pause leaked.
            frameAfter(0.5f);
            EXPECT_EQ(shell->gameStepsLastFrame(), 0);
        }
        // Clicks and skips while away change nothing either.
        send(keyPress(sf::Keyboard::S));
        send(mouseRelease(400, 300));
        // Input must not be queued either, or the skip would take effect on return.
        EXPECT_FALSE(theGame->skipPending());
        EXPECT_EQ(Moment::of(*theGame), before);

        send(focus(true));
        EXPECT_FALSE(shell->pause().active());
        if (pauseIn == StateTransition) {
            EXPECT_EQ(theGame->music().layers().getStatus(), sf::SoundSource::Playing);
        }
        frameAfter(frameStep);
        EXPECT_EQ(shell->gameStepsLastFrame(), 1) << "no jump on return";
        EXPECT_EQ(theGame->currentState(), pauseIn) << "its timers did not run on";
        // One step's worth of motion, close to the step before the pause (the flight eases).
        const Moment after = Moment::of(*theGame);
        const sf::Vector2f stepBefore = before.eye - lastStep.eye;
        const sf::Vector2f stepAfter = after.eye - before.eye;
        // The margin is half a pixel plus a fifth of the old stride: for a stride of 5 it is 1.5.
        // The fixed half keeps the check usable when the eye hardly moves.
        EXPECT_NEAR(stepAfter.x, stepBefore.x, 0.5f + 0.2f * std::abs(stepBefore.x));
        EXPECT_NEAR(stepAfter.y, stepBefore.y, 0.5f + 0.2f * std::abs(stepBefore.y));
        EXPECT_NEAR(after.planetT - before.planetT, before.planetT - lastStep.planetT, 1e-5f);
    }
}

TEST_F(ShellPause, NothingSoundsWhileAwayAndEverythingPlaysOnAfter)
{
    open(fullBuild);
    reachSplash();
    frameAfter(3.01f); // the intro tune starts under the jingle
    const sf::Sound& jingle = shell->splashScreen().jingle();
    // References, so later status and offset calls read the live sounds.
    const sf::Music& intro = *shell->introTune().music();
    ASSERT_EQ(jingle.getStatus(), sf::Sound::Playing);
    ASSERT_EQ(intro.getStatus(), sf::Music::Playing);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));

    send(focus(false));
    EXPECT_EQ(intro.getStatus(), sf::Music::Paused);
    frameAfter(frameStep); // the device is held at the next frame
    // The offsets are read only after that frame; read earlier, they could still creep on.
    const sf::Time jingleAt = jingle.getPlayingOffset();
    const sf::Time introAt = intro.getPlayingOffset();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Twice the splash's five seconds, so a splash timer still running would have left this
    // screen.
    frameAfter(10.f);
    EXPECT_EQ(shell->state(), Splash) << "the splash's five seconds stand still";
    EXPECT_EQ(jingle.getPlayingOffset(), jingleAt);
    EXPECT_EQ(intro.getPlayingOffset(), introAt);

    send(focus(true));
    EXPECT_EQ(intro.getStatus(), sf::Music::Playing);
    frameAfter(frameStep);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_GT(jingle.getPlayingOffset(), jingleAt);
    EXPECT_GT(intro.getPlayingOffset(), introAt);
}

TEST_F(ShellPause, ThePictureDimsUnderAPauseSignAndComesBackWhole)
{
    reachTitle();
    frameAfter(frameStep);
    // Both points must lie where the title itself does not animate, because the last two checks
    // ask for exactly the same colours.
    const sf::Color corner = shownPixel(60, 60);
    const sf::Color middle = shownPixel(390, 300);
    send(focus(false));
    frameAfter(frameStep);
    const sf::Color dimmed = shownPixel(60, 60);
    EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, corner.r + corner.g + corner.b);
    const sf::Color sign = shownPixel(390, 300); // inside the left bar of the pause sign
    EXPECT_GT(sign.r, 200);
    EXPECT_GT(sign.b, 200);
    send(focus(true));
    frameAfter(frameStep);
    EXPECT_EQ(shownPixel(60, 60), corner);
    EXPECT_EQ(shownPixel(390, 300), middle);
}

// The program's loop while away: a frame when one is due, otherwise a nap between polls.
TEST_F(ShellPause, AwayTheShellRestsWithAHandfulOfFramesAndComesBackAtOnce)
{
    reachTitle();
    frameAfter(frameStep);
    EXPECT_FALSE(shell->resting()) << "playing, every frame is due";
    send(focus(false));
    EXPECT_FALSE(shell->resting()) << "the paused picture is not drawn yet";
    // Plays the program's loop on the manual clock and counts the frames drawn. The length of a
    // turn is chosen before runFrame, since drawing can change whether the shell rests.
    const auto framesOver = [this](sf::Time span) {
        const long before = shell->framesDrawn();
        for (sf::Time away; away < span;) {
            const sf::Time turn = shell->resting() ? sf::milliseconds(FrontEnd::restBetweenPolls.count())
                                                   : sf::seconds(frameStep);
            if (!shell->resting())
                shell->runFrame();
            time.advance(turn);
            away += turn;
        }
        return shell->framesDrawn() - before;
    };
    const long pausedFrames = framesOver(sf::seconds(2.f));
    EXPECT_GE(pausedFrames, 1) << "the paused picture is drawn";
    EXPECT_LE(pausedFrames, 2);
    // One redraw per restRedrawSeconds fits in the span, plus one for where the span starts within
    // an interval.
    EXPECT_LE(framesOver(sf::seconds(10.f)), 10.f / FrontEnd::restRedrawSeconds + 1);

    // A resize, or the pointer coming in over a window perhaps just uncovered, needs the picture again, once.
    sf::Event resized;
    resized.type = sf::Event::Resized;
    resized.size = {800, 600};
    sf::Event entered;
    entered.type = sf::Event::MouseEntered;
    for (const sf::Event& event : {resized, entered}) {
        send(event);
        // Each event must wake the shell by itself, and a single frame must settle it again before
        // the next event is tried.
        EXPECT_FALSE(shell->resting());
        frameAfter(frameStep);
        EXPECT_TRUE(shell->resting());
    }

    send(focus(true));
    EXPECT_FALSE(shell->resting());
    // A turn is 16666 whole microseconds, so sixty turns end just short of a second and a
    // sixty-first runs; 59 leaves some slack.
    EXPECT_GE(framesOver(sf::seconds(1.f)), 59) << "every frame again";
}
