#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "src/people/API/Core/F2PeopleCoreDelegate.h"
#include "src/people/API/F2PeopleDataServiceDelegate.h"
#include "src/people/API/F2PeopleKxdpQuery.h"

class F2ANRCoreDelegate;
class F2PeopleCore;
class F2PeopleDataService;
class F2UserContext;

// Looks an analyst up in the people directory: the person record by people id, then its photo.
// Only the newest lookup's record is passed on (an older one is dropped); every failed lookup is
// reported. Without the people feature (empty makers) a lookup fails at once. Main thread only.
class F2ANRCore : public F2PeopleDataServiceDelegate, public F2PeopleCoreDelegate, public std::enable_shared_from_this<F2ANRCore> {
public:
    using PeopleCoreMaker = std::function<std::shared_ptr<F2PeopleCore>(const std::shared_ptr<F2UserContext>&)>;
    using PeopleDataServiceMaker = std::function<std::shared_ptr<F2PeopleDataService>(
        const std::weak_ptr<F2PeopleDataServiceDelegate>&, const std::shared_ptr<F2UserContext>&)>;

    static std::shared_ptr<F2ANRCore> create(const std::shared_ptr<F2UserContext>& userContext, const PeopleCoreMaker& makePeopleCore,
                                             const PeopleDataServiceMaker& makePeopleDataService);

    void setDelegate(std::weak_ptr<F2ANRCoreDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<F2ANRCoreDelegate> delegate() const { return delegate_.lock(); }
    const std::shared_ptr<F2PeopleDataService>& peopleService() const { return peopleService_; }
    const std::shared_ptr<F2PeopleCore>& peopleCore() const { return peopleCore_; }
    // The lookup under way, if any.
    const std::optional<F2PeopleKxdpQuery>& peopleQuery() const { return peopleQuery_; }

    void retrieveImageForAnalystId(std::uint32_t peopleId);

    void didGetKxdpData(const F2Person& person, const F2PeopleKxdpQuery& query) override;
    void failedToGetKxdpData(const F2PeopleKxdpQuery& query, const platform::Error& error) override;
    void didGetImage(F2PeopleCore&, const std::shared_ptr<platform::ui::Image>& image, std::uint32_t photoId,
                     platform::Date requestDate) override;
    void peopleCoreDidNotGetImage(F2PeopleCore&) override;

    struct Passkey;
    explicit F2ANRCore(const Passkey&);

private:
    std::weak_ptr<F2ANRCoreDelegate> delegate_;
    std::shared_ptr<F2PeopleDataService> peopleService_;
    std::shared_ptr<F2PeopleCore> peopleCore_;
    std::optional<F2PeopleKxdpQuery> peopleQuery_;
};
