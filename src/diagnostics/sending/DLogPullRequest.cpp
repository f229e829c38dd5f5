/*
 * Builds one upload to the log service and its body text. The fields given to create never change,
 * but the requester may be set afterwards; body reads it when getServerRequest wraps the text for
 * the transport, so it has to be set before the transaction starts. createResponse pairs the
 * request with the DLogPullResponse that will parse the reply.
 */
#include "src/diagnostics/sending/DLogPullRequest.h"

#include "src/diagnostics/logs/DiagnosticsProvider.h"
#include "src/diagnostics/sending/DLogPullResponse.h"
#include "src/foundation/kxcpplib/ByteBuffer.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"

// Declared in the header but defined here, so other files cannot call the constructor, which
// make_shared needs to be public; create is the way in, and it guarantees the shared ownership
// that shared_from_this requires.
struct DLogPullRequest::Passkey {};

std::shared_ptr<DLogPullRequest> DLogPullRequest::create(const std::string& identifier, int category,
                                                         const std::string& content, const std::string& appVersion,
                                                         const std::string& deviceType,
                                                         const std::string& deviceModel,
                                                         const std::string& osVersion) {
    return std::make_shared<DLogPullRequest>(Passkey{}, identifier, category, content, appVersion, deviceType,
                                             deviceModel, osVersion);
}

DLogPullRequest::DLogPullRequest(const Passkey&, std::string identifier, int category, std::string content,
                                 std::string appVersion, std::string deviceType, std::string deviceModel,
                                 std::string osVersion)
    : identifier_(std::move(identifier)),
      category_(category),
      content_(std::move(content)),
      appVersion_(std::move(appVersion)),
      deviceType_(std::move(deviceType)),
      deviceModel_(std::move(deviceModel)),
      osVersion_(std::move(osVersion)) {}

int DLogPullRequest::logType() const {
    switch (category_) {
        case DiagnosticsProvider::Crashes: return 2;
        case DiagnosticsProvider::DeviceInformation: return 3;
        default: return 1;
    }
}

std::string DLogPullRequest::body() const {
    ByteBuffer buffer(static_cast<int>(content_.size() + 128));
    // With requester 42, app version 5.1 and a general log the text is 0|42|iOS|5.1|1| and then
    // the content; with -1 it starts 1|iOS|5.1|1| and has no requester field.
    if (requesterUuid_ == -1) {
        buffer.put("1|");
    } else {
        buffer.put("0|").put(static_cast<int>(requesterUuid_)).put('|');
    }
    buffer.put(DLOGPULL_CLIENT_NAME).put('|').put(appVersion_).put('|').put(logType()).put('|');
    if (logType() == 2) {
        buffer.put(deviceType_).put('|').put(deviceModel_).put('|').put(osVersion_).put('|').put(appVersion_).put('|');
    }
    // The content must stay last: it is not escaped, so a bar inside it would otherwise look like
    // a field separator.
    buffer.put(content_);
    return buffer.toString();
}

std::shared_ptr<Response> DLogPullRequest::createResponse() const {
    return DLogPullResponse::create(shared_from_this());
}

std::shared_ptr<const ServerRequest> DLogPullRequest::getServerRequest(const std::string& serverType) const {
    if (serverType != TransactionServerRequest::TYPE_NAME) return nullptr;
    return TransactionServerRequest::createTransactionServerRequest(shared_from_this(), APP_ID,
                                                                    std::make_shared<ByteBuffer>(body()));
}
