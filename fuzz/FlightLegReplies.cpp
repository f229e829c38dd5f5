// Fuzz target for the flight service's leg objects and time texts: the input as JSON, read as a
// reply's leg, as a leg's summary (its properties by name) and as leg details, and as a bare time
// text. Nothing may crash; a time read is a clock time.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/foundation/JsonSerialization.h"
#include "src/flights/Model/F2FlightLeg.h"
#include "src/flights/Model/F2FlightLegExtra.h"
#include "src/flights/Model/F2FlightTime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (const auto time = F2FlightTime::initWithTimeString(text)) {
        if (time->hours() > 23 || time->minutes() > 59) std::abort();
        (void)time->formatForDisplay();
    }
    (void)F2FlightLegExtra::normalisedDuration(text);
    const auto value = platform::JsonSerialization::tryParse(text);
    if (!value) return 0;
    for (const auto& leg : {F2FlightLeg::initWithReplyLeg(*value), F2FlightLeg::initWithSummary(*value)}) {
        for (const auto* time : {&leg->departTime, &leg->arriveTime, &leg->layoverTime}) {
            if (*time && ((*time)->hours() > 23 || (*time)->minutes() > 59)) std::abort();
        }
        (void)leg->fromCity();
    }
    (void)F2FlightLegExtra::initWithDictionary(*value);
    return 0;
}
