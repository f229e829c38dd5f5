/*
 * Translates event kinds between the service's codes, the type numbers and the display texts, with
 * one table behind all three functions whose row number is the type number.
 */
#include "src/events/Model/F2EVTSEventType.h"

#include <array>

namespace {

// The rows of kTypes must keep the enum's order; a kind added there needs its row here and a
// higher upper bound in the loop and both range checks.
struct TypeText {
    const char* code;
    const char* description;
};

// Indexed by type value.
constexpr std::array<TypeText, 10> kTypes{{
    {"UK", "Unknown"},
    {"ER", "Earnings Releases"},
    {"EC", "Earnings Calls"},
    {"GU", "Guidance"},
    {"CP", "Conferences / Presentations"},
    {"SR", "Sales Results"},
    {"MA", "Mergers & Acquisitions / Others"},
    {"CD", "Cash Dividends"},
    {"SD", "Stock Dividends"},
    {"SM", "Shareholder Meetings"},
}};

}  // namespace

// The search starts at 1, so "UK" matches no row and ends as kUnknown like any foreign text, while
// "MA" stops at 6.
int F2EVTSEventType::eventTypeFromString(const std::optional<std::string>& code) {
    if (!code) return kUnknown;
    for (int type = kEarningsRelease; type <= kShareholderMeeting; ++type) {
        if (*code == kTypes[static_cast<std::size_t>(type)].code) return type;
    }
    return kUnknown;
}

std::string F2EVTSEventType::stringFromEventType(int type) {
    // Tested before the cast, because -1 as a size_t would index far outside the table.
    if (type < kEarningsRelease || type > kShareholderMeeting) return kTypes[0].code;
    return kTypes[static_cast<std::size_t>(type)].code;
}

std::string F2EVTSEventType::descriptiveStringFromEventType(int type) {
    if (type < kEarningsRelease || type > kShareholderMeeting) return kTypes[0].description;
    return kTypes[static_cast<std::size_t>(type)].description;
}
