/*
 * Keeps the table of out-of-office letters and looks up their texts.
 */
#include "src/contacts/people/F2FonInfo.h"

const std::map<std::string, std::string>& F2FonInfo::outCodes() {
    // A function-local static is built on first use, so the returned reference stays valid for
    // later callers.
    static const std::map<std::string, std::string> codes{
        {"C", "Client/Prospect/Seminar"}, {"E", "Education"}, {"F", "Flex Schedule Off"}, {"H", "Holiday"},
        {"I", "Ill/Sick"},                {"L", "Leave"},     {"O", "Other Office"},      {"P", "Partial Day"},
        {"T", "Time Off"},                {"W", "Work From Home"}, {"Y", "In"},          {"Z", "Excused"},
    };
    return codes;
}

std::optional<std::string> F2FonInfo::outCodeText(const std::string& code) {
    const auto& codes = outCodes();
    // The match is exact and case-sensitive: "H" gives "Holiday", while "h" or an empty code gives
    // none.
    const auto it = codes.find(code);
    if (it == codes.end()) return std::nullopt;
    return it->second;
}
