#pragma once

#include "app/screens/screen.h"
#include "common/game_clock.h"

// Black while the loader works; from the first second on, the progress on the console once
// a frame; on to the splash once every asset is in.
class LoadingScreen final : public ShellScreen {
public:
    // However fast the loader, the window stays black this long.
    static constexpr float gateSeconds = 1.f;

    [[nodiscard]] FrontEndState id() const override { return Loading; }
    FrontEndState work(const ScreenFrame& frame) override;

private:
    // Started with the program.
    GameClock progressClock;
};
