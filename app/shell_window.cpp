#include "app/shell_window.h"

#include "app/window_icon.h"
#include "app/window_limits.h"
#include "resources/assets.h"
#include "resources/library_messages.h"

#include <SFML/System/Err.hpp>

#include <algorithm>

namespace {

constexpr unsigned windowBitsPerPixel = 32;
constexpr unsigned framesPerSecond = 60;
// Antialiasing is the flavour's; the rest of the context is what the picture needs: no depth, no stencil, GL 2.0.
constexpr unsigned depthBits = 0;
constexpr unsigned stencilBits = 0;
constexpr unsigned glMajor = 2;
constexpr unsigned glMinor = 0;
constexpr const char* windowTitle = "Lumivor";

} // namespace

WindowRequest windowRequestFor(const BuildFlavour& flavour)
{
    WindowRequest request;
    request.context = sf::ContextSettings(depthBits, stencilBits, flavour.antialiasingLevel, glMajor, glMinor);
    request.framerateLimit = framesPerSecond;
    request.verticalSync = true;
    return request;
}

ShellWindow::ShellWindow(const BuildFlavour& flavour) : request_(windowRequestFor(flavour))
{
    // Without the system's cursors the window keeps whatever pointer it has.
    cursorsLoaded = arrowCursor.loadFromSystem(sf::Cursor::Arrow) && handCursor.loadFromSystem(sf::Cursor::Hand);
}

void ShellWindow::open(bool fullscreen)
{
    // SFML says how the context differs from the request each time the window is made again
    // (each F11): the player is told once a run, and anything new it says still gets through.
    std::string said;
    {
        const LibraryMessages messages;
        makeWindow(fullscreen);
        said = messages.caught();
    }
    for (std::size_t start = 0, end = 0; start < said.size(); start = end + 1) {
        end = std::min(said.find('\n', start), said.size());
        const std::string line = said.substr(start, end - start);
        if (std::find(saidBefore.begin(), saidBefore.end(), line) != saidBefore.end())
            continue;
        saidBefore.push_back(line);
        sf::err() << line << '\n';
    }
    sf::err() << std::flush;
}

void ShellWindow::makeWindow(bool fullscreen)
{
    // Borderless over the whole desktop rather than a video mode change: switching away stays quick.
    if (fullscreen) {
        renderWindow.create(sf::VideoMode::getDesktopMode(), windowTitle, sf::Style::None, request_.context);
        renderWindow.setPosition({0, 0});
    } else {
        renderWindow.create(sf::VideoMode(pictureWidth, pictureHeight, windowBitsPerPixel), windowTitle,
                            sf::Style::Default, request_.context);
        // SFML 2.5.1 places a new window's top by the desktop's width, which on a wide screen
        // puts its bottom below the screen's edge.
        renderWindow.setPosition(centredOnDesktop(renderWindow.getSize()));
    }
    renderWindow.setFramerateLimit(request_.framerateLimit);
    renderWindow.setVerticalSyncEnabled(request_.verticalSync);
    // One press acts once: a held key's system repeats would click, tab or skip again.
    renderWindow.setKeyRepeatEnabled(false);
    setWindowIcon(renderWindow);
    fit(renderWindow.getSize());
    cursorShown = CursorKind::Arrow;
}

sf::Vector2i centredOnDesktop(sf::Vector2u windowSize)
{
    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    const auto centred = [](unsigned space, unsigned size) {
        return space > size ? static_cast<int>((space - size) / 2) : 0;
    };
    return {centred(desktop.width, windowSize.x), centred(desktop.height, windowSize.y)};
}

sf::Vector2u largestWindowSize()
{
    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    return {std::max(desktop.width, maxWindowPictures * pictureWidth),
            std::max(desktop.height, maxWindowPictures * pictureHeight)};
}

void ShellWindow::fit(sf::Vector2u windowSize)
{
    const sf::Vector2u largest = largestWindowSize();
    const sf::Vector2u kept{std::min(windowSize.x, largest.x), std::min(windowSize.y, largest.y)};
    // Sent back before anything is drawn at the size asked for.
    if (kept != windowSize && renderWindow.isOpen())
        renderWindow.setSize(kept);
    letterboxView.resize(kept);
    renderWindow.setView(letterboxView.view());
    // Every sprite draws from the set that suits the new size from the next frame on.
    setPictureScale(letterboxView.pictureScale());
}

void ShellWindow::showCursor(CursorKind wanted)
{
    if (wanted == cursorShown)
        return;
    cursorShown = wanted;
    ++cursorChangeCount;
    if (cursorsLoaded && renderWindow.isOpen())
        renderWindow.setMouseCursor(wanted == CursorKind::Hand ? handCursor : arrowCursor);
}
