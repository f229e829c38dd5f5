/*
 * Tests one header against the store's folder filter, and formats a query for logs.
 */
#include "src/mail/Message/Model/F2MessageQuery.h"

#include <algorithm>

bool F2MessageFolderQueryFilter::evaluateMessage(const F2MessageHeader& header, int) const {
    if (unreadOnly_ && header.isRead()) return false;
    // A folder whose id equals its mailbox id is the mailbox itself and needs no tag; a null
    // folder also skips the tag test.
    if (folder_ && folder_->mailboxId() != folder_->folderId()) {
        const auto& tags = header.tags();
        if (std::find(tags.begin(), tags.end(), folder_->folderId()) == tags.end()) return false;
    }
    return true;
}

std::string F2MessageQuery::description() const {
    return "F2MessageQuery[startId:" + startId + " older:" + (older ? "1" : "0") + " limit:" + std::to_string(limit) + "]";
}
