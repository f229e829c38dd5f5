#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "testing/gateway/TestGateway.h"

namespace testgateway {

class SharedRequestServices;

// The demo flight service "mobflysv" 1.4 (136343), a JSON service on application 12345, as
// docs/flights.md says: "sch" pages a seeded timetable among JFK, LGA, EWR, LHR, LGW, CDG and BOS
// (carriers "Example Air" ZA and "Sample Airways" ZM, a train LHR-CDG; JFK-LHR 112 non-stop
// flights a day, BOS-CDG only connections) under its filters, with ends given as codes or city
// names; "info" the details of each leg; "scd" the service classes (version 3: F, J, W, Y).
// It answers the requests of its name that application 12345's dispatcher hands it
// (SharedRequestServices). Thread-safe.
class FlightServices : public std::enable_shared_from_this<FlightServices> {
public:
    static constexpr std::int32_t kApplicationId = 12345;
    static constexpr const char* kServiceName = "mobflysv";
    // Flights a day between JFK and LHR.
    static constexpr int kJfkLhrFlights = 112;

    // Answers "mobflysv" on the 12345 dispatcher of `shared`.
    static std::shared_ptr<FlightServices> install(SharedRequestServices& shared);
    static std::shared_ptr<FlightServices> create();

    // How one request ("sch", "info", "scd") answers until scripted back to Answer: its "err"
    // (code, message), a text that is no JSON, a JSON object of the wrong shape, or nothing.
    enum class Script { Answer, Error, NotJson, WrongShape, Silent };
    void script(const std::string& requestName, Script script, int code = 7, std::string message = "Service unavailable");
    // Bodies received for this service, in order of arrival.
    std::vector<std::string> requests() const;

    // The answer to one request body (for the handler and the fuzz seeds); nothing for silence.
    std::optional<std::string> answer(const std::string& body);
    // Whether a body is addressed to this service.
    static bool isFlightRequest(const std::string& body);
    // The autocomplete rows of "DUZ_CITIES_AIRPORTS" (application 118's pair reply): FK the code,
    // FD "Harbour Intl (New York, NY, US)" for an airport or "New York, NY, US (All Airports)" for
    // a city, for the entries whose code or name starts with the text; none for another context.
    static std::optional<std::string> answerAutoComplete(const std::string& context, const std::string& entry);

    struct Passkey;
    explicit FlightServices(const Passkey&);

private:
    struct Scripted {
        Script script = Script::Answer;
        int code = 0;
        std::string message;
    };
    mutable std::mutex flightMutex_;  // guards every field below
    std::vector<std::string> requests_;
    std::map<std::string, Scripted> scripts_;
};

struct FlightServices::Passkey {
private:
    Passkey() = default;
    friend class FlightServices;
};

}  // namespace testgateway
