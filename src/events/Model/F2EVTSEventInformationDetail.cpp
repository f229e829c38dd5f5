/*
 * Turns a venue into one line of text by trimming its parts and joining those that are not blank.
 */
#include "src/events/Model/F2EVTSEventInformationDetail.h"

namespace {

std::string trimmed(const std::optional<std::string>& text) {
    if (!text) return {};
    constexpr const char* kBlanks = " \t\n\v\f\r";
    const auto first = text->find_first_not_of(kBlanks);
    if (first == std::string::npos) return {};
    // For "  Hall B " the first kept index is 2 and the last 7, so 7 - 2 + 1 = 6 characters
    // remain.
    return text->substr(first, text->find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

std::string F2EVTSEventInformationDetail::asString() const {
    std::string line;
    for (const auto* part : {&address1, &address2, &address3, &address4, &cityName, &stateName, &countryName}) {
        const auto text = trimmed(*part);
        if (text.empty()) continue;
        // Written before a part, not after it, so skipped parts leave no stray separator.
        if (!line.empty()) line += ", ";
        line += text;
    }
    return line;
}
