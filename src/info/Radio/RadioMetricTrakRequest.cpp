/*
 * Reports one event as a JSON body for the transaction transport. The two named factories choose
 * an id and stamp the current moment, and create() turns that moment into text straight away.
 * Because the request stores finished text, body() gives the same result however late or often it
 * is sent.
 */
#include "src/info/Radio/RadioMetricTrakRequest.h"

#include <json/value.h>
#include <json/writer.h>

#include "src/foundation/kxcpplib/ByteBuffer.h"
#include "src/foundation/kxlib/NSDateKXAdditions.h"
#include "src/transport/Communication/Responses/GenericResponse.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"

std::shared_ptr<RadioMetricTrakRequest> RadioMetricTrakRequest::create(std::string id, platform::Date at) {
    return std::shared_ptr<RadioMetricTrakRequest>(new RadioMetricTrakRequest(std::move(id), NSDateKXAdditions::rfc3339DateString(at)));
}

std::shared_ptr<RadioMetricTrakRequest> RadioMetricTrakRequest::createRequestForSonavoxAppFound() {
    return create(kAppFoundId, platform::Date::now());
}

std::shared_ptr<RadioMetricTrakRequest> RadioMetricTrakRequest::createRequestForSonavoxAppNotFound() {
    return create(kAppNotFoundId, platform::Date::now());
}

// For the app-found id the result is
// {"TrakHitRequest":{"deviceType":"iPhone","trakEntry":[{"hits":[{"noHits":1,"time":…}],"id":"TRAK_766914"}]}}.
std::string RadioMetricTrakRequest::body() const {
    Json::Value hit(Json::objectValue);
    hit["time"] = time_;
    hit["noHits"] = 1;
    Json::Value entry(Json::objectValue);
    entry["id"] = id_;
    // append() turns the still-null member into an array, so a single hit is sent as a list of
    // one.
    entry["hits"].append(hit);
    Json::Value root(Json::objectValue);
    root["TrakHitRequest"]["trakEntry"].append(entry);
    root["TrakHitRequest"]["deviceType"] = "iPhone";
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    writer["emitUTF8"] = true;
    return Json::writeString(writer, root);
}

std::shared_ptr<Response> RadioMetricTrakRequest::createResponse() const { return GenericResponse::create(shared_from_this()); }

std::shared_ptr<const ServerRequest> RadioMetricTrakRequest::getServerRequest(const std::string& serverType) const {
    // A null result tells the caller that this request has no form for the transport it named.
    if (serverType != TransactionServerRequest::TYPE_NAME) return nullptr;
    return TransactionServerRequest::createOnceTransactionServerRequest(shared_from_this(), kApplicationId, std::make_shared<ByteBuffer>(body()));
}
