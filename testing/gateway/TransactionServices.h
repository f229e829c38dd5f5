#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace testgateway {

class TestGateway;

// Demo services of the transaction layer, answering in the common reply shape of the gateway
// services: an error code, then key and counted-value fields ("0|key|<length>|value|").
//
// - Echo (application kEchoApplicationId): answers "0|echo|<n>|<body>|serial|<m>|<count>|", the
//   request's body and the number of echo requests received so far (so two replies to the same
//   body differ). A body may script the answer instead:
//     "raw|<payload>"   answers <payload> byte for byte (for example "raw|7|" answers "7|");
//     "notice|<text>"   answers with a gateway notice (request type 158) carrying <text>;
//     "silent|..."      answers nothing.
// - Status (application kStatusApplicationId): answers the status set with setStatus, "0|" at first.
// - Persistent (application kPersistentApplicationId): records every body received and answers
//   "0|", or nothing while answering is turned off.
class TransactionServices : public std::enable_shared_from_this<TransactionServices> {
public:
    static constexpr std::int32_t kEchoApplicationId = 4901;
    static constexpr std::int32_t kStatusApplicationId = 4902;
    static constexpr std::int32_t kPersistentApplicationId = 4903;

    // Installs the three handlers on `gateway`; they hold the services weakly (a handler of
    // services that are gone answers nothing).
    static std::shared_ptr<TransactionServices> install(TestGateway& gateway);

    // The status service's answer: "0|" for code 0, "<code>|<message>|" otherwise.
    void setStatus(int code, const std::string& message);
    // Whether the persistent service answers what it receives.
    void setPersistentAnswering(bool answering);

    // Bodies received by each service, in order of arrival.
    std::vector<std::string> echoRequests() const;
    std::vector<std::string> statusRequests() const;
    std::vector<std::string> persistentRequests() const;

    struct Passkey;
    explicit TransactionServices(const Passkey&);

private:
    mutable std::mutex mServicesMutex;  // guards every field below
    int mStatusCode = 0;
    std::string mStatusMessage;
    bool mPersistentAnswering = true;
    std::vector<std::string> mEchoRequests;
    std::vector<std::string> mStatusRequests;
    std::vector<std::string> mPersistentRequests;
};

}  // namespace testgateway
