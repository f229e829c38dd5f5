/*
 * Makes leg objects from dictionaries. initWithReplyLeg translates the reply's keys into the leg's
 * own property names and hands the result to initWithSummary, which fills the fields through
 * tables of member pointers; the operating days are set afterwards. Both return a leg for any
 * input, with default fields when it is no dictionary.
 */
#include "src/flights/Model/F2FlightLeg.h"

#include <stdexcept>
#include <utility>

namespace {

// A missing or null entry reads as empty; a value that is no string goes through stringValue.
std::string text(const platform::Value& object, const char* key) {
    const platform::Value* value = object.find(key);
    if (!value || value->isNull()) return {};
    if (const std::string* s = value->string()) return *s;
    return value->stringValue();
}

std::int64_t integer(const platform::Value& object, const char* key) {
    const platform::Value* value = object.find(key);
    return value ? value->intValue(0) : 0;
}

// "Austin, TX" gives "Austin". Without a comma, find returns npos and substr takes the whole text.
std::optional<std::string> cityOf(const std::optional<std::string>& location) {
    if (!location) return std::nullopt;
    return location->substr(0, location->find(','));
}

}  // namespace

// Cuts the text at each bracket and takes the first two pieces: "Austin (Austin, TX)" gives
// "Austin ", with its space, and the location "Austin, TX". Whatever follows the closing bracket
// is dropped.
std::pair<std::string, std::optional<std::string>> F2FlightLeg::splitPlace(const std::string& place) {
    std::vector<std::string> pieces;
    std::string piece;
    for (char c : place) {
        if (c == '(' || c == ')') {
            pieces.push_back(piece);
            piece.clear();
        } else {
            piece += c;
        }
    }
    // Pushed even when empty, so pieces[0] exists for an empty place too.
    pieces.push_back(piece);
    std::optional<std::string> location;
    // A text without brackets is a single piece and has no location, while "()" gives a location
    // that is empty.
    if (pieces.size() > 1) location = pieces[1];
    return {pieces[0], location};
}

namespace {

// The leg's writable properties by their own names, for initWithSummary.
using Text = std::string F2FlightLeg::*;
using OptionalText = std::optional<std::string> F2FlightLeg::*;
using Time = std::optional<F2FlightTime> F2FlightLeg::*;
using Integer = std::int64_t F2FlightLeg::*;

// Each name must match the key used in the summary, including those put by initWithReplyLeg. A
// name that differs raises no error: the field just keeps its default.
constexpr std::pair<const char*, Text> kTexts[] = {
    {"from", &F2FlightLeg::from},
    {"to", &F2FlightLeg::to},
    {"fromCode", &F2FlightLeg::fromCode},
    {"toCode", &F2FlightLeg::toCode},
    {"airlineName", &F2FlightLeg::airlineName},
    {"airlineCode", &F2FlightLeg::airlineCode},
    {"planeDescription", &F2FlightLeg::planeDescription},
    {"planeCode", &F2FlightLeg::planeCode},
    {"startDate", &F2FlightLeg::startDate},
    {"endDate", &F2FlightLeg::endDate},
};
// Apart from kTexts because null means no value here, while there it becomes an empty text.
constexpr std::pair<const char*, OptionalText> kOptionalTexts[] = {
    {"fromLocation", &F2FlightLeg::fromLocation},
    {"toLocation", &F2FlightLeg::toLocation},
};
constexpr std::pair<const char*, Time> kTimes[] = {
    {"departTime", &F2FlightLeg::departTime},
    {"arriveTime", &F2FlightLeg::arriveTime},
    {"layoverTime", &F2FlightLeg::layoverTime},
};
constexpr std::pair<const char*, Integer> kIntegers[] = {
    {"duration", &F2FlightLeg::duration},
    {"stops", &F2FlightLeg::stops},
    {"flightNumber", &F2FlightLeg::flightNumber},
};

std::string textOf(const platform::Value& value) {
    if (value.isNull()) return {};
    if (const std::string* s = value.string()) return *s;
    return value.stringValue();
}

// An empty array gives an empty list, which differs from none, the result for a value that is no
// array. A null entry becomes an empty text, so the codes keep their positions.
std::optional<std::vector<std::string>> codesOf(const platform::Value& value) {
    if (!value.isArray()) return std::nullopt;
    std::vector<std::string> codes;
    codes.reserve(value.size());
    for (const auto& code : value.asArray()) codes.push_back(textOf(code));
    return codes;
}

}  // namespace

std::shared_ptr<F2FlightLeg> F2FlightLeg::initWithSummary(const platform::Value& summary) {
    auto l = std::make_shared<F2FlightLeg>();
    if (!summary.isDictionary()) return l;
    // In these loops a key missing from the summary leaves its field at the default, while a key
    // that is present overwrites it, even with null.
    for (const auto& [name, field] : kTexts)
        if (const platform::Value* v = summary.find(name)) (*l).*field = textOf(*v);
    for (const auto& [name, field] : kOptionalTexts) {
        if (const platform::Value* v = summary.find(name)) (*l).*field = v->isNull() ? std::nullopt : std::optional(textOf(*v));
    }
    for (const auto& [name, field] : kTimes)
        if (const platform::Value* v = summary.find(name)) (*l).*field = F2FlightTime::initWithTimeString(textOf(*v));
    for (const auto& [name, field] : kIntegers)
        if (const platform::Value* v = summary.find(name)) (*l).*field = v->intValue(0);
    if (const platform::Value* v = summary.find("serviceClasses")) l->serviceClasses = codesOf(*v);
    return l;
}

std::shared_ptr<F2FlightLeg> F2FlightLeg::initWithReplyLeg(const platform::Value& leg) {
    if (!leg.isDictionary()) return std::make_shared<F2FlightLeg>();
    // The reply's keys become the properties' own names; every property is given, so a key the
    // reply lacks reads as empty, 0 or none.
    platform::Value::Dictionary summary;
    const auto put = [&summary](const char* name, platform::Value value) { summary.emplace(name, std::move(value)); };
    // The reply packs name and location into one text, which has to be split before the two
    // properties can be put.
    const auto [from, fromLocation] = splitPlace(text(leg, "depPrt"));
    const auto [to, toLocation] = splitPlace(text(leg, "arrPrt"));
    put("from", from);
    put("fromLocation", fromLocation ? platform::Value(*fromLocation) : platform::Value());
    put("to", to);
    put("toLocation", toLocation ? platform::Value(*toLocation) : platform::Value());
    put("fromCode", text(leg, "depAptCd"));
    put("toCode", text(leg, "arrAptCd"));
    put("departTime", text(leg, "depTime"));
    put("arriveTime", text(leg, "arrTime"));
    put("layoverTime", text(leg, "lvrTm"));
    put("duration", integer(leg, "dur"));
    put("stops", integer(leg, "stp"));
    put("flightNumber", integer(leg, "flNo"));
    const std::string airlineCode = text(leg, "alnCd");
    const std::string planeCode = text(leg, "plnCd");
    std::string airlineName = text(leg, "alnNm");
    // A name in the reply wins. Without one, plane code "TRN" gives "Train" even if there is a
    // carrier code; otherwise the code "XX" gives "XX", and with no code either the name is
    // "Unknown Airline".
    if (airlineName.empty()) {
        if (planeCode == "TRN") airlineName = "Train";
        else if (!airlineCode.empty()) airlineName = airlineCode;
        else airlineName = "Unknown Airline";
    }
    put("airlineName", std::move(airlineName));
    put("airlineCode", airlineCode);
    put("planeCode", planeCode);
    put("planeDescription", text(leg, "plnDscr"));
    put("startDate", text(leg, "stDt"));
    put("endDate", text(leg, "endDt"));
    // Put just for an array; otherwise the key stays out and initWithSummary does not touch the
    // field.
    if (const platform::Value* classes = leg.find("svcCd"); classes && classes->isArray()) put("serviceClasses", *classes);
    auto l = initWithSummary(platform::Value(std::move(summary)));
    // The operating days are no property: they come with setFliesOn.
    if (const platform::Value* days = leg.find("days"); days && days->isDictionary()) {
        // The order of these keys sets the day index, from 0 for "su" to 6 for "sa": {"mo":true}
        // sets index 1 and leaves the other six false.
        static const char* const keys[] = {"su", "mo", "tu", "we", "th", "fr", "sa"};
        std::array<bool, 7> flies{};
        for (std::size_t i = 0; i < 7; ++i) {
            const platform::Value* day = days->find(keys[i]);
            // A day that is missing counts as not flown. Without a "days" dictionary setFliesOn is
            // not called at all.
            flies[i] = day && day->boolValue(false);
        }
        l->setFliesOn(flies);
    }
    return l;
}

bool F2FlightLeg::fliesOn(std::size_t day) const {
    // The index is unsigned, so this one test also stops a negative argument, which arrives as a
    // huge number.
    if (day > 6) throw std::out_of_range("Out of bounds");
    return m_days[day];
}

std::optional<std::string> F2FlightLeg::fromCity() const { return cityOf(fromLocation); }
std::optional<std::string> F2FlightLeg::toCity() const { return cityOf(toLocation); }
