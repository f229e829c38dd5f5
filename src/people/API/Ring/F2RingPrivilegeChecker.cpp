#include "src/people/API/Ring/F2RingPrivilegeChecker.h"

#include "src/people/API/Ring/F2RingDataService.h"
#include "src/people/API/Ring/Requests/F2RingQuery.h"
#include "src/people/Model/F2PeopleJsonReads.h"

namespace R = F2PeopleJsonReads;

namespace {

class F2RingPrivilegeRequest final : public F2TarvoSenderJsonRequest {
public:
    using Answer = std::function<void(bool)>;
    using Failure = std::function<void(const platform::Error&)>;
    F2RingPrivilegeRequest(std::shared_ptr<const F2TarvoSenderQuery> query, const char* replyMember, Answer answer, Failure failure)
        : F2TarvoSenderJsonRequest(std::move(query), F2RingDataService::kAppId), replyMember_(replyMember),
          answer_(std::move(answer)), failure_(std::move(failure)) {}
    void handleResponse(const platform::Value& reply) override {
        if (const auto error = F2RingDataService::responseError(reply)) {
            failure_(*error);
            return;
        }
        const auto* response = R::object(reply, replyMember_);
        answer_(response && R::truth(*response, "HasAccess"));
    }
    void failedWithError(const platform::Error& error) override { failure_(error); }

private:
    const char* replyMember_;
    Answer answer_;
    Failure failure_;
};

}  // namespace

void F2RingPrivilegeChecker::getCallPrivilegeForQuery(const std::shared_ptr<const F2RingGetCallPrivilegeQuery>& query) {
    auto delegate = delegate_;
    doRequest(std::make_shared<F2RingPrivilegeRequest>(
        query, "GetPVFRingCallControlResponse",
        [delegate, query](bool privileged) {
            if (const auto d = delegate.lock()) d->didGetCallPrivilegeForQuery(*query, privileged);
        },
        [delegate, query](const platform::Error& error) {
            if (const auto d = delegate.lock()) d->failedToGetCallPrivilegeForQuery(*query, error);
        }));
}

void F2RingPrivilegeChecker::getFwdPrivilegeForQuery(const std::shared_ptr<const F2RingGetFwdPrivilegeQuery>& query) {
    auto delegate = delegate_;
    doRequest(std::make_shared<F2RingPrivilegeRequest>(
        query, "GetPVFRingCallFwdResponse",
        [delegate, query](bool privileged) {
            if (const auto d = delegate.lock()) d->didGetFwdPrivilegeForQuery(*query, privileged);
        },
        [delegate, query](const platform::Error& error) {
            if (const auto d = delegate.lock()) d->failedToGetFwdPrivilegeForQuery(*query, error);
        }));
}
