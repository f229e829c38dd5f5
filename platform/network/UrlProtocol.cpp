#include "platform/network/UrlProtocol.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Thread.h"

namespace platform {

namespace {

struct UrlProtocolRegistration {
    UrlProtocol::Class protocolClass;
    int count = 0;
};

struct UrlProtocolRegistry {
    std::mutex registryMutex;  // guards `classes`
    std::vector<UrlProtocolRegistration> classes;  // in order of first registration
};

UrlProtocolRegistry& urlProtocolRegistry() {
    static UrlProtocolRegistry registry;
    return registry;
}

// Collects one answer for loadSynchronously; the protocol may answer on any thread.
class UrlProtocolWaiter : public UrlProtocolClient {
public:
    void didReceiveResponse(UrlProtocol&, const UrlResponse& response, UrlCacheStoragePolicy) override {
        std::lock_guard lock(resultMutex);
        result.response = response;
    }
    void didLoadData(UrlProtocol&, const Data& data) override {
        std::lock_guard lock(resultMutex);
        body.insert(body.end(), data.begin(), data.end());
    }
    void didFinishLoading(UrlProtocol&) override {
        std::lock_guard lock(resultMutex);
        result.body = std::move(body);
        finish();
    }
    void didFail(UrlProtocol&, const Error& error) override {
        std::lock_guard lock(resultMutex);
        result.error = error;
        finish();
    }
    bool done() {
        std::lock_guard lock(resultMutex);
        return finished;
    }

    std::mutex resultMutex;  // guards the fields below
    std::condition_variable finishedChanged;
    UrlProtocol::SynchronousResult result;
    Data body;
    bool finished = false;

private:
    void finish() {
        finished = true;
        finishedChanged.notify_all();
        RunLoop::main().wakeUp();
    }
};

}  // namespace

void UrlProtocol::registerClass(Class protocolClass) {
    auto& registry = urlProtocolRegistry();
    std::lock_guard lock(registry.registryMutex);
    for (auto& registration : registry.classes) {
        if (registration.protocolClass.name != protocolClass.name) continue;
        ++registration.count;
        return;
    }
    registry.classes.push_back({std::move(protocolClass), 1});
}

void UrlProtocol::unregisterClass(const std::string& name) {
    auto& registry = urlProtocolRegistry();
    std::lock_guard lock(registry.registryMutex);
    auto it = std::find_if(registry.classes.begin(), registry.classes.end(),
                           [&](const UrlProtocolRegistration& r) { return r.protocolClass.name == name; });
    if (it == registry.classes.end()) return;
    if (--it->count <= 0) registry.classes.erase(it);
}

int UrlProtocol::registrationCount(const std::string& name) {
    auto& registry = urlProtocolRegistry();
    std::lock_guard lock(registry.registryMutex);
    for (const auto& registration : registry.classes) {
        if (registration.protocolClass.name == name) return registration.count;
    }
    return 0;
}

std::shared_ptr<UrlProtocol> UrlProtocol::protocolForRequest(const Url& url, std::shared_ptr<UrlProtocolClient> client) {
    std::vector<Class> classes;
    {
        auto& registry = urlProtocolRegistry();
        std::lock_guard lock(registry.registryMutex);
        for (const auto& registration : registry.classes) classes.push_back(registration.protocolClass);
    }
    // The class registered last is asked first, so a later registration can take over addresses.
    for (auto it = classes.rbegin(); it != classes.rend(); ++it) {
        if (it->canInit && it->make && it->canInit(url)) return it->make(url, std::move(client));
    }
    return nullptr;
}

std::optional<UrlProtocol::SynchronousResult> UrlProtocol::loadSynchronously(const Url& url, double timeout) {
    auto waiter = std::make_shared<UrlProtocolWaiter>();
    auto protocol = protocolForRequest(url, waiter);
    if (!protocol) return std::nullopt;
    protocol->startLoading();
    bool finished = false;
    if (isMainThread()) {
        finished = RunLoop::main().runUntil([&] { return waiter->done(); }, timeout);
    } else {
        std::unique_lock lock(waiter->resultMutex);
        finished = waiter->finishedChanged.wait_for(lock, std::chrono::duration<double>(timeout), [&] { return waiter->finished; });
    }
    if (!finished) {
        protocol->stopLoading();
        SynchronousResult timedOut;
        timedOut.error = Error("NSURLErrorDomain", -1001, Value::dictionary({{std::string(Error::kLocalizedDescriptionKey), Value("The request timed out.")}}));
        return timedOut;
    }
    std::lock_guard lock(waiter->resultMutex);
    return waiter->result;
}

UrlProtocol::UrlProtocol(Url request, std::shared_ptr<UrlProtocolClient> client)
    : request_(std::move(request)), client_(std::move(client)) {}

UrlProtocol::~UrlProtocol() = default;

}  // namespace platform
