/*
 * Builds segues that move the mail app's stack to a list or message, or bring up a compose screen
 * over what is in front. The factories prepare their arguments at once, but stack and user context
 * are read from the segue when its block runs. The moves nest: content places the message list,
 * which places the folder list, which places the account list, so the screens to go back to exist
 * before the new one is pushed. Compose runs through presentNewMessage to setupSegue, except for
 * drafts, which present themselves. Reader, empty and compose screens come from slots and hooks
 * filled elsewhere.
 */
#include "src/mail/ui/app/F2MessageSegue.h"

#include "platform/app/Device.h"
#include "platform/dispatch/Queue.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "src/mail/MSG/UIBackend/KXAMessageAttachment.h"
#include "src/mail/MSG/UIBackend/KXAMessageManager.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/mail/Message/API/F2MessageService.h"
#include "src/mail/Message/Model/F2MessageFolder.h"
#include "src/mail/Message/Model/F2TarvoMsgFolderIds.h"
#include "src/mail/lists/F2MessageListProtocols.h"
#include "src/mail/lists/F2MessageSearch.h"
#include "src/mail/lists/F2VirtualList.h"
#include "src/mail/ui/app/F2MessageComposeHooks.h"
#include "src/mail/ui/app/F2MessageUserContext.h"
#include "src/mail/ui/lists/F2MessageAccountListViewController.h"
#include "src/mail/ui/lists/F2MessageFolderList2ViewController.h"
#include "src/mail/ui/lists/F2MessageHeaderListViewController.h"
#include "src/mail/ui/lists/F2MessageListHooks.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/F2Theme/KXTheme.h"

namespace {

using platform::ui::ViewController;

// Decides whether a list gets a default target, and whether the reader's sheet is the stack's own
// or a platform presentation.
bool segueOnPad() { return platform::Device::current().idiom() == platform::Device::Idiom::Pad; }

// For moves inside the mail stack. It requires the default app, which
// showMessageContentWithMessageHeader switches off again for its sheet form.
std::shared_ptr<F2Segue> navigationSegue(F2Segue::Block perform) {
    auto segue = F2Segue::segueWithApp(kF2AppNameMessage);
    segue->setRequiresDefaultApp(true);
    segue->setPerform(std::move(perform));
    return segue;
}

// Performs without requiring a stack, so a block passed here must cope with appStack() being null;
// see the fallbacks in setupSegue and composeWithDraftMessage.
std::shared_ptr<F2Segue> composeSegue(F2Segue::Block perform) {
    auto segue = F2Segue::segueWithApp(kF2AppNameMessage);
    segue->setRequiresAppStack(false);
    segue->setPerform(std::move(perform));
    return segue;
}

// Sets the owner alone. moveToMessageFolderListWithFilter completes the filter through shownFilter
// before comparing or using it.
F2MessageFolderFilter folderFilterOf(std::int32_t owner) {
    F2MessageFolderFilter filter;
    filter.owner = owner;
    return filter;
}

// Builds the compose screen through the compose slots and presents it the standard way; without
// the compose screens (or when one cannot be made) the person is told so.
void presentNewMessage(F2Segue& segue, F2MessageComposeHooks::NewMessage message) {
    const auto& hooks = F2MessageComposeHooks::shared();
    const auto context = segue.userContext();
    // Hook and context are both tested before the call; if either is missing the screen stays null
    // and the notice below is shown, just as when the hook itself returns none.
    F2MessageSegue::Screen screen = hooks.composeController && context ? hooks.composeController(context, message) : nullptr;
    if (!screen) {
        F2MessageListHooks::showNotAvailable();
        return;
    }
    F2MessageSegue::setupSegue(segue, screen);
}

// Yields one recipient or none. A null person, or one without a personage, is left out, so compose
// still opens, with nobody filled in.
std::vector<MSG::cPersonage> recipientsOf(const std::shared_ptr<KXAMessagePerson>& person) {
    std::vector<MSG::cPersonage> recipients;
    if (person) {
        if (const auto personage = person->personage()) recipients.push_back(*personage);
    }
    return recipients;
}

// Yields one attachment or none; null is a normal input here, as many callers have nothing to
// attach.
std::vector<MSG::cAttachment> attachmentsOf(const std::shared_ptr<KXAMessageAttachment>& attachment) {
    std::vector<MSG::cAttachment> attachments;
    if (attachment) attachments.push_back(attachment->cAttachment());
    return attachments;
}

// Fills the fields the compose variants share; recipients, search string, upload and file
// attachments are left to the caller. A null manager is allowed when the caller sets it later, as
// composeUsingDefaultMessageManagerWithRecipient does once the segue is performed.
F2MessageComposeHooks::NewMessage newMessage(const std::shared_ptr<KXAMessageManager>& manager, const std::optional<std::string>& subject,
                                             const std::optional<std::string>& body,
                                             const std::shared_ptr<KXAMessageAttachment>& attachment) {
    F2MessageComposeHooks::NewMessage message;
    message.messageManager = manager;
    message.subject = subject;
    message.body = body;
    message.attachments = attachmentsOf(attachment);
    return message;
}

// Over the stack in front at once; over a stack only now coming to front once the switch is done.
// False when there is no stack.
// The root screen compose goes over: that of the window showing the segue's source, else of the
// key window, else of the lowest visible window that has one. A button of an action sheet performs
// its segue while the sheet's own window (which has no root screen) is still key.
std::shared_ptr<platform::ui::ViewController> rootScreenFor(F2Segue& segue) {
    // A source whose view is not loaded, or is in no window, does not end the search: the key
    // window is tried next. Asking through viewIfLoaded avoids loading a view just to learn its
    // window.
    if (const auto& source = segue.source()) {
        const auto view = source->viewIfLoaded();
        const auto window = view ? view->window() : nullptr;
        if (auto root = window ? window->rootViewController() : nullptr) return root;
    }
    if (const auto key = platform::ui::Window::keyWindow()) {
        if (auto root = key->rootViewController()) return root;
    }
    for (const auto& window : platform::ui::Window::visibleWindows()) {
        if (auto root = window->rootViewController()) return root;
    }
    return nullptr;
}

// True also covers a presentation that is still waiting for the stack switch, so after true the
// caller must not present the same navigation controller by another way.
bool presentOverStack(F2Segue& segue, const std::shared_ptr<platform::ui::ViewController>& navigation) {
    const auto stack = segue.appStack();
    if (!stack) return false;
    if (stack->state() == F2AppStackStateActive) {
        // The segue's own animation choice counts here; the delayed presentation below is animated
        // regardless.
        stack->presentViewController(navigation, segue.animated());
        return true;
    }
    // The delayed block holds the stack weakly, so it does not prolong the stack's life; if the
    // stack is gone by then, nothing is presented. The navigation controller is held strongly, as
    // nothing else need own it until then. The segue is not captured, since it is a reference that
    // may have ended.
    std::weak_ptr<F2AppStackController> weakStack = stack;
    platform::dispatch::Queue::main()->after(F2MessageSegue::kStackSwitchDelay, [weakStack, navigation] {
        if (const auto strong = weakStack.lock()) strong->presentViewController(navigation, true);
    });
    return true;
}

}  // namespace

// One set of slots for the whole program, created on first use. The returned reference is
// writable, so what is stored through it is what later calls see.
F2MessageSegue::Slots& F2MessageSegue::slots() {
    static Slots slots;
    return slots;
}

// --- Navigation.

std::shared_ptr<F2Segue> F2MessageSegue::launchMessage() {
    return navigationSegue([](F2Segue& segue) {
        const auto stack = segue.appStack();
        const auto context = segue.userContext();
        // A stack shown before keeps what the person left in it.
        if (!stack || !context || stack->state() != F2AppStackStateUninitialized) return;
        auto filter = F2MessageFilter::filter();
        filter->setOwner(context->uuid());
        filter->setFolder(F2MessageFolder::inboxTagForOwner(context->uuid()));
        // The target is worked out when the segue runs, from the inbox filter just built: on a pad
        // the list is asked to show its first read message, elsewhere it gets no target.
        moveToMessageHeaderListWithFilter(segue, filter, defaultTargetForFilter(filter), segue.animated());
    });
}

// Stops at the folder list and leaves the rest of the way to that screen: the index path travels
// in the target handed over by setSegueTarget.
std::shared_ptr<F2Segue> F2MessageSegue::drillIntoMessageIndexPath(const F2MessageIndexPath& indexPath) {
    return navigationSegue([indexPath](F2Segue& segue) {
        auto target = F2MessageSegueTarget::target();
        target->messageIndexPath = indexPath;
        // The target is not null, so the move pops to the root first and a folder list already on
        // top cannot end it early with the index path undelivered.
        moveToMessageFolderListWithFilter(segue, folderFilterOf(indexPath.owner()), target, false);
    });
}

std::shared_ptr<F2Segue> F2MessageSegue::search(const std::string& text) {
    return navigationSegue([text](F2Segue& segue) {
        const auto context = segue.userContext();
        if (!context) return;
        auto filter = F2MessageFilter::filter();
        filter->setOwner(context->uuid());
        // Without a service the filter's folders stay unset and the search still goes ahead with
        // owner and phrase.
        if (const auto& service = context->messageService()) filter->setFolders(service->foldersToSearchForOwner(context->uuid()));
        filter->setSearchPhrase(F2MessageSearchPhrase::phraseWithKeywords(text));
        moveToMessageHeaderListWithFilter(segue, filter, defaultTargetForFilter(filter), segue.animated());
    });
}

std::shared_ptr<F2Segue> F2MessageSegue::listMessagesWithFilter(const F2MessageFilter::Ptr& filter) {
    // The default target is chosen here, when the segue is built, unlike in launchMessage and
    // search, which choose it when performed. A folder set on the filter afterwards does not
    // change it.
    return listMessagesWithFilter(filter, defaultTargetForFilter(filter));
}

std::shared_ptr<F2Segue> F2MessageSegue::listMessagesWithFilter(const F2MessageFilter::Ptr& filter, const SegueTarget& target) {
    return navigationSegue([filter, target](F2Segue& segue) {
        moveToMessageHeaderListWithFilter(segue, filter, target, segue.animated());
    });
}

// Takes the list object itself, not its filter, so the screen shows the same instance the caller
// holds.
std::shared_ptr<F2Segue> F2MessageSegue::listMessages(const std::shared_ptr<F2VirtualList>& list) {
    return navigationSegue([list](F2Segue& segue) { moveToMessageHeaderListWithList(segue, list, segue.animated()); });
}

// Without kShowInSheet the message list and then the reader are placed in the stack. With it the
// reader alone is made, without a compose button, and shown over the stack, whose lists are left
// as they are. The selection argument goes to the reader slot either way.
std::shared_ptr<F2Segue> F2MessageSegue::showMessageContentWithMessageHeader(const F2MessageHeader::Ptr& header,
                                                                             const std::shared_ptr<F2VirtualList>& list,
                                                                             unsigned options, SelectionOut selection) {
    // This bit alone is read; other bits in options have no effect here.
    const bool inSheet = (options & kShowInSheet) != 0;
    auto segue = navigationSegue([header, list, inSheet, selection](F2Segue& segue) {
        if (!inSheet) {
            moveToMessageContentWithMessageHeader(segue, header, list, selection);
            return;
        }
        const auto reader = viewControllerForMessageContentWithMessageHeader(segue, header, list, false, selection);
        const auto stack = segue.appStack();
        // A reader missing for want of a slot has already been reported by the builder, so leaving
        // quietly does not hide that case.
        if (!reader || !stack) return;
        if (segueOnPad()) {
            stack->presentModalViewController(reader, kCentredSheetStyle);
        } else {
            // The phone's stack has no sheet of its own: the platform presents the reader, in a
            // navigation bar for its "Done".
            stack->presentViewController(platform::ui::NavigationController::create(reader), true);
        }
    });
    // navigationSegue has set this to true, so it must be set again afterwards. The sheet form
    // does not need the mail app as the default app, which lets it open over another app's screen.
    segue->setRequiresDefaultApp(!inSheet);
    return segue;
}

std::shared_ptr<F2Segue> F2MessageSegue::showEmptyContentWithDisplayMessage(const std::string& text) {
    return navigationSegue([text](F2Segue& segue) {
        // An unfilled slot is passed over quietly here, while a missing reader slot brings up the
        // notice.
        const auto& make = slots().emptyController;
        const auto stack = segue.appStack();
        if (!make || !stack) return;
        if (auto empty = make(segue.userContext(), text)) stack->setOrPushDetailViewController(empty, false);
    });
}

// Null means the list is given no target. That is the result off the pad, and on the pad for the
// drafts folder. A pad filter without a folder, such as one made by search, still gets a target,
// and so does a null filter.
F2MessageSegue::SegueTarget F2MessageSegue::defaultTargetForFilter(const F2MessageFilter::Ptr& filter) {
    if (!segueOnPad()) return nullptr;
    const auto folder = filter ? filter->folder() : nullptr;
    if (folder && folder->folderId() == kF2TarvoMsgFolderIdDraft) return nullptr;
    auto target = F2MessageSegueTarget::target();
    target->showFirstReadMessageInList = true;
    return target;
}

// --- Compose.

std::shared_ptr<F2Segue> F2MessageSegue::composeWithRecipient(const std::shared_ptr<KXAMessagePerson>& recipient,
                                                              const std::optional<std::string>& subject,
                                                              const std::optional<std::string>& body,
                                                              const std::shared_ptr<KXAMessageManager>& msgManager) {
    // The null attachment becomes an empty attachment list in newMessage.
    return composeWithRecipient(recipient, subject, body, nullptr, msgManager);
}

std::shared_ptr<F2Segue> F2MessageSegue::composeWithRecipient(const std::shared_ptr<KXAMessagePerson>& recipient,
                                                              const std::optional<std::string>& subject,
                                                              const std::optional<std::string>& body,
                                                              const std::shared_ptr<KXAMessageAttachment>& attachment,
                                                              const std::shared_ptr<KXAMessageManager>& msgManager) {
    // The message is complete before the segue exists, manager included, so the mailbox does not
    // depend on who performs it.
    auto message = newMessage(msgManager, subject, body, attachment);
    message.recipients = recipientsOf(recipient);
    // The block owns a copy and presentNewMessage takes its argument by value, so performing the
    // segue does not alter the stored message.
    return composeSegue([message](F2Segue& segue) { presentNewMessage(segue, message); });
}

std::shared_ptr<F2Segue> F2MessageSegue::composeWithRecipientSearchString(const std::string& searchString,
                                                                          const std::optional<std::string>& subject,
                                                                          const std::optional<std::string>& body,
                                                                          const std::shared_ptr<KXAMessageAttachment>& attachment,
                                                                          const std::shared_ptr<KXAMessageManager>& msgManager) {
    auto message = newMessage(msgManager, subject, body, attachment);
    // The text is passed on unresolved and the recipients list stays empty; it is for the compose
    // screen to make a person of it.
    message.recipientSearchString = searchString;
    return composeSegue([message](F2Segue& segue) { presentNewMessage(segue, message); });
}

std::shared_ptr<F2Segue> F2MessageSegue::composeUsingDefaultMessageManagerWithRecipient(
    const std::shared_ptr<KXAMessagePerson>& recipient, const std::optional<std::string>& subject,
    const std::optional<std::string>& body, const std::shared_ptr<KXAMessageAttachment>& attachment) {
    // The empty file URL means no upload is created, so the clean-up flag and the missing display
    // name passed with it have no effect.
    return composeUsingDefaultMessageManagerWithRecipient(recipient, subject, body, attachment, {}, true, std::nullopt, {});
}

std::shared_ptr<F2Segue> F2MessageSegue::composeUsingDefaultMessageManagerWithRecipient(
    const std::shared_ptr<KXAMessagePerson>& recipient, const std::optional<std::string>& subject,
    const std::optional<std::string>& body, const std::shared_ptr<KXAMessageAttachment>& attachment,
    const std::string& fileUrl, bool shouldCleanup, const std::optional<std::string>& displayableName,
    const std::vector<Json::Value>& fileAttachments) {
    // The manager is null for now because the user is known only from the segue; the block below
    // fills it in.
    auto message = newMessage(nullptr, subject, body, attachment);
    message.recipients = recipientsOf(recipient);
    if (!fileUrl.empty()) {
        F2MessageComposeHooks::NewMessage::Upload upload;
        upload.fileUrl = fileUrl;
        // Without a display name the plain upload is asked for, which keeps its own clean-up rule.
        if (displayableName) {
            // The flag counts only together with a name: called with a file URL, shouldCleanup
            // false and no name, the false is dropped and the upload keeps its own default.
            upload.shouldCleanup = shouldCleanup;
            upload.displayableName = displayableName;
        }
        message.upload = upload;
    }
    message.fileAttachments = fileAttachments;
    // The block must be mutable because it writes the manager into its captured message. Without a
    // user context the manager stays null, but then presentNewMessage shows the notice and no
    // compose screen is made.
    return composeSegue([message](F2Segue& segue) mutable {
        if (const auto context = segue.userContext()) message.messageManager = context->messageManager();
        presentNewMessage(segue, message);
    });
}

std::shared_ptr<F2Segue> F2MessageSegue::composeSegueWithSubjectAndNewsStoryId(const std::string& subject,
                                                                               const std::string& storyId) {
    // The subject arrives as a plain string, so even an empty one counts as given, unlike in
    // F2MessageInterfaceProvider, where empty turns into none. The null recipient leaves the
    // recipients list empty.
    return composeUsingDefaultMessageManagerWithRecipient(nullptr, subject, std::nullopt,
                                                          KXAMessageAttachment::attachmentWithStoryId(storyId));
}

std::shared_ptr<F2Segue> F2MessageSegue::composeSegueWithSubjectAndSdskNumber(const std::string& subject, int ticketNumber) {
    // The number 1234 gives "SDSK 1234", used both as the command the attachment carries and as
    // its description.
    const std::string command = "SDSK " + std::to_string(ticketNumber);
    return composeUsingDefaultMessageManagerWithRecipient(nullptr, subject, std::nullopt,
                                                          KXAMessageAttachment::attachmentWithCommand(command, command));
}

std::shared_ptr<F2Segue> F2MessageSegue::composeWithMessageUser(std::int32_t owner) {
    return composeSegue([owner](F2Segue& segue) {
        F2MessageComposeHooks::NewMessage message;
        // The manager is looked up when the segue runs, since finding the owner's mailbox needs
        // the user context. Everything else in the message stays at its defaults.
        if (const auto context = segue.userContext()) message.messageManager = messageManagerForUuid(*context, owner);
        presentNewMessage(segue, message);
    });
}

// The segue keeps the draft alive until it is released, but holds the delegate weakly, so a screen
// that has closed meanwhile is not kept by it.
std::shared_ptr<F2Segue> F2MessageSegue::composeWithDraftMessage(const std::shared_ptr<const F2DraftMessage>& draft,
                                                                 std::weak_ptr<F2DraftMessageDelegate> delegate) {
    return composeSegue([draft, delegate](F2Segue& segue) {
        const auto& make = F2MessageComposeHooks::shared().draftController;
        const auto context = segue.userContext();
        if (!make || !context || !draft) {
            F2MessageListHooks::showNotAvailable();
            return;
        }
        // The mailbox follows the draft's own index path, not the current user, so a draft from a
        // shared mailbox is edited with that mailbox's manager.
        const auto manager = messageManagerForUuid(*context, draft->indexPath().owner());
        const auto screen = make(context, manager, draft, delegate);
        if (!screen) {
            F2MessageListHooks::showNotAvailable();
            return;
        }
        // Wrapped here and not in setupSegue, which would fall back to a root screen and could
        // dismiss what that screen presents.
        auto navigation = platform::ui::NavigationController::create(screen);
        navigation->setModalPresentationStyle(platform::ui::ModalPresentationStyle::PageSheet);
        // Nothing presented already is dismissed here: without a stack the source presents it.
        if (!presentOverStack(segue, navigation)) {
            // With neither a stack nor a source there is nothing to present on, and the draft
            // screen is let go.
            if (const auto& source = segue.source()) source->presentViewController(navigation, true);
        }
    });
}

// Tries the segue's stack first and a window's root screen second. With no root screen either, the
// compose screen is dropped without a notice.
void F2MessageSegue::setupSegue(F2Segue& segue, const Screen& composeController) {
    auto navigation = platform::ui::NavigationController::create(composeController);
    // Without a theme the controller keeps its standard background.
    if (const auto theme = KXTheme::theme()) navigation->view()->setBackgroundColor(theme->generalBackgroundColor());
    navigation->setModalPresentationStyle(platform::ui::ModalPresentationStyle::PageSheet);
    if (presentOverStack(segue, navigation)) return;
    const auto root = rootScreenFor(segue);
    if (!root) return;
    // The root screen may already be presenting something, which has to go first. Compose is
    // presented from the completion block, when the dismissal has ended; presenting right after
    // the call would meet the old screen still in place. The root is held weakly meanwhile, so if
    // it goes away compose is not shown.
    if (root->presentedViewController()) {
        std::weak_ptr<ViewController> weakRoot = root;
        root->dismissViewController(true, [weakRoot, navigation] {
            if (const auto strong = weakRoot.lock()) strong->presentViewController(navigation, true);
        });
        return;
    }
    root->presentViewController(navigation, true);
}

// --- The moves inside the mail app's stack.

void F2MessageSegue::moveToMessageAccountListAndSelectAccount(F2Segue& segue, std::int32_t owner) {
    const auto stack = segue.appStack();
    const auto context = segue.userContext();
    if (!stack || !context) return;
    // Popping comes before the look at the top, so the screen found there is the root. Otherwise
    // an account list lying under other screens would be missed and a new one built.
    stack->popToRootViewControllerAnimated(false, F2AppStackContextMaster);
    auto accounts = std::dynamic_pointer_cast<F2MessageAccountListViewController>(
        stack->topViewControllerForContext(F2AppStackContextMaster));
    // Reached when the master side is empty or its root is of another kind; that root is then
    // replaced, not covered.
    if (!accounts) {
        accounts = F2MessageAccountListViewController::controllerWithUserContext(context);
        stack->setViewController(accounts, F2AppStackContextMaster, false);
    }
    // An owner of 0 or below names no account: the list is shown and its selection left as it was.
    // With owner 42 the manager of mailbox 42 is selected.
    if (owner > 0) accounts->setSelectedMessageManager(messageManagerForUuid(*context, owner));
}

void F2MessageSegue::moveToMessageFolderListWithFilter(F2Segue& segue, const F2MessageFolderFilter& filter,
                                                       const SegueTarget& target, bool animate) {
    const auto stack = segue.appStack();
    const auto context = segue.userContext();
    if (!stack || !context) return;
    // A target reaches only a newly built folder list, through setSegueTarget. Without this pop an
    // equal list on top would end the method early and the target would be lost.
    if (target) stack->popToRootViewControllerAnimated(false, F2AppStackContextMaster);
    // A folder list keeps its filter in the form it shows (categories, hidden folders as set); a
    // bare owner's filter compared as given would never find it and rebuild it on every list.
    const auto shown = F2MessageFolderList2ViewController::shownFilter(context, filter);
    const auto top = std::dynamic_pointer_cast<F2MessageFolderList2ViewController>(
        stack->topViewControllerForContext(F2AppStackContextMaster));
    // Only the top screen is compared. If a message list lies on top, even over an equal folder
    // list, the stack is popped back to the account list and the folder list is built again.
    if (top && top->isFilterEqualTo(shown)) return;
    moveToMessageAccountListAndSelectAccount(segue, filter.owner);
    // Built from the completed filter, so that the comparison above can recognise this list the
    // next time.
    auto folders = F2MessageFolderList2ViewController::controllerWithUserContext(context, shown);
    folders->setSegueTarget(target);
    stack->pushViewController(folders, F2AppStackContextMaster, animate);
}

void F2MessageSegue::moveToMessageHeaderListWithFilter(F2Segue& segue, const F2MessageFilter::Ptr& filter,
                                                       const SegueTarget& target, bool animated) {
    const auto stack = segue.appStack();
    const auto context = segue.userContext();
    if (!stack || !context || !filter) return;
    // The filter's own folder filter (a folder list screen's, when it opened the list), so that
    // the folder list the person came from stays below the list.
    moveToMessageFolderListWithFilter(segue, *filter->folderFilter(), nullptr, false);
    // The folder list got no target because the target is meant for this list, and one passed
    // there would force a pop. It was also placed without animation, so the push below is the one
    // movement the person sees.
    auto list = F2MessageHeaderListViewController::controllerWithUserContext(context, filter);
    list->setSegueTarget(target);
    // A new list is pushed each time, even for a filter equal to the one on show;
    // moveToMessageHeaderListWithList is the move that reuses a screen.
    stack->pushViewController(list, F2AppStackContextMaster, animated);
}

void F2MessageSegue::moveToMessageHeaderListWithList(F2Segue& segue, const std::shared_ptr<F2VirtualList>& list, bool animated) {
    const auto stack = segue.appStack();
    const auto context = segue.userContext();
    if (!stack || !context || !list) return;
    const auto top = std::dynamic_pointer_cast<F2MessageHeaderListViewController>(
        stack->topViewControllerForContext(F2AppStackContextMaster));
    // Compared by identity: two list objects with equal filters count as different. For the same
    // object the screen on top stays as it is, which matters when a message is opened from the
    // list already showing.
    if (top && top->list() == list) return;
    const auto& filter = list->filter();
    // A list without a filter says nothing about its mailbox, so the folder list of the current
    // user goes beneath it.
    moveToMessageFolderListWithFilter(segue, filter ? *filter->folderFilter() : folderFilterOf(context->uuid()), nullptr, false);
    auto screen = F2MessageHeaderListViewController::controllerWithUserContext(context, list);
    stack->pushViewController(screen, F2AppStackContextMaster, animated);
}

void F2MessageSegue::moveToMessageContentWithMessageHeader(F2Segue& segue, const F2MessageHeader::Ptr& header,
                                                           const std::shared_ptr<F2VirtualList>& list, SelectionOut selection) {
    // The list comes first and unanimated, so that the reader's arrival carries the animation. If
    // the list is null or already on top, this changes nothing and the reader still follows.
    moveToMessageHeaderListWithList(segue, list, false);
    const auto reader = viewControllerForMessageContentWithMessageHeader(segue, header, list, true, selection);
    if (reader && segue.appStack()) segue.appStack()->setOrPushDetailViewController(reader, segue.animated());
}

// Shared by both ways of showing a message: the stack asks for a compose button, the sheet does
// not.
F2MessageSegue::Screen F2MessageSegue::viewControllerForMessageContentWithMessageHeader(F2Segue& segue,
                                                                                        const F2MessageHeader::Ptr& header,
                                                                                        const std::shared_ptr<F2VirtualList>& list,
                                                                                        bool displayComposeButton,
                                                                                        SelectionOut selection) {
    const auto& make = slots().readerController;
    if (!make) {
        // The person is told here, so a caller that gets null has only to stop.
        F2MessageListHooks::showNotAvailable();
        return nullptr;
    }
    return make(segue.userContext(), header, list, displayComposeButton, selection);
}
