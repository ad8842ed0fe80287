// The whole program in-process, from loading to the credits, on virtual time: a player who
// clicks what is drawn on screen (and herds the cat planet's rabbits with the pointer),
// and a player who skips every planet with S.

#include "shell_rig.h"
#include "tree_solution.h"

#include "game/game.h"
#include "game/planet_transform.h"
#include "levels/cat_planet.h"
#include "levels/end_sequence.h"
#include "levels/gaia_planet.h"
#include "levels/lava_planet.h"
#include "levels/metal_planet.h"
#include "levels/mushroom_planet.h"
#include "levels/tree_planet.h"
#include "resources/asset_store_testing.h"
#include "resources/assets.h"
#include "support/sfml_printers.h"
#include "support/full_game_script.h"
#include "support/sound_bytes.h"

#include <SFML/Graphics/Texture.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>

using ::testing::ElementsAreArray;

namespace {

constexpr float frameStep = 1.f / 60.f;

bool contains(const sf::IntRect& rect, sf::Vector2i point)
{
    return rect.contains(point);
}

class FullGame : public ShellTest {
protected:
    // Frames at 60 a second of virtual time, with the window's frame limiter off so the
    // test runs as fast as the machine draws.
    void openProgram(const BuildFlavour& flavour, bool realLoader)
    {
        if (realLoader)
            open(flavour, std::function<void()>());
        else
            open(flavour);
        shell->window().setFramerateLimit(0);
        for (int frame = 0; frame < 2000 && shell->state() == Loading; ++frame) {
            // The loader runs in real time on its own thread.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            frame_();
        }
        ASSERT_EQ(shell->state(), Splash);
        ASSERT_NE(out.text().find("Finished loading."), std::string::npos);
        for (int frame = 0; frame < 400 && shell->state() == Splash; ++frame)
            frame_();
        ASSERT_EQ(shell->state(), Title);
        send(mousePress(400, 470));
        send(mouseRelease(400, 470));
        ASSERT_EQ(shell->state(), Playing);
        ASSERT_NE(theGame, nullptr);
        // The pointer leaves the picture until the cat planet needs it.
        send(mouseMove(-100, -100));
        states = {theGame->currentState()};
    }

    // One frame of the shell: the frame's events were already sent.
    void frame_()
    {
        frameAfter(frameStep);
        if (theGame && (states.empty() || states.back() != theGame->currentState()))
            states.push_back(theGame->currentState());
        ++frames;
    }

    // The texts of the game's log lines, wherever they fall on the console.
    [[nodiscard]] std::vector<std::string> logTexts() const
    {
        static const std::regex line(R"((TRACE|DEBUG|INFO |WARN |ERROR|FATAL|OTHER) - [^(\n]+\(\d+\): ([^\n]*)\n)");
        std::vector<std::string> texts;
        const std::string text = out.text();
        for (auto it = std::sregex_iterator(text.begin(), text.end(), line); it != std::sregex_iterator(); ++it)
            texts.push_back((*it)[2]);
        return texts;
    }

    // A window point whose click reaches the planet inside `want` and inside none of `avoid`,
    // searched outwards from the middle of `want` on the picture as it is drawn now.
    [[nodiscard]] std::optional<sf::Vector2i> windowPointOn(const sf::IntRect& want,
                                                          const std::vector<sf::IntRect>& avoid = {}) const
    {
        const PlanetWobble& w = theGame->wobble();
        const sf::Transform drawn = planetTransform(w.x, w.y, w.angle);
        const int cx = want.left + want.width / 2;
        const int cy = want.top + want.height / 2;
        const int reach = std::max(want.width, want.height);
        for (int r = 0; r <= reach; ++r) {
            for (int dy = -r; dy <= r; ++dy) {
                for (int dx = -r; dx <= r; ++dx) {
                    if (std::max(std::abs(dx), std::abs(dy)) != r)
                        continue;
                    const sf::Vector2f at = drawn.transformPoint(static_cast<float>(cx + dx) + 0.5f,
                                                                 static_cast<float>(cy + dy) + 0.5f);
                    const sf::Vector2i window(static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y)));
                    if (window.x < 0 || window.y < 0 || window.x >= 800 || window.y >= 600)
                        continue;
                    const sf::Vector2i local = theGame->planetPixelAt(window);
                    if (!contains(want, local))
                        continue;
                    bool clear = true;
                    for (const sf::IntRect& other : avoid)
                        clear = clear && !contains(other, local);
                    if (clear)
                        return window;
                }
            }
        }
        return std::nullopt;
    }

    void click(sf::Vector2i window)
    {
        send(mouseMove(window.x, window.y));
        send(mousePress(window.x, window.y));
        send(mouseRelease(window.x, window.y));
        ++clicks;
    }

    // Clicks inside `want` (and none of `avoid`); fails the test if no such point is on screen.
    void clickOn(const sf::IntRect& want, const std::vector<sf::IntRect>& avoid = {})
    {
        const std::optional<sf::Vector2i> at = windowPointOn(want, avoid);
        ASSERT_TRUE(at.has_value()) << "nothing to click for rect " << want.left << "," << want.top;
        click(*at);
    }

    // What a player does on each planet, one action per frame at most.
    void playGaia()
    {
        const auto& scene = dynamic_cast<const Level1&>(theGame->level(0));
        std::vector<sf::IntRect> closedBefore;
        for (const GaiaEye& eye : scene.getEyes()) {
            if (!eye.opened) {
                clickOn(eye.hitRect, closedBefore);
                return;
            }
        }
    }

    void playMushrooms()
    {
        const auto& scene = dynamic_cast<const Level2&>(theGame->level(1));
        std::vector<sf::IntRect> idleBefore;
        for (std::size_t i = 1; i < scene.mushroomCount(); ++i) {
            const Mushroom& mushroom = scene.mushroom(i);
            if (!mushroom.popping && !mushroom.popped) {
                clickOn(mushroom.hitRect, idleBefore);
                return;
            }
        }
    }

    void playMetal()
    {
        const auto& scene = dynamic_cast<const Level4&>(theGame->level(2));
        const MetalSwitch& left = scene.getLeftSwitch();
        const MetalSwitch& right = scene.getRightSwitch();
        if (scene.isHatchOpen())
            return;
        // A click inside both switches would press both.
        if (left.ready && left.symbol != left.targetSymbol)
            clickOn(left.hitRect, {right.hitRect});
        else if (right.ready && right.symbol != right.targetSymbol)
            clickOn(right.hitRect, {left.hitRect});
    }

    void playCat()
    {
        const auto& scene = dynamic_cast<const Level6&>(theGame->level(3));
        const PlanetWobble& w = theGame->wobble();
        const sf::Transform drawn = planetTransform(w.x, w.y, w.angle);
        // The hole's middle, as a rabbit's top-left corner: where each rabbit is herded.
        const sf::Vector2f hole(218.f, 88.f);
        sf::Vector2f pointer(490.f, 500.f); // out of every rabbit's way
        for (int i = 0; i < scene.getRabbitCount(); ++i) {
            const Level6::Rabbit& rabbit = scene.getRabbit(i);
            if (rabbit.state == Level6::Gone)
                continue;
            if (rabbit.state == Level6::Idle) {
                const float mx = rabbit.x + static_cast<float>(scene.getRabbitHalfWidth());
                const float my = rabbit.y + static_cast<float>(scene.getRabbitHalfHeight());
                const float toX = hole.x - rabbit.x;
                const float toY = hole.y - rabbit.y;
                // Stand on the far side of the rabbit from the hole; within 10 pixels on an axis it need not move.
                const float sx = std::abs(toX) > 6.f ? (toX > 0.f ? 1.f : -1.f) : 0.f;
                const float sy = std::abs(toY) > 6.f ? (toY > 0.f ? 1.f : -1.f) : 0.f;
                pointer = {mx - sx * 25.f, my - sy * 25.f};
            }
            break;
        }
        const sf::Vector2f at = drawn.transformPoint(pointer);
        send(mouseMove(static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y))));
    }

    void playLava()
    {
        const auto& scene = dynamic_cast<const Level3&>(theGame->level(4));
        std::vector<sf::IntRect> before;
        for (int i = 0; i < Level3::gargoyleCount; ++i) {
            const Gargoyle& gargoyle = scene.getGargoyle(i);
            if (gargoyle.facing != Level3::correctFacing[i]) {
                clickOn(gargoyle.hitRect, before);
                return;
            }
            before.push_back(gargoyle.hitRect);
        }
    }

    void playTree()
    {
        const auto& scene = dynamic_cast<const Level5&>(theGame->level(5));
        const std::vector<Fruit>& fruits = scene.getFruits();
        if (!treePlan) {
            treePlan = treeSolution(fruits);
            ASSERT_TRUE(treePlan.has_value()) << "the fruits cannot all be made green";
        }
        if (nextFruit >= treePlan->size())
            return;
        const int pick = (*treePlan)[nextFruit++];
        std::vector<sf::IntRect> others;
        for (std::size_t i = 0; i < fruits.size(); ++i)
            if (static_cast<int>(i) != pick)
                others.push_back(fruits[i].hitRect);
        clickOn(fruits[static_cast<std::size_t>(pick)].hitRect, others);
    }

    // Plays the program until the credits have risen; one action every few frames, as a
    // person would, and screenshots of the moments worth looking at.
    void playToTheCredits(bool skipEveryPlanet)
    {
        int cooldown = 0;
        int playedFrames = 0;
        int lastLevel = -1;
        for (int frame = 0; frame < 40000 && shell->state() == Playing; ++frame) {
            const GameState state = theGame->currentState();
            const int level = theGame->currentLevel();
            if (level != lastLevel || state != StatePlay)
                playedFrames = 0;
            lastLevel = level;
            if (state == StatePlay) {
                ++playedFrames;
                if (playedFrames == 30)
                    shot("play-" + std::to_string(level));
                if (skipEveryPlanet) {
                    if (playedFrames == 10)
                        send(keyPress(sf::Keyboard::S));
                } else if (level == 3) {
                    playCat();
                } else if (cooldown-- <= 0) {
                    cooldown = 8;
                    switch (level) {
                    case 0: playGaia(); break;
                    case 1: playMushrooms(); break;
                    case 2: playMetal(); break;
                    case 4: playLava(); break;
                    case 5: playTree(); break;
                    default: break;
                    }
                }
            } else if (state == StateCutscene) {
                if (cooldown-- <= 0) {
                    cooldown = 30;
                    shot("cutscene-" + std::to_string(theGame->cutscene().getCurrentBubble()));
                    // Dismissed where the bubble is.
                    click({250, 150});
                }
            }
            if (::testing::Test::HasFatalFailure())
                return;
            frame_();
            if (theGame->currentState() == StateOrb && states.size() >= 2 && frames % 20 == 0 && level == 1)
                shot("orb-flight");
            if (theGame->currentState() == StateTransition && level == 2 && theGame->eyeFlight().t > 0.15f &&
                theGame->eyeFlight().t < 0.17f)
                shot("transition");
            if (theGame->currentState() == StateEnd && frames % 120 == 0)
                shot("end");
            if (level == 5)
                shotTreeGrowth();
        }
    }

    // Each growth frame of the tree once, and the first frame after it, where the orb takes over.
    void shotTreeGrowth()
    {
        const auto& tree = dynamic_cast<const Level5&>(theGame->level(5));
        const int growthFrame = tree.isGrowing() ? tree.getGrowthAnimation().currentFrame : -1;
        if (growthFrame > lastGrowthFrame) {
            shot("tree-growth-" + std::to_string(growthFrame + 1));
            lastGrowthFrame = growthFrame;
        } else if (growthFrame < 0 && lastGrowthFrame == 5) {
            shot("tree-grown-orb");
            lastGrowthFrame = 6;
        }
    }

    void shot(const std::string& name)
    {
        if (!keepShots)
            return;
        const std::filesystem::path folder = std::filesystem::path(LUMIVOR_BUILD_DIR) / "simulation-shots";
        std::filesystem::create_directories(folder);
        sf::Texture copy;
        copy.create(800, 600);
        copy.update(shell->window());
        copy.copyToImage().saveToFile((folder / (name + ".png")).string());
    }

    std::vector<GameState> states;
    int frames = 0;
    int clicks = 0;
    bool keepShots = false;
    std::optional<std::vector<int>> treePlan;
    std::size_t nextFruit = 0;
    int lastGrowthFrame = -1;
};

} // namespace

TEST_F(FullGame, APlayerSolvesEveryPlanetByClickingWhatIsDrawnAndReachesTheCredits)
{
    keepShots = std::getenv("LUMIVOR_KEEP_SHOTS") != nullptr;
    openProgram(fullBuild, true);
    playToTheCredits(false);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(shell->state(), Credits);
    EXPECT_TRUE(theGame->finished());
    EXPECT_EQ(theGame->currentState(), StateFinished);
    EXPECT_THAT(states, ElementsAreArray(fullGameStates()));
    EXPECT_THAT(logTexts(), ElementsAreArray(fullGameLog()));
    EXPECT_FALSE(theGame->skipPending());

    // Every planet was solved, not skipped.
    EXPECT_TRUE(theGame->level(0).isComplete());
    for (int i = 1; i <= 5; ++i)
        EXPECT_TRUE(theGame->level(i).isComplete()) << "planet " << i;
    EXPECT_EQ(theGame->collectedOrbs().size(), 6u);

    // The credits rise to y = 55 in six seconds and stay; the eye settles in its socket.
    for (int frame = 0; frame < 6 * 60 + 30; ++frame)
        frame_();
    shot("credits");
    const float top = shell->creditsScreen().picture().getPosition().y;
    EXPECT_GE(top, 55.f);
    EXPECT_LE(top, 55.f + 1045.f / 360.f);
    frame_();
    EXPECT_EQ(shell->creditsScreen().picture().getPosition().y, top);

    const auto& end = dynamic_cast<const EndSequence&>(theGame->level(6));
    EXPECT_TRUE(end.isEyeReturned());
    EXPECT_FALSE(theGame->eyeFlight().visible);
    EXPECT_EQ(end.getReturnedEye().getPosition(), sf::Vector2f(81.f, 204.f));
    const PackSprite firstOrb = theGame->level(0).getOrbSprite();
    EXPECT_EQ(end.getReturnedEye().getTexture(), firstOrb.getTexture());
    EXPECT_EQ(end.getReturnedEye().getTextureRect(), firstOrb.getTextureRect()) << "the eye that left comes home";
    EXPECT_EQ(theGame->currentState(), StateFinished);
}

TEST_F(FullGame, APlayerWhoSkipsEveryPlanetWithSAlsoReachesTheCredits)
{
    openProgram(quietBuild, false);
    playToTheCredits(true);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(shell->state(), Credits);
    EXPECT_TRUE(theGame->finished());
    EXPECT_THAT(states, ElementsAreArray(fullGameStates()));
    EXPECT_THAT(logTexts(), ElementsAreArray(fullGameLog()));
    EXPECT_EQ(clicks, 5) << "only the five bubbles needed a click";
    for (int i = 1; i <= 5; ++i)
        EXPECT_FALSE(theGame->level(i).isComplete()) << "planet " << i << " was skipped, not solved";
    EXPECT_EQ(theGame->collectedOrbs().size(), 6u);
    for (int frame = 0; frame < 6 * 60 + 30; ++frame)
        frame_();
    EXPECT_NEAR(shell->creditsScreen().picture().getPosition().y, 55.f, 1045.f / 360.f);
    EXPECT_TRUE(dynamic_cast<const EndSequence&>(theGame->level(6)).isEyeReturned());
}

namespace {

// What stands in for the tunes: things that are not files, or files whose headers lie.
enum class DamagedTunes { notFiles, hostileHeaders };

// A WAV whose header declares `channels` and `rate`, with a second of samples behind it.
std::string wavDeclaring(std::uint32_t channels, std::uint32_t rate)
{
    return riffWave({fmtChunk(wavLayout(channels, rate)), silentDataChunk(wavLayout(1, 44100), 44100)});
}

std::string wavWithDataBeforeFmt()
{
    return riffWave({silentDataChunk(wavLayout(1, 44100), 44100), fmtChunk(wavLayout(1, 44100))});
}

// The generated pack copied and damaged in every way a packager or a disk can manage, the
// effects' headers included (a decoder would divide by a zero rate or size its buffers by
// 65535 channels).
class DamagedPackCopy final {
public:
    explicit DamagedPackCopy(DamagedTunes tunes = DamagedTunes::notFiles) : pack_(std::filesystem::current_path())
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "lumivor-damaged-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        root_ = pattern;
        const std::filesystem::path assets = root_ / "assets";
        std::filesystem::copy(pack_ / "assets", assets, std::filesystem::copy_options::recursive);
        const auto replace = [&assets](const char* name) {
            std::filesystem::remove(assets / name);
            return (assets / name).string();
        };
        std::filesystem::create_directory(replace("tamsiel.wav"));
        if (tunes == DamagedTunes::notFiles) {
            mkfifo(replace("bass.ogg").c_str(), 0600);
            mkfifo(replace("intro.ogg").c_str(), 0600);
        } else {
            std::ofstream(replace("intro.ogg"), std::ios::binary) << wavWithDataBeforeFmt();
            std::ofstream(replace("bass.ogg"), std::ios::binary) << wavDeclaring(1, 44100);
            std::ofstream(replace("kick-snare.ogg"), std::ios::binary) << wavDeclaring(0, 44100);
            std::ofstream(replace("level5.ogg"), std::ios::binary) << wavDeclaring(65535, 44100);
        }
        std::ofstream(replace("test.wav"), std::ios::binary) << wavWithDataBeforeFmt();
        std::ofstream(replace("01-mushroom.wav"), std::ios::binary) << wavDeclaring(65535, 44100);
        std::ofstream(replace("03-orbabsorb.wav"), std::ios::binary) << wavDeclaring(1, 0);
        mkfifo(replace("gaia_planet.json").c_str(), 0600);
        std::filesystem::create_symlink("/dev/zero", replace("start-over.png"));
        std::filesystem::create_symlink("gone.wav", replace("05-gargoyle-turn.wav"));
        std::ofstream(replace("cat_planet.json")) << "{}" << std::string(2 << 20, ' ');
        std::ofstream(replace("metal_planet.json")) << std::string(1000, '[') << std::string(1000, ']');
        // One frame far outside its picture among the lava planet's good ones.
        std::ifstream lavaIn(assets / "lava_planet.json");
        std::string lava((std::istreambuf_iterator<char>(lavaIn)), std::istreambuf_iterator<char>());
        lavaIn.close();
        lava.insert(lava.find('{', lava.find("\"frames\"")) + 1,
                    R"("huge.png": {"frame": {"x": 0, "y": 0, "w": 2147483647, "h": 2147483647}},)");
        std::ofstream(replace("lava_planet.json")) << lava;
        std::filesystem::current_path(root_);
    }
    // Puts the generated pack back in the store for the tests that follow.
    ~DamagedPackCopy()
    {
        std::filesystem::current_path(pack_);
        resetAssetStoreForTests();
        ConsoleCapture out(std::cout);
        ConsoleCapture err(std::cerr);
        loadAssets();
        finishTextures();
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    DamagedPackCopy(const DamagedPackCopy&) = delete;
    DamagedPackCopy& operator=(const DamagedPackCopy&) = delete;

private:
    std::filesystem::path pack_;
    std::filesystem::path root_;
};

std::size_t occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST_F(FullGame, ADamagedPackIsReportedFileByFileAndTheGameStillPlaysToTheCredits)
{
    DamagedPackCopy damaged;
    resetAssetStoreForTests();
    ConsoleCapture err(std::cerr);
    openProgram(quietBuild, true);
    playToTheCredits(true);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(shell->state(), Credits);
    EXPECT_TRUE(theGame->finished());
    EXPECT_EQ(theGame->collectedOrbs().size(), 6u);
    const std::string text = err.text();
    for (const char* line : {
             "Can't load sound: tamsiel.wav (is a directory)\n",
             "Can't load json files: gaia_planet.json (is not a regular file)\n",
             "Unable to load file: start-over.png (is not a regular file)\n",
             "Can't load sound: 05-gargoyle-turn.wav (No such file or directory)\n",
             "Can't load sound: test.wav (data chunk before the fmt chunk)\n",
             "Can't load sound: 01-mushroom.wav (65535 channels; the game plays 1 (effects) or 2 (music))\n",
             "Can't load sound: 03-orbabsorb.wav (0 Hz, outside 8000 to 192000 Hz)\n",
             "Can't load json files: cat_planet.json (larger than 1 MiB)\n",
             "metal_planet.json: nested deeper than 32 levels at line 1\n",
             "lava_planet.json: frame \"huge.png\" skipped: (0, 0, 2147483647, 2147483647) is not inside the ",
         })
        EXPECT_EQ(occurrences(text, line), 1u) << line << " in:\n" << text;
    EXPECT_EQ(text.back(), '\n');
}

// Tunes whose headers lie: each refused by its own name, the healthy layers play on, and the
// game with its music plays to the credits.
TEST_F(FullGame, TunesWithHostileHeadersAreRefusedByNameAndTheGameWithMusicPlaysToTheCredits)
{
    DamagedPackCopy damaged(DamagedTunes::hostileHeaders);
    resetAssetStoreForTests();
    ConsoleCapture err(std::cerr);
    // The tunes are what is tested: without antialiasing the software renderer draws twice as fast.
    constexpr BuildFlavour musicWithoutAntialiasing{true, 0};
    openProgram(musicWithoutAntialiasing, true);
    ASSERT_FALSE(HasFatalFailure());
    const LayerMixStream& layers = theGame->music().layers();
    EXPECT_EQ(layers.layerFrames(0), 0u) << "the mono bass is refused";
    EXPECT_GT(layers.layerFrames(1), 0u);
    EXPECT_GT(layers.layerFrames(2), 0u);
    EXPECT_EQ(layers.layerFrames(3), 0u);
    EXPECT_EQ(layers.getChannelCount(), 2u);
    playToTheCredits(true);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(shell->state(), Credits);
    EXPECT_TRUE(theGame->finished());
    const std::string text = err.text();
    for (const char* line : {
             "Can't open music: intro.ogg (data chunk before the fmt chunk)\n",
             "Can't open music: bass.ogg (mono at 44100 Hz; the other layers are stereo at 44100 Hz)\n",
             "Can't open music: kick-snare.ogg (0 channels; the game plays 1 (effects) or 2 (music))\n",
             "Can't open music: level5.ogg (65535 channels; the game plays 1 (effects) or 2 (music))\n",
         })
        EXPECT_EQ(occurrences(text, line), 1u) << line << " in:\n" << text;
    // Only the refused tracks are blamed.
    EXPECT_NE(out.text().find("Couldn't load bass.ogg"), std::string::npos);
    EXPECT_EQ(out.text().find("didn't load clicks.ogg"), std::string::npos);
    EXPECT_EQ(out.text().find("didn't load lead-hats.ogg"), std::string::npos);
}

// The tunes are opened on the main thread: a FIFO in their place must not block it.
TEST_F(FullGame, TunesThatAreNotRegularFilesAreReportedAndTheGameStillStarts)
{
    DamagedPackCopy damaged;
    ConsoleCapture err(std::cerr);
    open(fullBuild);
    reachPlaying();
    ASSERT_FALSE(HasFatalFailure());
    // Said by the loader thread, which opens the tune before the pack.
    EXPECT_EQ(err.text().rfind("Can't open music: intro.ogg (is not a regular file)\n", 0), 0u) << err.text();
    EXPECT_EQ(occurrences(err.text(), "Can't open music: intro.ogg"), 1u) << err.text();
    EXPECT_EQ(occurrences(err.text(), "Can't open music: bass.ogg (is not a regular file)\n"), 1u) << err.text();
    EXPECT_NE(out.text().find("Couldn't load bass.ogg"), std::string::npos);
    for (int frame = 0; frame < 60; ++frame)
        frameAfter(frameStep);
    EXPECT_EQ(shell->state(), Playing);
}

} // namespace
