/*
 * Checks the flight model and search query by building objects from literal input and comparing
 * what they hold. Legs, extras and airlines are built from in-memory dictionaries or plain
 * arguments, so the rules for parsing times, splitting place names and filling carrier names are
 * tested without a network. Queries go the other way: a query is turned into its request string,
 * which is parsed back as JSON and read through parameterOf. The request test depends on the
 * device time zone, which it sets before building a request and clears again afterwards.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/foundation/Value.h"
#include "src/flights/Model/F2Airline.h"
#include "src/flights/Model/F2Flight.h"
#include "src/flights/Model/F2FlightLeg.h"
#include "src/flights/Model/F2FlightLegExtra.h"
#include "src/flights/Model/F2FlightTime.h"

namespace {

using platform::Value;

TEST(FlightModel, TimesAndDurations) {
    // The last two digits are the minutes and whatever stands before them is the hour, so "905" is
    // 9:05. The rejected rows each break one rule or more: "12" is too short, "12345" too long,
    // "2575" is out of range, "1260" has minute 60 and "12a4" holds a letter.
    const struct {
        const char* text;
        const char* display;  // nullptr: no time
        // Hour times 100 plus minutes, not minutes since midnight: "0015" gives 0 * 100 + 15 = 15
        // and "1715" gives 1715.
        unsigned numeric;
    } cases[] = {{"1230", "12:30p", 1230}, {"0015", "0:15a", 15}, {"2359", "11:59p", 2359}, {"905", "9:05a", 905},
                 {"1715", "5:15p", 1715},  {"12", nullptr, 0},      {"2575", nullptr, 0},     {"1260", nullptr, 0},
                 {"12a4", nullptr, 0},     {"", nullptr, 0},        {"12345", nullptr, 0}};
    for (const auto& c : cases) {
        const auto time = F2FlightTime::initWithTimeString(c.text);
        // The check must be fatal in case a time turns up where the table has nullptr: the loop
        // would go on and hand that null display text to the comparison below.
        ASSERT_EQ(time.has_value(), c.display != nullptr) << c.text;
        if (!time) continue;
        EXPECT_EQ(time->formatForDisplay(), c.display) << c.text;
        EXPECT_EQ(time->numericTime(), c.numeric) << c.text;
    }
    // The description pads the minutes but, unlike the display form, has no a or p suffix.
    EXPECT_EQ(F2FlightTime(9, 5).description(), "9:05");
    // 135 minutes are 2 * 60 + 15.
    EXPECT_EQ(F2FlightTime::formatDurationForDisplay(135), "2h 15m");
    // Hours and minutes are rewritten and the minutes lose their leading zero. Text of another
    // shape, such as three fields or a bare number, comes back unchanged.
    EXPECT_EQ(F2FlightLegExtra::normalisedDuration("3:05 hrs"), "3h 5m");
    EXPECT_EQ(F2FlightLegExtra::normalisedDuration("3:05:00"), "3:05:00");
    EXPECT_EQ(F2FlightLegExtra::normalisedDuration("185"), "185");
}

TEST(FlightModel, LegsFromTheSearchReply) {
    auto leg = F2FlightLeg::initWithReplyLeg(Value::dictionary({
        {"depPrt", Value("Harbour Intl (New York, NY, US)")},
        {"arrPrt", Value("Heath Field (London, GB)")},
        {"depAptCd", Value("JFK")},
        {"arrAptCd", Value("LHR")},
        {"depTime", Value("1230")},
        {"arrTime", Value("2575")},
        {"lvrTm", Value("130")},
        {"dur", Value(std::int64_t{425})},
        {"stp", Value(std::int64_t{1})},
        {"flNo", Value(std::int64_t{12})},
        {"alnCd", Value("ZA")},
        {"alnNm", Value("")},
        {"plnDscr", Value("Airbus A330")},
        {"stDt", Value("2019-03-01")},
        {"endDt", Value("2019-10-26")},
        {"days", Value::dictionary({{"su", Value(true)}})},
        {"svcCd", Value::array({Value("F"), Value("Y")})},
    }));
    // The place is cut at the opening bracket, so the name keeps the space before it. The location
    // is the text inside the brackets, and the city is the part of that before the first comma.
    EXPECT_EQ(leg->from, "Harbour Intl ");
    EXPECT_EQ(leg->fromLocation, "New York, NY, US");
    EXPECT_EQ(leg->fromCity(), "New York");
    EXPECT_EQ(leg->to, "Heath Field ");
    EXPECT_EQ(leg->toCity(), "London");
    EXPECT_EQ(leg->fromCode, "JFK");
    EXPECT_EQ(leg->toCode, "LHR");
    EXPECT_EQ(leg->departTime->formatForDisplay(), "12:30p");
    // A bad time costs only that field: "2575" leaves the arrival empty while the rest of the leg
    // is still filled.
    EXPECT_FALSE(leg->arriveTime.has_value());
    ASSERT_TRUE(leg->layoverTime);
    // The layover is read with the same clock-style rule as the times, so "130" means 1 hour 30
    // and not 130 minutes.
    EXPECT_EQ(leg->layoverTime->numericTime(), 130u);
    // The reply's carrier name is empty, so the carrier code stands in for it.
    EXPECT_EQ(leg->airlineName, "ZA");
    EXPECT_EQ(leg->airlineCode, "ZA");
    EXPECT_EQ(leg->duration, 425);
    EXPECT_EQ(leg->stops, 1);
    EXPECT_EQ(leg->flightNumber, 12);
    EXPECT_EQ(leg->planeDescription, "Airbus A330");
    EXPECT_EQ(leg->startDate, "2019-03-01");
    EXPECT_EQ(leg->endDate, "2019-10-26");
    // Index 0 is Sunday. The reply names only "su", and the days it leaves out count as not flown;
    // an index past 6 throws instead of returning false.
    EXPECT_TRUE(leg->fliesOn(0));
    for (std::size_t day = 1; day <= 6; ++day) EXPECT_FALSE(leg->fliesOn(day));
    EXPECT_THROW(leg->fliesOn(7), std::out_of_range);
    ASSERT_TRUE(leg->serviceClasses);
    EXPECT_EQ(leg->serviceClasses->size(), 2u);

    // The fallback order for the shown name once name and code are both empty: plane code "TRN"
    // gives "Train", anything else "Unknown Airline". A name that is present wins outright.
    const struct {
        const char* name;
        const char* code;
        const char* plane;
        const char* shown;
    } names[] = {{"", "", "TRN", "Train"}, {"", "", "737", "Unknown Airline"}, {"Example Air", "ZA", "", "Example Air"}};
    for (const auto& n : names) {
        auto l = F2FlightLeg::initWithReplyLeg(
            Value::dictionary({{"alnNm", Value(n.name)}, {"alnCd", Value(n.code)}, {"plnCd", Value(n.plane)}}));
        EXPECT_EQ(l->airlineName, n.shown);
    }
    // No place: an empty name and no location.
    auto bare = F2FlightLeg::initWithReplyLeg(Value("not an object"));
    // A reply that is not a dictionary still yields a leg, with its fields at their defaults, so
    // callers get an object and not a null.
    EXPECT_EQ(bare->from, "");
    EXPECT_FALSE(bare->fromCity());
}

TEST(FlightModel, ALegCopiedFromItsSummary) {
    // The properties under their own names, taken as they are: the reply's keys and rules do not
    // apply (an empty carrier name stays empty).
    const auto leg = F2FlightLeg::initWithSummary(Value::dictionary({
        {"from", "Harbour Intl "},
        {"fromLocation", "New York, NY, US"},
        {"fromCode", "JFK"},
        {"to", "Heath Field "},
        {"toLocation", Value()},
        {"toCode", "LHR"},
        {"departTime", "905"},
        {"arriveTime", "2575"},
        {"layoverTime", "130"},
        {"duration", 425},
        {"stops", 1},
        {"flightNumber", 12},
        {"airlineName", ""},
        {"airlineCode", "ZA"},
        {"planeDescription", "Airbus A330"},
        {"planeCode", "TRN"},
        {"startDate", "2019-03-01"},
        {"endDate", "2019-10-26"},
        {"serviceClasses", Value::array({"F", "Y"})},
        {"depAptCd", "EWR"},
        {"flNo", 99},
    }));
    EXPECT_EQ(leg->from, "Harbour Intl ");
    EXPECT_EQ(leg->fromLocation, "New York, NY, US");
    EXPECT_EQ(leg->fromCity(), "New York");
    EXPECT_EQ(leg->fromCode, "JFK") << "a reply's key is no property";
    EXPECT_EQ(leg->to, "Heath Field ");
    EXPECT_FALSE(leg->toLocation) << "a null location is none";
    // The city is derived from the location, so without a location there is no city either.
    EXPECT_FALSE(leg->toCity());
    EXPECT_EQ(leg->toCode, "LHR");
    ASSERT_TRUE(leg->departTime);
    // Times are still parsed from text here, so "905" becomes a time and "2575" is dropped, as
    // with a reply.
    EXPECT_EQ(leg->departTime->formatForDisplay(), "9:05a");
    EXPECT_FALSE(leg->arriveTime);
    ASSERT_TRUE(leg->layoverTime);
    EXPECT_EQ(leg->layoverTime->numericTime(), 130u);
    EXPECT_EQ(leg->duration, 425);
    EXPECT_EQ(leg->stops, 1);
    // The source also holds "flNo" with 99, which must not override the property's own key.
    EXPECT_EQ(leg->flightNumber, 12);
    EXPECT_EQ(leg->airlineName, "");
    EXPECT_EQ(leg->airlineCode, "ZA");
    EXPECT_EQ(leg->planeDescription, "Airbus A330");
    EXPECT_EQ(leg->planeCode, "TRN");
    EXPECT_EQ(leg->startDate, "2019-03-01");
    EXPECT_EQ(leg->endDate, "2019-10-26");
    EXPECT_EQ(leg->serviceClasses, (std::vector<std::string>{"F", "Y"}));

    // A property the source does not hold keeps its default.
    const auto bare = F2FlightLeg::initWithSummary(Value::dictionary({{"toCode", "BOS"}}));
    EXPECT_EQ(bare->toCode, "BOS");
    EXPECT_EQ(bare->from, "");
    EXPECT_FALSE(bare->fromLocation);
    EXPECT_FALSE(bare->departTime);
    EXPECT_EQ(bare->flightNumber, 0);
    EXPECT_FALSE(bare->serviceClasses);
}

TEST(FlightModel, FlightsExtrasAndAirlines) {
    F2Flight::Legs legs{std::make_shared<F2FlightLeg>(), std::make_shared<F2FlightLeg>(), std::make_shared<F2FlightLeg>()};
    // Extras, when given, must match the legs in number: two extras for three legs are refused at
    // construction.
    EXPECT_THROW(F2Flight(legs, F2Flight::Extras{std::make_shared<F2FlightLegExtra>(), std::make_shared<F2FlightLegExtra>()}),
                 std::invalid_argument);
    F2Flight flight(legs);
    EXPECT_FALSE(flight.hasExtraInfo());
    // These compare shared pointers, so the flight must hold the very legs it was given and not
    // clones of them.
    EXPECT_EQ(flight.firstLeg(), legs.front());
    EXPECT_EQ(flight.lastLeg(), legs.back());

    auto extra = F2FlightLegExtra::initWithDictionary(Value::dictionary({
        {"alnPn", Value("+1-555-0101")},
        {"depDO", Value(std::int64_t{1})},
        {"depCo", Value::dictionary({{"name", Value("Harbour Intl")}, {"lat", Value("40.64")}})},
        {"dur", Value("7:05")},
    }));
    EXPECT_EQ(extra->airlinePhoneNumber, "+1-555-0101");
    EXPECT_EQ(extra->departureDateOffset, 1);
    EXPECT_EQ(extra->departureAirport, "Harbour Intl");
    EXPECT_EQ(extra->departureLat, "40.64");
    // With no arrival entry in the dictionary the airport is an empty string.
    EXPECT_EQ(extra->arrivalAirport, "");
    // The raw "7:05" passes through the duration rewriting on the way in, and needs no "hrs"
    // suffix for it.
    EXPECT_EQ(extra->legDuration, "7h 5m");

    const F2Airline a("Example Air", "ZA"), b("Example Airways", "ZA"), c("Sample Airways", "ZM");
    // Airlines are equal by code even when their names differ, and the hash has to agree with that
    // for hashed containers to work.
    EXPECT_TRUE(a == b);
    EXPECT_EQ(a.hash(), b.hash());
    EXPECT_FALSE(a == c);
    EXPECT_EQ(a.description(), "<F2Airline Example Air - ZA >");
}

}  // namespace

#include "platform/foundation/JsonSerialization.h"
#include "platform/text/TimeZone.h"
#include "src/flights/API/F2JSON2WQSRequestBuilder.h"
#include "src/flights/Model/F2FlightSearchQuery.h"

namespace {

// Returns a reference into the envelope, so the caller must keep the parsed envelope in a variable
// for as long as the result is used.
const platform::Value& parameterOf(const platform::Value& envelope) { return envelope["WQS-Service"]["request"]["parameter"]; }

TEST(FlightQuery, TheSearchRequest) {
    // The day and weekday are the device zone's: fix the zone.
    platform::text::TimeZone::setLocal(platform::text::TimeZone::named("America/New_York"));
    F2FlightSearchQuery query("NEW YORK", "LONDON");
    // 2026-12-29 12:00 UTC, 07:00 in New York, a Tuesday.
    query.departureDate = platform::Date{1798545600};
    const auto envelope = platform::JsonSerialization::parse(query.requestStringForOffset(50));
    const auto& service = envelope["WQS-Service"];
    EXPECT_EQ(service["id"].intValue(), 136343);
    EXPECT_EQ(service["name"].stringValue(), "mobflysv");
    EXPECT_EQ(service["version"].stringValue(), "1.4");
    EXPECT_EQ(service["request"]["name"].stringValue(), "sch");
    const auto& p = parameterOf(envelope);
    EXPECT_EQ(p["org"].stringValue(), "NEW YORK");
    EXPECT_EQ(p["dest"].stringValue(), "LONDON");
    EXPECT_EQ(p["resRange"]["rowOfst"].intValue(), 50);
    EXPECT_EQ(p["resRange"]["numRw"].intValue(), 50);
    const auto& filter = p["flFilt"];
    EXPECT_EQ(filter["maxStp"].intValue(), 0);
    // The duration limit is left out altogether until one is set, whereas the stop limit is sent
    // even at its default of 0.
    EXPECT_FALSE(filter.find("maxDur"));
    // These flags, like the weekday ones below, travel as the strings "true" and "false", not as
    // JSON booleans.
    EXPECT_EQ(filter["tType"]["air"].stringValue(), "true");
    EXPECT_EQ(filter["tType"]["trn"].stringValue(), "false");
    EXPECT_TRUE(filter["alnCd"].isArray());
    const auto& days = filter["days"];
    // Only the weekday of the departure date is switched on; for this date that is Tuesday.
    for (const char* key : {"su", "mo", "we", "th", "fr", "sa"}) EXPECT_EQ(days[key].stringValue(), "false") << key;
    EXPECT_EQ(days["tu"].stringValue(), "true");
    // Only the date part is compared. The day lies in the week that runs into January 2027, so
    // formatting with a week-based year could give 2027 here.
    EXPECT_EQ(days["effDate"].stringValue().substr(0, 10), "2026-12-29");
    // The zone is shared by the whole process, so it is cleared for later tests. The checks above
    // are non-fatal, so a failing one still lets this line run.
    platform::text::TimeZone::setLocal(std::nullopt);

    // A negative stop limit is sent as 0.
    query.maxStop = -3;
    query.maxDuration = 600;
    query.airlines = std::vector<F2Airline>{F2Airline("Example Air", "ZA")};
    const auto second = platform::JsonSerialization::parse(query.requestString());
    const auto& f2 = parameterOf(second)["flFilt"];
    EXPECT_EQ(f2["maxStp"].intValue(), 0);
    EXPECT_EQ(f2["maxDur"].intValue(), 600);
    EXPECT_EQ(f2["alnCd"][0].stringValue(), "ZA");

    // A copy is equal; the filter flag is not copied and does not count.
    query.isFilterActive = true;
    auto copy = query.copy();
    EXPECT_FALSE(copy->isFilterActive);
    EXPECT_TRUE(copy->isEqual(query));
    // The whole expression is under the check, so it passes whether the constructor or
    // requestString throws.
    EXPECT_THROW(F2JSON2WQSRequestBuilder(0, "", "", "x").requestString(), std::logic_error);
}

TEST(FlightQuery, ANewSearchLeavesInTwoHours) {
    const double before = platform::Date::now().secondsSince1970;
    const F2FlightSearchQuery query("NEW YORK", "LONDON");
    // Reading the clock before and after construction brackets the moment the query read it, so
    // the two-hour offset of 7200 seconds is checked without a guessed tolerance.
    const double after = platform::Date::now().secondsSince1970;
    ASSERT_TRUE(query.departureDate);
    EXPECT_GE(query.departureDate->secondsSince1970, before + 7200);
    EXPECT_LE(query.departureDate->secondsSince1970, after + 7200);
    EXPECT_FALSE(query.isFilterActive);
    EXPECT_EQ(query.maxStop, 0);
    EXPECT_TRUE(query.showPlanes);
    EXPECT_FALSE(query.showTrains);
}

TEST(FlightQuery, PickedEndsAndSwaps) {
    bool specific = false;
    auto airport = F2FlightSearchQuery::splitComponentsFromName("Harbour Intl (New York, NY, US)", &specific);
    EXPECT_TRUE(specific);
    EXPECT_EQ(airport["kAirportDictKey"].stringValue(), "Harbour Intl ");
    EXPECT_EQ(airport["kCityDictKey"].stringValue(), "New York");
    // The country is dropped here, unlike in a leg's location, which keeps "US".
    EXPECT_EQ(airport["kLocationDictKey"].stringValue(), "New York, NY");
    auto city = F2FlightSearchQuery::splitComponentsFromName("New York, NY, US (All Airports)", &specific);
    // The flag was true from the call before, so this also shows that the function writes it in
    // both cases. Here the place comes first and the brackets hold "All Airports", the reverse of
    // a single airport.
    EXPECT_FALSE(specific);
    EXPECT_EQ(city["kAirportDictKey"].stringValue(), "All Airports");
    EXPECT_EQ(city["kLocationDictKey"].stringValue(), "New York, NY");
    auto plain = F2FlightSearchQuery::splitComponentsFromName("BOSTON", &specific);
    // Without brackets the whole text becomes the location and no city is split off.
    EXPECT_EQ(plain["kLocationDictKey"].stringValue(), "BOSTON");
    EXPECT_FALSE(plain.find("kCityDictKey"));

    F2FlightSearchQuery query("BOSTON", std::nullopt);
    query.setToName("Harbour Intl (New York, NY, US)", "JFK");
    EXPECT_EQ(query.toAirport(), "Harbour Intl ");
    query.swapDirection();
    // A swap moves each end as a whole, with its code, flag and text, so nothing of the old end
    // stays behind on either side.
    EXPECT_EQ(query.fromEnd().code, "JFK");
    EXPECT_TRUE(query.fromEnd().airportSpecific);
    EXPECT_FALSE(query.fromEnd().text);
    EXPECT_EQ(query.toEnd().text, "BOSTON");
    EXPECT_FALSE(query.toEnd().code);
    const auto swapped = platform::JsonSerialization::parse(query.requestString());
    const auto& p = parameterOf(swapped);
    // An end with a code is sent as that code; one with only typed text is sent as the text.
    EXPECT_EQ(p["org"].stringValue(), "JFK");
    EXPECT_EQ(p["dest"].stringValue(), "BOSTON");
    // A typed text replaces a picked end.
    query.setFrom(std::string("NEWARK"));
    EXPECT_FALSE(query.fromEnd().code);
    EXPECT_FALSE(query.fromCity());
}

}  // namespace
