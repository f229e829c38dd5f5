/*
 * Turns one leg-details dictionary of the reply into a flat record of texts and day offsets. Texts
 * go through one helper that absorbs missing keys and nulls, so an incomplete entry still gives a
 * usable object, and the duration is reworded last.
 */
#include "src/flights/Model/F2FlightLegExtra.h"

#include <cstdlib>
#include <vector>

namespace {

// A non-dictionary, a missing key and a null each read as empty text; a value that is not a string
// is converted through stringValue().
std::string extraText(const platform::Value& object, const char* key) {
    const platform::Value* value = object.isDictionary() ? object.find(key) : nullptr;
    if (!value || value->isNull()) return {};
    if (const std::string* s = value->string()) return *s;
    return value->stringValue();
}

}  // namespace

std::string F2FlightLegExtra::normalisedDuration(const std::string& text) {
    const std::string head = text.substr(0, text.find(' '));
    const std::size_t colon = head.find(':');
    // Exactly one colon in the first word counts as hours and minutes, so "1:02:03" comes back
    // whole, including whatever follows a space.
    if (colon == std::string::npos || head.find(':', colon + 1) != std::string::npos) return text;
    const long hours = std::strtol(head.substr(0, colon).c_str(), nullptr, 10);
    // Going through a number drops the leading zero: "05" becomes 5.
    const long minutes = std::strtol(head.substr(colon + 1).c_str(), nullptr, 10);
    return std::to_string(hours) + "h " + std::to_string(minutes) + "m";
}

std::shared_ptr<F2FlightLegExtra> F2FlightLegExtra::initWithDictionary(const platform::Value& entry) {
    auto e = std::make_shared<F2FlightLegExtra>();
    e->airlinePhoneNumber = extraText(entry, "alnPn");
    e->airlineWebsite = extraText(entry, "alnWeb");
    e->departureCity = extraText(entry, "depCity");
    e->departureGMTOffset = extraText(entry, "depTO");
    e->arrivalCity = extraText(entry, "arrCity");
    e->arrivalGMTOffset = extraText(entry, "arrTO");
    if (entry.isDictionary()) {
        const platform::Value* dep = entry.find("depDO");
        const platform::Value* arr = entry.find("arrDO");
        e->departureDateOffset = dep ? dep->intValue(0) : 0;
        e->arrivalDateOffset = arr ? arr->intValue(0) : 0;
        const platform::Value none;
        const platform::Value* depCo = entry.find("depCo");
        const platform::Value* arrCo = entry.find("arrCo");
        const platform::Value& d = depCo ? *depCo : none;
        const platform::Value& a = arrCo ? *arrCo : none;
        e->departureAirport = extraText(d, "name");
        e->departureLat = extraText(d, "lat");
        e->departureLong = extraText(d, "lng");
        e->arrivalAirport = extraText(a, "name");
        e->arrivalLat = extraText(a, "lat");
        e->arrivalLong = extraText(a, "lng");
    }
    e->legDuration = normalisedDuration(extraText(entry, "dur"));
    return e;
}
