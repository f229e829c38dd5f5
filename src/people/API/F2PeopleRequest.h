#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Error.h"
#include "src/datacore/TarvoSender/Sender.h"

namespace platform {
class Value;
}
class F2PeopleDataServiceDelegate;

// One request of the people directory on application id 12345: prepared once with its body and its
// two handlers, then started. The reply (as a value) and a failure (the sender's kind of failure)
// reach their handlers on the main queue, in reply order; the request holds its delegate, and
// the handlers may hold the request, until then.
class F2PeopleRequest : public std::enable_shared_from_this<F2PeopleRequest> {
public:
    using OnSuccess = std::function<void(const platform::Value&)>;
    using OnFailure = std::function<void(Tarvo::Sender::Error)>;

    explicit F2PeopleRequest(std::shared_ptr<Tarvo::Sender> sender);
    virtual ~F2PeopleRequest();

    void prepareWithRequest(const std::string& request, OnSuccess onSuccess, OnFailure onFailure);
    // Sends the prepared request, once. Without a sender the failure comes at once (through the
    // main queue), as no connection.
    void start();

    // The refusal a reply states in a non-null "ErrorInfo" ("ErrorCode", "ErrorMessage"), or none.
    static std::optional<platform::Error> responseErrorFromJson(const platform::Value& reply);
    // A failure on the way: domain "F2 People Error", the kind as code, no user information.
    static platform::Error transportError(Tarvo::Sender::Error kind);

    const std::shared_ptr<F2PeopleDataServiceDelegate>& delegate() const { return m_delegate; }
    void setDelegate(std::shared_ptr<F2PeopleDataServiceDelegate> delegate) { m_delegate = std::move(delegate); }
    const std::shared_ptr<Tarvo::Sender>& sender() const { return m_sender; }

private:
    std::shared_ptr<Tarvo::Sender> m_sender;
    std::shared_ptr<Tarvo::Sender::Callback> m_req;
    OnFailure m_onFailure;
    std::shared_ptr<F2PeopleDataServiceDelegate> m_delegate;
};
