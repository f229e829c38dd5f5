#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "src/mail/MSGManager/MSGTypes.h"

namespace Tarvo::Q {
class Core;
class Manager;
}  // namespace Tarvo::Q

namespace MSG {

class cMessageContent;

using NewDataFunc = std::function<void()>;
using ErrorFunc = std::function<void(const std::string& error)>;
using MessageContentReadyFunc =
    std::function<void(FolderType::Enum type, const std::shared_ptr<const cMessageContent>& content)>;
using UpdateDraftFunc =
    std::function<void(const std::string& itemId, const std::string& originalEnrichment, const std::string& enrichment)>;

// The base of every engine handler that works on one of the user's synced queues.
class cQueueHandler : public std::enable_shared_from_this<cQueueHandler> {
public:
    cQueueHandler(std::shared_ptr<Tarvo::Q::Manager> manager, UUID user, NewDataFunc newData, ErrorFunc error,
                  MessageContentReadyFunc contentReady);
    virtual ~cQueueHandler();
    cQueueHandler(const cQueueHandler&) = delete;
    cQueueHandler& operator=(const cQueueHandler&) = delete;

    virtual void Connect() = 0;
    virtual void Reset() = 0;
    virtual bool BackfilledBefore();
    virtual void InvokeNewDataCallback();
    virtual void SetBackfilledBefore();

    UUID GetUser() const { return user_; }
    std::shared_ptr<Tarvo::Q::Core> GetQueue() const;

protected:
    void SetQueue(std::shared_ptr<Tarvo::Q::Core> queue);
    void InvokeErrorCallback(const std::string& error) const;

    const std::shared_ptr<Tarvo::Q::Manager> manager_;
    const NewDataFunc newData_;
    const ErrorFunc error_;
    const MessageContentReadyFunc contentReady_;
    mutable std::recursive_mutex handlerMutex_;  // guards queue_ and the subclasses' own fields
    std::shared_ptr<Tarvo::Q::Core> queue_;
    const UUID user_;
};

}  // namespace MSG
