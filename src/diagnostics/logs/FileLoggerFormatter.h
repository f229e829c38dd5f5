#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "src/foundation/logging/LogLevelType.h"

// How an entry of a framed log category is stored, and the text a person reads back:
//     <ms since 1970>|<level letter>|<byte length>|<text>|
// The length lets the text hold any byte, the separator and line ends included. Stateless; any
// thread.
class FileLoggerFormatter {
public:
    FileLoggerFormatter() = delete;

    static std::string expand(std::int64_t timeMs, LogLevelType level, const std::string& text);
    // The same frame appended to `out`.
    static void expandAppend(std::int64_t timeMs, LogLevelType level, std::string_view text, std::string& out);
    // Only the frame's head, "<ms>|<letter>|<length>|", for a text of `textSize` bytes to follow
    // (and then the closing bar).
    static void appendHead(std::int64_t timeMs, LogLevelType level, std::size_t textSize, std::string& out);
    // One block per entry: local date "yyyy/MM/dd HH:mm:ss.SSS", " ", level name, "\n", text,
    // "\n\n". A broken entry ends the output with "\nFailed to format the rest of the text".
    static std::string makeReadable(const std::string& content);
    // The bytes from `position` up to the next "|"; the position moves past it.
    static bool nextElement(const std::string& s, std::size_t& position, std::string& out);
    // A decimal length n, then n bytes and the closing separator. Never reads past the input:
    // an announced length larger than what remains fails.
    static bool nextElementWithSize(const std::string& s, std::size_t& position, std::string& out);
    static std::string charLevelToString(char letter);
    static char levelLetter(LogLevelType level);
};
