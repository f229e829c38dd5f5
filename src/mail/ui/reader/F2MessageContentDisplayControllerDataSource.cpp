/*
 * Ties one selected header to a list window and serves the reader from the two. After
 * construction, selection changes go through setMessageHeader, which rebuilds the converted header
 * and id, then tells key observers and finally the delegate. The selected position is not stored
 * but looked up in the list by the header's index path. Content requests go to the service and its
 * answers come back through the notification observer, while drafts are answered straight from the
 * list.
 */
#include "src/mail/ui/reader/F2MessageContentDisplayControllerDataSource.h"

#include <stdexcept>

#include "platform/app/Device.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/NotificationCenter.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/mail/MSG/UIBackend/KXAMessageContent.h"
#include "src/mail/MSG/UIBackend/KXAMessageHeader.h"
#include "src/mail/Message/API/F2MessageService.h"
#include "src/mail/Message/Model/F2MessageContent.h"
#include "src/mail/Message/Model/F2MessageConverter.h"
#include "src/mail/Message/Model/F2MessageNotifications.h"
#include "src/mail/Message/Model/F2TarvoMsgFolderIds.h"
#include "src/mail/lists/F2MessageFolderList.h"
#include "src/mail/lists/F2MessageListsFactories.h"
#include "src/mail/lists/F2VirtualList.h"
#include "src/mail/ui/app/F2MessageSegue.h"
#include "src/mail/ui/lists/F2MessageHeaderListViewController.h"
#include "src/mail/ui/lists/F2MessageListHooks.h"
#include "src/mail/ui/lists/F2MessageTagControllerPad.h"
#include "src/mail/ui/lists/F2MessageTagControllerPhone.h"

std::shared_ptr<F2MessageContentDisplayControllerDataSource> F2MessageContentDisplayControllerDataSource::initWithMessageService(
    std::shared_ptr<F2MessageService> service, F2MessageHeader::Ptr header) {
    // Observing is a second step because startObserving uses shared_from_this, which needs a
    // shared owner and so cannot run in the constructor.
    auto made = std::make_shared<F2MessageContentDisplayControllerDataSource>(std::move(service), std::move(header));
    made->startObserving();
    return made;
}

F2MessageContentDisplayControllerDataSource::F2MessageContentDisplayControllerDataSource(std::shared_ptr<F2MessageService> service,
                                                                                         F2MessageHeader::Ptr header)
    : service_(service), notifications_(service ? service->notifications() : nullptr), messageHeader_(std::move(header)) {
    // The first header is set without any notice, since neither observers nor a delegate can be
    // attached yet.
    if (messageHeader_) {
        kxaMessageHeader_ = F2MessageConverter::kxaHeaderFromF2Header(*messageHeader_);
        if (kxaMessageHeader_) kxaMessageId_ = F2MessageConverter::kxaIdFromKxaHeader(*kxaMessageHeader_);
    }
}

F2MessageContentDisplayControllerDataSource::~F2MessageContentDisplayControllerDataSource() {
    // observing_ is set only after a registration, so an object that was never registered does not
    // try to withdraw.
    if (observing_ && notifications_) notifications_->removeMessageContentObserver(this);
    listObservations_.clear();
}

void F2MessageContentDisplayControllerDataSource::startObserving() {
    // Without a service there are no notifications to follow; the selection still works, but no
    // content answers arrive.
    if (!notifications_) return;
    std::weak_ptr<F2MessageContentDisplayControllerDataSource> weak = shared_from_this();
    // The callback holds this object weakly, so the registration does not keep it alive after the
    // reader lets go.
    notifications_->addMessageContentObserver(shared_from_this(), [weak](const platform::Notification& notification) {
        if (auto self = weak.lock()) self->didReceiveMessageContentNotification(notification);
    });
    observing_ = true;
}

std::string F2MessageContentDisplayControllerDataSource::description() const {
    return "F2MessageContentDisplayControllerDataSource[messageHeader:" + (messageHeader_ ? messageHeader_->description() : std::string("(null)")) + "]";
}

platform::Value F2MessageContentDisplayControllerDataSource::valueForKeyPath(const std::string& keyPath) const {
    // This is the one key path answered; others give an empty value.
    if (keyPath == "indexForSelectedMessage") return platform::Value(static_cast<std::int64_t>(indexForSelectedMessage()));
    return {};
}

// ---- the selection

void F2MessageContentDisplayControllerDataSource::setMessageHeader(F2MessageHeader::Ptr header) {
    // The pointers are compared, not the messages. A fresh header object for the same message
    // therefore goes through and its new contents reach the delegate.
    if (header == messageHeader_) return;
    KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "%s setMessageHeader: %s", description().c_str(),
                header ? header->description().c_str() : "(null)");
    // The old index has to be read before the header is replaced, because it is worked out from
    // that header. After a list change it is the old message's place in the present window, not
    // the place it had before.
    const auto oldIndex = indexForSelectedMessage();
    messageHeader_ = std::move(header);
    kxaMessageHeader_ = messageHeader_ ? F2MessageConverter::kxaHeaderFromF2Header(*messageHeader_) : nullptr;
    // Clearing first means that a header which cannot be converted does not keep the previous
    // message's id.
    kxaMessageId_.reset();
    if (kxaMessageHeader_) kxaMessageId_ = F2MessageConverter::kxaIdFromKxaHeader(*kxaMessageHeader_);
    // The change carries empty values, so an observer has to read the new header from this object.
    observable_.didChangeValueForKey("messageHeader", platform::Value(), platform::Value());
    observable_.didChangeValueForKey("indexForSelectedMessage", platform::Value(static_cast<std::int64_t>(oldIndex)),
                                     platform::Value(static_cast<std::int64_t>(indexForSelectedMessage())));
    // The delegate is called after all the fields are up to date, so it may query the selection
    // from either call.
    if (auto d = delegate()) {
        d->listDidUpdate();
        d->selectedMessageDidChange();
    }
}

// The lookup goes by index path, so it also finds the message when the list holds a different
// header object for it. kNotFound stands for no selection, no list or a message outside the
// window.
std::size_t F2MessageContentDisplayControllerDataSource::indexForSelectedMessage() const {
    if (!messageHeader_ || !list_) return kNotFound;
    return list_->indexForMessageIndexPath(messageHeader_->indexPath());
}

void F2MessageContentDisplayControllerDataSource::setIndexForSelectedMessage(std::size_t index) {
    KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "%s setIndexForSelectedMessage: %zu", description().c_str(), index);
    // An index outside the window clears the selection instead of being ignored: with a window of
    // 10, index 9 selects the last message and index 10 selects none.
    setMessageHeader(list_ && index < list_->windowLength() ? list_->headerForIndex(index) : nullptr);
}

// Settles the selection after the list has changed. A message still in the window stays selected;
// an empty window or a move to the top clears the selection; otherwise a neighbour of the old
// position takes over.
void F2MessageContentDisplayControllerDataSource::listDidChangeUpdateWithOptions(unsigned options) {
    const auto index = indexForSelectedMessage();
    KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "%s listDidChangeUpdateWithOptions:%u index:%zu", description().c_str(), options, index);
    if (!list_) return;
    if (index != kNotFound) {
        // The header is fetched again because the list may now hold a newer object for the same
        // message.
        setMessageHeader(list_->headerForMesageIndexPath(messageHeader_->indexPath()));
        return;
    }
    const auto length = list_->windowLength();
    if (length == 0 || (options & kListMovedToTop) != 0) {
        setMessageHeader(nullptr);
        return;
    }
    if (!messageHeader_) return;
    const auto old = messageHeader_;
    const auto last = list_->headerForIndex(length - 1);
    // A negative result means that the last header sorts before the old one. If the window holds
    // positions 3, 4 and 5 and the old message was at 8, the message at 5 is selected.
    if (last && last->compare(*old) < 0) {
        // The whole window lies before the old position.
        setMessageHeader(last);
        return;
    }
    F2MessageHeader::Ptr successor;
    // Takes the first header that sorts after the old one: with positions 3, 5 and 9 and an old
    // message at 6, the one at 9 is chosen. This relies on the list being walked in compare order.
    list_->enumerateObjectsUsingBlock([&](const F2MessageHeader::Ptr& h, std::size_t, bool& stop) {
        if (old->compare(*h) < 0) {
            successor = h;
            stop = true;
        }
    });
    // When no header sorts after the old one, the selection is left as it is.
    if (successor) setMessageHeader(successor);
}

void F2MessageContentDisplayControllerDataSource::setList(std::shared_ptr<F2VirtualList> list) {
    if (list == list_) return;
    // The old list's observations end before the list is replaced, so its later changes are no
    // longer reported.
    listObservations_.clear();
    list_ = std::move(list);
    observable_.didChangeValueForKey("list", platform::Value(), platform::Value());
    if (list_) {
        std::weak_ptr<F2MessageContentDisplayControllerDataSource> weak = shared_from_this();
        // The list is held weakly because the callback belongs to the list's own observation; a
        // strong pointer could make the list keep itself alive.
        std::weak_ptr<F2VirtualList> observed = list_;
        for (const char* key : {"knownCount", "windowLocation", "windowLength"}) {
            listObservations_.push_back(list_->keyValueObservable().observe(key, [weak, observed](const platform::KeyValueChange&) {
                auto self = weak.lock();
                // A callback from a list that is no longer the current one is dropped.
                if (!self || observed.lock() != self->list_) return;
                if (auto d = self->delegate()) d->listDidUpdate();
            }));
        }
    }
    // The selection is fitted to the new list at once. With a null list this returns early and the
    // selected header stays.
    listDidChangeUpdateWithOptions(0);
}

void F2MessageContentDisplayControllerDataSource::selectPreviousMessage() {
    const auto i = indexForSelectedMessage();
    // Both ends are tested: index 0 has nothing before it, and kNotFound is not a position to
    // subtract from.
    if (i != 0 && i != kNotFound) setIndexForSelectedMessage(i - 1);
}

void F2MessageContentDisplayControllerDataSource::selectNextMessage() {
    const auto i = indexForSelectedMessage();
    // The window is known not to be empty before 1 is taken from its length. In a window of 5,
    // index 3 moves on to 4 and index 4 stays.
    if (i != kNotFound && list_ && list_->windowLength() > 0 && i < list_->windowLength() - 1) setIndexForSelectedMessage(i + 1);
}

// Arrows only where a tap moves the selection: none for a selection that is empty or outside the
// window, where previous and next do nothing.
bool F2MessageContentDisplayControllerDataSource::hasPreviousMessage() const {
    if (!list_ || list_->windowLength() < 2 || indexForSelectedMessage() == kNotFound) return false;
    const auto first = list_->headerForIndex(0);
    // Index paths are compared, since the list's object for the first message need not be the one
    // selected.
    return !(messageHeader_ && first && first->indexPath() == messageHeader_->indexPath());
}

bool F2MessageContentDisplayControllerDataSource::hasNextMessage() const {
    if (!list_ || list_->windowLength() < 2 || indexForSelectedMessage() == kNotFound) return false;
    // Only the window counts: at its last message the answer is false even if the list has more
    // after the window.
    const auto last = list_->headerForIndex(list_->windowLength() - 1);
    return !(messageHeader_ && last && last->indexPath() == messageHeader_->indexPath());
}

void F2MessageContentDisplayControllerDataSource::setSelectedMessageId(const std::optional<KXAMessageID>& id) {
    // Only clearing is supported here; passing an actual id throws.
    if (id) throw std::logic_error("deprecated");
    setMessageHeader(nullptr);
}

// ---- queries

std::int32_t F2MessageContentDisplayControllerDataSource::owner() const { return messageHeader_ ? messageHeader_->indexPath().owner() : 0; }

std::string F2MessageContentDisplayControllerDataSource::folderName() const {
    // A list may come without a filter, or a filter without a folder; the name is then empty.
    const auto folder = list_ && list_->filter() ? list_->filter()->folder() : nullptr;
    return folder ? folder->name() : std::string();
}

// Gives the position in the whole list instead of the window: index 3 in a window that starts at
// 200 is 203. kNotFound is returned before the addition, which would otherwise turn it into a
// false position.
std::size_t F2MessageContentDisplayControllerDataSource::selectedMessageIndex() const {
    const auto index = indexForSelectedMessage();
    if (index == kNotFound || !list_) return kNotFound;
    return index + static_cast<std::size_t>(list_->windowLocation());
}

std::uint32_t F2MessageContentDisplayControllerDataSource::knownMessageCount() const { return list_ ? list_->knownCount() : 0; }

bool F2MessageContentDisplayControllerDataSource::hasMoreMessagesThanKnown() const { return list_ && list_->hasMoreAfterWindow(); }

bool F2MessageContentDisplayControllerDataSource::isMainUser() const {
    const auto service = messageService();
    return service && owner() == service->mainUser();
}

std::vector<std::string> F2MessageContentDisplayControllerDataSource::selectedMessageTagNames() const {
    std::vector<std::string> names;
    const auto service = messageService();
    if (!messageHeader_ || messageHeader_->tags().empty() || !service) return names;
    // Only an F2MessageAccountFolderList gives access to the folder model; for another kind of
    // list no names are returned.
    const auto adapter = std::dynamic_pointer_cast<F2MessageAccountFolderList>(service->folderListForOwner(owner()));
    const auto folders = adapter ? adapter->model() : nullptr;
    if (!folders) return names;
    const auto& tags = messageHeader_->tags();
    const auto carries = [&](const F2MessageFolder::Ptr& folder) {
        for (const auto& tag : tags)
            if (folder && folder->folderId() == tag) return true;
        return false;
    };
    // The names follow the folder model's order, categories before tags, and not the order on the
    // message. A message tagged b and a, where a is a category and b a tag, gives a, then b. An id
    // found in neither group is left out.
    for (const auto* group : {&folders->allCategories(), &folders->allTags()})
        for (const auto& folder : *group)
            if (carries(folder)) names.push_back(folder->name());
    return names;
}

bool F2MessageContentDisplayControllerDataSource::shouldFetchRTMessageContent() const {
    const auto service = messageService();
    // Without a service the answer is false.
    return service && service->shouldFetchRTMessageContent();
}

void F2MessageContentDisplayControllerDataSource::setShouldFetchRTMessageContent(bool value) {
    if (const auto service = messageService()) service->setShouldFetchRTMessageContent(value);
}

std::optional<std::string> F2MessageContentDisplayControllerDataSource::folderId() const {
    const auto folder = list_ && list_->filter() ? list_->filter()->folder() : nullptr;
    // The result is also empty when the converter has no id for the folder.
    return folder ? F2MessageConverter::kxaFolderIdFromF2MessageFolder(*folder) : std::nullopt;
}

// ---- actions

void F2MessageContentDisplayControllerDataSource::deleteSelectedMessageIsSuspicious(bool suspicious) {
    const auto service = messageService();
    // The selection is not moved here; once the list has changed, listDidChangeUpdateWithOptions
    // picks the next one.
    if (service && messageHeader_) service->deleteMessages({messageHeader_}, suspicious);
}

void F2MessageContentDisplayControllerDataSource::retractSelectedMessage() {
    const auto service = messageService();
    if (service && messageHeader_) service->retractMessages({messageHeader_});
}

void F2MessageContentDisplayControllerDataSource::setShowPicturesForSelectedMessage() {
    const auto service = messageService();
    if (service && messageHeader_) service->setShowPicturesForIndexPath(messageHeader_->indexPath());
}

bool F2MessageContentDisplayControllerDataSource::showPicturesForSelectedMessage() const {
    const auto service = messageService();
    return service && messageHeader_ && service->showPicturesForIndexPath(messageHeader_->indexPath());
}

void F2MessageContentDisplayControllerDataSource::updateSelectedMessageFlag(int flag, bool value) {
    // A flag with no counterpart in the service's set maps to nothing, and the update is then
    // dropped.
    const auto mapped = F2MessageConverter::tarvoMsgMessageEventFlagFromKXAMessageFlag(flag);
    const auto service = messageService();
    if (!service || !messageHeader_ || !mapped) return;
    service->updateMessages({messageHeader_}, value, *mapped);
}

// Takes one of three routes: a draft is answered from the list, the selected message is requested
// on a background queue, and another message is requested directly.
void F2MessageContentDisplayControllerDataSource::requestContent(const KXAMessageID& id, bool refresh) {
    const auto service = messageService();
    if (!service || !messageHeader_) return;
    // The id is completed with the selected header's path, so a selection is needed even when
    // another message is asked for.
    const auto path = F2MessageConverter::messageIndexPath(messageHeader_->indexPath(), id);
    if (path.mailboxId() == kF2TarvoMsgFolderIdUnsent) {
        const auto draft = std::dynamic_pointer_cast<const F2DraftMessage>(list_ ? list_->headerForMesageIndexPath(path) : nullptr);
        // If the list has no draft at this path, the request ends without an answer.
        if (!draft) return;
        auto content = F2MessageConverter::kxaMessageContentFromF2DraftMessage(*draft);
        std::weak_ptr<F2MessageContentDisplayControllerDataSource> weak = shared_from_this();
        // The draft is converted now but delivered on a later turn, so the delegate is not called
        // while requestContent is still running. If this object is gone by then, nothing is sent.
        platform::dispatch::Queue::main()->async([weak, content] {
            if (auto self = weak.lock())
                if (auto d = self->delegate()) d->didReceiveMessageContent(content);
        });
        return;
    }
    if (path == messageHeader_->indexPath()) {
        // The header is taken here, on the main thread: the selection may move before the task runs.
        auto header = messageHeader_;
        // The task owns the service and the header and does not touch this object, so it can
        // finish after the reader has closed.
        platform::dispatch::Queue::global(platform::dispatch::Priority::Low)->async([service, header, path, refresh] {
            // The header is handed over before its content is requested; keeping both calls in one
            // task preserves that order.
            service->addMessages({header});
            service->requestMessageContent(path, refresh, true);
        });
        return;
    }
    KXLOG_WARN(KXConsoleCategory::MESSAGE, "%s requestMessageContentForID: requested content for:%s - not current message",
               description().c_str(), path.description().c_str());
    // There is no header at hand for a message that is not selected, so its content is requested
    // without addMessages.
    service->requestMessageContent(path, refresh, true);
}

void F2MessageContentDisplayControllerDataSource::checkMessageContentFormatForID(const KXAMessageID& id) {
    const auto service = messageService();
    if (!service || !messageHeader_) return;
    service->checkMessageContentFormat(F2MessageConverter::messageIndexPath(messageHeader_->indexPath(), id));
}

void F2MessageContentDisplayControllerDataSource::didReceiveMessageContentNotification(const platform::Notification& notification) {
    const auto& info = F2MessageNotificationInfo::from(notification);
    const auto d = delegate();
    if (!d) return;
    // An error takes precedence over content, and a notification with neither is ignored. The
    // answer is not matched against the selection here, as requestContent can also ask for another
    // message.
    if (info.contentError) {
        d->didReceiveMessageContentError(*info.contentError);
    } else if (info.content) {
        d->didReceiveMessageContent(F2MessageConverter::kxaMessageContentFromF2MessageContent(*info.content));
    }
}

// ---- screens for the selected message

F2MessageContentDisplayControllerDataSource::Screen F2MessageContentDisplayControllerDataSource::tagController(
    const std::shared_ptr<F2UserContext>& userContext, int taggingMode, std::shared_ptr<platform::ui::Image> messageScreenshot,
    std::shared_ptr<platform::ui::Image> backgroundScreenshot) {
    const auto service = messageService();
    if (!messageHeader_) return nullptr;
    // The pad's picker goes beside the reader, in the split view's master pane.
    std::shared_ptr<F2MessageTagController> picker;
    // The pad's picker takes no pictures, so any that were passed are dropped.
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad) {
        picker = F2MessageTagControllerPad::create(userContext, messageHeader_, service, taggingMode);
    } else {
        // The animated form needs both pictures; with only one, the plain picker is made.
        picker = messageScreenshot && backgroundScreenshot
                     ? F2MessageTagControllerPhone::create(userContext, messageHeader_, service, std::move(messageScreenshot),
                                                           std::move(backgroundScreenshot), taggingMode)
                     : F2MessageTagControllerPhone::create(userContext, messageHeader_, service, taggingMode);
    }
    // The picker reports to the reader's delegate only if that object also implements the picker's
    // delegate interface.
    if (auto d = std::dynamic_pointer_cast<F2MessageTagControllerDelegate>(delegate())) picker->setDelegate(d);
    // Only a move has a starting folder to point out, so label mode leaves it unset.
    if (taggingMode == F2MessageTagController::kTaggingModeMove) {
        const auto folder = list_ && list_->filter() ? list_->filter()->folder() : nullptr;
        if (folder) picker->setActiveFolderId(folder->folderId());
    }
    return picker;
}

F2MessageContentDisplayControllerDataSource::Screen F2MessageContentDisplayControllerDataSource::moveControllerForSelectedMessageWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<platform::ui::Image> messageScreenshot,
    std::shared_ptr<platform::ui::Image> backgroundScreenshot) {
    return tagController(userContext, F2MessageTagController::kTaggingModeMove, std::move(messageScreenshot), std::move(backgroundScreenshot));
}

F2MessageContentDisplayControllerDataSource::Screen F2MessageContentDisplayControllerDataSource::labelControllerForSelectedMessageWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<platform::ui::Image> messageScreenshot,
    std::shared_ptr<platform::ui::Image> backgroundScreenshot) {
    return tagController(userContext, F2MessageTagController::kTaggingModeLabel, std::move(messageScreenshot), std::move(backgroundScreenshot));
}

F2MessageContentDisplayControllerDataSource::Screen F2MessageContentDisplayControllerDataSource::listController(
    const std::shared_ptr<F2UserContext>& userContext, bool samePerson) {
    // Both searches start from the current list's filter, so without a selection, a list or a
    // filter there is no screen.
    if (!messageHeader_ || !list_ || !list_->filter()) return nullptr;
    F2MessageFilter::Ptr filter;
    if (samePerson) {
        // The derived filter is narrowed further to the sender's personage; the list's filter
        // serves only as the starting point.
        filter = list_->filter()->filterForSameMailboxId(messageHeader_->mailboxId());
        filter->setPersonage(messageHeader_->personage());
    } else {
        const auto service = messageService();
        // The folders are those of the list's owner, which need not be the selected message's;
        // without a service the set is empty.
        const auto folders = service ? service->foldersToSearchForOwner(list_->filter()->owner()) : std::vector<F2MessageFolder::Ptr>{};
        filter = list_->filter()->filterForSimilarSubject(messageHeader_->subject(), folders);
    }
    return F2MessageHeaderListViewController::controllerWithUserContext(userContext, filter);
}

F2MessageContentDisplayControllerDataSource::Screen F2MessageContentDisplayControllerDataSource::listControllerForSamePersonageWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext) {
    return listController(userContext, true);
}

F2MessageContentDisplayControllerDataSource::Screen F2MessageContentDisplayControllerDataSource::listControllerForSimilarMessagesWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext) {
    return listController(userContext, false);
}

std::shared_ptr<F2Segue> F2MessageContentDisplayControllerDataSource::segueToResetMasterViewController(const Screen& master) {
    const auto lists = std::dynamic_pointer_cast<F2MessageHeaderListViewController>(master);
    // Nothing needs resetting when the master is not a message list, already shows this same list
    // object, or there is no list to show.
    if (!lists || lists->list() == list_ || !list_) return nullptr;
    // The master side shows the list the reader walks through, under its owner's folder list.
    return F2MessageSegue::listMessages(list_);
}
