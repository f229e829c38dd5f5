#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <vector>

#include "src/people/API/Core/F2PeopleCoreDelegate.h"
#include "src/people/API/F2PeopleDataServiceDelegate.h"
#include "src/people/API/F2PeopleKxdpQuery.h"
#include "src/people/Model/F2Person.h"

namespace platform::ui {
class Image;
}
class F2PeopleCore;
class F2PeopleDataService;
class F2MGMTPhotoService;

class F2MGMTPhotoServiceDelegate {
public:
    virtual ~F2MGMTPhotoServiceDelegate() = default;
    virtual void photoServiceDidGetPhoto(F2MGMTPhotoService& service, const std::shared_ptr<platform::ui::Image>& photo,
                                         std::uint32_t personId) = 0;
};

// Executives' photos by people id.
class F2MGMTPhotoService {
public:
    virtual ~F2MGMTPhotoService() = default;
    // The photo arrives through the delegate: at once when known, later otherwise.
    virtual void requestPhotoWithPersonID(std::uint32_t personId) = 0;
    // Never starts a look-up.
    virtual std::shared_ptr<platform::ui::Image> cachedPhotoWithPersonID(std::uint32_t personId) const = 0;
    virtual void setDelegate(std::weak_ptr<F2MGMTPhotoServiceDelegate> delegate) = 0;
};

// Profile by people id (the photo id), then the image by photo id, through the people services;
// the last kCacheLimit images stay in memory. Without the people services (not in this build)
// nothing is asked and every row keeps its placeholder. Main thread only.
class F2MGMTPhotoServiceImpl : public F2MGMTPhotoService,
                               public F2PeopleDataServiceDelegate,
                               public F2PeopleCoreDelegate,
                               public std::enable_shared_from_this<F2MGMTPhotoServiceImpl> {
public:
    static constexpr std::size_t kCacheLimit = 100;

    // Becomes the delegate of both services.
    static std::shared_ptr<F2MGMTPhotoServiceImpl> create(std::shared_ptr<F2PeopleDataService> peopleService,
                                                          std::shared_ptr<F2PeopleCore> peopleCore);
    F2MGMTPhotoServiceImpl(std::shared_ptr<F2PeopleDataService> peopleService, std::shared_ptr<F2PeopleCore> peopleCore)
        : peopleService_(std::move(peopleService)), peopleCore_(std::move(peopleCore)) {}

    void requestPhotoWithPersonID(std::uint32_t personId) override;
    std::shared_ptr<platform::ui::Image> cachedPhotoWithPersonID(std::uint32_t personId) const override;
    void setDelegate(std::weak_ptr<F2MGMTPhotoServiceDelegate> delegate) override { delegate_ = std::move(delegate); }

    void didGetKxdpData(const F2Person& person, const F2PeopleKxdpQuery& query) override;
    void failedToGetKxdpData(const F2PeopleKxdpQuery& query, const platform::Error& error) override;
    void didGetImage(F2PeopleCore& core, const std::shared_ptr<platform::ui::Image>& image, std::uint32_t photoId,
                     platform::Date requestDate) override;
    void peopleCoreDidNotGetImage(F2PeopleCore& core) override;

    std::size_t inFlightCount() const { return inFlight_.size(); }
    std::size_t waitingCount() const { return waiting_.size(); }

private:
    void didGetPhoto(const std::shared_ptr<platform::ui::Image>& photo, std::uint32_t personId);
    void remember(std::uint32_t personId, const std::shared_ptr<platform::ui::Image>& photo);

    std::weak_ptr<F2MGMTPhotoServiceDelegate> delegate_;
    std::shared_ptr<F2PeopleDataService> peopleService_;
    std::shared_ptr<F2PeopleCore> peopleCore_;
    std::map<std::uint32_t, std::shared_ptr<platform::ui::Image>> cache_;
    std::list<std::uint32_t> cacheOrder_;  // oldest first
    std::vector<F2PeopleKxdpQuery> inFlight_;
    std::vector<F2Person> waiting_;
};
