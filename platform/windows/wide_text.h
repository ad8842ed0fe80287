#pragma once

// UTF-8, as the game keeps every text and path, to and from Windows' wide characters.

#include <string>

[[nodiscard]] std::wstring wideText(const std::string& utf8);
[[nodiscard]] std::string utf8Text(const std::wstring& wide);
// The system's words for an error code, in UTF-8, without the trailing line break.
[[nodiscard]] std::string systemMessage(unsigned long code);
