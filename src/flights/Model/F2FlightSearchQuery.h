#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/foundation/Value.h"
#include "src/flights/Model/F2Airline.h"

// One flight-schedule search: the two ends (typed text, or an airport or city picked by name and
// code), the day and the filters; turned page by page into the flight service's "sch" request.
class F2FlightSearchQuery {
public:
    static constexpr std::uint32_t kRowsPerPage = 50;
    static constexpr const char* kCityDictKey = "kCityDictKey";
    static constexpr const char* kLocationDictKey = "kLocationDictKey";
    static constexpr const char* kAirportDictKey = "kAirportDictKey";

    // The day starts two hours from now.
    F2FlightSearchQuery(std::optional<std::string> origin, std::optional<std::string> destination);

    struct End {
        std::optional<std::string> text, name, code;
        std::optional<platform::Value> components;
        bool airportSpecific = false;
    };
    const End& fromEnd() const { return m_from; }
    const End& toEnd() const { return m_to; }
    void setFrom(std::optional<std::string> text) { setText(m_from, std::move(text)); }
    void setTo(std::optional<std::string> text) { setText(m_to, std::move(text)); }
    void setFromName(const std::string& name, const std::string& code) { setPicked(m_from, name, code); }
    void setToName(const std::string& name, const std::string& code) { setPicked(m_to, name, code); }
    std::optional<std::string> fromCity() const { return component(m_from, kCityDictKey); }
    std::optional<std::string> fromLocation() const { return component(m_from, kLocationDictKey); }
    std::optional<std::string> fromAirport() const { return component(m_from, kAirportDictKey); }
    std::optional<std::string> toCity() const { return component(m_to, kCityDictKey); }
    std::optional<std::string> toLocation() const { return component(m_to, kLocationDictKey); }
    std::optional<std::string> toAirport() const { return component(m_to, kAirportDictKey); }

    void swapDirection();
    // The "sch" request for the page starting at `offset`.
    std::string requestStringForOffset(std::uint32_t offset) const;
    std::string requestString() const { return requestStringForOffset(0); }
    bool isEqual(const F2FlightSearchQuery& other) const { return requestString() == other.requestString(); }
    // Everything but isFilterActive.
    std::shared_ptr<F2FlightSearchQuery> copy() const;

    // The parts of a picked name: "Harbour Intl (New York, NY, US)" is airport-specific with city
    // "New York", location "New York,NY" and airport "Harbour Intl "; "New York, NY, US (All
    // Airports)" is a city with airport "All Airports".
    static platform::Value splitComponentsFromName(const std::string& name, bool* airportSpecific);

    std::optional<platform::Date> departureDate;
    std::optional<std::vector<F2Airline>> airlines;
    std::uint32_t departTime = 0;
    std::uint32_t arriveTime = 0;
    std::int32_t maxStop = 0;
    std::uint32_t maxDuration = 0;
    bool showPlanes = true;
    bool showTrains = false;
    bool isFilterActive = false;

private:
    static void setText(End& end, std::optional<std::string> text);
    static void setPicked(End& end, const std::string& name, const std::string& code);
    static std::optional<std::string> component(const End& end, const char* key);
    static std::optional<std::string> endValue(const End& end);

    End m_from, m_to;
};
