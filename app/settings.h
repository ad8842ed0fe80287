#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>

#include <SFML/System/Time.hpp>

// What the player chose last time: kept in a small text file between runs.
struct Settings {
    static constexpr int maxVolume = 100;
    static constexpr int volumeStep = 10;

    bool fullscreen = false;
    bool muted = false;
    // Master volume in percent, 0 to 100.
    int volume = maxVolume;

    friend bool operator==(const Settings& a, const Settings& b)
    {
        return a.fullscreen == b.fullscreen && a.muted == b.muted && a.volume == b.volume;
    }
    friend bool operator!=(const Settings& a, const Settings& b) { return !(a == b); }
};

// settings.ini in the player's settings folder: $XDG_CONFIG_HOME/lumivor (~/.config/lumivor
// when it is unset, empty or relative) or %APPDATA%\Lumivor; empty when nothing says where that
// is. A variable passed over, or no folder at all (nothing is kept then), is one line on `warnings`.
[[nodiscard]] std::filesystem::path settingsFilePath(std::ostream& warnings);

// The settings in `file`. A missing file gives the defaults; an unreadable file, a line
// that is not understood or a value out of range gives the defaults for what is wrong and
// one warning line on `warnings` naming the file.
[[nodiscard]] Settings readSettings(const std::filesystem::path& file, std::ostream& warnings);

// The two halves of an atomic write: the whole new file goes to a temporary beside `file`
// (settings.ini.new-PID), then one durable replace puts it in place, so a crash between them
// leaves the old file whole. Each reports failure (nothing staged, or false) with one line on
// `warnings`. writeSettings does both, on the file `file` links to when it is a link.
[[nodiscard]] std::optional<std::filesystem::path> stageSettings(const std::filesystem::path& file,
                                                                 const Settings& settings, std::ostream& warnings);
[[nodiscard]] bool commitSettings(const std::filesystem::path& staged, const std::filesystem::path& file,
                                  std::ostream& warnings);
bool writeSettings(const std::filesystem::path& file, const Settings& settings, std::ostream& warnings);

// The file a write replaces: `file`, or where its chain of links ends, so a linked settings.ini
// keeps its link and the file it points to gets the new settings.
[[nodiscard]] std::filesystem::path replacedFile(const std::filesystem::path& file);

// Removes the temporaries a killed write left beside `file`: those of a process no longer
// running, and any over a minute old.
void removeStaleStaging(const std::filesystem::path& file);

// The program's settings: read once at start (clearing what killed writes left), written
// only when one of them changes, and a burst of changes (a held volume key) once, when it
// ends. A file that cannot be written is reported once; the game plays on with the new values.
class SettingsKeeper final {
public:
    // How long the changes must stop before they are written.
    static constexpr float quietSeconds = 0.5f;

    SettingsKeeper(std::filesystem::path file, std::ostream& warnings);
    // Writes what is not written yet.
    ~SettingsKeeper();
    SettingsKeeper(const SettingsKeeper&) = delete;
    SettingsKeeper& operator=(const SettingsKeeper&) = delete;

    [[nodiscard]] const Settings& current() const { return settings_; }
    void change(const Settings& changed);
    // Once a frame: writes the changes once none has come for quietSeconds (of real time,
    // which runs on while the game is paused).
    void writeWhenQuiet();
    // Writes the changes now, if any are unwritten (the program is closing).
    void flush();
    // Files written so far.
    [[nodiscard]] int writes() const { return writes_; }

private:
    std::filesystem::path file_;
    std::ostream& warnings_;
    Settings settings_;
    bool unwritten_ = false;
    sf::Time lastChange_;
    int writes_ = 0;
    bool writeFailed_ = false;
};
