#include "src/mail/MSGManager/cQueueHandler.h"

#include "src/datacore/TarvoQ/Core.h"
#include "src/datacore/TarvoQ/MetaData.h"

namespace MSG {

cQueueHandler::cQueueHandler(std::shared_ptr<Tarvo::Q::Manager> manager, UUID user, NewDataFunc newData,
                             ErrorFunc error, MessageContentReadyFunc contentReady)
    : manager_(std::move(manager)),
      newData_(std::move(newData)),
      error_(std::move(error)),
      contentReady_(std::move(contentReady)),
      user_(user) {}

cQueueHandler::~cQueueHandler() {
    std::shared_ptr<Tarvo::Q::Core> queue;
    {
        std::lock_guard lock(handlerMutex_);
        queue = queue_;
    }
    if (queue) queue->disconnect();
}

std::shared_ptr<Tarvo::Q::Core> cQueueHandler::GetQueue() const {
    std::lock_guard lock(handlerMutex_);
    return queue_;
}

void cQueueHandler::SetQueue(std::shared_ptr<Tarvo::Q::Core> queue) {
    std::lock_guard lock(handlerMutex_);
    queue_ = std::move(queue);
}

bool cQueueHandler::BackfilledBefore() {
    const auto queue = GetQueue();
    if (!queue || !queue->hasSunk()) return false;
    std::string mark;
    return queue->metaData()->get("BackfilledBefore", mark) && mark == "true";
}

void cQueueHandler::SetBackfilledBefore() {
    if (const auto queue = GetQueue()) queue->metaData()->set("BackfilledBefore", std::string("true"));
}

void cQueueHandler::InvokeNewDataCallback() {
    NewDataFunc copy;
    {
        std::lock_guard lock(handlerMutex_);
        copy = newData_;
    }
    if (copy) copy();
}

void cQueueHandler::InvokeErrorCallback(const std::string& error) const {
    if (error_) error_(error);
}

}  // namespace MSG
