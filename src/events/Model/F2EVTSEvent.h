#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Date.h"
#include "src/events/Model/F2EVTSEventEarningsRelease.h"

// An event's description: its text ("Other", or one made from period and year for earnings)
// and its earnings figures when the service sent them.
struct F2EVTSEventDescription {
    std::optional<std::string> desc;
    std::optional<F2EVTSEventEarningsRelease> earningsRelease;
};

// One event of a list. An event with market time carries a clock time, shown in the device's
// zone; one without is a calendar date read in UTC.
struct F2EVTSEvent {
    // Transcript marks: only kTranscriptAvailable shows one.
    enum : int { kTranscriptNone = 0, kTranscriptPending = 1, kTranscriptAvailable = 2 };
    enum : int { kConfirmationNone = 0, kEstimated = 1, kConfirmed = 2 };

    F2EVTSEventDescription eventDescription;
    std::optional<std::string> eventId;
    int eventType = 0;
    std::optional<platform::Date> dateTime;
    bool marketTimeSpecified = true;
    int transcriptStatus = kTranscriptNone;
    int confirmationStatus = kConfirmationNone;
    bool hasPressRelease = false;
    std::optional<std::string> companyName;
    std::optional<std::string> companyTicker;
};
