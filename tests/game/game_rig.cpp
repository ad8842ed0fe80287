/*
 * Runs the real Game over six recording planets and the real end scene, on a clock that moves only
 * when told to. Every frame advances that clock first, then feeds input, then updates; step() also
 * draws, while the fast-forward calls draw just once at the end. The window and the solid textures
 * are function statics shared by all rigs in the process, so the window keeps its last picture
 * until something draws over it.
 */
#include "game_rig.h"

#include "levels/end_sequence.h"
#include "support/real_asset_pack.h"

#include <cmath>
#include <map>

FakePlanet::FakePlanet(sf::Color colour, const sf::Texture& orbTexture, sf::Vector2f orbPosition)
    : colour(colour), body({512.f, 512.f}), orbSprite(orbTexture)
{
    body.setFillColor(colour);
    orbSprite.setPosition(orbPosition);
}

void FakePlanet::draw(sf::RenderTarget& target)
{
    ++draws;
    // Set again on each draw because colour is a public field that may change after construction.
    body.setFillColor(colour);
    target.draw(body);
    if (drawsOrb && orbsTaken == 0)
        target.draw(orbSprite);
}

sf::RenderWindow& testWindow()
{
    static sf::RenderWindow window(sf::VideoMode(800, 600, 32), "game test", sf::Style::Titlebar | sf::Style::Close);
    return window;
}

const sf::Texture& solidTexture(sf::Color colour, unsigned size)
{
    static std::map<std::pair<sf::Uint32, unsigned>, sf::Texture> textures;
    sf::Texture& texture = textures[{colour.toInteger(), size}];
    // A size of zero marks an entry the lookup has just created. Sprites keep a pointer to their
    // texture, and map entries do not move when others are added, so returned references stay
    // good.
    if (texture.getSize().x == 0) {
        sf::Image image;
        image.create(size, size, colour);
        texture.loadFromImage(image);
    }
    return texture;
}

GameRig::GameRig(const BuildFlavour& flavour)
{
    useRealAssetPack();
    (void)testWindow();
    std::vector<std::unique_ptr<Level>> planets;
    for (int i = 0; i < 6; ++i) {
        const sf::Texture& orb = i == 0 ? solidTexture(eyeColour, 48) : solidTexture(orbColour, 80);
        auto planet = std::make_unique<FakePlanet>(planetColours[i], orb, fakeOrbPosition);
        // The raw pointer has to be taken before the move empties planet. It does not own the
        // fake, so it is of use only while the game holds the planets.
        planets_.push_back(planet.get());
        planets.push_back(std::move(planet));
    }
    game_ = std::make_unique<Game>(flavour, std::move(planets), std::make_unique<EndSequence>());
    game_->start();
}

void GameRig::step(sf::Time elapsed, std::initializer_list<Input> inputs)
{
    time.advance(elapsed);
    for (const Input& input : inputs) {
        if (input.isEvent)
            game_->handleEvent(input.event);
        else
            game_->handleIntent(input.intent);
    }
    // The update gets 1/60 s whatever elapsed was, so a zero or a long step changes only what
    // reads the clock.
    game_->update(testWindow(), 1.f / 60.f);
    game_->draw(testWindow());
}

void GameRig::quietFrame(bool clickThroughCutScene)
{
    time.advance(sf::seconds(1.f / 60.f));
    if (clickThroughCutScene && game_->currentState() == StateCutscene)
        game_->handleEvent(mouseRelease(5, 5));
    game_->update(testWindow(), 1.f / 60.f);
}

bool GameRig::runUntil(GameState state, int maxFrames)
{
    // The state is tested before each frame, so a game already there runs none, and waiting for
    // the cut scene stops before any click skips it.
    for (int i = 0; i < maxFrames && game_->currentState() != state; ++i)
        quietFrame(true);
    game_->draw(testWindow());
    return game_->currentState() == state;
}

bool GameRig::reach(int level, GameState target)
{
    // The planets stay solved afterwards, so a test that wants to linger in play must set complete
    // back to false.
    for (FakePlanet* planet : planets_)
        planet->complete = true;
    for (int i = 0; i < 20000 && !(game_->currentLevel() == level && game_->currentState() == target); ++i)
        quietFrame(true);
    game_->draw(testWindow());
    return game_->currentLevel() == level && game_->currentState() == target;
}

std::vector<std::string> GameRig::logTexts() const
{
    std::vector<std::string> texts;
    const std::string all = out_.text();
    std::size_t start = 0;
    while (start < all.size()) {
        std::size_t end = all.find('\n', start);
        if (end == std::string::npos)
            end = all.size();
        const std::string line = all.substr(start, end - start);
        // Lines without this mark are dropped, and only its first occurrence splits the line, so a
        // later one stays in the text.
        const std::size_t head = line.find("): ");
        if (head != std::string::npos)
            texts.push_back(line.substr(head + 3));
        start = end + 1;
    }
    return texts;
}

// Copies what was last drawn and draws nothing itself, so after updateOnly() it still shows an
// older frame.
sf::Image GameRig::screen()
{
    sf::Texture copy;
    copy.create(800, 600);
    copy.update(testWindow());
    return copy.copyToImage();
}

PlayerIntent skip()
{
    PlayerIntent intent;
    intent.kind = IntentKind::Skip;
    return intent;
}

int countPixels(const sf::Image& image, sf::Color colour)
{
    int count = 0;
    for (unsigned y = 0; y < image.getSize().y; ++y)
        for (unsigned x = 0; x < image.getSize().x; ++x)
            if (image.getPixel(x, y) == colour)
                ++count;
    return count;
}

sf::Vector2<double> windowFromLocal(const PlanetWobble& w, double lx, double ly)
{
    const double a = w.angle * 3.14159265358979323846 / 180.0;
    return {w.x + lx * std::cos(a) - ly * std::sin(a), w.y + lx * std::sin(a) + ly * std::cos(a)};
}

// Undoes windowFromLocal by removing the move, then turning back. With w at (100, 50) and 90
// degrees, local (10, 0) is window (100, 60); here dx = 0 and dy = 10 give (10, 0) again.
sf::Vector2<double> localFromWindow(const PlanetWobble& w, double wx, double wy)
{
    const double a = w.angle * 3.14159265358979323846 / 180.0;
    const double dx = wx - w.x;
    const double dy = wy - w.y;
    return {dx * std::cos(a) + dy * std::sin(a), -dx * std::sin(a) + dy * std::cos(a)};
}
