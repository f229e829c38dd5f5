#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Tarvo {
class Sender;
}
class F2PeopleDataServiceDelegate;
class F2PeopleKxdpQuery;
class F2PeopleSearchQuery;
class TarvoTransport;

// The people directory's client: searches by name in pages of 10 and fetches one person's
// profile, each one JSON request in the people envelope on application id 12345. Every request
// keeps the delegate it was started with until its answer has been delivered, on the main
// thread, through the main queue (the reply thread never waits for it); requests are independent
// and nothing is cached. Any thread.
class F2PeopleDataService {
public:
    static constexpr int kPageSize = 10;
    static constexpr std::int32_t kAppId = 12345;
    static constexpr const char* kErrorDomain = "F2 People Error";

    static std::shared_ptr<F2PeopleDataService> create(const std::weak_ptr<F2PeopleDataServiceDelegate>& delegate,
                                                       std::shared_ptr<Tarvo::Sender> sender, std::string deviceId);
    virtual ~F2PeopleDataService() = default;

    void setDelegate(std::weak_ptr<F2PeopleDataServiceDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<F2PeopleDataServiceDelegate> delegate() const { return delegate_.lock(); }

    virtual void findPeopleForQuery(const F2PeopleSearchQuery& query, int offset);
    virtual void getKxdpDataForQuery(const F2PeopleKxdpQuery& query);

protected:
    // For stand-ins in tests: no sender, so a request that does reach the base fails at once.
    F2PeopleDataService() = default;
    F2PeopleDataService(std::shared_ptr<Tarvo::Sender> sender, std::string deviceId)
        : sender_(std::move(sender)), deviceId_(std::move(deviceId)) {}

private:
    std::weak_ptr<F2PeopleDataServiceDelegate> delegate_;
    std::shared_ptr<Tarvo::Sender> sender_;
    std::string deviceId_;
};
