#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "src/flights/Model/F2FlightTime.h"

// One scheduled service of one carrier between two airports.
class F2FlightLeg {
public:
    // A leg copied from a key-value source that holds its writable properties under their own
    // names: "from", "fromLocation", "fromCode", "to", "toLocation", "toCode", "departTime",
    // "arriveTime", "layoverTime" (each the three- or four-digit clock text), "duration", "stops",
    // "flightNumber", "airlineName", "airlineCode", "planeDescription", "planeCode", "startDate",
    // "endDate" and "serviceClasses" (an array of codes). A property the source lacks keeps its
    // default; a null gives an empty text, no location, no time, 0 or no classes.
    static std::shared_ptr<F2FlightLeg> initWithSummary(const platform::Value& summary);
    // A leg object of the flight search reply ("depPrt", "depAptCd", "depTime", "alnNm", "days",
    // "svcCd"...), through initWithSummary. Missing texts read as empty, missing numbers as 0,
    // missing flags as false; an empty carrier name reads "Train" (plane "TRN"), else the
    // carrier's code, else "Unknown Airline".
    static std::shared_ptr<F2FlightLeg> initWithReplyLeg(const platform::Value& leg);

    std::string from, to, fromCode, toCode, airlineName, airlineCode, planeDescription, planeCode, startDate, endDate;
    std::optional<std::string> fromLocation, toLocation;
    std::optional<F2FlightTime> departTime, arriveTime, layoverTime;
    std::int64_t duration = 0;
    std::int64_t stops = 0;
    std::int64_t flightNumber = 0;
    std::optional<std::vector<std::string>> serviceClasses;

    // Day 0 Sunday to 6 Saturday; throws std::out_of_range ("Out of bounds") above 6.
    bool fliesOn(std::size_t day) const;
    void setFliesOn(const std::array<bool, 7>& days) { m_days = days; }
    // The location up to its first ","; none without a location.
    std::optional<std::string> fromCity() const;
    std::optional<std::string> toCity() const;

    // "Name (City, Region, Country)" into the name and the text in the parentheses.
    static std::pair<std::string, std::optional<std::string>> splitPlace(const std::string& text);

private:
    std::array<bool, 7> m_days{};
};
