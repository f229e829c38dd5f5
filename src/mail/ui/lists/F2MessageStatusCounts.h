#pragma once

#include <memory>

#include "src/mail/lists/F2MessageFolderCountObserver.h"
#include "src/mail/ui/MSGStatus.h"

// The screens' mail status as the folder counts keep it (the main user's unread and badge counts).
class F2MessageStatusCounts : public F2MessageCountStatus {
public:
    explicit F2MessageStatusCounts(std::shared_ptr<MSGStatus> status) : status_(std::move(status)) {}
    std::uint32_t unreadCount() const override { return status_ ? static_cast<std::uint32_t>(status_->unreadCount()) : 0; }
    void setUnreadCount(std::uint32_t value) override {
        if (status_) status_->setUnreadCount(value);
    }
    std::uint32_t badgeCount() const override { return status_ ? static_cast<std::uint32_t>(status_->badgeCount()) : 0; }
    void setBadgeCount(std::uint32_t value) override {
        if (status_) status_->setBadgeCount(value);
    }

private:
    std::shared_ptr<MSGStatus> status_;
};
