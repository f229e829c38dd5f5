/*
 * Starts autocomplete requests over one shared sender and keeps them alive until they finish. The
 * service makes itself the delegate of each request, passes the outcome on to its own delegate and
 * then drops the request. The list of pending requests is guarded by a mutex, which is not held
 * while requests start or delegates are called.
 */
#include "src/home/autocomplete/MobAutoC/F2MobAutoCService.h"

#include <algorithm>
#include <utility>

#include "src/datacore/TarvoSender/Sender.h"
#include "src/home/autocomplete/MobAutoC/F2MobAutoCQuery.h"
#include "src/home/autocomplete/MobAutoC/F2MobAutoCRequest.h"

std::shared_ptr<F2MobAutoCService> F2MobAutoCService::create(std::weak_ptr<F2MobAutoCServiceDelegate> delegate,
                                                             std::shared_ptr<TarvoTransport> transport) {
    return std::make_shared<F2MobAutoCService>(Passkey(), std::move(delegate), Tarvo::Sender::create(std::move(transport)));
}

F2MobAutoCService::F2MobAutoCService(const Passkey&, std::weak_ptr<F2MobAutoCServiceDelegate> delegate,
                                     std::shared_ptr<Tarvo::Sender> sender)
    : delegate_(std::move(delegate)), sender_(std::move(sender)) {}

F2MobAutoCService::~F2MobAutoCService() = default;

std::shared_ptr<F2MobAutoCRequest> F2MobAutoCService::getDataForQuery(const std::shared_ptr<F2MobAutoCQuery>& query) {
    auto request = F2MobAutoCRequest::create(query, weak_from_this(), sender_);
    {
        std::lock_guard lock(requestsMutex_);
        // Stored before starting, so that even a very quick outcome finds its entry to release.
        requests_.push_back(request);
    }
    request->start();
    return request;
}

std::size_t F2MobAutoCService::requestsInFlight() const {
    std::lock_guard lock(requestsMutex_);
    return requests_.size();
}

void F2MobAutoCService::didGetAutoCompleteData(const std::vector<F2MobAutoCSection>& sections,
                                               const std::shared_ptr<F2MobAutoCQuery>& query) {
    // The delegate is called before the release, so requestsInFlight() still counts this request
    // during the call.
    if (const auto target = delegate_.lock()) target->didGetAutoCompleteData(sections, query);
    release(query);
}

void F2MobAutoCService::mobAutoCQueryFailed(const std::shared_ptr<F2MobAutoCQuery>& query, const platform::Error& error) {
    if (const auto target = delegate_.lock()) target->mobAutoCQueryFailed(query, error);
    release(query);
}

void F2MobAutoCService::release(const std::shared_ptr<F2MobAutoCQuery>& query) {
    // Declared before the lock, so it is destroyed after the mutex is unlocked; the request's
    // destructor cancels its callback and should not run under the lock.
    std::shared_ptr<F2MobAutoCRequest> finished;  // let go outside the lock
    std::lock_guard lock(requestsMutex_);
    const auto found = std::find_if(requests_.begin(), requests_.end(),
                                    [&](const auto& request) { return request->query() == query; });
    if (found == requests_.end()) return;
    finished = std::move(*found);
    requests_.erase(found);
}
