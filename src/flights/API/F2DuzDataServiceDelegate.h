#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Error.h"

class F2Airline;
class F2Flight;
class F2FlightSearchQuery;

// What the flight service tells a screen, always on the main thread and in reply order. Every
// operation is optional: the defaults do nothing.
class F2DuzDataServiceDelegate {
public:
    using Flights = std::vector<std::shared_ptr<F2Flight>>;

    virtual ~F2DuzDataServiceDelegate() = default;

    // `query` is the query as the page was asked for, not the screen's (which may have changed).
    virtual void didFindFlights(const Flights& flights, const std::vector<F2Airline>& airlines,
                                const std::shared_ptr<F2FlightSearchQuery>& query, std::uint32_t offset);
    // `error`: the service's "err", or none when the transport failed.
    virtual void failedToFindFlights(const std::shared_ptr<F2FlightSearchQuery>& query, std::uint32_t offset,
                                     const std::optional<platform::Error>& error);
    // `flight`: a new flight with the asked flight's legs and one extra entry per leg.
    virtual void didFindFlightDetails(const std::shared_ptr<F2Flight>& flight, const std::shared_ptr<F2Flight>& forFlight);
    virtual void failedToFindFlightDetails(const std::shared_ptr<F2Flight>& flight, const std::optional<platform::Error>& error);
    // Service-class code to display name, for the version asked for and the version of the table.
    virtual void didFindAvailableServiceClasses(const std::map<std::string, std::string>& classes, std::uint32_t version,
                                                std::uint32_t newVersion);
    virtual void failedToFindAvailableServiceClasses(std::uint32_t version, const std::optional<platform::Error>& error);
};
