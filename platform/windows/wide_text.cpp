/*
 * Converts text between UTF-8 and the wide characters Windows calls take, and words system error
 * codes. Both conversions ask the system twice, once to measure and once to fill a string of that
 * size; systemMessage builds its text wide and passes it through utf8Text last.
 */
#include "platform/windows/wide_text.h"

#include <windows.h>

std::wstring wideText(const std::string& utf8)
{
    // The system call treats a length of zero as an error, so empty text returns before it.
    if (utf8.empty())
        return {};
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
    return wide;
}

std::string utf8Text(const std::wstring& wide)
{
    if (wide.empty())
        return {};
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), length, nullptr, nullptr);
    return utf8;
}

std::string systemMessage(unsigned long code)
{
    // The same words as on Linux for the commonest case, so a missing file reads alike everywhere.
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND)
        return "No such file or directory";
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
        MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // A code the system has no words for, say 99999, becomes "error 99999".
    std::wstring message = length && text ? std::wstring(text, length) : L"error " + std::to_wstring(code);
    // The system allocated this text for the call, so it is freed here once copied.
    LocalFree(text);
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L'.'))
        message.pop_back();
    return utf8Text(message);
}
