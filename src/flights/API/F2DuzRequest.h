#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Error.h"

namespace Json {
class Value;
}
namespace Tarvo {
class Sender;
}
class F2DuzDataServiceDelegate;

// One request of the flight service (a JSON service on application 12345): sends its text once,
// reads the reply on the reply thread and hands the outcome to the delegate on the main thread.
// The transport holds the request until its outcome; the delegate is held weakly, so a reply to a
// screen that is gone is dropped.
class F2DuzRequest : public std::enable_shared_from_this<F2DuzRequest> {
public:
    static constexpr std::int32_t kApplicationId = 12345;
    static constexpr const char* kDuzErrorDomain = "F2 Duz Error";

    virtual ~F2DuzRequest() = default;
    F2DuzRequest(const F2DuzRequest&) = delete;
    F2DuzRequest& operator=(const F2DuzRequest&) = delete;

    // Sends the request; only the first call sends.
    void start();
    const std::string& requestText() const { return m_requestText; }

    // The reply's "err" as an error of kDuzErrorDomain ("code", and "msg" under the domain's key),
    // or none when the reply has no "err".
    static std::optional<platform::Error> responseErrorFromJson(const Json::Value& reply);
    static platform::Error errorWithMessage(std::int64_t code, const std::string& message);

protected:
    F2DuzRequest(std::weak_ptr<F2DuzDataServiceDelegate> delegate, std::shared_ptr<Tarvo::Sender> sender);
    void prepareWithRequest(std::string requestText) { m_requestText = std::move(requestText); }

    // On the reply thread. A reply that cannot be read is a failure with no error.
    virtual void responseReceived(const Json::Value& reply) = 0;
    // On the reply thread or the thread of start.
    virtual void failedWithError(const std::optional<platform::Error>& error) = 0;
    // Runs `invocation` on the main thread with the delegate, when it is still there then.
    void call(std::function<void(F2DuzDataServiceDelegate&)> invocation) const;

private:
    const std::weak_ptr<F2DuzDataServiceDelegate> m_delegate;
    const std::shared_ptr<Tarvo::Sender> m_sender;
    std::string m_requestText;
    bool m_started = false;
};
