// libFuzzer target for the settings reader: whatever settings.ini holds, reading never
// crashes, every value read is one the game can use, and at most one warning line comes out,
// with no control character in it.

#include "fuzz_require.h"
#include "app/settings.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The reader takes a path, so each input is written to one scratch file of this process.
    static const std::string path = "/tmp/lumivor-settings-fuzz-" + std::to_string(::getpid()) + ".ini";
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::ostringstream warnings;
    const Settings settings = readSettings(path, warnings);
    require(settings.volume >= 0 && settings.volume <= Settings::maxVolume);
    const std::string text = warnings.str();
    // One line, and nothing of the file's bytes a terminal would obey.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        require(i + 1 == text.size() ? c == '\n' : (c >= 0x20 && c != 0x7f));
    }
    // Nothing from the file reaches the terminal as a control character (an escape sequence).
    for (std::size_t at = 0; at + 1 < text.size(); ++at)
        require(static_cast<unsigned char>(text[at]) >= ' ' && text[at] != '\x7f');
    return 0;
}
