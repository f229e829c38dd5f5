/*
 * Holds the two ends and the filters of a schedule search and writes them out as a JSON request.
 * An end carries either typed text or a picked name with its code, and the setters clear one when
 * the other arrives. A picked name is split at once into city, location and airport, which the
 * getters then read. The request string is also what isEqual compares, so a field that is not
 * written into it has no effect on equality.
 */
#include "src/flights/Model/F2FlightSearchQuery.h"

#include "platform/text/Calendar.h"
#include "platform/text/DateComponents.h"
#include "platform/text/DateFormatter.h"
#include "platform/text/Locale.h"
#include "platform/text/TimeZone.h"
#include "src/flights/API/F2JSON2WQSRequestBuilder.h"

namespace {

// The result has at least one piece, even for empty text, so callers may read index 0 unchecked.
// Neighbouring or trailing separators give empty pieces: "A (B)" split at "()" gives "A ", "B" and
// "".
std::vector<std::string> splitAt(const std::string& text, const std::string& separators) {
    std::vector<std::string> pieces;
    std::string piece;
    for (char c : text) {
        if (separators.find(c) != std::string::npos) {
            pieces.push_back(piece);
            piece.clear();
        } else {
            piece += c;
        }
    }
    pieces.push_back(piece);
    return pieces;
}

// The first one or two parts, joined with ",".
std::string leadingParts(const std::vector<std::string>& parts) {
    // Spaces after the commas are kept, so the parts of "New York, NY, US" give "New York, NY".
    return parts.size() >= 2 ? parts[0] + "," + parts[1] : parts[0];
}

const char* truth(bool value) { return value ? "true" : "false"; }

}  // namespace

// The two hours are 7200 seconds, so a search made at 23:00 local time starts with the next day.
F2FlightSearchQuery::F2FlightSearchQuery(std::optional<std::string> origin, std::optional<std::string> destination)
    : departureDate(platform::Date::now().addingTimeInterval(7200)) {
    setFrom(std::move(origin));
    setTo(std::move(destination));
}

void F2FlightSearchQuery::setText(End& end, std::optional<std::string> text) {
    // A present text, even an empty one, drops the picked name, code and components. No text
    // clears just the typed text and leaves a pick in place.
    if (text) {
        end.name.reset();
        end.code.reset();
        end.components.reset();
        end.airportSpecific = false;
    }
    end.text = std::move(text);
}

void F2FlightSearchQuery::setPicked(End& end, const std::string& name, const std::string& code) {
    end.name = name;
    end.code = code;
    // The split also sets airportSpecific, so name, components and flag change together.
    end.components = splitComponentsFromName(name, &end.airportSpecific);
    end.text.reset();
}

platform::Value F2FlightSearchQuery::splitComponentsFromName(const std::string& name, bool* airportSpecific) {
    auto out = platform::Value::dictionary();
    bool specific = false;
    const auto pieces = splitAt(name, "()");
    if (pieces.size() > 1) {
        // A comma inside the parentheses marks them as the place, with the airport's name in
        // front. Without one, as in "New York, NY, US (All Airports)", the place is in front and
        // the airport text is a fixed one.
        if (pieces[1].find(',') == std::string::npos) {
            const auto parts = splitAt(pieces[0], ",");
            out[kCityDictKey] = parts[0];
            out[kLocationDictKey] = leadingParts(parts);
            out[kAirportDictKey] = std::string("All Airports");
        } else {
            const auto parts = splitAt(pieces[1], ",");
            out[kCityDictKey] = parts[0];
            out[kLocationDictKey] = leadingParts(parts);
            out[kAirportDictKey] = pieces[0];
            specific = true;
        }
    } else {
        // A name without parentheses gives a location alone; city and airport stay absent, and
        // component() then returns none for them.
        out[kLocationDictKey] = pieces[0];
    }
    if (airportSpecific) *airportSpecific = specific;
    return out;
}

// None when nothing was picked, when the key is absent or when its value is not a string.
std::optional<std::string> F2FlightSearchQuery::component(const End& end, const char* key) {
    if (!end.components) return std::nullopt;
    const platform::Value* value = end.components->find(key);
    if (!value || !value->string()) return std::nullopt;
    return *value->string();
}

// The picked code wins over the text. With neither, the request leaves out this end's key.
std::optional<std::string> F2FlightSearchQuery::endValue(const End& end) { return end.code ? end.code : end.text; }

void F2FlightSearchQuery::swapDirection() {
    // Each side takes the other's end whole: a side receiving a text loses its picked name.
    const End from = m_from;
    // Both ends are copied before either is reset, because setPicked below reads its name and code
    // by reference from these copies.
    const End to = m_to;
    m_from = End{};
    m_to = End{};
    if (to.code && to.name) setPicked(m_from, *to.name, *to.code);
    else m_from.text = to.text;
    if (from.code && from.name) setPicked(m_to, *from.name, *from.code);
    else m_to.text = from.text;
}

// The offset counts rows, not pages: with 50 rows a page, the second page starts at 50.
std::string F2FlightSearchQuery::requestStringForOffset(std::uint32_t offset) const {
    auto builder = F2JSON2WQSRequestBuilder::builderForDuzRequest("sch");
    builder.setValue(platform::Value("RequestByString"), "__type__");
    if (auto origin = endValue(m_from)) builder.setValue(platform::Value(*origin), "org");
    if (auto destination = endValue(m_to)) builder.setValue(platform::Value(*destination), "dest");
    builder.setValue(platform::Value::dictionary({{"__type__", platform::Value("ResultSetRange")},
                                                  {"rowOfst", platform::Value(std::int64_t{offset})},
                                                  {"numRw", platform::Value(std::int64_t{kRowsPerPage})}}),
                     "resRange");
    // Without airlines the code list is still sent, as an empty array.
    platform::Value::Array codes;
    if (airlines) {
        for (const auto& airline : *airlines) codes.emplace_back(airline.code());
    }
    // Without a departure date this dictionary goes out with its type alone, with neither a date
    // nor weekday flags.
    auto days = platform::Value::dictionary({{"__type__", platform::Value("DaysOfWeek")}});
    if (departureDate) {
        // The day as the device's calendar sees it; a formatter per request, never shared.
        auto formatter = platform::text::DateFormatter::create();
        formatter->setLocale(platform::text::Locale::posix());
        formatter->setTimeZone(platform::text::TimeZone::local());
        formatter->setDateFormat("yyyy-MM-dd zzz");
        days["effDate"] = formatter->string(*departureDate);
        const int weekday = platform::text::Calendar::components(*departureDate).weekday;  // 1 Sunday
        static const char* const keys[] = {"su", "mo", "tu", "we", "th", "fr", "sa"};
        // The calendar counts weekdays from 1 and the array from 0, hence i + 1: Wednesday is 4
        // and sets keys[3], "we", to "true" and the other six to "false". The flags are sent as
        // texts, not as booleans.
        for (int i = 0; i < 7; ++i) days[keys[i]] = std::string(truth(weekday == i + 1));
    }
    // A negative maxStop is sent as 0, so the two give the same request.
    auto filter = platform::Value::dictionary({{"__type__", platform::Value("FlightFilterType")},
                                               {"alnCd", platform::Value(std::move(codes))},
                                               {"depTR", platform::Value(std::int64_t{departTime})},
                                               {"arrTR", platform::Value(std::int64_t{arriveTime})},
                                               {"maxStp", platform::Value(std::int64_t{maxStop < 0 ? 0 : maxStop})},
                                               {"tType", platform::Value::dictionary({{"__type__", platform::Value("TransportType")},
                                                                                      {"air", platform::Value(truth(showPlanes))},
                                                                                      {"trn", platform::Value(truth(showTrains))}})},
                                               {"days", days}});
    // A maximum duration of 0 means no limit was set, and the key is left out.
    if (maxDuration != 0) filter["maxDur"] = std::int64_t{maxDuration};
    builder.setValue(filter, "flFilt");
    return builder.requestString();
}

std::shared_ptr<F2FlightSearchQuery> F2FlightSearchQuery::copy() const {
    // Passes on the typed texts first; a picked end has none and starts empty. The date the
    // constructor sets is overwritten below, also when this query has no date.
    auto out = std::make_shared<F2FlightSearchQuery>(m_from.text, m_to.text);
    out->showPlanes = showPlanes;
    out->showTrains = showTrains;
    out->maxDuration = maxDuration;
    out->maxStop = maxStop;
    out->departureDate = departureDate;
    out->arriveTime = arriveTime;
    out->departTime = departTime;
    out->airlines = airlines;
    // Picks go through the setters so that the copy builds its own components and airportSpecific
    // flag.
    if (m_from.name && m_from.code) out->setFromName(*m_from.name, *m_from.code);
    if (m_to.name && m_to.code) out->setToName(*m_to.name, *m_to.code);
    return out;
}
