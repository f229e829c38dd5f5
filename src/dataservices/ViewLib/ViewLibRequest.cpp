/*
 * Writes the two kinds of view service request as '|'-separated text and hands them to the
 * transaction layer. A factory finishes the whole body before it constructs the object, and every
 * member is const, so the body and the values it was built from always agree. Both createResponse
 * and getServerRequest pass on shared_from_this(), so a request must be owned by a shared_ptr, as
 * the factories arrange.
 */
#include "src/dataservices/ViewLib/ViewLibRequest.h"

#include <utility>

#include "src/dataservices/ViewLib/ViewLibResponse.h"
#include "src/foundation/kxcpplib/ByteBuffer.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"

// Defined in this file alone: other code sees an incomplete type and cannot call the constructor,
// which has to be public for make_shared.
struct ViewLibRequest::Passkey {};

namespace {

// Free texts (device model, view key, parameter keys and values) go as counted fields, so that a
// "|" inside a value can never shift the fields the server reads.
void viewLibPutCounted(ByteBuffer& body, const std::string& text) {
    body.putLengthPrepended(text, "|").put('|');
}

}  // namespace

std::shared_ptr<ViewLibRequest> ViewLibRequest::createParametersRequest(const std::string& viewKey,
                                                                        std::int32_t appId,
                                                                        const std::string& deviceModel) {
    ByteBuffer body(64);
    body.put(kParametersFunctionId).put('|');
    viewLibPutCounted(body, deviceModel);
    viewLibPutCounted(body, viewKey);
    // The body of a parameters request has no version field; the 0 merely fills the member.
    return std::make_shared<ViewLibRequest>(Passkey{}, Kind::Parameters, viewKey, appId, deviceModel, 0,
                                            body.toString());
}

std::shared_ptr<ViewLibRequest> ViewLibRequest::createViewAndDataRequest(const std::string& viewKey,
                                                                         const ParameterList& parameters,
                                                                         std::int32_t parameterVersion,
                                                                         std::int32_t appId,
                                                                         const std::string& deviceModel) {
    ByteBuffer body(128);
    body.put(kViewAndDataFunctionId).put('|');
    viewLibPutCounted(body, deviceModel);
    viewLibPutCounted(body, viewKey);
    body.put(static_cast<int>(parameterVersion)).put('|');
    // The count goes out ahead of the pairs, so it must leave out null entries by the same test as
    // the writing loop. A list of three with one null sends 2 and then two pairs; counting all
    // three would announce a pair that never comes.
    int count = 0;
    for (const auto& parameter : parameters) {
        if (parameter) ++count;
    }
    body.put(count).put('|');
    for (const auto& parameter : parameters) {
        if (!parameter) continue;
        viewLibPutCounted(body, parameter->key());
        viewLibPutCounted(body, parameter->currentValueString());
    }
    return std::make_shared<ViewLibRequest>(Passkey{}, Kind::ViewAndData, viewKey, appId, deviceModel,
                                            parameterVersion, body.toString());
}

ViewLibRequest::ViewLibRequest(const Passkey&, Kind kind, std::string viewKey, std::int32_t appId,
                               std::string deviceModel, std::int32_t parameterVersion, std::string body)
    : kind_(kind),
      viewKey_(std::move(viewKey)),
      appId_(appId),
      deviceModel_(std::move(deviceModel)),
      parameterVersion_(parameterVersion),
      body_(std::move(body)) {}

ViewLibRequest::~ViewLibRequest() = default;

std::shared_ptr<Response> ViewLibRequest::createResponse() const {
    // The reply does not say which layout it has, so the kind of the request decides whether
    // tables are read.
    return std::make_shared<ViewLibResponse>(shared_from_this(), kind_ == Kind::ViewAndData);
}

std::shared_ptr<const ServerRequest> ViewLibRequest::getServerRequest(const std::string& serverType) const {
    if (serverType != TransactionServerRequest::TYPE_NAME) return nullptr;
    // The buffer gets its own copy of the body, so body_ stays intact however often this is
    // called.
    return TransactionServerRequest::createTransactionServerRequest(shared_from_this(), appId_,
                                                                    std::make_shared<ByteBuffer>(body_));
}
