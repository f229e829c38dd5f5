// Fuzz target for whole replies of the flight service: the input as JSON, read as a search reply
// (flights with their legs and the carriers), as leg details for one to three legs, as the
// service-class table and for its "err". Nothing may crash; a flight read has a first and a last
// leg exactly when it has legs (one without legs is kept, for the paging).
#include <json/value.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/foundation/JsonSerialization.h"
#include "src/flights/API/F2DuzRequest.h"
#include "src/flights/API/Requests/F2FlightDetailsRequest.h"
#include "src/flights/API/Requests/F2FlightSearchRequest.h"
#include "src/flights/API/Requests/F2ServiceClassRequest.h"
#include "src/flights/Model/F2Flight.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto reply = platform::JsonSerialization::tryParseJsonCpp(text);
    if (!reply) return 0;
    (void)F2DuzRequest::responseErrorFromJson(*reply);
    F2DuzDataServiceDelegate::Flights flights;
    std::vector<F2Airline> airlines;
    F2FlightSearchRequest::readReply(*reply, flights, airlines);
    for (const auto& flight : flights) {
        if (!flight->firstLeg() != flight->legs().empty() || !flight->lastLeg() != flight->legs().empty()) std::abort();
    }
    for (std::size_t legs = 1; legs <= 3; ++legs) {
        if (const auto extras = F2FlightDetailsRequest::extrasFromReply(*reply, legs); extras && extras->size() != legs) std::abort();
    }
    std::uint32_t version = 0;
    (void)F2ServiceClassRequest::classesFromReply(*reply, &version);
    return 0;
}
