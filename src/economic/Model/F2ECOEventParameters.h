#pragma once

#include <string>

// Which release to ask the event service for: its schedule id, sent as "scheduleId".
struct F2ECOEventParameters {
    std::string eventId;
};
