/*
 * Reads the player's settings from a small text file, keeps them in memory and writes changes
 * back. Reading always yields usable settings, since a bad value falls back to its default and is
 * reported. Writing first makes a staged copy beside the real file, then puts that copy in its
 * place. The keeper ties this together: it reads and tidies up at the start, holds changes until
 * they have been quiet for a while, and writes what is left when it is destroyed.
 */
#include "app/settings.h"

#include "app/settings_limits.h"
#include "common/game_clock.h"
#include "platform/durable_replace.h"
#include "platform/process.h"
#include "platform/settings_folder.h"
#include "resources/asset_limits.h"
#include "resources/message_text.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// A staged copy is settings.ini.new-PID, PID the writing process's id.
constexpr const char* stagingMark = ".new-";
// A write takes milliseconds: a staged copy this old is left over whoever's it is.
constexpr std::chrono::minutes stagingLifetime{1};

// The result is a view into the caller's text and must not outlive it. The carriage return is
// trimmed because the file is read in binary and split at line feeds, which leaves one on lines
// with Windows endings.
std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The match is exact: "True" and "1" are refused.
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
    // from_chars stops at the first character it cannot use, so the end must be checked too: "80%"
    // reads as 80 but leaves the percent sign and is refused. An empty value or one too big for an
    // int sets the error.
    if (error != std::errc() || end != value.data() + value.size() || volume < 0 || volume > Settings::maxVolume)
        return std::nullopt;
    return volume;
}

// Collects what was wrong with a file, so it is reported on one line of a few problems.
class Problems final {
public:
    void add(const std::string& problem)
    {
        // Problems past the limit are counted but not spelled out, so a damaged file cannot flood
        // the warnings; two too many end the line with "and 2 more".
        if (count_ < maxMessagesPerFile)
            list_ << (count_ ? ", " : "") << problem;
        ++count_;
    }
    void reportTo(std::ostream& warnings, const fs::path& file) const
    {
        if (!count_)
            return;
        warnings << "Settings: " << printable(file.u8string()) << ": " << list_.str();
        if (count_ > maxMessagesPerFile)
            warnings << " and " << count_ - maxMessagesPerFile << " more";
        warnings << "; using the defaults for " << (count_ == 1 ? "it" : "them") << "\n";
    }

private:
    std::ostringstream list_;
    long count_ = 0;
};

// Applies one line to the settings. When a key is repeated the later line wins, and a bad value
// there puts back the default even if an earlier line was good.
void readLine(std::string_view line, int number, Settings& settings, Problems& problems)
{
    line = trimmed(line);
    if (line.empty() || line[0] == '#' || line[0] == ';' || line[0] == '[')
        return;
    const auto equals = line.find('=');
    // Without an equals sign the whole line becomes the key, and the tests below send it to the
    // last branch.
    const std::string_view key = trimmed(line.substr(0, equals));
    // npos + 1 wraps round to 0, which would make the whole line the value, hence the test.
    const std::string_view value = equals == std::string_view::npos ? std::string_view() : trimmed(line.substr(equals + 1));
    const Settings defaults;
    if (equals != std::string_view::npos && (key == "fullscreen" || key == "muted")) {
        bool& setting = key == "fullscreen" ? settings.fullscreen : settings.muted;
        const std::optional<bool> parsed = parseSwitch(value);
        setting = parsed.value_or(key == "fullscreen" ? defaults.fullscreen : defaults.muted);
        if (!parsed)
            problems.add(std::string(key) + " \"" + excerpt(value) + "\" is not true or false");
    } else if (equals != std::string_view::npos && key == "volume") {
        const std::optional<int> parsed = parseVolume(value);
        settings.volume = parsed.value_or(defaults.volume);
        if (!parsed)
            problems.add("volume \"" + excerpt(value) + "\" is not a whole number from 0 to 100");
    } else {
        problems.add("line " + std::to_string(number) + " is not understood");
    }
}

} // namespace

// An empty result means there is nowhere to keep the file; readSettings() then gives the defaults
// and the keeper writes nothing.
fs::path settingsFilePath(std::ostream& warnings)
{
    std::string note;
    const fs::path folder = settingsFolder(note);
    if (!note.empty())
        warnings << "Settings: " << printable(note)
                 << (folder.empty() ? "; changes last only until the game closes\n" : "\n");
    return folder.empty() ? folder : folder / "settings.ini";
}

Settings readSettings(const fs::path& file, std::ostream& warnings)
{
    Settings settings;
    std::error_code error;
    // A file that is not there is no problem, so the defaults are returned without a warning.
    if (file.empty() || !fs::exists(file, error))
        return settings;
    std::ifstream in;
    // A folder or a pipe stays unopened and gets the warning below; opening a pipe could wait for
    // a writer.
    if (fs::is_regular_file(file, error))
        in.open(file, std::ios::binary);
    if (!in.is_open()) {
        warnings << "Settings: " << printable(file.u8string()) << " cannot be read; using the defaults\n";
        return settings;
    }
    // One byte past the limit is enough to know the file is over it, whatever size it claims.
    std::string text(static_cast<std::size_t>(maxSettingsBytes) + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer makes read() set the fail state, which is expected here;
    // gcount() tells how much really came.
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (static_cast<std::int64_t>(text.size()) > maxSettingsBytes) {
        warnings << "Settings: " << printable(file.u8string()) << " is larger than " << (maxSettingsBytes >> 10)
                 << " KiB, so it is damaged; using the defaults\n";
        return settings;
    }
    Problems problems;
    std::string_view rest = text;
    // The last line needs no line feed: the search then gives npos, substr takes all that remains
    // and the loop ends.
    for (int number = 1; !rest.empty(); ++number) {
        const std::size_t end = rest.find('\n');
        readLine(rest.substr(0, end), number, settings, problems);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    problems.reportTo(warnings, file);
    return settings;
}

// Writes the settings to a copy in the same folder, so a failed write leaves the player's file as
// it was. Returns the copy's path for commitSettings(), or nothing once the failure has been
// reported and the copy removed.
std::optional<fs::path> stageSettings(const fs::path& file, const Settings& settings, std::ostream& warnings)
{
    // A folder that cannot be made is the real reason the file cannot be opened in it.
    std::error_code folderError;
    fs::create_directories(file.parent_path(), folderError);
    fs::path staged = file;
    staged += stagingMark + std::to_string(processId());
    std::string why;
    {
        // Cleared first, so an error left by some earlier call is not reported as the reason.
        errno = 0;
        std::ofstream out(staged, std::ios::trunc);
        // Taken at once: what runs next may set errno again.
        const int openError = errno;
        out << "# Lumivor keeps the player's choices here.\n"
            << "fullscreen = " << (settings.fullscreen ? "true" : "false") << "\n"
            << "muted = " << (settings.muted ? "true" : "false") << "\n"
            << "volume = " << settings.volume << "\n";
        // A full disk may show only when buffered text reaches the system, so the stream is
        // flushed before it is judged.
        out.flush();
        if (out)
            return staged;
        if (!out.is_open())
            why = folderError ? folderError.message() : openError ? std::strerror(openError) : "cannot be opened";
        else
            why = errno ? std::strerror(errno) : "write failed";
    }
    warnings << "Settings: cannot write " << printable(file.u8string()) << " (" << why
             << "); the settings last only until the game closes\n";
    std::error_code ignored;
    // The block above has closed the stream by now; some systems refuse to remove an open file.
    fs::remove(staged, ignored);
    return std::nullopt;
}

bool commitSettings(const fs::path& staged, const fs::path& file, std::ostream& warnings)
{
    std::error_code error;
    if (replaceFileDurably(staged, file, error))
        return true;
    warnings << "Settings: cannot write " << printable(file.u8string()) << " (" << error.message()
             << "); the settings last only until the game closes\n";
    // The reason is already printed, so the error can be overwritten.
    fs::remove(staged, error);
    return false;
}

bool writeSettings(const fs::path& file, const Settings& settings, std::ostream& warnings)
{
    // Links are followed first, so the copy is staged beside the real file and replaces that,
    // leaving the player's link in place.
    const fs::path target = replacedFile(file);
    const std::optional<fs::path> staged = stageSettings(target, settings, warnings);
    return staged && commitSettings(*staged, target, warnings);
}

// Follows symbolic links to the file they lead to; a path that is not a link, or does not exist,
// comes back unchanged.
fs::path replacedFile(const fs::path& file)
{
    // The system's own limit on a chain of links; a loop ends there.
    constexpr int longestChain = 40;
    fs::path place = file;
    std::error_code error;
    for (int hop = 0; hop < longestChain && fs::is_symlink(place, error); ++hop) {
        const fs::path target = fs::read_symlink(place, error);
        // If a link cannot be read, the path stays at that link.
        if (error)
            break;
        // A relative target counts from the link's own folder: /cfg/settings.ini pointing to
        // real/s.ini gives /cfg/real/s.ini.
        place = target.is_absolute() ? target : place.parent_path() / target;
    }
    return place;
}

// Removes staged copies left by processes that ended before their copy was put in place. A fresh
// copy of another process that still runs is kept, as it may be about to use it.
void removeStaleStaging(const fs::path& file)
{
    const fs::path target = replacedFile(file);
    const std::string prefix = target.filename().u8string() + stagingMark;
    std::error_code error;
    const auto now = fs::file_time_type::clock::now();
    for (fs::directory_iterator entry(target.parent_path(), error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().u8string();
        // substr throws when it starts past the end, so the start is capped; a shorter name gives
        // an empty id and is skipped below. "settings.ini.new-412" gives "412".
        const std::string id = name.substr(std::min(name.size(), prefix.size()));
        // Only the exact prefix followed by nothing but digits qualifies, so a player's own
        // "settings.ini.new-12x" is left alone.
        if (name.rfind(prefix, 0) != 0 || id.empty() || id.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::error_code ignored;
        const unsigned long owner = std::strtoul(id.c_str(), nullptr, 10);
        // If the time cannot be read the copy does not count as old, and its id alone decides.
        const auto written = entry->last_write_time(ignored);
        // An old one is left over even when its id now belongs to another process.
        const bool old = !ignored && written < now - stagingLifetime;
        // The keeper calls this before its first write, so a copy under its own id comes from an
        // earlier process that had the same number.
        if (owner == processId() || !processAlive(owner) || old)
            fs::remove(entry->path(), ignored);
    }
}

// The settings are read through file_, because the parameter has been moved from; file_ must
// therefore be declared ahead of settings_ in the class.
SettingsKeeper::SettingsKeeper(fs::path file, std::ostream& warnings)
    : file_(std::move(file)), warnings_(warnings), settings_(readSettings(file_, warnings))
{
    if (!file_.empty())
        removeStaleStaging(file_);
}

SettingsKeeper::~SettingsKeeper()
{
    // Saves a change made too shortly before closing to have had its quiet spell.
    flush();
}

void SettingsKeeper::change(const Settings& changed)
{
    if (changed == settings_)
        return;
    settings_ = changed;
    unwritten_ = true;
    // Each further change restarts the wait, so a run of volume steps ends in one write.
    lastChange_ = sourceTime();
}

void SettingsKeeper::writeWhenQuiet()
{
    if (unwritten_ && sourceTime() - lastChange_ >= sf::seconds(quietSeconds))
        flush();
}

void SettingsKeeper::flush()
{
    if (!unwritten_)
        return;
    // Cleared before the attempt, so a failed write is not tried again every frame but only after
    // the next change.
    unwritten_ = false;
    if (file_.empty())
        return;
    // The warning is collected here first, because whether to show it depends on earlier failures.
    std::ostringstream problem;
    const bool written = writeSettings(file_, settings_, problem);
    writes_ += written ? 1 : 0;
    // An unwritable folder is said once, not on every key press.
    if (!written && !writeFailed_)
        warnings_ << problem.str() << std::flush;
    // Stays set for the keeper's lifetime, even if a later write succeeds.
    writeFailed_ = writeFailed_ || !written;
}
