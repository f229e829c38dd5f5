/*
 * Answers flight searches, leg details, service classes and place completion from small fixed
 * tables; flightDirect computes a pair's departures, the same on each call. `answer` unpacks the
 * "WQS-Service" envelope, records the body, applies any script for the request's name and passes
 * "parameter" to the function for that name. A search expands both ends to airports, gathers
 * non-stop and one-stop routes, then filters, sorts and pages them. Clock times are minutes after
 * midnight at the airport concerned; zones enter only when an arrival or a travel time is
 * computed. The mutex guards the recorded requests and the scripts.
 */
#include "testing/gateway/flights/FlightServices.h"

#include "testing/gateway/SharedRequestServices.h"

#include <json/value.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <set>

#include "testing/gateway/GatewayFrame.h"
#include "testing/gateway/GatewayJson.h"

namespace testgateway {

namespace {

// Offsets and coordinates are kept as text because the replies send them on unchanged; only
// flightGmtMinutes turns an offset into a number.
struct FlightAirport {
    const char* code;
    const char* name;
    const char* city;
    const char* region;  // "NY, US" or "GB"
    const char* cityCode;
    const char* gmtOffset;
    const char* lat;
    const char* lng;
};

// Searches and completions offer airports in this order. flightDirect names some codes and cities
// literally, so an airport added here gets default durations there unless that code is extended
// too.
constexpr FlightAirport kFlightAirports[] = {
    {"JFK", "Harbour Intl", "New York", "NY, US", "NYC", "-05:00", "40.6413", "-73.7781"},
    {"LGA", "Bayside Field", "New York", "NY, US", "NYC", "-05:00", "40.7769", "-73.8740"},
    {"EWR", "Meadows Intl", "New York", "NY, US", "NYC", "-05:00", "40.6895", "-74.1745"},
    {"LHR", "Westheath Intl", "London", "GB", "LON", "+00:00", "51.4700", "-0.4543"},
    {"LGW", "Southdown Airport", "London", "GB", "LON", "+00:00", "51.1537", "-0.1821"},
    {"CDG", "Northfield Intl", "Paris", "FR", "PAR", "+01:00", "49.0097", "2.5479"},
    {"BOS", "Bayview Intl", "Boston", "MA, US", "", "-05:00", "42.3656", "-71.0096"},
};

struct FlightCity {
    const char* code;
    const char* name;
    const char* region;
};

constexpr FlightCity kFlightCities[] = {{"NYC", "New York", "NY, US"}, {"LON", "London", "GB"}, {"PAR", "Paris", "FR"}};

struct FlightCarrier {
    const char* code;
    const char* name;
    const char* phone;
    const char* site;
};

// The train's operator has no name; one carrier's site comes without a scheme.
constexpr FlightCarrier kFlightCarriers[] = {{"ZA", "Example Air", "+1-555-0110", "https://example-air.example"},
                                             {"ZM", "Sample Airways", "+1-555-0120", "sample-airways.example"},
                                             {"ZT", "", "", ""}};

// Matches exact upper-case codes. The pointer leads into a static table and so stays valid; it is
// null for an unknown code, which callers must check unless the code came from the table.
const FlightAirport* flightAirport(const std::string& code) {
    for (const auto& a : kFlightAirports)
        if (code == a.code) return &a;
    return nullptr;
}

const FlightCarrier& flightCarrier(const std::string& code) {
    for (const auto& c : kFlightCarriers)
        if (code == c.code) return c;
    // The fallback for unknown codes is the train's entry, found by position, so it must stay
    // third.
    return kFlightCarriers[2];
}

std::string flightUpper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Strips spaces only, not tabs. Text made of nothing but spaces gives an empty string, handled
// first because there is no first character to cut from.
std::string flightTrim(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// An end of a search: an airport code, a city code, or a city's name (any case, the text before
// a "," or "(").
std::vector<std::string> flightEndAirports(const std::string& end) {
    // "London, GB" is cut at the comma and raised to "LONDON", which gives LHR and LGW. Without a
    // comma or bracket the search returns npos and substr keeps the whole text.
    const std::string text = flightUpper(flightTrim(end.substr(0, end.find_first_of(",("))));
    std::vector<std::string> codes;
    for (const auto& a : kFlightAirports) {
        // The check on `cityCode` keeps an airport without one from matching an empty entry; an
        // empty entry therefore yields no airports.
        if (text == a.code || (*a.cityCode && text == a.cityCode) || text == flightUpper(a.city)) codes.emplace_back(a.code);
    }
    return codes;
}

// True when just one end is in the US: JFK to LHR is, BOS to JFK and LHR to CDG are not.
bool flightTransatlantic(const FlightAirport& a, const FlightAirport& b) {
    const bool aUs = std::string(a.region).find("US") != std::string::npos;
    const bool bUs = std::string(b.region).find("US") != std::string::npos;
    return aUs != bUs;
}

struct FlightLegRow {
    std::string from, to, carrier;
    int departure = 0;  // minutes after midnight, in the departure airport's own zone
    // Minutes actually spent travelling, not the difference between the two local clocks.
    int duration = 0;
    int number = 0;
    bool train = false;
    int layover = -1;  // minutes before this leg of a connection
};

// An airport's offset from GMT in minutes ("-05:00" is -300).
int flightGmtMinutes(const FlightAirport& a) {
    const std::string text = a.gmtOffset;
    // An offset that is not in the six-character form "+hh:mm" counts as GMT.
    if (text.size() != 6) return 0;
    const int minutes = std::stoi(text.substr(1, 2)) * 60 + std::stoi(text.substr(4, 2));
    return text[0] == '-' ? -minutes : minutes;
}

// The minutes between the clocks of the departure and the arrival airport (London is 300 ahead of
// New York).
int flightZoneShift(const std::string& from, const std::string& to) {
    const FlightAirport* a = flightAirport(from);
    const FlightAirport* b = flightAirport(to);
    // An unknown airport gives no shift, so flightDetails can still work out a time for codes
    // outside the table.
    return a && b ? flightGmtMinutes(*b) - flightGmtMinutes(*a) : 0;
}

// When a leg lands, in minutes after the departure day's midnight on the arrival airport's clock:
// every time of the timetable is the local time of its own airport.
int flightArrival(const FlightLegRow& row) { return row.departure + row.duration + flightZoneShift(row.from, row.to); }

// A stable number from 0 to 996 that depends on the order of the codes, so the two directions of a
// route are seeded separately. "JFK" and "LHR" give 586. The remainder at each step keeps the
// product far from overflow.
int flightPairSeed(const std::string& a, const std::string& b) {
    int seed = 0;
    for (char c : a + b) seed = (seed * 31 + c) % 997;
    return seed;
}

// The non-stop services of one day between two airports, in no particular order.
std::vector<FlightLegRow> flightDirect(const std::string& from, const std::string& to) {
    const FlightAirport* a = flightAirport(from);
    const FlightAirport* b = flightAirport(to);
    std::vector<FlightLegRow> rows;
    // Covers unknown codes as well as airports of one city, such as JFK and LGA.
    if (!a || !b || from == to || std::string(a->city) == b->city) return rows;
    const bool boston = from == "BOS" || to == "BOS";
    const bool paris = from == "CDG" || to == "CDG";
    if (boston && paris) return rows;  // only connections
    // Boston has non-stop flights to the New York airports and to LHR only; LGW is left without
    // one.
    if (boston && std::string(a->city) != "New York" && std::string(b->city) != "New York" && from != "LHR" && to != "LHR") return rows;
    int count = 6;
    int duration = 75;
    if (flightTransatlantic(*a, *b)) {
        count = (from == "JFK" && to == "LHR") || (from == "LHR" && to == "JFK") ? FlightServices::kJfkLhrFlights : 6;
        // Flights towards the US take an hour longer than those the other way.
        duration = std::string(b->region).find("US") != std::string::npos ? 485 : 425;
    } else if (!boston) {
        // What remains here is neither transatlantic nor Boston. The 75 minutes set above are thus
        // for Boston and New York.
        duration = 80;  // London-Paris
    }
    const int seed = flightPairSeed(from, to);
    // From JFK to LHR the seed 586 gives flight 460 of "ZA", with a departure of 586 rounded down
    // to 585, which is 9:45. The next is 461 of "ZM": 586 + 613 = 1199 becomes 1195, or 19:55, and
    // it takes five minutes longer.
    for (int i = 0; i < count; ++i) {
        FlightLegRow row;
        row.from = from;
        row.to = to;
        row.carrier = i % 2 == 0 ? "ZA" : "ZM";
        // 613 and 1440 have no common factor: every flight leaves at its own minute.
        row.departure = (seed + i * 613) % 1440 / 5 * 5;
        row.duration = duration + (i % 3) * 5;
        row.number = 100 + (seed % 50) * 10 + i;
        rows.push_back(row);
    }
    // Added after the flights, in both directions. Leaving at 9:01 for 137 minutes, it reaches CDG
    // at 541 + 137 + 60 = 738, which is 12:18 in Paris.
    if ((from == "LHR" && to == "CDG") || (from == "CDG" && to == "LHR")) {
        FlightLegRow train;
        train.from = from;
        train.to = to;
        train.carrier = "ZT";
        train.departure = 9 * 60 + 1;
        train.duration = 137;
        train.number = 9001;
        train.train = true;
        rows.push_back(train);
    }
    return rows;
}

using FlightRoute = std::vector<FlightLegRow>;

// Connections through one of the hubs: each first leg with the next second leg leaving at least
// an hour after it lands, on the same day.
std::vector<FlightRoute> flightConnections(const std::string& from, const std::string& to) {
    std::vector<FlightRoute> routes;
    for (const char* hub : {"JFK", "LHR"}) {
        // A hub that is itself an end of the trip would make a leg from an airport to itself.
        if (from == hub || to == hub) continue;
        const auto first = flightDirect(from, hub);
        auto second = flightDirect(hub, to);
        if (first.empty() || second.empty()) continue;
        // Sorting lets the loop below stop at the first leg that fits, which is then the earliest.
        std::sort(second.begin(), second.end(), [](const auto& x, const auto& y) { return x.departure < y.departure; });
        for (const auto& leg : first) {
            // On the hub's clock, like the departures it is compared with. A leg landing after
            // midnight has a value above 1440, which no departure reaches, so it gets no
            // connection.
            const int lands = flightArrival(leg);
            for (auto next : second) {
                // A leg landing at 1190 (19:50) needs a next one leaving at 1250 (20:50) or later.
                // The layover of a connection is thus never under 60.
                if (next.departure < lands + 60) continue;
                next.layover = next.departure - lands;
                routes.push_back({leg, next});
                break;
            }
        }
    }
    return routes;
}

// The hour has no leading zero: 585 is "945" and 5 is "005". Whole days are dropped, so 1925 is
// "805". flightLegJson writes layovers with it too, where 75 minutes become "115".
std::string flightClock(int minutes) {
    minutes %= 1440;
    char text[8];
    std::snprintf(text, sizeof text, "%d%02d", minutes / 60, minutes % 60);
    return text;
}

std::string flightPlace(const FlightAirport& a) { return std::string(a.name) + " (" + a.city + ", " + a.region + ")"; }

Json::Value flightLegJson(const FlightLegRow& row) {
    // Dereferenced without a check, so rows must carry codes from the table; flightDirect makes no
    // others.
    const FlightAirport& a = *flightAirport(row.from);
    const FlightAirport& b = *flightAirport(row.to);
    const FlightCarrier& carrier = flightCarrier(row.carrier);
    Json::Value leg(Json::objectValue);
    leg["depPrt"] = flightPlace(a);
    leg["depAptCd"] = a.code;
    leg["arrPrt"] = flightPlace(b);
    leg["arrAptCd"] = b.code;
    leg["depTime"] = flightClock(row.departure);
    leg["arrTime"] = flightClock(flightArrival(row));
    leg["dur"] = row.duration;
    leg["stp"] = 0;
    leg["flNo"] = row.number;
    leg["alnNm"] = carrier.name;
    leg["alnCd"] = carrier.code;
    // The limit of 300 minutes separates the two groups cleanly: within a continent flights take
    // at most 90, across the Atlantic at least 425. The classes below use the same limit.
    leg["plnDscr"] = row.train ? "High-speed train" : (row.duration > 300 ? "Widebody 330" : "Narrowbody 320");
    leg["plnCd"] = row.train ? "TRN" : (row.duration > 300 ? "330" : "320");
    leg["stDt"] = "2026-01-01";
    leg["endDt"] = "2027-12-31";
    // The first leg keeps -1 and gets no "lvrTm"; only the second leg of a connection has one.
    if (row.layover >= 0) leg["lvrTm"] = flightClock(row.layover);
    Json::Value days(Json::objectValue);
    for (const char* day : {"su", "mo", "tu", "we", "th", "fr", "sa"}) days[day] = true;
    leg["days"] = days;
    Json::Value classes(Json::arrayValue);
    if (row.train) {
        classes.append("W");
        classes.append("Y");
    } else if (row.duration > 300) {
        for (const char* c : {"F", "J", "W", "Y"}) classes.append(c);
    } else {
        classes.append("Y");
        classes.append("Q");  // a class the service-class table does not know
    }
    leg["svcCd"] = classes;
    return leg;
}

// Calls can be nested without checks in between: a missing key or a parent that is no object gives
// a shared null value. The result is a reference into `object`, which must outlive it.
const Json::Value& flightMember(const Json::Value& object, const char* key) {
    return object.isObject() ? object[key] : Json::Value::nullSingleton();
}

std::string flightText(const Json::Value& value) { return value.isString() ? value.asString() : std::string(); }

std::int64_t flightNumber(const Json::Value& value, std::int64_t fallback = 0) {
    if (value.isInt64()) return value.asInt64();
    // The bound keeps the cast defined, as converting a double beyond the integer's range is not.
    // Fractions are cut off.
    if (value.isDouble() && std::fabs(value.asDouble()) < 1e15) return static_cast<std::int64_t>(value.asDouble());
    if (value.isString()) {
        const std::string text = value.asString();
        // At most nine digits, so std::stoll cannot overflow. Signs and spaces are not digits, so
        // "-5" gives the fallback.
        if (!text.empty() && text.size() < 10 && text.find_first_not_of("0123456789") == std::string::npos) return std::stoll(text);
    }
    return fallback;
}

bool flightTruth(const Json::Value& value, bool fallback) {
    if (value.isBool()) return value.asBool();
    // Text other than "true" means false, not the fallback, which is for missing values and other
    // types.
    if (value.isString()) return value.asString() == "true";
    return fallback;
}

// The departure-time bands of the filter: 0 any, then 12a-5a, 5a-8a, 8a-12p, 12p-5p, 5p-9p, 9p-12a.
bool flightInBand(int minutes, std::int64_t band) {
    static constexpr int kStarts[] = {0, 300, 480, 720, 1020, 1260, 1440};
    // Numbers outside the table also mean any time, which keeps the index below in range.
    if (band < 1 || band > 6) return true;
    minutes %= 1440;
    // The start belongs to the band and the end to the next: 480 is in band 3, not 2. An arrival
    // at 1925, past midnight, counts as 485 and is in band 3 as well.
    return minutes >= kStarts[band - 1] && minutes < kStarts[band];
}

// Carries out one search from start to page. Filters that are missing or of the wrong type fall
// back to defaults: planes without trains, non-stop, and no limit on duration or times.
std::string flightSearch(const Json::Value& parameter) {
    const auto origins = flightEndAirports(flightText(flightMember(parameter, "org")));
    const auto destinations = flightEndAirports(flightText(flightMember(parameter, "dest")));
    const Json::Value& filter = flightMember(parameter, "flFilt");
    const Json::Value& range = flightMember(parameter, "resRange");
    const Json::Value& type = flightMember(filter, "tType");
    const bool planes = flightTruth(flightMember(type, "air"), true);
    const bool trains = flightTruth(flightMember(type, "trn"), false);
    const std::int64_t maxStops = std::max<std::int64_t>(0, flightNumber(flightMember(filter, "maxStp")));
    const std::int64_t maxDuration = flightNumber(flightMember(filter, "maxDur"));
    const std::int64_t departBand = flightNumber(flightMember(filter, "depTR"));
    const std::int64_t arriveBand = flightNumber(flightMember(filter, "arrTR"));
    std::set<std::string> carriers;
    if (const Json::Value& codes = flightMember(filter, "alnCd"); codes.isArray()) {
        for (const auto& code : codes) carriers.insert(flightText(code));
    }
    const auto keep = [&](const FlightRoute& route) {
        int total = 0;
        for (const auto& leg : route) {
            // Every leg must pass, so a connection that begins with the train shows up only when
            // both kinds are wanted.
            if (leg.train ? !trains : !planes) return false;
            if (!carriers.empty() && !carriers.count(leg.carrier)) return false;
            // The -1 of a leg without layover must not shorten the trip, hence the max. Waiting
            // time counts towards "maxDur".
            total += leg.duration + std::max(0, leg.layover);
        }
        if (maxDuration > 0 && total > maxDuration) return false;
        return flightInBand(route.front().departure, departBand) && flightInBand(flightArrival(route.back()), arriveBand);
    };
    std::vector<FlightRoute> direct, connecting;
    for (const auto& from : origins) {
        // City names widen the search: "New York" to "London" covers three times two pairs of
        // airports.
        for (const auto& to : destinations) {
            for (const auto& leg : flightDirect(from, to)) direct.push_back({leg});
            for (auto& route : flightConnections(from, to)) connecting.push_back(std::move(route));
        }
    }
    // Non-stop only gives connections when there is no non-stop flight at all.
    std::vector<FlightRoute> all = direct;
    // Looks at the non-stop flights before filtering, so a filter that removes them all does not
    // bring in connections. Connections have one stop, so any limit above zero admits them.
    if (maxStops > 0 || direct.empty()) all.insert(all.end(), connecting.begin(), connecting.end());
    std::vector<FlightRoute> found;
    for (auto& route : all)
        if (keep(route)) found.push_back(std::move(route));
    // Non-stop flights come first, then by departure. Being stable, the sort gives ties the same
    // order on every request, so pages of one search fit together.
    std::stable_sort(found.begin(), found.end(), [](const auto& x, const auto& y) {
        if (x.size() != y.size()) return x.size() < y.size();
        return x.front().departure < y.front().departure;
    });
    Json::Value flights(Json::arrayValue);
    Json::Value airlines(Json::arrayValue);
    std::set<std::string> seen;
    // Collected from all routes found, not from the page sent, so the list of airlines is the same
    // on every page.
    for (const auto& route : found)
        for (const auto& leg : route) seen.insert(leg.carrier);
    for (const auto& carrier : kFlightCarriers) {
        if (!seen.count(carrier.code)) continue;
        Json::Value airline(Json::objectValue);
        airline["alnCd"] = carrier.code;
        airline["alnNm"] = carrier.name;
        airlines.append(airline);
    }
    // The limits keep the sum in the loop small and the index from being negative. An offset of 50
    // with 50 rows sends entries 50 to 99; an offset past the end sends no flights.
    const std::int64_t offset = std::clamp<std::int64_t>(flightNumber(flightMember(range, "rowOfst")), 0, 1'000'000);
    const std::int64_t rows = std::clamp<std::int64_t>(flightNumber(flightMember(range, "numRw"), 50), 0, 500);
    for (std::int64_t i = offset; i < offset + rows && i < static_cast<std::int64_t>(found.size()); ++i) {
        Json::Value flight(Json::objectValue);
        Json::Value legs(Json::arrayValue);
        for (const auto& leg : found[static_cast<std::size_t>(i)]) legs.append(flightLegJson(leg));
        flight["leg"] = legs;
        flights.append(flight);
    }
    Json::Value reply(Json::objectValue);
    reply["flt"]["flights"] = flights;
    reply["flt"]["airline"] = airlines;
    return GatewayJson::write(reply);
}

// Works from the times and codes in the request and does not look the flight up, so it also
// answers for legs that no search returned.
std::string flightDetails(const Json::Value& parameter) {
    Json::Value info(Json::arrayValue);
    if (const Json::Value& legs = flightMember(parameter, "legs"); legs.isArray()) {
        for (const auto& key : legs) {
            const std::string from = flightText(flightMember(key, "depApt"));
            const std::string to = flightText(flightMember(key, "arrApt"));
            const FlightCarrier& carrier = flightCarrier(flightText(flightMember(key, "alnCd")));
            const std::int64_t depart = flightNumber(flightMember(key, "depTm"));
            const std::int64_t arrive = flightNumber(flightMember(key, "arrTm"), depart);
            // Clock times are read as numbers: 945 is 9 hours and 45 minutes, so 585.
            const int departMinutes = static_cast<int>(depart / 100 * 60 + depart % 100);
            int arriveMinutes = static_cast<int>(arrive / 100 * 60 + arrive % 100);
            // Both clock times are local to their airports: the time in the air takes the zones out.
            const int shift = flightZoneShift(from, to);
            // Leaving JFK at 1955 and reaching LHR at 805 gives 485 - 300 = 185, before the
            // departure at 1195, so a day is added. The time in the air is then 1925 - 300 - 1195
            // = 430, shown as "7:10 hrs".
            if (arriveMinutes - shift < departMinutes) arriveMinutes += 1440;
            const int minutes = arriveMinutes - shift - departMinutes;
            Json::Value entry(Json::objectValue);
            entry["alnPn"] = carrier.phone;
            entry["alnWeb"] = carrier.site;
            entry["depDO"] = 0;
            entry["arrDO"] = arriveMinutes >= 1440 ? 1 : 0;
            char duration[32];
            std::snprintf(duration, sizeof duration, "%d:%02d hrs", minutes / 60, minutes % 60);
            entry["dur"] = duration;
            // Writes the same three keys for both ends: "depCo", "depCity" and "depTO", then those
            // with "arr". For an unknown airport they are present with empty texts.
            for (const auto& [end, prefix] : {std::pair{from, "dep"}, std::pair{to, "arr"}}) {
                const FlightAirport* a = flightAirport(end);
                Json::Value place(Json::objectValue);
                place["name"] = a ? a->name : "";
                place["lat"] = a ? a->lat : "";
                place["lng"] = a ? a->lng : "";
                entry[std::string(prefix) + "Co"] = place;
                entry[std::string(prefix) + "City"] = a ? a->city : "";
                entry[std::string(prefix) + "TO"] = a ? a->gmtOffset : "";
            }
            info.append(entry);
        }
    }
    Json::Value reply(Json::objectValue);
    reply["det"]["info"] = info;
    return GatewayJson::write(reply);
}

// Has no entry for the "Q" that flightLegJson sends with short flights, so a client meets a code
// without a name.
std::string flightServiceClasses() {
    Json::Value list(Json::arrayValue);
    for (const auto& [code, name] : {std::pair{"F", "First"}, std::pair{"J", "Business"}, std::pair{"W", "Premium Economy"}, std::pair{"Y", "Economy"}}) {
        Json::Value entry(Json::objectValue);
        entry["code"] = code;
        entry["name"] = name;
        list.append(entry);
    }
    Json::Value reply(Json::objectValue);
    reply["scd"]["scd"] = list;
    reply["scd"]["ver"] = 3;
    return GatewayJson::write(reply);
}

// Used for scripted errors and for unknown request names alike, so both have the same shape.
std::string flightError(int code, const std::string& message) {
    Json::Value reply(Json::objectValue);
    reply["err"]["code"] = code;
    reply["err"]["msg"] = message;
    return GatewayJson::write(reply);
}

}  // namespace

FlightServices::FlightServices(const Passkey&) {}

std::shared_ptr<FlightServices> FlightServices::create() { return std::make_shared<FlightServices>(Passkey()); }

// The handler holds a weak pointer, so the caller must keep the returned one; once it is released,
// requests get no answer.
std::shared_ptr<FlightServices> FlightServices::install(SharedRequestServices& shared) {
    auto services = create();
    std::weak_ptr<FlightServices> weak = services;
    shared.setServiceNameHandler(kServiceName, [weak](const GatewayFrame& request, const SessionInfo&) -> std::optional<Reply> {
        const auto self = weak.lock();
        if (!self) return std::nullopt;
        auto text = self->answer(request.bodyText());
        if (!text) return std::nullopt;
        return Reply::ofText(*text);
    });
    return services;
}

bool FlightServices::isFlightRequest(const std::string& body) {
    const auto parsed = GatewayJson::parse(body);
    // Looks at the envelope's service name alone and uses none of the object's fields. A body that
    // does not parse is no flight request.
    return parsed && flightMember(flightMember(*parsed, "WQS-Service"), "name") == kServiceName;
}

void FlightServices::script(const std::string& requestName, Script script, int code, std::string message) {
    std::lock_guard lock(flightMutex_);
    // Applies to every later request of that name until replaced; it is not used up.
    scripts_[requestName] = {script, code, std::move(message)};
}

std::vector<std::string> FlightServices::requests() const {
    std::lock_guard lock(flightMutex_);
    return requests_;
}

std::optional<std::string> FlightServices::answer(const std::string& body) {
    // Must stay a named local, because `call` and `parameter` are references into it. A body that
    // does not parse becomes null, which leads to an empty name and, unless one is scripted, the
    // "Unknown request" error.
    const Json::Value parsed = GatewayJson::parse(body).value_or(Json::Value());
    const Json::Value& call = flightMember(flightMember(parsed, "WQS-Service"), "request");
    const std::string name = flightText(flightMember(call, "name"));
    const Json::Value& parameter = flightMember(call, "parameter");
    Scripted scripted;
    {
        std::lock_guard lock(flightMutex_);
        // Recorded before the script is looked at, so silent and malformed requests are in the
        // list too.
        requests_.push_back(body);
        if (const auto found = scripts_.find(name); found != scripts_.end()) scripted = found->second;
    }
    switch (scripted.script) {
        case Script::Silent: return std::nullopt;
        case Script::Error: return flightError(scripted.code, scripted.message);
        case Script::NotJson: return std::string("<html>Service unavailable</html>");
        // Valid JSON with values of the wrong kind, such as a text where the list of flights
        // belongs; details get an empty list instead. NotJson above covers text that does not
        // parse at all.
        case Script::WrongShape:
            if (name == "sch") return std::string(R"({"flt":{"flights":"none","airline":7}})");
            if (name == "info") return std::string(R"({"det":{"info":[]}})");
            return std::string(R"({"scd":[]})");
        case Script::Answer: break;
    }
    if (name == "sch") return flightSearch(parameter);
    if (name == "info") return flightDetails(parameter);
    if (name == "scd") return flightServiceClasses();
    return flightError(1, "Unknown request");
}

// Any other context returns nothing, which differs from "0|", the reply for an entry without
// matches.
std::optional<std::string> FlightServices::answerAutoComplete(const std::string& context, const std::string& entry) {
    if (context != "DUZ_CITIES_AIRPORTS") return std::nullopt;
    const std::string text = flightUpper(flightTrim(entry));
    std::string reply = "0";
    // Each value is preceded by its length in bytes, so "par" begins
    // "0|FH|6|CITIES|FK|3|PAR|FD|24|Paris, FR (All Airports)" and goes on with the airport CDG.
    const auto pair = [&reply](const std::string& key, const std::string& value) {
        reply += "|" + key + "|" + std::to_string(value.size()) + "|" + value;
    };
    const auto matches = [&text](const std::string& code, const std::string& name) {
        // An empty entry is a prefix of everything and would list the whole table.
        if (text.empty()) return false;
        // With a start of 0, rfind can match only at the beginning, which makes it a prefix test.
        return flightUpper(code).rfind(text, 0) == 0 || flightUpper(name).rfind(text, 0) == 0;
    };
    for (const auto& city : kFlightCities) {
        if (!matches(city.code, city.name)) continue;
        pair("FH", "CITIES");
        pair("FK", city.code);
        pair("FD", std::string(city.name) + ", " + city.region + " (All Airports)");
    }
    for (const auto& a : kFlightAirports) {
        // The city's name counts as well, so "lon" offers LHR and LGW though neither code nor name
        // begins that way.
        if (!matches(a.code, a.name) && !matches("", a.city)) continue;
        pair("FH", "AIRPORTS");
        pair("FK", a.code);
        pair("FD", flightPlace(a));
    }
    return reply + "|";
}

}  // namespace testgateway
