#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "src/mail/Message/Model/F2MessageIndexPath.h"
#include "src/quote/PIB/F2PIBMessageSource.h"

class F2MessageContent;
class F2MessageService;

// The security report's mail watch over the user's message store: the store's update and content
// notifications as the watch reads them (mailbox, read state and subject of a header; a content as
// its attachments, report first), and a content asked for without refresh, with a notification.
// The service is the session's and is held weakly. Main thread only.
class F2PIBMessageServiceSource : public F2PIBMessageSource, public std::enable_shared_from_this<F2PIBMessageServiceSource> {
public:
    static std::shared_ptr<F2PIBMessageServiceSource> create(const std::shared_ptr<F2MessageService>& service);
    explicit F2PIBMessageServiceSource(const std::shared_ptr<F2MessageService>& service);

    Token addMessageUpdateObserver(std::function<void(const Update&)> observer) override;
    Token addMessageContentObserver(std::function<void(const Content&)> observer) override;
    void requestMessageContent(const std::string& messageId) override;

    // The attachments of a store content in the form the quote screen opens.
    static std::shared_ptr<platform::Object> reportContent(const F2MessageContent& content);

private:
    std::weak_ptr<F2MessageService> service_;
    // Where the unread inbox messages last heard of live (the watch names a message by its id
    // only); a message is forgotten once read, moved or asked for.
    std::map<std::string, F2MessageIndexPath> unreadInbox_;
    // The contents asked for whose content or error has not come, oldest first.
    std::vector<std::string> asked_;
};
