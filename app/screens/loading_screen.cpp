#include "app/screens/loading_screen.h"

#include "resources/assets.h"

#include <iostream>

FrontEndState LoadingScreen::work(const ScreenFrame& /*frame*/)
{
    if (progressClock.getElapsedTime() <= sf::seconds(gateSeconds))
        return Loading;
    const std::int32_t loaded = assetsLoaded.load(std::memory_order_acquire);
    const std::int32_t total = assetsTotal.load(std::memory_order_acquire);
    // Flushed, so the progress shows even when the console is a pipe or a file.
    std::cout << "Loaded: " << loaded << " of " << total << " resources" << std::flush;
    if (loaded < total)
        return Loading;
    std::cout << "Finished loading." << std::flush;
    finishTextures();
    return Splash;
}
