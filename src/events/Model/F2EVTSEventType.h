#pragma once

#include <optional>
#include <string>
#include <string_view>

// The kinds of corporate events. The service speaks two-letter codes; 0 is the unknown kind.
class F2EVTSEventType {
public:
    F2EVTSEventType() = delete;

    enum : int {
        kUnknown = 0,
        kEarningsRelease = 1,
        kEarningsCall = 2,
        kGuidance = 3,
        kConference = 4,
        kSalesResult = 5,
        kMergerAcquisition = 6,
        kCashDividend = 7,
        kStockDividend = 8,
        kShareholderMeeting = 9,
    };

    // Exact, case-sensitive; any other text and none give kUnknown.
    static int eventTypeFromString(const std::optional<std::string>& code);
    // 1..9 as their codes, every other value "UK".
    static std::string stringFromEventType(int type);
    // "Earnings Releases", ...; every other value "Unknown".
    static std::string descriptiveStringFromEventType(int type);
};
