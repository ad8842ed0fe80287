#include "app/settings.h"

#include "platform/durable_replace.h"
#include "platform/process.h"
#include "platform/settings_folder.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::optional<bool> parseSwitch(std::string_view value)
{
    if (value == "true")
        return true;
    if (value == "false")
        return false;
    return std::nullopt;
}

std::optional<int> parseVolume(std::string_view value)
{
    int volume = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), volume);
    if (error != std::errc() || end != value.data() + value.size() || volume < 0 || volume > Settings::maxVolume)
        return std::nullopt;
    return volume;
}

// Collects what was wrong with a file, so it is reported on one line.
class Problems final {
public:
    void add(const std::string& problem) { list_ << (count_++ ? ", " : "") << problem; }
    void reportTo(std::ostream& warnings, const fs::path& file) const
    {
        if (count_)
            warnings << "Settings: " << file.u8string() << ": " << list_.str() << "; using the defaults for "
                     << (count_ == 1 ? "it" : "them") << "\n";
    }

private:
    std::ostringstream list_;
    int count_ = 0;
};

void readLine(std::string_view line, int number, Settings& settings, Problems& problems)
{
    line = trimmed(line);
    if (line.empty() || line[0] == '#' || line[0] == ';' || line[0] == '[')
        return;
    const auto equals = line.find('=');
    const std::string_view key = trimmed(line.substr(0, equals));
    const std::string_view value = equals == std::string_view::npos ? std::string_view() : trimmed(line.substr(equals + 1));
    const Settings defaults;
    if (equals != std::string_view::npos && (key == "fullscreen" || key == "muted")) {
        bool& setting = key == "fullscreen" ? settings.fullscreen : settings.muted;
        const std::optional<bool> parsed = parseSwitch(value);
        setting = parsed.value_or(key == "fullscreen" ? defaults.fullscreen : defaults.muted);
        if (!parsed)
            problems.add(std::string(key) + " \"" + std::string(value) + "\" is not true or false");
    } else if (equals != std::string_view::npos && key == "volume") {
        const std::optional<int> parsed = parseVolume(value);
        settings.volume = parsed.value_or(defaults.volume);
        if (!parsed)
            problems.add("volume \"" + std::string(value) + "\" is not a whole number from 0 to 100");
    } else {
        problems.add("line " + std::to_string(number) + " is not understood");
    }
}

} // namespace

fs::path settingsFilePath()
{
    const fs::path folder = settingsFolder();
    return folder.empty() ? folder : folder / "settings.ini";
}

Settings readSettings(const fs::path& file, std::ostream& warnings)
{
    Settings settings;
    std::error_code error;
    if (file.empty() || !fs::exists(file, error))
        return settings;
    std::ifstream in;
    if (fs::is_regular_file(file, error))
        in.open(file);
    if (!in.is_open()) {
        warnings << "Settings: " << file.u8string() << " cannot be read; using the defaults\n";
        return settings;
    }
    Problems problems;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number)
        readLine(line, number, settings, problems);
    problems.reportTo(warnings, file);
    return settings;
}

std::optional<fs::path> stageSettings(const fs::path& file, const Settings& settings, std::ostream& warnings)
{
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    fs::path staged = file;
    staged += ".new-" + std::to_string(processId());
    errno = 0;
    {
        std::ofstream out(staged, std::ios::trunc);
        out << "# Lumivor keeps the player's choices here.\n"
            << "fullscreen = " << (settings.fullscreen ? "true" : "false") << "\n"
            << "muted = " << (settings.muted ? "true" : "false") << "\n"
            << "volume = " << settings.volume << "\n";
        out.flush();
        if (out)
            return staged;
    }
    warnings << "Settings: cannot write " << file.u8string() << " (" << (errno ? std::strerror(errno) : "write failed")
             << "); the settings last only until the game closes\n";
    fs::remove(staged, error);
    return std::nullopt;
}

bool commitSettings(const fs::path& staged, const fs::path& file, std::ostream& warnings)
{
    std::error_code error;
    if (replaceFileDurably(staged, file, error))
        return true;
    warnings << "Settings: cannot write " << file.u8string() << " (" << error.message()
             << "); the settings last only until the game closes\n";
    fs::remove(staged, error);
    return false;
}

bool writeSettings(const fs::path& file, const Settings& settings, std::ostream& warnings)
{
    const std::optional<fs::path> staged = stageSettings(file, settings, warnings);
    return staged && commitSettings(*staged, file, warnings);
}

SettingsKeeper::SettingsKeeper(fs::path file, std::ostream& warnings)
    : file_(std::move(file)), warnings_(warnings), settings_(readSettings(file_, warnings))
{
}

void SettingsKeeper::change(const Settings& changed)
{
    if (changed == settings_)
        return;
    settings_ = changed;
    if (file_.empty())
        return;
    std::ostringstream problem;
    const bool written = writeSettings(file_, settings_, problem);
    // An unwritable folder is said once, not on every key press.
    if (!written && !writeFailed_)
        warnings_ << problem.str() << std::flush;
    writeFailed_ = writeFailed_ || !written;
}
