#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Error.h"
#include "platform/foundation/Object.h"

// What the report's mail watch needs of the user's message store: its update and content
// notifications and a content request. The composition root fills it with an adapter over the
// user's message service (F2PIBMessageServiceSource), which converts contents to the form the
// quote screen opens; tests may fake it.
class F2PIBMessageSource {
public:
    // A message's header changed.
    struct Update {
        std::string messageId;
        std::string mailboxId;  // "INBOX" for the inbox
        bool isRead = false;
        std::optional<std::string> subject;
    };
    // A message's content arrived, already in the form the quote screen opens, or failed.
    struct Content {
        std::string messageId;
        std::shared_ptr<platform::Object> content;
        std::optional<platform::Error> error;
    };
    // Observation ends when the token is destroyed.
    using Token = std::shared_ptr<void>;

    virtual ~F2PIBMessageSource() = default;
    virtual Token addMessageUpdateObserver(std::function<void(const Update&)> observer) = 0;
    virtual Token addMessageContentObserver(std::function<void(const Content&)> observer) = 0;
    // Without refresh, with a content notification to come.
    virtual void requestMessageContent(const std::string& messageId) = 0;
};
