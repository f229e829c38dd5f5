#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Error.h"
#include "platform/foundation/Url.h"
#include "platform/foundation/Value.h"

namespace platform {

class UrlProtocol;

// The head of a reply a protocol gives: the address, its type, its length when known (-1 when
// not) and the text encoding of its body (empty when none).
struct UrlResponse {
    Url url;
    std::string mimeType;
    std::int64_t expectedContentLength = -1;
    std::string textEncodingName;
};

// Whether a reply may be kept by the loading system's cache (nothing here keeps one; the value
// is passed on for the client to read).
enum class UrlCacheStoragePolicy { Allowed = 0, AllowedInMemoryOnly = 1, NotAllowed = 2 };

// Hears one protocol object's answer: a response, data (in pieces), then the finish; or a
// failure. Calls may come on any thread; a client that lives on the main thread hops there.
class UrlProtocolClient {
public:
    virtual ~UrlProtocolClient() = default;
    virtual void didReceiveResponse(UrlProtocol& protocol, const UrlResponse& response, UrlCacheStoragePolicy policy) {
        (void)protocol;
        (void)response;
        (void)policy;
    }
    virtual void didLoadData(UrlProtocol& protocol, const Data& data) {
        (void)protocol;
        (void)data;
    }
    virtual void didFinishLoading(UrlProtocol& protocol) { (void)protocol; }
    virtual void didFail(UrlProtocol& protocol, const Error& error) {
        (void)protocol;
        (void)error;
    }
};

// A loader for the addresses it claims, registered process-wide by class. The platform's URL
// loading (the web view's pictures, UrlConnection) asks the registered classes, the last
// registered first, whether one claims an address before it loads the address itself.
//
// Registration is counted by class name: a class registered twice stays registered until it has
// been unregistered twice, so one owner going away cannot take the class from the next one.
// Registry calls are thread-safe; a class's `canInit` and `make` run without the registry's lock.
class UrlProtocol : public std::enable_shared_from_this<UrlProtocol> {
public:
    struct Class {
        std::string name;
        std::function<bool(const Url&)> canInit;
        std::function<std::shared_ptr<UrlProtocol>(const Url&, std::shared_ptr<UrlProtocolClient>)> make;
    };

    static void registerClass(Class protocolClass);
    static void unregisterClass(const std::string& name);
    // How many registrations of `name` are in force (0: not registered).
    static int registrationCount(const std::string& name);
    // A protocol object of the first registered class that claims `url`, not yet started; null
    // when none does.
    static std::shared_ptr<UrlProtocol> protocolForRequest(const Url& url, std::shared_ptr<UrlProtocolClient> client);

    // Loads `url` through a registered protocol and waits for its answer, at most `timeout`
    // seconds of the platform clock (on the main thread the main run loop turns meanwhile).
    // None when no protocol claims the address; else the body, or none with `error` set.
    struct SynchronousResult {
        std::optional<Data> body;
        std::optional<UrlResponse> response;
        std::optional<Error> error;
    };
    static std::optional<SynchronousResult> loadSynchronously(const Url& url, double timeout);

    UrlProtocol(Url request, std::shared_ptr<UrlProtocolClient> client);
    virtual ~UrlProtocol();
    UrlProtocol(const UrlProtocol&) = delete;
    UrlProtocol& operator=(const UrlProtocol&) = delete;

    virtual void startLoading() = 0;
    virtual void stopLoading() = 0;

    const Url& request() const { return request_; }
    const std::shared_ptr<UrlProtocolClient>& client() const { return client_; }

private:
    Url request_;
    std::shared_ptr<UrlProtocolClient> client_;
};

}  // namespace platform
