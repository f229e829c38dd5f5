/*
 * Passes directory requests to a service and brings the answers back to a delegate on the main
 * queue. The facade owns both the service and a sink; the service reports to the sink, which wraps
 * each answer in a task for the main queue. The sink points back at the facade weakly, so the
 * three do not keep each other alive. A facade built through the protected constructor has neither
 * service nor sink, which is why each request tests the service first.
 */
#include "src/people/API/Core/F2PeopleCore.h"

#include <limits>

#include "platform/dispatch/Queue.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/people/API/Core/F2PeopleCoreDelegate.h"
#include "src/people/API/Core/F2PeopleCoreService.h"
#include "src/people/Model/F2FonInfo.h"
#include "src/people/Model/F2PeopleJsonReads.h"

namespace {

// Never destroyed: a main-queue task may still decode while the process exits.
F2PeopleCore::ImageDecoder& imageDecoder() {
    // One decoder is shared by all facades. It is assigned and read without a lock, so both
    // setting it and decoding have to stay on the main thread.
    static auto* decoder = new F2PeopleCore::ImageDecoder();
    return *decoder;
}

}  // namespace

// Hands the service's answers to the facade's delegate on the main queue, keeping the facade
// alive until each task has run.
class F2PeopleCoreFacadeSink final : public F2PeopleCoreServiceDelegate {
public:
    explicit F2PeopleCoreFacadeSink(std::weak_ptr<F2PeopleCore> facade) : facade_(std::move(facade)) {}

    // The number is turned back into text for the delegate, so it receives the plain decimal form,
    // 42 as "42", and not the string object the caller passed in.
    void didGetDataModelForNameId(const F2FonInfo& info, std::int32_t nameId, platform::Date date) override {
        post([info, nameId, date](F2PeopleCore& core, F2PeopleCoreDelegate& d) {
            d.didGetDataModelForNameId(core, info, std::to_string(nameId), date);
        });
    }
    void didGetDataModelForUuid(const F2FonInfo& info, std::uint32_t uuid, platform::Date date) override {
        post([info, uuid, date](F2PeopleCore& core, F2PeopleCoreDelegate& d) { d.didGetDataModelForUuid(core, info, uuid, date); });
    }
    void didNotGetDataModel() override {
        post([](F2PeopleCore& core, F2PeopleCoreDelegate& d) { d.peopleCoreDidNotGetDataModel(core); });
    }
    void didGetImage(const platform::Data& bytes, std::uint32_t photoId, platform::Date date) override {
        post([bytes, photoId, date](F2PeopleCore& core, F2PeopleCoreDelegate& d) {
            // Decoding happens inside the main-queue task. With no decoder installed or no bytes
            // the delegate still gets didGetImage, with a null image, so receivers must test the
            // pointer.
            const auto& decode = imageDecoder();
            d.didGetImage(core, decode && !bytes.empty() ? decode(bytes) : nullptr, photoId, date);
        });
    }
    void didNotGetImage() override {
        post([](F2PeopleCore& core, F2PeopleCoreDelegate& d) { d.peopleCoreDidNotGetImage(core); });
    }
    void didGetPhotoId(std::uint32_t photoId, std::uint32_t uuid, platform::Date date) override {
        post([photoId, uuid, date](F2PeopleCore& core, F2PeopleCoreDelegate& d) { d.didGetPhotoId(core, photoId, uuid, date); });
    }
    void didNotGetPhotoId() override {
        post([](F2PeopleCore& core, F2PeopleCoreDelegate& d) { d.peopleCoreDidNotGetPhotoId(core); });
    }
    // On the calling thread; goes no further than the log. Codes 1 (no connection) and 4 (no
    // kept reply) are the everyday ones and are not logged.
    void didEncounterError(const std::string& message, int failCode) override {
        if (failCode != 1 && failCode != 4) KXLOG_WARN(KXConsoleCategory::PEOPLE, "Error: %s", message.c_str());
    }

    // A "did not get" straight from the facade (a request that could not be made).
    void postNow(std::function<void(F2PeopleCore&, F2PeopleCoreDelegate&)> call) { post(std::move(call)); }

private:
    // A facade that is already gone drops the answer here. Otherwise the task's strong reference
    // may be the last one, in which case the facade is destroyed on the main queue.
    void post(std::function<void(F2PeopleCore&, F2PeopleCoreDelegate&)> call) {
        auto facade = facade_.lock();
        if (!facade) return;
        platform::dispatch::Queue::main()->async([facade, call = std::move(call)] {
            // The delegate is looked up when the task runs, not when it is posted: one set in the
            // meantime gets the answer, and one that has gone away gets nothing.
            if (const auto delegate = facade->delegate()) call(*facade, *delegate);
        });
    }
    std::weak_ptr<F2PeopleCore> facade_;
};

void F2PeopleCore::setImageDecoder(ImageDecoder decoder) { imageDecoder() = std::move(decoder); }

F2PeopleCore::F2PeopleCore() = default;
F2PeopleCore::~F2PeopleCore() = default;

std::shared_ptr<F2PeopleCore> F2PeopleCore::create(std::shared_ptr<F2DataRequester> requester, std::string deviceId) {
    // Plain new is used because the constructor is protected and make_shared could not reach it.
    // The shared_ptr must own the facade before the sink takes its weak pointer on the next step.
    std::shared_ptr<F2PeopleCore> core(new F2PeopleCore());
    core->sink_ = std::make_shared<F2PeopleCoreFacadeSink>(core);
    // The service takes the sink as a weak pointer, so sink_ in the facade is what keeps the sink
    // alive; without that member the answers would have nowhere to go.
    core->service_ = std::make_shared<F2PeopleCoreService>(std::move(requester), std::move(deviceId), core->sink_);
    return core;
}

void F2PeopleCore::requestPeopleFONDataForNameId(const std::string& nameId) {
    // Has to come before the use of sink_ below, which is null in exactly the facades that have no
    // service.
    if (!service_) return;
    // The upper bound makes the later cast to 32 bits lossless: 2147483647 is the largest id that
    // fits, and 2147483648 is refused.
    const auto id = F2PeopleJsonReads::decimal(nameId, 1, std::numeric_limits<std::int32_t>::max());
    if (!id) {
        // Even this refusal goes through the main queue, so a caller on the main thread gets it
        // after this function has returned and not in the middle of its own call.
        sink_->postNow([](F2PeopleCore& core, F2PeopleCoreDelegate& d) { d.peopleCoreDidNotGetDataModel(core); });
        return;
    }
    service_->requestPeopleFONDataForNameId(static_cast<std::int32_t>(*id));
}

void F2PeopleCore::requestPeopleFONDataForUuid(std::uint32_t uuid) {
    // No range test is needed, as the parameter type already limits the value; 0 is passed on like
    // other ids.
    if (service_) service_->requestPeopleFONDataForUuid(uuid);
}

void F2PeopleCore::requestPhotoIdForUuid(std::uint32_t uuid) {
    if (service_) service_->requestPhotoIdForUuid(uuid);
}

void F2PeopleCore::requestImageForPhotoId(std::uint32_t photoId) {
    if (service_) service_->requestImageForPhotoId(photoId);
}
