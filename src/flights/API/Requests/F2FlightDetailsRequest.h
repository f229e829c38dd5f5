#pragma once

#include <memory>

#include <optional>

#include "src/flights/API/F2DuzRequest.h"
#include "src/flights/Model/F2Flight.h"

// The details of every leg of one flight ("info"): time zones, airports, the carrier's telephone
// and site, day offsets and durations.
class F2FlightDetailsRequest : public F2DuzRequest {
public:
    static std::shared_ptr<F2FlightDetailsRequest> initWithFlight(std::shared_ptr<F2Flight> flight,
                                                                  std::weak_ptr<F2DuzDataServiceDelegate> delegate,
                                                                  std::shared_ptr<Tarvo::Sender> sender);
    const std::shared_ptr<F2Flight>& flight() const { return m_flight; }
    // One extra entry per leg from "det" "info", or none when that is no array of `legs` entries.
    static std::optional<F2Flight::Extras> extrasFromReply(const Json::Value& reply, std::size_t legs);

    struct Passkey;
    F2FlightDetailsRequest(const Passkey&, std::shared_ptr<F2Flight> flight, std::weak_ptr<F2DuzDataServiceDelegate> delegate,
                           std::shared_ptr<Tarvo::Sender> sender);

protected:
    void responseReceived(const Json::Value& reply) override;
    void failedWithError(const std::optional<platform::Error>& error) override;

private:
    const std::shared_ptr<F2Flight> m_flight;
};

struct F2FlightDetailsRequest::Passkey {
private:
    Passkey() = default;
    friend class F2FlightDetailsRequest;
};
