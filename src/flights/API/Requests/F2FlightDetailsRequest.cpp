/*
 * Asks for extra data on the legs of a flight and joins the reply to those legs. initWithFlight
 * writes one key per leg, extrasFromReply reads one entry per leg, and responseReceived puts both
 * into a new flight. Entries are matched to legs by position alone, so leg order must stay the
 * same from request to reply.
 */
#include "src/flights/API/Requests/F2FlightDetailsRequest.h"

#include <json/value.h>

#include "platform/foundation/JsonSerialization.h"
#include "src/flights/API/F2DuzDataServiceDelegate.h"
#include "src/flights/API/F2JSON2WQSRequestBuilder.h"
#include "src/flights/Model/F2Flight.h"
#include "src/flights/Model/F2FlightLeg.h"
#include "src/flights/Model/F2FlightLegExtra.h"

std::shared_ptr<F2FlightDetailsRequest> F2FlightDetailsRequest::initWithFlight(std::shared_ptr<F2Flight> flight,
                                                                              std::weak_ptr<F2DuzDataServiceDelegate> delegate,
                                                                              std::shared_ptr<Tarvo::Sender> sender) {
    auto builder = F2JSON2WQSRequestBuilder::builderForDuzRequest("info");
    builder.setValue(platform::Value("RequestMoreLegInfo"), "__type__");
    platform::Value::Array legs;
    // A null flight gives an empty "legs" list; responseReceived later turns its reply into a
    // failure.
    if (flight) {
        for (const auto& leg : flight->legs()) {
            auto key = platform::Value::dictionary({{"__type__", platform::Value("LegKey")},
                                                    {"depApt", platform::Value(leg->fromCode)},
                                                    {"arrApt", platform::Value(leg->toCode)},
                                                    {"alnCd", platform::Value(leg->airlineCode)}});
            // A leg without a time leaves the key out, so an unknown time is not sent as a number.
            if (leg->departTime) key["depTm"] = std::int64_t{leg->departTime->numericTime()};
            if (leg->arriveTime) key["arrTm"] = std::int64_t{leg->arriveTime->numericTime()};
            legs.push_back(std::move(key));
        }
    }
    builder.setValue(platform::Value(std::move(legs)), "legs");
    // The flight is moved away here, so the legs must have been read before this.
    auto request = std::make_shared<F2FlightDetailsRequest>(Passkey(), std::move(flight), std::move(delegate), std::move(sender));
    request->prepareWithRequest(builder.requestString());
    return request;
}

// Public because make_shared needs it; the Passkey argument steers creation through
// initWithFlight, which also sets the request text.
F2FlightDetailsRequest::F2FlightDetailsRequest(const Passkey&, std::shared_ptr<F2Flight> flight,
                                               std::weak_ptr<F2DuzDataServiceDelegate> delegate, std::shared_ptr<Tarvo::Sender> sender)
    : F2DuzRequest(std::move(delegate), std::move(sender)), m_flight(std::move(flight)) {}

std::optional<F2Flight::Extras> F2FlightDetailsRequest::extrasFromReply(const Json::Value& reply, std::size_t legs) {
    // JsonCpp rejects a key lookup on an array or a text, hence the isObject test before each
    // step.
    const Json::Value& det = reply.isObject() ? reply["det"] : Json::Value::nullSingleton();
    const Json::Value& info = det.isObject() ? det["info"] : Json::Value::nullSingleton();
    // With two legs, an "info" of one entry gives none: there is no telling which leg it belongs
    // to, and F2Flight would throw on the unequal counts.
    if (!info.isArray() || info.size() != legs) return std::nullopt;
    F2Flight::Extras extras;
    for (const auto& entry : info) extras.push_back(F2FlightLegExtra::initWithDictionary(platform::JsonSerialization::fromJsonCpp(entry)));
    return extras;
}

void F2FlightDetailsRequest::responseReceived(const Json::Value& reply) {
    if (auto error = responseErrorFromJson(reply)) {
        failedWithError(error);
        return;
    }
    // The null test comes first because the leg count is read through m_flight.
    auto extras = m_flight ? extrasFromReply(reply, m_flight->legs().size()) : std::nullopt;
    if (!extras) {
        failedWithError(errorWithMessage(0, "Could not find flight details"));
        return;
    }
    // The asked flight is left as it was, but both flights share the same leg objects, so a change
    // to a leg shows in both.
    auto detailed = std::make_shared<F2Flight>(m_flight->legs(), std::move(*extras));
    call([detailed, asked = m_flight](F2DuzDataServiceDelegate& d) { d.didFindFlightDetails(detailed, asked); });
}

void F2FlightDetailsRequest::failedWithError(const std::optional<platform::Error>& error) {
    call([flight = m_flight, error](F2DuzDataServiceDelegate& d) { d.failedToFindFlightDetails(flight, error); });
}
