/*
 * Frames log entries with a byte length and turns a run of such frames back into readable text.
 * Writing builds the head in a small buffer, then adds the text and a closing bar. Reading carries
 * one position through the content: two bar-terminated fields, then a sized one, after which the
 * position stands at the next entry. The field readers report bad input by returning false and
 * leave the position where it was. The date formatter is the one piece of state shared between
 * calls, and it is used under a mutex.
 */
#include "src/diagnostics/logs/FileLoggerFormatter.h"

#include <cctype>
#include <charconv>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <mutex>

#include "platform/foundation/Date.h"
#include "platform/text/DateFormatter.h"
#include "platform/text/TimeZone.h"

namespace {

std::mutex readableFormatterMutex;  // guards the formatter below (ICU formatters are not shared safely)

std::string readableDate(std::int64_t timeMs) {
    static std::shared_ptr<platform::text::DateFormatter> formatter;
    std::lock_guard guard(readableFormatterMutex);
    if (!formatter) {
        formatter = platform::text::DateFormatter::create();
        formatter->setDateFormat("yyyy/MM/dd HH:mm:ss.SSS");
    }
    // Set on every call because the formatter outlives the call and would otherwise keep the zone
    // it was first given.
    formatter->setTimeZone(platform::text::TimeZone::local());
    // The division is done in double so the milliseconds survive for the SSS part: 1500 becomes
    // 1.5 seconds.
    return formatter->string(platform::Date{static_cast<double>(timeMs) / 1000.0});
}

// The decimal number at the start of `token` after leading white space, as a stream reads it.
bool readInt64(const std::string& token, std::int64_t& value) {
    std::size_t i = 0;
    while (i < token.size() && std::isspace(static_cast<unsigned char>(token[i]))) ++i;
    if (i == token.size()) return false;
    const char* begin = token.c_str() + i;
    char* end = nullptr;
    // strtoll reports overflow through errno and does not clear it on success, so a stale ERANGE
    // would reject a good number.
    errno = 0;
    const long long parsed = std::strtoll(begin, &end, 10);
    // No digits at all or a value outside 64 bits fails; characters after the digits are ignored,
    // so "12ab" reads as 12.
    if (end == begin || errno == ERANGE) return false;
    value = parsed;
    return true;
}

}  // namespace

// Levels 0 and 3 share a letter, so the stored entry does not tell them apart.
char FileLoggerFormatter::levelLetter(LogLevelType level) {
    switch (static_cast<int>(level)) {
        case 1: return 'E';
        case 2: return 'W';
        case 4: return 'D';
        case 0:
        case 3: return 'I';
        default: return 'S';
    }
}

std::string FileLoggerFormatter::expand(std::int64_t timeMs, LogLevelType level, const std::string& text) {
    std::string out;
    expandAppend(timeMs, level, text, out);
    return out;
}

void FileLoggerFormatter::appendHead(std::int64_t timeMs, LogLevelType level, std::size_t textSize, std::string& out) {
    // Both numbers are written into a small buffer first, so the entry is sized once.
    char head[64];
    // The buffer cannot run out: at most 20 characters for the time, three for the bars and the
    // letter, 20 for the size and one bar make 44 of 64. That is why the error codes of to_chars
    // are not looked at.
    char* end = std::to_chars(head, head + 24, timeMs).ptr;
    *end++ = '|';
    *end++ = levelLetter(level);
    *end++ = '|';
    end = std::to_chars(end, head + sizeof head - 1, textSize).ptr;
    *end++ = '|';
    const std::size_t headSize = static_cast<std::size_t>(end - head);
    // Makes room for the text and the closing bar too, although the caller adds them: a head
    // "5|E|3|" reserves 6 + 3 + 1 bytes.
    out.reserve(out.size() + headSize + textSize + 1);
    out.append(head, headSize);
}

void FileLoggerFormatter::expandAppend(std::int64_t timeMs, LogLevelType level, std::string_view text,
                                       std::string& out) {
    appendHead(timeMs, level, text.size(), out);
    out.append(text);
    out += '|';
}

// With "ab|cd|" and position 0 this gives "ab" and moves the position to 3. Without a further bar
// the position stays and `out` is left empty.
bool FileLoggerFormatter::nextElement(const std::string& s, std::size_t& position, std::string& out) {
    out.clear();
    if (position > s.size()) return false;
    const std::size_t bar = s.find('|', position);
    if (bar == std::string::npos) return false;
    out.assign(s, position, bar - position);
    position = bar + 1;
    return true;
}

bool FileLoggerFormatter::nextElementWithSize(const std::string& s, std::size_t& position, std::string& out) {
    // Works on a copy, so a failure at a later check does not leave the caller's position in the
    // middle of an entry.
    std::size_t cursor = position;
    std::string lengthToken;
    if (!nextElement(s, cursor, lengthToken)) return false;
    // Nineteen digits stay below the 64-bit unsigned limit, so the loop below cannot overflow.
    if (lengthToken.empty() || lengthToken.size() > 19) return false;
    std::uint64_t length = 0;
    for (char c : lengthToken) {
        if (c < '0' || c > '9') return false;
        length = length * 10 + static_cast<std::uint64_t>(c - '0');
    }
    // The cursor is at most s.size() here, so the subtraction cannot wrap, whereas cursor + length
    // could with a huge length.
    if (length > s.size() - cursor) return false;
    out.assign(s, cursor, static_cast<std::size_t>(length));
    // For "3|a|b|" the cursor is 2 and the position becomes 6. It can end up one past the size
    // when the input stops right after the text, which is why nextElement tests for a position
    // beyond the end.
    position = cursor + static_cast<std::size_t>(length) + 1;  // the closing separator
    return true;
}

std::string FileLoggerFormatter::charLevelToString(char letter) {
    switch (letter) {
        case 'D': return "DEBUG";
        case 'E': return "ERROR";
        case 'I': return "INFO";
        case 'T': return "TRACE";
        case 'W': return "WARN";
        default: return "UNKNOWN";
    }
}

std::string FileLoggerFormatter::makeReadable(const std::string& content) {
    std::string out;
    bool error = false;
    std::size_t position = 0;
    while (position < content.size()) {
        std::string timeToken;
        std::string levelToken;
        std::string text;
        // Content that ends before the bar of the time or level field stops the loop without the
        // failure message; a bad length, time or blank level adds it.
        if (!nextElement(content, position, timeToken)) break;
        if (!nextElement(content, position, levelToken)) break;
        if (!nextElementWithSize(content, position, text)) {
            error = true;
            break;
        }
        std::int64_t timeMs = 0;
        if (!readInt64(timeToken, timeMs)) {
            error = true;
            break;
        }
        std::size_t l = 0;
        while (l < levelToken.size() && std::isspace(static_cast<unsigned char>(levelToken[l]))) ++l;
        if (l == levelToken.size()) {
            error = true;
            break;
        }
        // Output starts once the whole entry has been parsed, so a broken entry leaves no
        // half-written block.
        out += readableDate(timeMs);
        out += ' ';
        out += charLevelToString(levelToken[l]);
        out += '\n';
        out += text;
        out += "\n\n";
    }
    if (error) out += "\nFailed to format the rest of the text";
    return out;
}
