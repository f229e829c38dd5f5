#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "src/mail/Message/Model/F2MessageFolder.h"

class F2MessageNotifications;
class KXATarvoManager;
namespace platform::dispatch {
class Queue;
}
namespace Tarvo {
class Sender;
namespace Q {
class Backfill;
class Core;
}  // namespace Q
}  // namespace Tarvo

// One owner's "TAGS" queue as the message store sees it: lists the tags, turns queue changes into
// folder notifications, backfills the queue ({"backfillTags":{"owner"}} on application 202) and
// makes folder edits (create or rename, delete) as queue transactions, so the device copy changes
// at once and the request is journaled until answered. Handlers hold the wrapper weakly.
class F2MessageTagsTarvoQ : public std::enable_shared_from_this<F2MessageTagsTarvoQ> {
public:
    static constexpr std::int32_t kApplicationId = 202;
    static constexpr int kPriority = -10;
    using ListBlock = std::function<void(const std::vector<F2MessageFolder::Ptr>& tags)>;

    // None (logged) without a queue manager.
    static std::shared_ptr<F2MessageTagsTarvoQ> tagsTarvoQWithTarvoManager(const std::shared_ptr<KXATarvoManager>& manager,
                                                                         std::int32_t owner);
    F2MessageTagsTarvoQ(std::shared_ptr<Tarvo::Q::Core> tarvoQ, std::int32_t owner);
    ~F2MessageTagsTarvoQ();

    void connectWithNotifications(std::shared_ptr<F2MessageNotifications> notifications,
                                  std::shared_ptr<Tarvo::Sender> sender);
    void disconnectNotifications();
    // Every tag (hidden ones and categories too), once, on a low-priority queue; unreadable items
    // are skipped.
    void listTagsUsingBlock(ListBlock block) const;
    void backfill();
    void addOrUpdateTag(const F2MessageFolder& folder);
    void deleteTagWithId(const std::string& tagId, const std::string& actionOnMessage);

    const std::shared_ptr<Tarvo::Q::Core>& tarvoQ() const { return tarvoQ_; }
    const std::shared_ptr<Tarvo::Q::Backfill>& backfillHelper() const { return backfillHelper_; }
    std::int32_t owner() const { return owner_; }
    const std::shared_ptr<F2MessageNotifications>& notifications() const { return notifications_; }
    // The queue's server id and name, as the queue core knows them.
    std::string queueId() const;
    std::string queueName() const;
    std::string description() const;

    void onAddOrUpdateItemId(const std::string& id, const std::string& enrichment);
    void onEraseItemId(const std::string& id);
    void onResyncWithReason(int reason);

private:
    const std::shared_ptr<Tarvo::Q::Core> tarvoQ_;
    const std::int32_t owner_;
    const std::shared_ptr<platform::dispatch::Queue> backfillDispatchQueue_;
    std::shared_ptr<F2MessageNotifications> notifications_;
    std::shared_ptr<Tarvo::Q::Backfill> backfillHelper_;
};
