/*
 * Fetches one page of search results. initWithQuery freezes the query and writes the request text
 * from that copy, readReply turns the reply into flights and carriers, and responseReceived passes
 * them on with the frozen query and offset, so that the delegate can tell which page they belong
 * to.
 */
#include "src/flights/API/Requests/F2FlightSearchRequest.h"

#include <json/value.h>

#include "platform/foundation/JsonSerialization.h"
#include "src/flights/API/F2DuzDataServiceDelegate.h"
#include "src/flights/Model/F2Airline.h"
#include "src/flights/Model/F2Flight.h"
#include "src/flights/Model/F2FlightLeg.h"
#include "src/flights/Model/F2FlightSearchQuery.h"

namespace {

// Gives JsonCpp's shared null value when the object lacks the key or is no object at all, so
// lookups can be chained without a test at each step. The result refers into `object` and must not
// outlive it.
const Json::Value& member(const Json::Value& object, const char* key) {
    return object.isObject() ? object[key] : Json::Value::nullSingleton();
}

// Numbers and nulls read as empty here, whereas asString alone would turn a number into text.
std::string textOf(const Json::Value& value) { return value.isString() ? value.asString() : std::string(); }

}  // namespace

std::shared_ptr<F2FlightSearchRequest> F2FlightSearchRequest::initWithQuery(const F2FlightSearchQuery& query, std::uint32_t offset,
                                                                            std::weak_ptr<F2DuzDataServiceDelegate> delegate,
                                                                            std::shared_ptr<Tarvo::Sender> sender) {
    auto sent = query.copy();
    // Set explicitly, so the copy carries the flag whatever copy() does with it. It must be set
    // before the request text is written from the copy.
    sent->isFilterActive = query.isFilterActive;
    auto request = std::make_shared<F2FlightSearchRequest>(Passkey(), sent, offset, std::move(delegate), std::move(sender));
    request->prepareWithRequest(sent->requestStringForOffset(offset));
    return request;
}

F2FlightSearchRequest::F2FlightSearchRequest(const Passkey&, std::shared_ptr<F2FlightSearchQuery> query, std::uint32_t offset,
                                             std::weak_ptr<F2DuzDataServiceDelegate> delegate, std::shared_ptr<Tarvo::Sender> sender)
    : F2DuzRequest(std::move(delegate), std::move(sender)), m_query(std::move(query)), m_offset(offset) {}

// Appends to both lists without clearing them, so the caller passes in empty ones.
void F2FlightSearchRequest::readReply(const Json::Value& reply, F2DuzDataServiceDelegate::Flights& flights, std::vector<F2Airline>& airlines) {
    const Json::Value& flt = member(reply, "flt");
    if (const Json::Value& list = member(flt, "flights"); list.isArray()) {
        for (const auto& flight : list) {
            F2Flight::Legs legs;
            if (const Json::Value& legList = member(flight, "leg"); legList.isArray()) {
                // An entry that is no object still gives an empty leg, so the number of legs
                // matches the reply.
                for (const auto& leg : legList) legs.push_back(F2FlightLeg::initWithReplyLeg(platform::JsonSerialization::fromJsonCpp(leg)));
            }
            // Every flight is kept, one without legs too: the list asks for its next page at the
            // count it holds, so a dropped flight would make the next page start a row early.
            flights.push_back(std::make_shared<F2Flight>(std::move(legs)));
        }
    }
    if (const Json::Value& list = member(flt, "airline"); list.isArray()) {
        // Carriers are not merged: two entries with the same code both stay, though they compare
        // equal.
        for (const auto& airline : list) airlines.emplace_back(textOf(member(airline, "alnNm")), textOf(member(airline, "alnCd")));
    }
}

void F2FlightSearchRequest::responseReceived(const Json::Value& reply) {
    if (auto error = responseErrorFromJson(reply)) {
        failedWithError(error);
        return;
    }
    F2DuzDataServiceDelegate::Flights flights;
    std::vector<F2Airline> airlines;
    // A reply with neither "err" nor "flt" ends as a success with no flights, not as a failure.
    readReply(reply, flights, airlines);
    // The invocation runs later on the main thread, so it owns its results and refers neither to
    // the reply nor to this request, which may both be gone by then.
    call([query = m_query, offset = m_offset, flights = std::move(flights), airlines = std::move(airlines)](F2DuzDataServiceDelegate& d) {
        d.didFindFlights(flights, airlines, query, offset);
    });
}

void F2FlightSearchRequest::failedWithError(const std::optional<platform::Error>& error) {
    call([query = m_query, offset = m_offset, error](F2DuzDataServiceDelegate& d) { d.failedToFindFlights(query, offset, error); });
}
