#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Error.h"
#include "src/people/Communications/F2TarvoSender.h"
#include "src/people/Communications/F2TarvoSenderQuery.h"

// The prospect-contact right's question; every user's is the same.
class F2ProsPrivilegeQuery : public F2TarvoSenderQuery {
public:
    std::string requestString() const override;
};

// Hears the PROS answers, on the main thread.
class F2ProsPrivilegeCheckerDelegate {
public:
    virtual ~F2ProsPrivilegeCheckerDelegate() = default;
    virtual void didGetProsPrivilegeForQuery(const F2ProsPrivilegeQuery& query, bool privileged) = 0;
    virtual void failedToGetProsPrivilegeForQuery(const F2ProsPrivilegeQuery& query, const platform::Error& error) = 0;
};

// Asks the PROS service (application id 316) whether the user holds the prospect-contact right.
// The answer is under "CheckPROSPrivilegeRequest" / "CheckPROSPrivilegeResponse": a "Failure"
// is a refusal ("F2ProsErrorDomain", the fatal detail before the non-fatal one), otherwise
// "Success" / "IsPrivileged" (missing: false). Keeps no answer.
class F2ProsPrivilegeChecker : public F2TarvoSender {
public:
    static constexpr std::int32_t kAppId = 316;
    static constexpr const char* kErrorDomain = "F2ProsErrorDomain";
    F2ProsPrivilegeChecker(std::weak_ptr<F2ProsPrivilegeCheckerDelegate> delegate, std::shared_ptr<Tarvo::Sender> sender)
        : F2TarvoSender(std::move(sender)), delegate_(std::move(delegate)) {}

    void getProsPrivilegeForQuery(const std::shared_ptr<const F2ProsPrivilegeQuery>& query);
    void setDelegate(std::weak_ptr<F2ProsPrivilegeCheckerDelegate> delegate) { delegate_ = std::move(delegate); }

    // The refusal of a response object (null: an unexpected reply), or none.
    static std::optional<platform::Error> responseError(const platform::Value* response);

private:
    std::weak_ptr<F2ProsPrivilegeCheckerDelegate> delegate_;
};
