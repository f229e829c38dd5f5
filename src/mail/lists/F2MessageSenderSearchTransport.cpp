#include "src/mail/lists/F2MessageSenderSearchTransport.h"

#include "platform/foundation/Object.h"
#include "src/datacore/TarvoSender/Sender.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"
#include "src/transport/TarvoTransport/TarvoTransportObservers.h"

namespace {

class RunningEar : public platform::Object, public TarvoTransportStateRunningObserver {
public:
    explicit RunningEar(std::function<void()> changed) : changed_(std::move(changed)) {}
    void runningStateDidStart() override { changed_(); }
    void runningStateDidStop() override { changed_(); }

private:
    std::function<void()> changed_;
};

}  // namespace

void F2MessageSenderSearchTransport::sendRequest(std::int32_t applicationId, const std::string& text,
                                                 std::function<void(const Json::Value&)> onReply, std::function<void(Error)> onError) {
    if (!sender_) {
        if (onError) onError(Error::NotReady);
        return;
    }
    sender_
        ->createWithCallback(applicationId, text, std::move(onReply),
                             [onError = std::move(onError)](Tarvo::Sender::Error e) {
                                 if (onError) onError(e == Tarvo::Sender::ConnectionError ? Error::NotReady : Error::Failed);
                             })
        ->send();
}

bool F2MessageSenderSearchTransport::isReadyForRequests() const {
    return sender_ && sender_->transport() && sender_->transport()->isReadyForRequests();
}

std::shared_ptr<void> F2MessageSenderSearchTransport::observeReadyForRequests(std::function<void()> changed) {
    if (!sender_ || !sender_->transport()) return nullptr;
    auto ear = std::make_shared<RunningEar>(std::move(changed));
    auto transport = sender_->transport();
    transport->addStateObserver(ear);
    // Released with the handle: the transport holds observers weakly, and is told at once.
    std::weak_ptr<TarvoTransport> weakTransport = transport;
    return std::shared_ptr<void>(ear.get(), [ear, weakTransport](void*) mutable {
        if (auto t = weakTransport.lock()) t->removeStateObserver(ear);
        ear.reset();
    });
}
