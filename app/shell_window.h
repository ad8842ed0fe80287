#pragma once

#include "app/letterbox_view.h"
#include "common/build_flavour.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/ContextSettings.hpp>
#include <SFML/Window/Cursor.hpp>

#include <string>
#include <vector>

// The pointer shapes the window shows: the hand wherever a click would act on something.
enum class CursorKind : int { Arrow, Hand };

// What the shell asks of the window: the GL context (antialiasing from the flavour), the
// frame limit and vertical sync. The platform may grant less; this is the request.
struct WindowRequest {
    sf::ContextSettings context;
    unsigned framerateLimit = 0;
    bool verticalSync = false;
};

[[nodiscard]] WindowRequest windowRequestFor(const BuildFlavour& flavour);

// Where a window of that size sits centred on the desktop (at its top or left edge when
// it is larger than the desktop that way).
[[nodiscard]] sf::Vector2i centredOnDesktop(sf::Vector2u windowSize);

// The largest the window may be: the desktop's size, or maxWindowPictures pictures a side
// where the desktop is smaller.
[[nodiscard]] sf::Vector2u largestWindowSize();

// The program's window: opened windowed or borderless fullscreen, the 4:3 picture fitted
// into it, and the pointer shape it shows.
class ShellWindow final {
public:
    explicit ShellWindow(const BuildFlavour& flavour);
    ShellWindow(const ShellWindow&) = delete;
    ShellWindow& operator=(const ShellWindow&) = delete;

    // Opens (or opens again) the window, fullscreen or not; the new window shows the arrow.
    // Each line SFML says while doing so goes on to sf::err() the first time it is said.
    void open(bool fullscreen);
    // The window's size changed: the picture is fitted again, and the pictures drawn at the
    // scale that size shows them at. A size over largestWindowSize is sent back to it first.
    void fit(sf::Vector2u windowSize);
    // The window is told only of a change of shape.
    void showCursor(CursorKind wanted);

    [[nodiscard]] sf::RenderWindow& window() { return renderWindow; }
    [[nodiscard]] const sf::RenderWindow& window() const { return renderWindow; }
    // What the window was opened with.
    [[nodiscard]] const WindowRequest& request() const { return request_; }
    [[nodiscard]] const LetterboxView& letterbox() const { return letterboxView; }
    // The cursor the window was last told to show, and how many times it was told.
    [[nodiscard]] CursorKind shownCursor() const { return cursorShown; }
    [[nodiscard]] int cursorChanges() const { return cursorChangeCount; }

private:
    void makeWindow(bool fullscreen);

    WindowRequest request_;
    LetterboxView letterboxView;
    // Declared before the window, so gone after it: a window must not keep a destroyed cursor.
    sf::Cursor arrowCursor;
    sf::Cursor handCursor;
    bool cursorsLoaded = false;
    sf::RenderWindow renderWindow;
    CursorKind cursorShown = CursorKind::Arrow;
    int cursorChangeCount = 0;
    // The lines SFML said on opening the window so far, each passed on once.
    std::vector<std::string> saidBefore;
};
