#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>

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
// when it is unset or empty) or %APPDATA%\Lumivor; empty when nothing says where that is.
[[nodiscard]] std::filesystem::path settingsFilePath();

// The settings in `file`. A missing file gives the defaults; an unreadable file, a line
// that is not understood or a value out of range gives the defaults for what is wrong and
// one warning line on `warnings` naming the file.
[[nodiscard]] Settings readSettings(const std::filesystem::path& file, std::ostream& warnings);

// The two halves of an atomic write: the whole new file goes to a temporary beside `file`,
// then one durable replace puts it in place, so a crash between them leaves the old file whole.
// Each reports failure (nothing staged, or false) with one line on `warnings`.
[[nodiscard]] std::optional<std::filesystem::path> stageSettings(const std::filesystem::path& file,
                                                                 const Settings& settings, std::ostream& warnings);
[[nodiscard]] bool commitSettings(const std::filesystem::path& staged, const std::filesystem::path& file,
                                  std::ostream& warnings);
bool writeSettings(const std::filesystem::path& file, const Settings& settings, std::ostream& warnings);

// The program's settings: read once at start, written only when one of them changes.
// A file that cannot be written is reported once; the game plays on with the new values.
class SettingsKeeper final {
public:
    SettingsKeeper(std::filesystem::path file, std::ostream& warnings);

    [[nodiscard]] const Settings& current() const { return settings_; }
    void change(const Settings& changed);

private:
    std::filesystem::path file_;
    std::ostream& warnings_;
    Settings settings_;
    bool writeFailed_ = false;
};
