#include "platform/foundation/NotificationCenter.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <iterator>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

ObserverToken& ObserverToken::operator=(ObserverToken&& other) noexcept {
    if (this != &other) {
        reset();
        remove_ = std::move(other.remove_);
        other.remove_ = nullptr;
    }
    return *this;
}

void ObserverToken::reset() {
    // Moved out first, so that a removal that ends up destroying this token again finds it empty.
    auto remove = std::move(remove_);
    remove_ = nullptr;
    if (remove) remove();
}

struct NotificationCenter::Impl {
    // One observation. Shared between the center's lists and the snapshot a post takes, so that a
    // removal made while the post is delivering (by the handler itself or by another thread) stops
    // every later delivery of that post too.
    struct Observation {
        std::uint64_t sequence = 0;
        bool isBlock = false;
        std::weak_ptr<const void> observer;  // unused for block observations
        const void* observerKey = nullptr;   // the observer's address, for removeObserver
        std::string name;
        bool filtersObject = false;
        std::weak_ptr<const void> object;  // weak: a destroyed poster must not be kept alive
        const void* objectKey = nullptr;
        Handler handler;
        std::atomic<bool> removed{false};

        // A weakly held party is gone: the observation can never be delivered again.
        bool isDead() const {
            if (removed.load(std::memory_order_acquire)) return true;
            if (!isBlock && observer.expired()) return true;
            return filtersObject && object.expired();
        }
    };
    using ObservationList = std::vector<std::shared_ptr<Observation>>;

    std::mutex observationsMutex;  // guards byName, nextSequence, observationCount, pruneThreshold
    // Keyed by notification name; the empty name holds the observations of every notification.
    // Each list stays in registration order (sequence ascending).
    std::unordered_map<std::string, ObservationList> byName;
    std::uint64_t nextSequence = 1;
    std::size_t observationCount = 0;
    std::size_t pruneThreshold = 64;

    void add(std::shared_ptr<Observation> observation) {
        std::lock_guard lock(observationsMutex);
        observation->sequence = nextSequence++;
        byName[observation->name].push_back(std::move(observation));
        ++observationCount;
        // Observers that die without removing themselves are also pruned on post; this bounds the
        // lists of names that are observed but rarely posted (amortised: the threshold doubles).
        if (observationCount >= pruneThreshold) {
            pruneLocked();
            pruneThreshold = std::max<std::size_t>(64, observationCount * 2);
        }
    }

    void pruneLocked() {
        for (auto it = byName.begin(); it != byName.end();) {
            auto& list = it->second;
            auto dead = std::remove_if(list.begin(), list.end(), [](const auto& o) { return o->isDead(); });
            observationCount -= static_cast<std::size_t>(std::distance(dead, list.end()));
            list.erase(dead, list.end());
            it = list.empty() ? byName.erase(it) : std::next(it);
        }
    }

    template <typename Predicate>
    void removeIf(Predicate matches) {
        std::lock_guard lock(observationsMutex);
        for (auto it = byName.begin(); it != byName.end();) {
            auto& list = it->second;
            auto firstRemoved = std::stable_partition(list.begin(), list.end(), [&](const auto& o) {
                return !matches(*o);
            });
            for (auto r = firstRemoved; r != list.end(); ++r) (*r)->removed.store(true, std::memory_order_release);
            observationCount -= static_cast<std::size_t>(std::distance(firstRemoved, list.end()));
            list.erase(firstRemoved, list.end());
            it = list.empty() ? byName.erase(it) : std::next(it);
        }
    }

    // Collects the live observations for `name` (and the catch-all list), in registration order,
    // dropping dead ones on the way.
    ObservationList matching(const std::string& name, const void* poster) {
        ObservationList result;
        std::lock_guard lock(observationsMutex);
        auto collect = [&](const std::string& key) {
            auto found = byName.find(key);
            if (found == byName.end()) return;
            auto& list = found->second;
            std::size_t kept = 0;
            for (auto& observation : list) {
                if (observation->isDead()) continue;
                if (!observation->filtersObject || observation->objectKey == poster) result.push_back(observation);
                list[kept++] = observation;
            }
            observationCount -= list.size() - kept;
            list.resize(kept);
            if (list.empty()) byName.erase(found);
        };
        collect(name);
        if (!name.empty()) {
            auto named = result.size();
            collect(std::string());
            std::inplace_merge(result.begin(), result.begin() + static_cast<std::ptrdiff_t>(named), result.end(),
                               [](const auto& a, const auto& b) { return a->sequence < b->sequence; });
        }
        return result;
    }
};

NotificationCenter& NotificationCenter::defaultCenter() {
    // Never destroyed: tokens and objects that outlive static destruction may still touch it.
    static NotificationCenter* center = new NotificationCenter();
    return *center;
}

NotificationCenter::NotificationCenter() : impl_(std::make_shared<Impl>()) {}

NotificationCenter::~NotificationCenter() = default;

void NotificationCenter::addObserver(const std::shared_ptr<const void>& observer, const std::string& name,
                                     Handler handler, const std::shared_ptr<const void>& object) {
    if (!observer || !handler) return;
    auto observation = std::make_shared<Impl::Observation>();
    observation->observer = observer;
    observation->observerKey = observer.get();
    observation->name = name;
    observation->filtersObject = object != nullptr;
    observation->object = object;
    observation->objectKey = object.get();
    observation->handler = std::move(handler);
    impl_->add(std::move(observation));
}

ObserverToken NotificationCenter::addObserver(const std::string& name, Handler handler,
                                              const std::shared_ptr<const void>& object) {
    if (!handler) return ObserverToken();
    auto observation = std::make_shared<Impl::Observation>();
    observation->isBlock = true;
    observation->name = name;
    observation->filtersObject = object != nullptr;
    observation->object = object;
    observation->objectKey = object.get();
    observation->handler = std::move(handler);
    std::weak_ptr<Impl::Observation> weakObservation = observation;
    impl_->add(std::move(observation));
    // The token holds the center weakly: removing after the center is gone does nothing. It holds
    // the observation weakly too (not by address): once pruned, its address may belong to another.
    return ObserverToken([weakImpl = std::weak_ptr<Impl>(impl_), weakObservation] {
        auto impl = weakImpl.lock();
        auto observation = weakObservation.lock();
        if (!impl || !observation) return;
        observation->removed.store(true, std::memory_order_release);
        impl->removeIf([key = observation.get()](const Impl::Observation& o) { return &o == key; });
    });
}

void NotificationCenter::removeObserver(const void* observer, const std::string& name) {
    if (!observer) return;
    impl_->removeIf([&](const Impl::Observation& o) {
        return !o.isBlock && o.observerKey == observer && (name.empty() || o.name == name);
    });
}

void NotificationCenter::post(const Notification& notification) {
    auto observations = impl_->matching(notification.name, notification.object.get());
    for (const auto& observation : observations) {
        // Removed since the snapshot (possibly by an earlier handler of this post): not delivered.
        if (observation->removed.load(std::memory_order_acquire)) continue;
        if (observation->isBlock) {
            observation->handler(notification);
            continue;
        }
        // Keep the observer alive while its handler runs; skip it when it went in the meantime.
        if (auto observer = observation->observer.lock()) observation->handler(notification);
    }
}

void NotificationCenter::post(const std::string& name, const std::shared_ptr<const void>& object, Value userInfo) {
    post(Notification{name, object, std::move(userInfo)});
}

}  // namespace platform
