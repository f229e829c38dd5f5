#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "src/home/autocomplete/MobAutoC/F2MobAutoCServiceDelegate.h"

class F2MobAutoCQuery;
class F2MobAutoCRequest;
class TarvoTransport;
namespace Tarvo {
class Sender;
}

// The JSON autocomplete service (application 305) for the people, contact and prospect pickers:
// sends queries and hands each outcome to its delegate (held weakly) on the main thread. Keeps
// every request it started until its outcome has been delivered; queries still out when the
// service goes deliver nothing. There is no way to cancel a query.
class F2MobAutoCService : public F2MobAutoCServiceDelegate, public std::enable_shared_from_this<F2MobAutoCService> {
public:
    // initWithDelegate:transport:
    static std::shared_ptr<F2MobAutoCService> create(std::weak_ptr<F2MobAutoCServiceDelegate> delegate,
                                                     std::shared_ptr<TarvoTransport> transport);

    std::shared_ptr<F2MobAutoCRequest> getDataForQuery(const std::shared_ptr<F2MobAutoCQuery>& query);
    // Requests started and not yet delivered.
    std::size_t requestsInFlight() const;

    void didGetAutoCompleteData(const std::vector<F2MobAutoCSection>& sections,
                                const std::shared_ptr<F2MobAutoCQuery>& query) override;
    void mobAutoCQueryFailed(const std::shared_ptr<F2MobAutoCQuery>& query, const platform::Error& error) override;

    struct Passkey;
    F2MobAutoCService(const Passkey&, std::weak_ptr<F2MobAutoCServiceDelegate> delegate,
                      std::shared_ptr<Tarvo::Sender> sender);
    ~F2MobAutoCService() override;

private:
    void release(const std::shared_ptr<F2MobAutoCQuery>& query);

    const std::weak_ptr<F2MobAutoCServiceDelegate> delegate_;
    const std::shared_ptr<Tarvo::Sender> sender_;
    mutable std::mutex requestsMutex_;  // guards requests_
    std::vector<std::shared_ptr<F2MobAutoCRequest>> requests_;
};

struct F2MobAutoCService::Passkey {
private:
    Passkey() = default;
    friend class F2MobAutoCService;
};
