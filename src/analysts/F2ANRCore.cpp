/*
 * Runs an analyst lookup in two steps: the people service returns the person record, whose photo
 * id then goes to the people core for the image. Both answer through this object, which passes
 * results on to its own delegate. The stored query ties a record to the lookup that asked for it,
 * and the image is handed over on the main queue.
 */
#include "src/analysts/F2ANRCore.h"

#include "platform/dispatch/Queue.h"
#include "src/analysts/F2ANRCoreDelegate.h"
#include "src/people/API/Core/F2PeopleCore.h"
#include "src/people/API/F2PeopleDataService.h"
#include "src/people/Model/F2Person.h"
#include "src/foundation/logging/KXConsole.h"

// Defined here alone, so code elsewhere has to go through create although the constructor is
// public.
struct F2ANRCore::Passkey {};

F2ANRCore::F2ANRCore(const Passkey&) {}

std::shared_ptr<F2ANRCore> F2ANRCore::create(const std::shared_ptr<F2UserContext>& userContext, const PeopleCoreMaker& makePeopleCore,
                                             const PeopleDataServiceMaker& makePeopleDataService) {
    // The services are given a reference to the core, so it must be owned by a shared_ptr before
    // they are made.
    auto core = std::make_shared<F2ANRCore>(Passkey());
    if (makePeopleDataService) core->peopleService_ = makePeopleDataService(core, userContext);
    if (core->peopleService_) core->peopleService_->setDelegate(core);
    if (makePeopleCore) core->peopleCore_ = makePeopleCore(userContext);
    if (core->peopleCore_) core->peopleCore_->setDelegate(core);
    return core;
}

void F2ANRCore::retrieveImageForAnalystId(std::uint32_t peopleId) {
    if (!peopleService_) {  // no people directory in this build
        if (auto d = delegate()) d->anrCoreDidNotGetPersonData();
        return;
    }
    // Stored before the request, so even an answer given during the call finds its query.
    peopleQuery_ = F2PeopleKxdpQuery::initWithPeopleId(peopleId);
    peopleService_->getKxdpDataForQuery(*peopleQuery_);
}

void F2ANRCore::didGetKxdpData(const F2Person& person, const F2PeopleKxdpQuery& query) {
    // Only the newest lookup counts: an answer for an earlier analyst is dropped.
    if (!peopleQuery_ || !(*peopleQuery_ == query)) return;
    auto self = shared_from_this();  // the delegate may let go of the card
    if (auto d = delegate()) d->anrCoreDidGetPersonData(*this, person);
    // Cleared once used, so a second answer to the same lookup is dropped.
    peopleQuery_.reset();
    if (peopleCore_) peopleCore_->requestImageForPhotoId(person.photoId);
}

void F2ANRCore::failedToGetKxdpData(const F2PeopleKxdpQuery&, const platform::Error&) {
    if (auto d = delegate()) d->anrCoreDidNotGetPersonData();
    KXLOG_INFO(KXConsoleCategory::ANR, "%s", __func__);
}

void F2ANRCore::didGetImage(F2PeopleCore&, const std::shared_ptr<platform::ui::Image>& image, std::uint32_t, platform::Date requestDate) {
    // A core released before the queue reaches this block reports nothing.
    platform::dispatch::Queue::main()->async([weakSelf = weak_from_this(), image, requestDate] {
        auto self = weakSelf.lock();
        if (!self) return;
        if (auto d = self->delegate()) d->anrCoreDidGetImage(*self, image, requestDate);
    });
}

void F2ANRCore::peopleCoreDidNotGetImage(F2PeopleCore&) { KXLOG_INFO(KXConsoleCategory::ANR, "%s", __func__); }
