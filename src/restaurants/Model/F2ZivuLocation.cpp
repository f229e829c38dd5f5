/*
 * Builds saved places from the flat key and value pairs of a service reply. The pair readers first
 * turn the reply into one record or several, and every path ends in locationWithDictionary, so the
 * field names are kept in that one place.
 */
#include "src/restaurants/Model/F2ZivuLocation.h"

#include <cstdio>

std::shared_ptr<F2ZivuLocation> F2ZivuLocation::locationWithDictionary(const F2ZivuRecord& record) {
    using F2ZivuPairs::field;
    auto l = std::make_shared<F2ZivuLocation>();
    l->name = field(record, "LocName");
    l->street = field(record, "Street");
    l->city = field(record, "City");
    l->state = field(record, "StateAbbr");
    l->country = field(record, "Country");
    l->zip = field(record, "Zip");
    // A missing or unreadable coordinate becomes 0, while a missing text stays absent.
    l->coordinate.latitude = F2ZivuPairs::real(field(record, "Latitude"));
    l->coordinate.longitude = F2ZivuPairs::real(field(record, "Longitude"));
    return l;
}

std::shared_ptr<F2ZivuLocation> F2ZivuLocation::locationFromPairs(const F2Pair::Array& pairs) {
    return locationWithDictionary(F2ZivuPairs::singleRecord(pairs));
}

std::shared_ptr<F2ZivuLocation> F2ZivuLocation::restaurantFromPairs(const F2Pair::Array& pairs) {
    return locationFromPairs(pairs);
}

F2ZivuLocation::Array F2ZivuLocation::locationsFromPairs(const F2Pair::Array& pairs) {
    Array result;
    // A pair such as Street that comes before its LocName lands in the previous record, so LocName
    // has to lead each place.
    for (const auto& record : F2ZivuPairs::records(pairs, "LocName")) result.push_back(locationWithDictionary(record));
    return result;
}

std::string F2ZivuLocation::description() const {
    char address[32];
    std::snprintf(address, sizeof address, "%p", static_cast<const void*>(this));
    return "<F2ZivuLocation name=\"" + name.value_or("(null)") + "\" " + address + ">";
}
