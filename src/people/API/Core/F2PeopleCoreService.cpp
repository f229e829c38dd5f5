/*
 * Builds directory requests, sends them through a shared requester and translates the JSON replies
 * into typed delegate calls. Each public request prepares its own request object and then goes
 * through execute, which drops duplicates, chooses the callback by Kind and starts the work on the
 * global queue. The id asked for travels with the callbacks as a 64-bit argument, because the
 * delegate calls take it from there and not from the reply. A successful reply that lacks its
 * expected member still counts as an answer, with an empty or zero value.
 */
#include "src/people/API/Core/F2PeopleCoreService.h"

#include "platform/dispatch/Queue.h"
#include "src/dataservices/Request/F2DataRequester.h"
#include "src/dataservices/Request/F2ServiceRequest.h"
#include "src/foundation/kxlib/DataEncodings.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/people/API/Core/F2PeopleFONDataServiceRequest.h"
#include "src/people/API/Core/F2PeopleImageServiceRequest.h"
#include "src/people/API/Core/F2PeoplePhotoIdServiceRequest.h"
#include "src/people/Model/F2FonInfo.h"
#include "src/people/Model/F2PeopleJsonReads.h"

namespace R = F2PeopleJsonReads;

namespace {

platform::Value deviceInfo(const std::string& deviceId) {
    return platform::Value::dictionary({{"version", 1}, {"deviceID", deviceId}});
}

}  // namespace

F2PeopleCoreService::F2PeopleCoreService(std::shared_ptr<F2DataRequester> requester, std::string deviceId,
                                         std::weak_ptr<F2PeopleCoreServiceDelegate> delegate)
    : requester_(std::move(requester)), deviceId_(std::move(deviceId)), delegate_(std::move(delegate)) {}

// One body serves both lookups: idMember is the key under which the id is stored. The id is 64
// bits wide so that it holds a signed name id as well as an unsigned user id above 2147483647.
platform::Value F2PeopleCoreService::fonInfoBody(const char* idMember, std::int64_t id, const std::string& deviceId) {
    auto info = platform::Value::dictionary(
        {{"DeviceInfo", deviceInfo(deviceId)},
         {"sections", platform::Value::dictionary(
                          {{"phone", 1}, {"minimal", 1}, {"colleagues", 1}, {"contactsPhone", 1}, {"contacts", 1}})},
         {idMember, id}});
    return platform::Value::dictionary({{"GetFonInfo", info}});
}

platform::Value F2PeopleCoreService::photoIdBody(std::uint32_t uuid) {
    // Widened before it goes into the value, so a large id stays positive: 3000000000 is sent as
    // 3000000000, where a signed 32-bit number would turn negative.
    return platform::Value::dictionary({{"GetPhotoId", platform::Value::dictionary({{"uuid", static_cast<std::int64_t>(uuid)}})}});
}

platform::Value F2PeopleCoreService::imageBody(std::uint32_t photoId, const std::string& deviceId) {
    return platform::Value::dictionary(
        {{"ImageId", platform::Value::dictionary({{"DeviceInfo", deviceInfo(deviceId)},
                                                  {"Version", 1},
                                                  {"PhotoId", static_cast<std::int64_t>(photoId)}})}});
}

// The id is given twice on purpose: once to the request, which sends it, and once to execute,
// which hands it back with the answer.
void F2PeopleCoreService::requestPeopleFONDataForNameId(std::int32_t nameId) {
    auto request = F2PeopleFONDataServiceRequest::create();
    request->prepareServiceRequestForNameId(nameId, deviceId_);
    execute(Kind::FonByNameId, nameId, request);
}

void F2PeopleCoreService::requestPeopleFONDataForUuid(std::uint32_t uuid) {
    auto request = F2PeopleFONDataServiceRequest::create();
    request->prepareServiceRequestForUuid(uuid, deviceId_);
    execute(Kind::FonByUuid, uuid, request);
}

void F2PeopleCoreService::requestPhotoIdForUuid(std::uint32_t uuid) {
    auto request = F2PeoplePhotoIdServiceRequest::create();
    request->prepareServiceRequestForUuid(uuid);
    execute(Kind::PhotoId, uuid, request);
}

void F2PeopleCoreService::requestImageForPhotoId(std::uint32_t photoId) {
    auto request = F2PeopleImageServiceRequest::create();
    request->prepareServiceRequestForPhotoId(photoId, deviceId_);
    execute(Kind::Image, photoId, request);
}

// Takes its own lock on the delegate and does nothing when that is gone, so callers need no test
// of their own.
void F2PeopleCoreService::deliverError(const std::string& message, int failCode) const {
    if (const auto delegate = delegate_.lock()) delegate->didEncounterError(message, failCode);
}

void F2PeopleCoreService::execute(Kind kind, std::int64_t argument, std::shared_ptr<F2ServiceRequest> request) {
    // Without a requester the call ends silently: neither an answer nor a "did not get" follows.
    if (!requester_) return;
    // Runs before the callbacks are built. A dropped duplicate gets no callback of its own; the
    // delegate hears once, from the request already under way.
    if (requester_->hasInFlightServiceRequest(*request)) {
        KXLOG_INFO(KXConsoleCategory::PEOPLE, "Ignored spec request: %s", F2DataRequester::inFlightKey(*request).c_str());
        return;
    }
    // Weak so that a slow request does not keep the service alive. This needs a service owned by a
    // shared_ptr, as the facade makes it; otherwise the pointer is empty and replies are dropped.
    std::weak_ptr<F2PeopleCoreService> weak = weak_from_this();
    // Can run twice for one request, first with a kept reply and then with the live one, so it
    // must not use up what it captured.
    auto onReply = [weak, kind, argument](const F2DataRequester::Request&, const platform::Value& reply,
                                          platform::Date date, bool) {
        const auto self = weak.lock();
        const auto delegate = self ? self->delegate_.lock() : nullptr;
        if (!delegate) return;
        switch (kind) {
        case Kind::FonByNameId:
        case Kind::FonByUuid: {
            const auto* record = R::object(reply, "GetFonInfo");
            // When the reply has no such object, a null value is parsed instead, and the delegate
            // still gets a record. The casts below restore the id's original type without loss,
            // since kind tells which one was widened.
            const auto info = F2FonInfo::fromJson(record ? *record : platform::Value::null());
            if (kind == Kind::FonByNameId)
                delegate->didGetDataModelForNameId(info, static_cast<std::int32_t>(argument), date);
            else
                delegate->didGetDataModelForUuid(info, static_cast<std::uint32_t>(argument), date);
            break;
        }
        case Kind::PhotoId: {
            const auto* member = R::object(reply, "PhotoId");
            // A reply without the PhotoId object gives photo id 0, reported through didGetPhotoId
            // and not as a failure.
            const auto photoId = member ? R::uint32(*member, "photoId") : 0u;
            delegate->didGetPhotoId(photoId, static_cast<std::uint32_t>(argument), date);
            break;
        }
        case Kind::Image: {
            const auto* member = R::object(reply, "Image");
            const auto text = member ? R::string(*member, "Image") : std::string();
            // Text that is not valid base64 becomes empty data, which the facade's sink then
            // reports as a null image.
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
        // Two calls follow a failure: first the message with its code, then the "did not get" of
        // the matching kind. The second is made whatever the code, including codes the log leaves
        // out.
        self->deliverError(fon ? "Could not obtain People FON Data"
                               : kind == Kind::Image ? "Could not obtain People Image" : "Could not obtain photo id",
                           code);
        // Locked again because deliverError keeps its lock to itself, and the delegate may have
        // gone since.
        const auto delegate = self->delegate_.lock();
        if (!delegate) return;
        if (fon)
            delegate->didNotGetDataModel();
        else if (kind == Kind::Image)
            delegate->didNotGetImage();
        else
            delegate->didNotGetPhotoId();
    };
    // A local copy for the task to capture. Together with the request it stays alive until execute
    // has been called, even if this service is destroyed first.
    auto requester = requester_;
    // The caller's thread does not wait for execute; it runs on the global queue, so the caller
    // must not expect the request to have started when this returns.
    platform::dispatch::Queue::global()->async([requester, request, onReply, onError] {
        requester->execute(request, onReply, onError);
    });
}
