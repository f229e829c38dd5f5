#pragma once

#include <string>

// The query for one event's details: the event's id.
struct F2EVTSEventParameters {
    std::string eventId;
};
