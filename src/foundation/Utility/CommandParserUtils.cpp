/*
 * Turns a command's date text into a CommandDate, and a ticker into a Security. parseMmDdYy
 * upper-cases the text, then tries a signed offset, the keywords and finally a slashed date. Input
 * it can't read comes back as a default CommandDate, whose kind is DateInvalid, so callers test
 * the kind.
 */
#include "src/foundation/Utility/CommandParserUtils.h"

#include <cctype>
#include <climits>
#include <optional>
#include <string_view>
#include <vector>

#include "src/foundation/Utility/Security.h"
#include "src/foundation/Utility/SecurityTicker.h"
#include "src/foundation/kxcpplib/HelperFunctions.h"
#include "src/foundation/kxlib/KXDateTime.h"

namespace {

// Reads a decimal integer the way an input stream reads an int: leading white space skipped, an
// optional sign, then digits up to the first character that cannot continue the number; nothing
// readable gives 0. A number that does not fit an int is a failure (nothing).
std::optional<std::int32_t> commandReadInt(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::int64_t magnitude = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        // The limit is one above INT_MAX so that -2147483648 can still be read; the range check
        // below then refuses +2147483648. Testing after every digit keeps a long digit string from
        // overflowing the 64-bit total.
        if (magnitude > static_cast<std::int64_t>(INT_MAX) + 1) return std::nullopt;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > INT_MAX || value < INT_MIN) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

bool commandEndsWith(const std::string& text, std::string_view suffix) {
    // The size test must come first: with a shorter text the unsigned subtraction would wrap and
    // compare would throw.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Expects upper-case text that starts with a sign; front() on an empty string is undefined.
CommandDate commandRelativeDate(const std::string& text) {
    const CommandDate::Kind kind = text.front() == '-' ? CommandDate::DateBack : CommandDate::DateForward;
    std::size_t endingLength = 0;
    std::int64_t unit = 0;
    if (commandEndsWith(text, "HR")) {
        endingLength = 2;
        unit = 3600000;
    } else if (commandEndsWith(text, "DAY")) {
        endingLength = 3;
        unit = 86400000;
    }
    if (unit == 0 || text.size() <= endingLength) return CommandDate{};
    // Cuts off the sign and the unit: "-3DAY" leaves "3", giving DateBack with 3 * 86400000 =
    // 259200000. With no digits, as in "+HR", the count is 0.
    const auto count = commandReadInt(std::string_view(text).substr(1, text.size() - 1 - endingLength));
    if (!count) return CommandDate{};
    // The 64-bit unit widens the product, which an int would overflow from 25 days on.
    return CommandDate{kind, *count * unit};
}

CommandDate commandAbsoluteDate(const std::string& text) {
    std::vector<std::string> pieces;
    helpers::tokenize(text, pieces, "/", false);
    if (pieces.size() != 3) return CommandDate{};
    // The day comes first: "25/12/2024" is 25 December and reaches KXDateTime as (2024, 12, 25),
    // while "12/25/2024" is refused because its month would be 25.
    const auto day = commandReadInt(pieces[0]);
    const auto month = commandReadInt(pieces[1]);
    const auto year = commandReadInt(pieces[2]);
    if (!day || !month || !year) return CommandDate{};
    if (*day < 1 || *day > 31 || *month < 1 || *month > 12 || *year < 0 || *year > 9999) return CommandDate{};
    if (*month == 2 && *day > 29) return CommandDate{};
    return CommandDate{CommandDate::DateAbsolute, KXDateTime(*year, *month, *day).time()};
}

}  // namespace

namespace CommandParserUtils {

std::shared_ptr<Security> getSecurity(const SecurityTicker& ticker) {
    auto security = Security::create(ticker.display());
    security->setIsKestrolanTicker(true);
    switch (ticker.yellowKey()) {
    case SecurityTicker::Equity:
        security->setType(Security::EquityType);
        break;
    case SecurityTicker::Index:
        security->setType(Security::IndexType);
        break;
    // Any yellow key other than Equity or Index becomes Other.
    default:
        security->setType(Security::Other);
        break;
    }
    return security;
}

CommandDate parseMmDdYy(const std::string& argument) {
    try {
        std::string text = argument;
        helpers::toUpper(text);
        if (text.empty()) return CommandDate{};
        // Tested before the keywords and the slashed form, so a signed text that is no valid
        // offset is invalid at once.
        if (text.front() == '-' || text.front() == '+') return commandRelativeDate(text);
        if (text == "TODAY") return CommandDate{CommandDate::DateToday, 0};
        if (text == "YEST") return CommandDate{CommandDate::DateYesterday, 0};
        if (text == "CLOSE") return CommandDate{CommandDate::DateClose, 0};
        return commandAbsoluteDate(text);
    } catch (...) {
        // Exceptions from the helpers or KXDateTime end here and count as unreadable input.
        return CommandDate{};
    }
}

}  // namespace CommandParserUtils
