#pragma once

#include <chrono>
#include <functional>
#include <future>
#include <thread>

// The asset loader's thread. The thread owns everything it touches, so it can be left
// behind if it will not stop.
class LoaderThread final {
public:
    // How long a close waits for the loader before leaving without it: the whole close stays under a second.
    static constexpr std::chrono::milliseconds patience{500};

    // Starts `body` (the asset loader unless a test supplies its own). Needs a GL context:
    // the GPU's largest texture side is read first, so larger pictures are refused while loading.
    explicit LoaderThread(std::function<void()> body);
    // Stops the thread as stop(patience) does.
    ~LoaderThread();
    LoaderThread(const LoaderThread&) = delete;
    LoaderThread& operator=(const LoaderThread&) = delete;

    // Asks the loader to stop and waits for it at most `wait`; true when it has ended
    // (and is joined). A loader still busy after that is left behind, never waited on.
    bool stop(std::chrono::milliseconds wait = patience);

private:
    std::thread thread_;
    std::future<void> ended_;
};
