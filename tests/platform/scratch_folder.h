#pragma once

// A fresh folder for one test, under the system's temporary folder, removed afterwards; its
// name carries a space and a non-ASCII letter, as a player's user or folder name may.

#include <filesystem>
#include <string>

class ScratchFolder final {
public:
    explicit ScratchFolder(const std::string& name);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    // The folder as UTF-8 text, the form the game keeps paths in.
    [[nodiscard]] std::string text() const { return path_.u8string(); }
    // `name` is UTF-8, relative to the folder.
    void write(const std::string& name, const std::string& bytes) const;
    [[nodiscard]] std::string read(const std::string& name) const;

private:
    std::filesystem::path path_;
};

// Sets (or, with nullptr, removes) an environment variable for this process; UTF-8.
void setEnvironment(const char* name, const char* value);
