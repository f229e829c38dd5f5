/*
 * Answers requests to three application ids of a test gateway with scripted replies and records
 * each body received. install creates the shared services object and registers one lambda per
 * application id; the lambdas work on that object for each request, while a test changes the
 * answers through the setters and reads the recorded bodies through the getters. Both sides meet
 * in the fields under mServicesMutex, and the getters return copies, so a caller can go through
 * them without the lock.
 */
#include "testing/gateway/TransactionServices.h"

#include <optional>
#include <string_view>

#include "testing/gateway/TestGateway.h"

namespace testgateway {

// Defined in this source file alone, so install can construct the services through
// std::make_shared, which needs a public constructor, while code that sees just the header cannot
// build a Passkey.
struct TransactionServices::Passkey {};

namespace {

constexpr std::int32_t kTransactionServicesNoticeRequestType = 158;

std::vector<std::uint8_t> transactionServicesBytes(std::string_view text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

// Builds one counted field. The length is in bytes and lets the value itself hold '|': key "echo"
// with value "a|b" gives "echo|3|a|b|".
std::string transactionServicesCounted(const std::string& key, const std::string& value) {
    return key + "|" + std::to_string(value.size()) + "|" + value + "|";
}

bool transactionServicesStartsWith(const std::string& text, std::string_view prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

TransactionServices::TransactionServices(const Passkey&) {}

std::shared_ptr<TransactionServices> TransactionServices::install(TestGateway& gateway) {
    auto services = std::make_shared<TransactionServices>(Passkey{});

    gateway.setServiceHandler(
        kEchoApplicationId, services,
        [](auto& self, const GatewayFrame& request, const SessionInfo&) -> std::optional<Reply> {
            const std::string body = request.bodyText();
            std::size_t serial = 0;
            {
                // Records and numbers the body before looking for a script prefix, so scripted and
                // silent requests count too: after one "silent|" request, the next plain echo
                // carries serial 2.
                std::lock_guard lock(self.mServicesMutex);
                self.mEchoRequests.push_back(body);
                serial = self.mEchoRequests.size();
            }
            Reply reply;
            if (transactionServicesStartsWith(body, "silent|")) return std::nullopt;
            if (transactionServicesStartsWith(body, "raw|")) {
                reply.payload = transactionServicesBytes(std::string_view(body).substr(4));
            } else if (transactionServicesStartsWith(body, "notice|")) {
                reply.payload = transactionServicesBytes(std::string_view(body).substr(7));
                reply.requestType = kTransactionServicesNoticeRequestType;
            } else {
                // Body "hi" as the third request gives "0|echo|2|hi|serial|1|3|".
                reply.payload = transactionServicesBytes("0|" + transactionServicesCounted("echo", body) +
                                                         transactionServicesCounted("serial", std::to_string(serial)));
            }
            return reply;
        });

    gateway.setServiceHandler(
        kStatusApplicationId, services,
        [](auto& self, const GatewayFrame& request, const SessionInfo&) -> std::optional<Reply> {
            Reply reply;
            std::lock_guard lock(self.mServicesMutex);
            self.mStatusRequests.push_back(request.bodyText());
            // The message goes in without a length, unlike the echo fields: code 5 with message
            // "busy" gives "5|busy|". For code 0 the message is left out.
            reply.payload = transactionServicesBytes(
                self.mStatusCode == 0 ? std::string("0|")
                                       : std::to_string(self.mStatusCode) + "|" + self.mStatusMessage + "|");
            return reply;
        });

    gateway.setServiceHandler(
        kPersistentApplicationId, services,
        [](auto& self, const GatewayFrame& request, const SessionInfo&) -> std::optional<Reply> {
            std::lock_guard lock(self.mServicesMutex);
            self.mPersistentRequests.push_back(request.bodyText());
            if (!self.mPersistentAnswering) return std::nullopt;
            Reply reply;
            reply.payload = transactionServicesBytes("0|");
            return reply;
        });
    return services;
}

void TransactionServices::setStatus(int code, const std::string& message) {
    std::lock_guard lock(mServicesMutex);
    mStatusCode = code;
    mStatusMessage = message;
}

void TransactionServices::setPersistentAnswering(bool answering) {
    std::lock_guard lock(mServicesMutex);
    mPersistentAnswering = answering;
}

std::vector<std::string> TransactionServices::echoRequests() const {
    std::lock_guard lock(mServicesMutex);
    return mEchoRequests;
}

std::vector<std::string> TransactionServices::statusRequests() const {
    std::lock_guard lock(mServicesMutex);
    return mStatusRequests;
}

std::vector<std::string> TransactionServices::persistentRequests() const {
    std::lock_guard lock(mServicesMutex);
    return mPersistentRequests;
}

}  // namespace testgateway
