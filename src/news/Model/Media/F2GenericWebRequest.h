#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "src/news/Utils/Operations/F2NewsGenericNonConcurentOperation.h"

namespace platform {
class UrlSession;
class UrlSessionTask;
}  // namespace platform

// One URL load as an operation: set `requestURL` and a completion block, call start; the
// connection runs on the main thread (protocol default cache policy, 60 s time-out, the
// certificate deny-list on top of the usual trust checks). When it finishes, `error` and
// `receivedBody` tell how it went: a connection error passes through with empty data; a cancel
// noticed while data arrives ends with empty data and no error; a URL no connection can be made
// for ends with kNoConnectionDomain code 1 and no body. The HTTP status is not judged here.
class F2GenericWebRequest : public F2NewsGenericNonConcurentOperation {
public:
    static constexpr const char* kNoConnectionDomain = "A generic web request could not create the connection";

    static std::shared_ptr<F2GenericWebRequest> create() { return std::make_shared<F2GenericWebRequest>(); }
    ~F2GenericWebRequest() override;

    void setRequestURL(std::string url) { requestURL_ = std::move(url); }
    const std::string& requestURL() const { return requestURL_; }
    // Set once finished.
    std::optional<platform::Data> receivedBody() const;

    void start() override;
    bool isAsynchronous() const override { return true; }

private:
    class Delegate;
    void openConnection();
    void didReceiveResponse();
    void didReceiveData(const std::uint8_t* bytes, std::size_t length);
    void didComplete(const std::optional<platform::Error>& error);
    void end(std::optional<platform::Data> body);

    std::string requestURL_;
    // Touched on the main thread only while loading; receivedBody_ under bodyMutex_.
    std::shared_ptr<platform::UrlSession> urlConnection_;
    std::shared_ptr<platform::UrlSessionTask> task_;
    std::optional<platform::Data> mutableReceivedData_;
    bool ended_ = false;
    mutable std::mutex bodyMutex_;
    std::optional<platform::Data> receivedBody_;
};
