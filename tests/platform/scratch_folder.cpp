/*
 * Gives a test its own temporary folder, emptied at the start and deleted with its contents at the
 * end, and reads and writes files in it as raw bytes. It also holds the helper that changes
 * environment variables.
 */
#include "scratch_folder.h"

#include "platform/process.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

// The process id keeps test programs running side by side apart, but two live objects with the
// same name in one process would share a folder.
ScratchFolder::ScratchFolder(const std::string& name)
    : path_(fs::temp_directory_path() / fs::u8path("lumivor " + name + " \xc3\xa9t\xc3\xa9-" + std::to_string(processId())))
{
    fs::remove_all(path_);
    fs::create_directories(path_);
}

ScratchFolder::~ScratchFolder()
{
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

void ScratchFolder::write(const std::string& name, const std::string& bytes) const
{
    const fs::path file = path_ / fs::u8path(name);
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string ScratchFolder::read(const std::string& name) const
{
    std::ifstream in(path_ / fs::u8path(name), std::ios::binary);
    // A file that can't be opened reads as an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void setEnvironment(const char* name, const char* value)
{
#ifdef _WIN32
    // The wide form keeps non-ASCII values whole; an empty value removes the variable.
    const std::wstring wideName = fs::u8path(name).wstring();
    const std::wstring wideValue = value ? fs::u8path(value).wstring() : std::wstring();
    _wputenv_s(wideName.c_str(), wideValue.c_str());
#else
    if (value)
        ::setenv(name, value, 1);
    else
        ::unsetenv(name);
#endif
}
