#pragma once

#include <memory>
#include <string>

#include "src/transport/appframe/Request.h"

// Asks the people service (application 110) for a person's photo, by the photo id of the person's
// directory profile. The photo is sized 100 by 100 by the server. The person's UUID is kept with
// the request for the screens that show the photo; it is not sent, so requests for the same photo
// share one identity (and one cached reply) whoever asks.
class PeoplePhotoRequest : public Request, public std::enable_shared_from_this<PeoplePhotoRequest> {
public:
    static constexpr int APP_ID = 110;

    static std::shared_ptr<PeoplePhotoRequest> create(long long photoId, int uuid);
    ~PeoplePhotoRequest() override;

    // A new PeoplePhotoResponse bound to this request.
    std::shared_ptr<Response> createResponse() const override;
    // The binary body (see the .cpp) on application 110, whatever the server type.
    std::shared_ptr<const ServerRequest> getServerRequest(const std::string& serverType) const override;
    // Thirty days.
    int cacheRefreshTime() const override { return 2592000; }
    // "3|<photo id>|100|100|false", remembered per server type on first use.
    std::string getCachedRequestString(const std::string& serverType) const override;

    long long photoId() const { return mPhotoId; }
    int uuid() const { return mUuid; }

private:
    PeoplePhotoRequest(long long photoId, int uuid);

    long long mPhotoId;
    int mUuid;
};
