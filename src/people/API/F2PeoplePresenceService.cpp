#include "src/people/API/F2PeoplePresenceService.h"

#include <set>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "src/mail/MSGManager/LookupActions.h"
#include "src/people/API/F2PeoplePresenceSubscriber.h"

namespace {

bool hasLiveMember(const std::vector<std::weak_ptr<F2PeoplePresenceSubscriber>>& list) {
    for (const auto& weak : list)
        if (!weak.expired()) return true;
    return false;
}

}  // namespace

F2PeoplePresenceService::F2PeoplePresenceService() = default;

F2PeoplePresenceService::~F2PeoplePresenceService() {
    if (refreshTimer_) refreshTimer_->invalidate();
}

std::shared_ptr<F2PeoplePresenceService> F2PeoplePresenceService::create(const std::shared_ptr<Tarvo::Sender>& sender) {
    return create([sender](const std::vector<std::int32_t>& uuids, std::function<void(const Persons&)> done) -> std::shared_ptr<void> {
        auto action = MSG::LookupUserAction::Create(sender, uuids, [done](const std::shared_ptr<MSG::PersonageList>& persons) { done(persons); });
        action->Send();
        return action;
    });
}

std::shared_ptr<F2PeoplePresenceService> F2PeoplePresenceService::create(Lookup lookup) {
    std::shared_ptr<F2PeoplePresenceService> service(new F2PeoplePresenceService());
    service->lookup_ = std::move(lookup);
    return service;
}

void F2PeoplePresenceService::subscribe(const std::shared_ptr<F2PeoplePresenceSubscriber>& subscriber,
                                        const std::vector<std::uint32_t>& uuids) {
    if (!subscriber) return;
    const auto now = platform::Date::now();
    bool needsRefresh = false;
    std::vector<std::pair<std::uint32_t, PersonPresence>> immediate;
    PresenceMap bulk;
    {
        std::lock_guard lock(presenceMutex_);
        for (const auto uuid : uuids) {
            auto& entry = presence_.try_emplace(uuid, PersonPresence{0, std::nullopt, now}).first->second;
            auto& list = subscribers_[uuid];
            bool member = false;
            for (const auto& weak : list)
                if (weak.lock() == subscriber) member = true;
            if (!member) list.insert(list.begin(), subscriber);
            if (entry.presence != 0 && entry.isValidAt(now) && subscriber->answersPresenceForUuid())
                immediate.emplace_back(uuid, entry);
            else if (entry.presence == 0 || !entry.isValidAt(now))
                needsRefresh = true;
        }
        if (needsRefresh) scheduleRefreshLocked(0);
        else if (subscriber->answersPresence()) bulk = presence_;
    }
    std::weak_ptr<F2PeoplePresenceSubscriber> weakSubscriber = subscriber;
    std::weak_ptr<F2PeoplePresenceService> weakSelf = weak_from_this();
    for (auto& [uuid, entry] : immediate)
        platform::dispatch::Queue::main()->async([weakSelf, weakSubscriber, uuid = uuid, entry = entry] {
            const auto self = weakSelf.lock();
            const auto s = weakSubscriber.lock();
            if (self && s) s->gotPresenceForUuid(*self, entry, uuid);
        });
    if (!needsRefresh && subscriber->answersPresence()) subscriber->gotPresence(*this, bulk);
}

void F2PeoplePresenceService::unsubscribe(const F2PeoplePresenceSubscriber* subscriber) {
    std::lock_guard lock(presenceMutex_);
    for (auto it = subscribers_.begin(); it != subscribers_.end();) {
        auto& list = it->second;
        std::erase_if(list, [&](const auto& weak) {
            const auto s = weak.lock();
            return !s || s.get() == subscriber;
        });
        it = list.empty() ? subscribers_.erase(it) : std::next(it);
    }
}

void F2PeoplePresenceService::unsubscribeFrom(const F2PeoplePresenceSubscriber* subscriber, std::uint32_t uuid) {
    std::lock_guard lock(presenceMutex_);
    const auto it = subscribers_.find(uuid);
    if (it == subscribers_.end()) return;
    std::erase_if(it->second, [&](const auto& weak) {
        const auto s = weak.lock();
        return !s || s.get() == subscriber;
    });
    if (it->second.empty()) subscribers_.erase(it);
}

void F2PeoplePresenceService::refresh() {
    std::vector<std::int32_t> uuids;
    {
        std::lock_guard lock(presenceMutex_);
        if (lookupStarted_) {
            needsImmediateRefresh_ = true;
            return;
        }
        // Users nobody follows any more are forgotten here, so a look-up never goes out for them.
        for (auto it = subscribers_.begin(); it != subscribers_.end();) {
            if (hasLiveMember(it->second)) {
                uuids.push_back(static_cast<std::int32_t>(it->first));
                ++it;
            } else {
                it = subscribers_.erase(it);
            }
        }
        if (uuids.empty() || !lookup_) return;
        lookupStarted_ = true;
    }
    auto self = shared_from_this();
    auto handle = lookup_(uuids, [self](const Persons& persons) {
        platform::dispatch::Queue::main()->async([self, persons] { self->handlePresenceResponse(persons); });
    });
    std::lock_guard lock(presenceMutex_);
    if (lookupStarted_) lookupInFlight_ = std::move(handle);
}

void F2PeoplePresenceService::teardown() {
    std::lock_guard lock(presenceMutex_);
    if (refreshTimer_) refreshTimer_->invalidate();
    refreshTimer_.reset();
}

void F2PeoplePresenceService::scheduleRefreshLocked(double delay) {
    if (refreshTimer_) refreshTimer_->invalidate();
    std::weak_ptr<F2PeoplePresenceService> weak = weak_from_this();
    if (weak.expired()) return;
    refreshTimer_ = platform::RunLoop::main().scheduleTimer(delay, false, [weak](platform::Timer&) {
        if (const auto self = weak.lock()) self->refresh();
    });
}

void F2PeoplePresenceService::handlePresenceResponse(const Persons& persons) {
    const auto now = platform::Date::now();
    PresenceMap snapshot;
    std::vector<std::pair<std::uint32_t, std::shared_ptr<F2PeoplePresenceSubscriber>>> perUser;
    std::set<std::shared_ptr<F2PeoplePresenceSubscriber>> bulk;
    {
        std::lock_guard lock(presenceMutex_);
        lookupInFlight_.reset();
        lookupStarted_ = false;
        if (persons)
            for (const auto& person : *persons) {
                const auto it = presence_.find(person.uuid.value);
                if (it == presence_.end()) continue;
                it->second = PersonPresence::withStatus(person.presence,
                                                        person.badge.empty() ? std::nullopt : std::optional(person.badge), now);
            }
        const bool immediately = needsImmediateRefresh_;
        needsImmediateRefresh_ = false;
        scheduleRefreshLocked(immediately ? 0 : kRefreshSeconds);
        // The sweep: stale entries of followed users read 0; those of nobody leave.
        for (auto it = presence_.begin(); it != presence_.end();) {
            if (it->second.validUntil < now) {
                const auto followed = subscribers_.find(it->first);
                if (followed != subscribers_.end() && hasLiveMember(followed->second)) {
                    it->second.presence = 0;
                } else {
                    it = presence_.erase(it);
                    continue;
                }
            }
            ++it;
        }
        snapshot = presence_;
        for (const auto& [uuid, list] : subscribers_) {
            if (!presence_.contains(uuid)) continue;
            for (const auto& weak : list) {
                const auto s = weak.lock();
                if (!s) continue;
                if (s->answersPresenceForUuid())
                    perUser.emplace_back(uuid, s);
                else if (s->answersPresence())
                    bulk.insert(s);
            }
        }
    }
    for (const auto& [uuid, s] : perUser) s->gotPresenceForUuid(*this, snapshot.at(uuid), uuid);
    for (const auto& s : bulk) s->gotPresence(*this, snapshot);
}

F2PeoplePresenceService::PresenceMap F2PeoplePresenceService::presence() const {
    std::lock_guard lock(presenceMutex_);
    return presence_;
}

bool F2PeoplePresenceService::isLookupInFlight() const {
    std::lock_guard lock(presenceMutex_);
    return lookupStarted_;
}

bool F2PeoplePresenceService::hasScheduledRefresh() const {
    std::lock_guard lock(presenceMutex_);
    return refreshTimer_ && refreshTimer_->isValid();
}
