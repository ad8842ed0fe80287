#pragma once

// The asset tables' lifetime, when this program loaded them. Released once, at the end,
// while the graphics and audio libraries are still up and after the loader has stopped.
// Releasing frees every sound buffer, and SFML stops each sound still playing from one.
class AssetLifetime final {
public:
    // `owned`: the shell's own loader fills the tables; a test that brings its own loader
    // keeps its pack for the tests after it.
    explicit AssetLifetime(bool owned) : owned_(owned) {}
    ~AssetLifetime() { release(); }
    AssetLifetime(const AssetLifetime&) = delete;
    AssetLifetime& operator=(const AssetLifetime&) = delete;

    // After this, lookups miss. Only with no loader running.
    void release();

private:
    bool owned_;
};
