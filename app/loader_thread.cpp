/*
 * Runs the loader's body on its own thread and bounds the wait for its end. A promise set once the
 * body returns lets stop() wait with a timeout, which join() cannot do, before it joins or
 * detaches.
 */
#include "app/loader_thread.h"

#include "resources/assets.h"

#include <SFML/Graphics/Texture.hpp>

LoaderThread::LoaderThread(std::function<void()> body)
{
    setLargestTextureSide(sf::Texture::getMaximumSize());
    clearLoaderStop();
    std::promise<void> ended;
    ended_ = ended.get_future();
    thread_ = std::thread([body = std::move(body), ended = std::move(ended)]() mutable {
        body();
        ended.set_value();
    });
}

LoaderThread::~LoaderThread()
{
    stop();
}

bool LoaderThread::stop(std::chrono::milliseconds wait)
{
    if (!thread_.joinable())
        return true;
    requestLoaderStop();
    if (ended_.wait_for(wait) != std::future_status::ready) {
        thread_.detach();
        return false;
    }
    thread_.join();
    return true;
}
