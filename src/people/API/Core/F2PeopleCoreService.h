#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/Date.h"
#include "platform/foundation/Value.h"

class F2DataRequester;
class F2ServiceRequest;
class F2ServiceRequestImplementation;
struct F2FonInfo;

// What the FON service tells its facade, on the requester's threads.
class F2PeopleCoreServiceDelegate {
public:
    virtual ~F2PeopleCoreServiceDelegate() = default;
    virtual void didGetDataModelForNameId(const F2FonInfo& info, std::int32_t nameId, platform::Date date) = 0;
    virtual void didGetDataModelForUuid(const F2FonInfo& info, std::uint32_t uuid, platform::Date date) = 0;
    virtual void didNotGetDataModel() = 0;
    // The photo's bytes (empty when the reply held none); the facade decodes them.
    virtual void didGetImage(const platform::Data& bytes, std::uint32_t photoId, platform::Date date) = 0;
    virtual void didNotGetImage() = 0;
    virtual void didGetPhotoId(std::uint32_t photoId, std::uint32_t uuid, platform::Date date) = 0;
    virtual void didNotGetPhotoId() = 0;
    virtual void didEncounterError(const std::string& message, int failCode) = 0;
};

// Builds the FON service's three requests ("GetFonInfo", "GetPhotoId", "ImageId"), drops one
// that its requester has in flight, and runs the others on the default global queue.
class F2PeopleCoreService : public std::enable_shared_from_this<F2PeopleCoreService> {
public:
    F2PeopleCoreService(std::shared_ptr<F2DataRequester> requester, std::string deviceId,
                        std::weak_ptr<F2PeopleCoreServiceDelegate> delegate);

    void requestPeopleFONDataForNameId(std::int32_t nameId);
    void requestPeopleFONDataForUuid(std::uint32_t uuid);
    void requestPhotoIdForUuid(std::uint32_t uuid);
    void requestImageForPhotoId(std::uint32_t photoId);
    void deliverError(const std::string& message, int failCode) const;

    // The request bodies (also the cache and in-flight keys).
    static platform::Value fonInfoBody(const char* idMember, std::int64_t id, const std::string& deviceId);
    static platform::Value photoIdBody(std::uint32_t uuid);
    static platform::Value imageBody(std::uint32_t photoId, const std::string& deviceId);

private:
    enum class Kind { FonByNameId, FonByUuid, PhotoId, Image };
    void execute(Kind kind, std::int64_t argument, std::shared_ptr<F2ServiceRequest> request);

    const std::shared_ptr<F2DataRequester> requester_;
    const std::string deviceId_;
    const std::weak_ptr<F2PeopleCoreServiceDelegate> delegate_;
};
