#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/KeyValueObserving.h"
#include "src/mail/Message/Model/F2MessageHeader.h"
#include "src/mail/Message/Model/F2MessageIndexPath.h"

class F2VirtualList;

// What a list screen opens once its content is there: one message, or the first suitable one.
struct F2MessageSegueTarget {
    std::optional<F2MessageIndexPath> messageIndexPath;
    bool showFirstReadMessageInList = false;
    static std::shared_ptr<F2MessageSegueTarget> target() { return std::make_shared<F2MessageSegueTarget>(); }
    // "F2MessageSegueTarget[<index path>|firstUnread|]"
    std::string description() const {
        return std::string("F2MessageSegueTarget[") +
               (messageIndexPath ? messageIndexPath->description() : showFirstReadMessageInList ? "firstUnread" : "") + "]";
    }
};

// The reader's selection, which a list screen follows. Observable keys: "list",
// "indexForSelectedMessage".
class F2MessageSelectionProtocol : public virtual platform::KeyValueObserving {
public:
    static constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);
    static constexpr unsigned kListMovedToTop = 1;
    ~F2MessageSelectionProtocol() override = default;
    virtual void listDidChangeUpdateWithOptions(unsigned options) = 0;
    virtual std::size_t indexForSelectedMessage() const = 0;
    virtual void setIndexForSelectedMessage(std::size_t index) = 0;
    virtual F2MessageHeader::Ptr messageHeader() const = 0;
    virtual std::shared_ptr<F2VirtualList> list() const = 0;
    virtual void setList(std::shared_ptr<F2VirtualList> list) = 0;
};

// A reader screen that has a selection.
class F2MessageSelectionOwner {
public:
    virtual ~F2MessageSelectionOwner() = default;
    virtual std::shared_ptr<F2MessageSelectionProtocol> getMessageSelection() = 0;
};

// Told by the compose screen when it goes away.
class F2DraftMessageDelegate {
public:
    virtual ~F2DraftMessageDelegate() = default;
    virtual void draftPopoverWasDismissed() = 0;
};

// Told by the tag picker where a message went.
class F2MessageTagControllerDelegate {
public:
    virtual ~F2MessageTagControllerDelegate() = default;
    virtual void messageDidMoveToFolders(const std::vector<std::string>& folderNames) = 0;
    virtual void messageWasLabelledWithLabels(const std::optional<std::vector<std::string>>& labelNames) = 0;
};
