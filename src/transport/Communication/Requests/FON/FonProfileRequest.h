#pragma once

#include <memory>
#include <string>

#include "src/transport/appframe/Request.h"

// Asks the directory service (application 121) for one person's profile, looked up either by the
// person's directory id or by the person's UUID. The answer is a FonProfileResponse.
class FonProfileRequest : public Request, public std::enable_shared_from_this<FonProfileRequest> {
public:
    static constexpr int APP_ID = 121;
    // Lookup kinds.
    static constexpr int LOOKUP_BY_ID = 2;
    static constexpr int LOOKUP_BY_UUID = 3;

    static std::shared_ptr<FonProfileRequest> create(long long personId, int lookupKind);
    ~FonProfileRequest() override;

    std::shared_ptr<Response> createResponse() const override;
    // The body "<lookup kind>|<person id>" on application 121, whatever the server type.
    std::shared_ptr<const ServerRequest> getServerRequest(const std::string& serverType) const override;
    // One day.
    int cacheRefreshTime() const override { return 86400; }

    long long personId() const { return mPersonId; }
    int lookupKind() const { return mLookupKind; }

private:
    FonProfileRequest(long long personId, int lookupKind);

    long long mPersonId;
    int mLookupKind;
};
