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

// The shared mailboxes the user is a member of (the "SMSG" queue): picks the one primary master
// with full access and drops the queues of every other owner.
class cSMSGManager : public std::enable_shared_from_this<cSMSGManager> {
public:
    static constexpr std::int32_t kApplicationId = 206;

    static std::shared_ptr<cSMSGManager> create(std::shared_ptr<Tarvo::Q::Manager> manager, UUID owner,
                                                std::function<void()> newData);
    cSMSGManager(std::shared_ptr<Tarvo::Q::Manager> manager, UUID owner, std::function<void()> newData);

    void Connect();
    void OnResyncWithReason(int reason);
    void OnContentDone();
    void BackfillMembership();
    UUID GetPrimarySmsgUserId() const;
    std::string GetPrimarySmsgName() const;

private:
    mutable std::recursive_mutex smsgMutex_;  // guards the primary master's id and name
    const std::shared_ptr<Tarvo::Q::Manager> manager_;
    const UUID owner_;
    UUID primary_;
    std::string primaryName_;
    const std::function<void()> newData_;
    std::shared_ptr<Tarvo::Q::Core> queue_;
};

}  // namespace MSG
