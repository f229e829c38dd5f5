#include "src/people/API/Core/F2PeopleCoreService.h"

#include "platform/dispatch/Queue.h"
#include "src/dataservices/Request/F2DataRequester.h"
#include "src/dataservices/Request/F2ServiceRequest.h"
#include "src/foundation/kxlib/DataEncodings.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/people/Model/F2FonInfo.h"
#include "src/people/Model/F2PeopleJsonReads.h"

namespace R = F2PeopleJsonReads;

namespace {

// One FON service request: a success is a reply holding its member, and only a success is kept.
class F2PeopleFonRequest : public F2ServiceRequest {
public:
    F2PeopleFonRequest(std::string className, std::string replyMember)
        : F2ServiceRequest(F2PeopleCore_kAppId), className_(std::move(className)), replyMember_(std::move(replyMember)) {
        setCanGetOfflineResponse(true);
    }
    bool isSuccessResponse(const platform::Value& response) const override {
        return response.isDictionary() && response.contains(replyMember_);
    }
    bool canStoreOfflineResponse(const platform::Value& response) const override { return isSuccessResponse(response); }
    std::string className() const override { return className_; }
    static constexpr std::int32_t F2PeopleCore_kAppId = 321;

private:
    const std::string className_;
    const std::string replyMember_;
};

platform::Value deviceInfo(const std::string& deviceId) {
    return platform::Value::dictionary({{"version", 1}, {"deviceID", deviceId}});
}

}  // namespace

F2PeopleCoreService::F2PeopleCoreService(std::shared_ptr<F2DataRequester> requester, std::string deviceId,
                                         std::weak_ptr<F2PeopleCoreServiceDelegate> delegate)
    : requester_(std::move(requester)), deviceId_(std::move(deviceId)), delegate_(std::move(delegate)) {}

platform::Value F2PeopleCoreService::fonInfoBody(const char* idMember, std::int64_t id, const std::string& deviceId) {
    auto info = platform::Value::dictionary(
        {{"DeviceInfo", deviceInfo(deviceId)},
         {"sections", platform::Value::dictionary(
                          {{"phone", 1}, {"minimal", 1}, {"colleagues", 1}, {"contactsPhone", 1}, {"contacts", 1}})},
         {idMember, id}});
    return platform::Value::dictionary({{"GetFonInfo", info}});
}

platform::Value F2PeopleCoreService::photoIdBody(std::uint32_t uuid) {
    return platform::Value::dictionary({{"GetPhotoId", platform::Value::dictionary({{"uuid", static_cast<std::int64_t>(uuid)}})}});
}

platform::Value F2PeopleCoreService::imageBody(std::uint32_t photoId, const std::string& deviceId) {
    return platform::Value::dictionary(
        {{"ImageId", platform::Value::dictionary({{"DeviceInfo", deviceInfo(deviceId)},
                                                  {"Version", 1},
                                                  {"PhotoId", static_cast<std::int64_t>(photoId)}})}});
}

void F2PeopleCoreService::requestPeopleFONDataForNameId(std::int32_t nameId) {
    execute(Kind::FonByNameId, nameId, fonInfoBody("nameid", nameId, deviceId_));
}

void F2PeopleCoreService::requestPeopleFONDataForUuid(std::uint32_t uuid) {
    execute(Kind::FonByUuid, uuid, fonInfoBody("uuid", uuid, deviceId_));
}

void F2PeopleCoreService::requestPhotoIdForUuid(std::uint32_t uuid) { execute(Kind::PhotoId, uuid, photoIdBody(uuid)); }

void F2PeopleCoreService::requestImageForPhotoId(std::uint32_t photoId) {
    execute(Kind::Image, photoId, imageBody(photoId, deviceId_));
}

void F2PeopleCoreService::deliverError(const std::string& message, int failCode) const {
    if (const auto delegate = delegate_.lock()) delegate->didEncounterError(message, failCode);
}

void F2PeopleCoreService::execute(Kind kind, std::int64_t argument, platform::Value body) {
    const bool fon = kind == Kind::FonByNameId || kind == Kind::FonByUuid;
    auto request = std::make_shared<F2PeopleFonRequest>(
        fon ? "F2PeopleFONDataServiceRequest" : kind == Kind::PhotoId ? "F2PeoplePhotoIdServiceRequest" : "F2PeopleImageServiceRequest",
        fon ? "GetFonInfo" : kind == Kind::PhotoId ? "PhotoId" : "Image");
    request->setRequestDictionary(std::move(body));
    if (!requester_) return;
    if (requester_->hasInFlightServiceRequest(*request)) {
        KXLOG_INFO(KXConsoleCategory::PEOPLE, "Ignored spec request: %s", F2DataRequester::inFlightKey(*request).c_str());
        return;
    }
    std::weak_ptr<F2PeopleCoreService> weak = weak_from_this();
    auto onReply = [weak, kind, argument](const F2DataRequester::Request&, const platform::Value& reply,
                                          platform::Date date, bool) {
        const auto self = weak.lock();
        const auto delegate = self ? self->delegate_.lock() : nullptr;
        if (!delegate) return;
        switch (kind) {
        case Kind::FonByNameId:
        case Kind::FonByUuid: {
            const auto* record = R::object(reply, "GetFonInfo");
            const auto info = F2FonInfo::fromJson(record ? *record : platform::Value::null());
            if (kind == Kind::FonByNameId)
                delegate->didGetDataModelForNameId(info, static_cast<std::int32_t>(argument), date);
            else
                delegate->didGetDataModelForUuid(info, static_cast<std::uint32_t>(argument), date);
            break;
        }
        case Kind::PhotoId: {
            const auto* member = R::object(reply, "PhotoId");
            const auto photoId = member ? R::uint32(*member, "photoId") : 0u;
            delegate->didGetPhotoId(photoId, static_cast<std::uint32_t>(argument), date);
            break;
        }
        case Kind::Image: {
            const auto* member = R::object(reply, "Image");
            const auto text = member ? R::string(*member, "Image") : std::string();
            delegate->didGetImage(DataEncodings::dataFromBase64String(text).value_or(platform::Data{}),
                                  static_cast<std::uint32_t>(argument), date);
            break;
        }
        }
    };
    auto onError = [weak, kind](const F2DataRequester::Request&, const std::string&, int code) {
        const auto self = weak.lock();
        if (!self) return;
        const bool fon = kind == Kind::FonByNameId || kind == Kind::FonByUuid;
        self->deliverError(fon ? "Could not obtain People FON Data"
                               : kind == Kind::Image ? "Could not obtain People Image" : "Could not obtain photo id",
                           code);
        const auto delegate = self->delegate_.lock();
        if (!delegate) return;
        if (fon)
            delegate->didNotGetDataModel();
        else if (kind == Kind::Image)
            delegate->didNotGetImage();
        else
            delegate->didNotGetPhotoId();
    };
    auto requester = requester_;
    platform::dispatch::Queue::global()->async([requester, request, onReply, onError] {
        requester->execute(request, onReply, onError);
    });
}
