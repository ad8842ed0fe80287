/*
 * Resolves the Linux link /proc/self/exe to the program's path and drops the file name.
 */
#include "platform/program_folder.h"

#include <system_error>

std::filesystem::path programFolder()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : program.parent_path();
}
