/*
 * Asks the PROS service a yes-or-no question and reports the answer to a delegate it does not own.
 * getProsPrivilegeForQuery wraps the query in a request object and gives it to the base sender;
 * that object later reads the reply, checking for a refusal through responseError before it looks
 * at the right itself. Refusals leave by failedWithError.
 */
#include "src/people/API/F2ProsPrivilegeChecker.h"

#include "platform/foundation/JsonSerialization.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/people/Communications/F2ServiceError.h"
#include "src/people/Communications/F2TarvoProxJsonRequestBuilder.h"
#include "src/people/Model/F2PeopleJsonReads.h"

namespace R = F2PeopleJsonReads;

namespace {

// Carries one question and its own weak reference to the delegate, so it needs nothing from the
// checker once made. When the delegate has gone by the time of the answer, the answer is dropped.
class F2ProsPrivilegeRequest final : public F2TarvoSenderJsonRequest {
public:
    // The base is initialised before the members, so it gets its copy of the query before the
    // pointer is moved into prosQuery_.
    F2ProsPrivilegeRequest(std::shared_ptr<const F2ProsPrivilegeQuery> query, std::weak_ptr<F2ProsPrivilegeCheckerDelegate> delegate)
        : F2TarvoSenderJsonRequest(query, F2ProsPrivilegeChecker::kAppId), prosQuery_(std::move(query)), delegate_(std::move(delegate)) {}

    void handleResponse(const platform::Value& reply) override {
        KXLOG_DEBUG(KXConsoleCategory::TARVOSENDER, "%s", platform::JsonSerialization::write(reply, true).c_str());
        const auto* outer = R::object(reply, "CheckPROSPrivilegeRequest");
        const auto* response = outer ? R::object(*outer, "CheckPROSPrivilegeResponse") : nullptr;
        // This check also covers a null response, which is what allows *response to be read
        // further down.
        if (const auto error = F2ProsPrivilegeChecker::responseError(response)) {
            failedWithError(*error);
            return;
        }
        const auto* success = R::object(*response, "Success");
        // A reply without "Success" counts as not privileged, and not as an error.
        const bool privileged = success && R::truth(*success, "IsPrivileged");
        if (const auto delegate = delegate_.lock()) delegate->didGetProsPrivilegeForQuery(*prosQuery_, privileged);
    }
    void failedWithError(const platform::Error& error) override {
        if (const auto delegate = delegate_.lock()) delegate->failedToGetProsPrivilegeForQuery(*prosQuery_, error);
    }

private:
    const std::shared_ptr<const F2ProsPrivilegeQuery> prosQuery_;
    const std::weak_ptr<F2ProsPrivilegeCheckerDelegate> delegate_;
};

}  // namespace

std::string F2ProsPrivilegeQuery::requestString() const {
    auto builder = F2TarvoProxJsonRequestBuilder::builderForRequest("CheckPROSPrivilegeRequest");
    builder.setValue(platform::Value::dictionary(
                         {{"DeviceInfo", platform::Value::dictionary({{"AppName", "PROS"}, {"AppVersion", "1"}, {"SoftwareVersion", "2"}})}}),
                     "CheckPROSPrivilegeRequest");
    return builder.requestString();
}

std::optional<platform::Error> F2ProsPrivilegeChecker::responseError(const platform::Value* response) {
    // A missing response object is an error of its own, with code -1.
    if (!response) return F2ServiceError::make(kErrorDomain, -1, "Unknown response (expected CheckPROSPrivilegeResponse)");
    const auto* failure = response->find("Failure");
    if (!failure || failure->isNull()) return std::nullopt;
    // With both details present only the fatal one is reported; the other is read just when the
    // fatal one is missing.
    const platform::Value* detail = R::object(*failure, "FatalErrorInfo");
    if (!detail) detail = R::object(*failure, "NonFatalErrorInfo");
    // A failure without either detail is still a refusal, with code 0 and no text.
    if (!detail) return F2ServiceError::make(kErrorDomain, 0, "");
    return F2ServiceError::make(kErrorDomain, R::int32(*detail, "ErrorCode"), R::string(*detail, "ErrorMessage"));
}

void F2ProsPrivilegeChecker::getProsPrivilegeForQuery(const std::shared_ptr<const F2ProsPrivilegeQuery>& query) {
    // The request takes the delegate set at this moment; a later setDelegate does not redirect a
    // question already asked.
    doRequest(std::make_shared<F2ProsPrivilegeRequest>(query, delegate_));
}
