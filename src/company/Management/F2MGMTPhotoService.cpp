/*
 * Looks up a person's photo in two steps and remembers recent images. A person id goes out as a
 * profile query, the profile gives the photo id, and the image answer for that photo id is matched
 * back to the person. inFlight_ holds queries sent and waiting_ the profiles whose image is still
 * to come; an answer that matches no entry is ignored. A finished image is cached and passed to
 * the delegate.
 */
#include "src/company/Management/F2MGMTPhotoService.h"

#include <algorithm>

#include "src/people/API/Core/F2PeopleCore.h"
#include "src/people/API/F2PeopleDataService.h"
#include "src/foundation/logging/KXConsole.h"

std::shared_ptr<F2MGMTPhotoServiceImpl> F2MGMTPhotoServiceImpl::create(std::shared_ptr<F2PeopleDataService> peopleService,
                                                                       std::shared_ptr<F2PeopleCore> peopleCore) {
    auto service = std::make_shared<F2MGMTPhotoServiceImpl>(std::move(peopleService), std::move(peopleCore));
    // The services need a shared_ptr to this object, which does not exist yet inside the
    // constructor, so they are connected here.
    if (service->peopleService_) service->peopleService_->setDelegate(std::static_pointer_cast<F2PeopleDataServiceDelegate>(service));
    if (service->peopleCore_) service->peopleCore_->setDelegate(std::static_pointer_cast<F2PeopleCoreDelegate>(service));
    return service;
}

void F2MGMTPhotoServiceImpl::requestPhotoWithPersonID(std::uint32_t personId) {
    if (auto cached = cachedPhotoWithPersonID(personId)) {
        didGetPhoto(cached, personId);
        return;
    }
    if (!peopleService_) return;
    const auto query = F2PeopleKxdpQuery::initWithPeopleId(personId);
    // Recorded before the call, so an answer given during it is still recognised.
    inFlight_.push_back(query);
    peopleService_->getKxdpDataForQuery(query);
}

std::shared_ptr<platform::ui::Image> F2MGMTPhotoServiceImpl::cachedPhotoWithPersonID(std::uint32_t personId) const {
    auto found = cache_.find(personId);
    return found == cache_.end() ? nullptr : found->second;
}

void F2MGMTPhotoServiceImpl::didGetKxdpData(const F2Person& person, const F2PeopleKxdpQuery& query) {
    auto found = std::find(inFlight_.begin(), inFlight_.end(), query);
    if (found == inFlight_.end()) return;
    inFlight_.erase(found);
    // The image answer names only the photo id, so the profile is kept to find the person again.
    waiting_.push_back(person);
    if (peopleCore_) peopleCore_->requestImageForPhotoId(person.photoId);
}

void F2MGMTPhotoServiceImpl::failedToGetKxdpData(const F2PeopleKxdpQuery&, const platform::Error&) {
    KXLOG_INFO(static_cast<KXConsoleCategory>(0), "failedToGetKxdpDataForQuery");
}

void F2MGMTPhotoServiceImpl::didGetImage(F2PeopleCore&, const std::shared_ptr<platform::ui::Image>& image, std::uint32_t photoId,
                                         platform::Date) {
    auto found = std::find_if(waiting_.begin(), waiting_.end(), [photoId](const F2Person& p) { return p.photoId == photoId; });
    if (found == waiting_.end()) return;
    const auto personId = static_cast<std::uint32_t>(found->profileId);
    waiting_.erase(found);
    // Cached before the delegate is told, so a request made from its callback can be answered from
    // memory.
    remember(personId, image);
    didGetPhoto(image, personId);
}

void F2MGMTPhotoServiceImpl::peopleCoreDidNotGetImage(F2PeopleCore&) { KXLOG_INFO(static_cast<KXConsoleCategory>(0), "peopleCoreDidNotGetImage"); }

void F2MGMTPhotoServiceImpl::remember(std::uint32_t personId, const std::shared_ptr<platform::ui::Image>& photo) {
    // A known id moves to the newest end instead of appearing twice; a stale copy at the front
    // would later evict the fresh image. Looking a photo up does not change the order, so with 100
    // held, the next new id evicts the one stored longest ago.
    if (cache_.count(personId)) cacheOrder_.remove(personId);
    cache_[personId] = photo;
    cacheOrder_.push_back(personId);
    while (cacheOrder_.size() > kCacheLimit) {
        cache_.erase(cacheOrder_.front());
        cacheOrder_.pop_front();
    }
}

void F2MGMTPhotoServiceImpl::didGetPhoto(const std::shared_ptr<platform::ui::Image>& photo, std::uint32_t personId) {
    if (auto delegate = delegate_.lock()) delegate->photoServiceDidGetPhoto(*this, photo, personId);
}
