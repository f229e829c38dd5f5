/*
 * Runs the message reader screen: it follows the selection of its data source and draws that
 * message's header, sender greeting and body. A changed selection fixes the message id first, then
 * the header, then asks for the content, and each answer is compared with the shown message before
 * it is used. The same id, header and content decide which toolbar buttons, menus and compose
 * requests are offered. The body view is replaceable: when the rich text setting changes, a new
 * one is filled from the state held here. Because the reader may sit in a sheet, links and
 * attachments are resolved to commands before the sheet closes and performed afterwards.
 */
#include "src/mail/ui/reader/F2MessageDisplayController.h"

#include <algorithm>
#include <cstdio>

#include "platform/app/Device.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ReferenceLibrary.h"
#include "platform/ui/ReferenceLibraryViewController.h"
#include "platform/ui/Screen.h"
#include "platform/dispatch/Queue.h"
#include "platform/media/PreviewController.h"
#include "platform/text/Strings.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/Window.h"
#include "src/foundation/kxcpplib/KXException.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/home/hints/F2EducationPopoverContext.h"
#include "src/home/hints/F2EducationPopoverManager.h"
#include "src/mail/MSG/UIBackend/KXAMessageAttachment.h"
#include "src/mail/MSG/UIBackend/KXAMessageContent.h"
#include "src/mail/MSG/UIBackend/KXAMessageHeader.h"
#include "src/mail/MSG/UIBackend/KXAMessageManager.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/mail/MSG/UIBackend/KXAMessageUtils.h"
#include "src/mail/MSG/UIBackend/KXARteSettings.h"
#include "src/mail/MSGManager/cAttachment.h"
#include "src/mail/MSGManager/cPersonage.h"
#include "src/mail/Message/API/F2MessageComposeObserver.h"
#include "src/mail/Message/API/F2MessageMetrics.h"
#include "src/mail/Message/API/F2MessageService.h"
#include "src/mail/Message/Model/F2DraftMessageRecords.h"
#include "src/mail/lists/F2MessageFilter.h"
#include "src/mail/lists/F2VirtualList.h"
#include "src/mail/ui/app/F2MessageApp.h"
#include "src/mail/ui/app/F2MessageSettingsSynchronizer.h"
#include "src/mail/ui/lists/F2MessageFolderList2ViewController.h"
#include "src/mail/ui/lists/F2MessageHeaderListViewController.h"
#include "src/shell/F2App/F2App.h"
#include "src/mail/ui/lists/F2MessageListHooks.h"
#include "src/mail/ui/reader/F2MessageContentDisplayControllerDataSource.h"
#include "src/mail/ui/reader/F2MessageDisplayHeaderView.h"
#include "src/mail/ui/reader/F2MessageDisplayView.h"
#include "src/mail/ui/reader/F2MessageDisplayWebView.h"
#include "src/mail/ui/reader/F2MessageDisplayWebViewV2.h"
#include "src/mail/ui/reader/F2MessageReaderHooks.h"
#include "src/mail/ui/reader/F2MessageReaderSettings.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/userviews/stacks/F2AppStackControllerSplit.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/F2Segue/F2ViewControllerSegue.h"
#include "src/shell/Interfaces/F2ChatInterface.h"
#include "src/shell/Interfaces/F2InterfaceManager.h"
#include "src/shell/User/F2UserContext.h"
#include "src/upload/F2FileUploadService.h"
#include "src/shell/bars/F2BarButtonItem.h"
#include "src/shell/bars/F2BarButtonItemNavigator.h"
#include "src/theme/Components/F2ModalLoadingView.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "src/theme/F2ActionItem/F2ActionItemF2Toolbar.h"
#include "src/theme/F2ActionSheet/F2ActionSheet.h"
#include "src/theme/F2MessageDialog/F2MessageDialogView.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "src/transport/Communication/Requests/MSG9/Msg9Request.h"
#include "src/transport/Communication/Responses/MSG9/Msg9Response.h"
#include "src/transport/appframe/TransactionManager.h"
#include "src/transport/appframe/TransactionResult.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"
#include "src/transport/profile/BoundTransactionCallback.h"
#include "src/dataservices/news/KXAResearchDocument.h"
#include "src/dataservices/news/KXAResearchManager.h"
#include "src/uihelpers/DocumentViewer/F2DocumentViewController.h"
#include "src/uihelpers/kxuilib/KXLoadingIndicator.h"

using namespace platform::ui;

namespace {

// Whatever is not a phone takes the pad's path here, so an idiom other than the two expected ones
// gets the pad layout.
bool isPad() { return platform::Device::current().idiom() != platform::Device::Idiom::Phone; }

// Used to avoid doubling a subject prefix: "RE: Lunch" matches "Re:". The length test comes first
// so the loop never reads past a short text, and the cast to unsigned char is needed because
// std::tolower is undefined for negative values, which bytes above 127 would give where char is
// signed.
bool startsWithIgnoringCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i]))) return false;
    return true;
}

// Only 1 is singular, so a count of 0 reads "0 users".
std::string users(long n) { return n == 1 ? "user" : "users"; }

}  // namespace

// ---- creation

std::shared_ptr<F2MessageDisplayController> F2MessageDisplayController::initWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2MessageDisplayControllerDataSource> dataSource) {
    // Set up in two steps because the data source's delegate and the callback need a shared_ptr to
    // the finished object, which a constructor cannot supply. A reader made through the
    // constructor alone would have no delegate link and no greeting callback.
    auto made = std::make_shared<F2MessageDisplayController>(userContext, std::move(dataSource));
    // The reader owns the callback that captures this pointer; a strong capture would be a cycle
    // and the reader would never be freed.
    auto weak = std::weak_ptr<F2MessageDisplayController>(made);
    if (made->_dataSource) made->_dataSource->setDelegate(made);
    // Greetings arrive on the transaction thread; the screen takes them on the main thread, and
    // a reply after the screen went reaches nobody.
    made->m_msg9Callback = std::make_shared<BoundTransactionCallback>(
        [weak](std::shared_ptr<TransactionResult> result) {
            platform::dispatch::Queue::main()->async([weak, result] {
                if (auto self = weak.lock()) self->onMsg9Response(result);
            });
        },
        false);
    if (auto item = made->stackItem()) {
        if (made->_dataSource) item->setMasterViewTitle(made->_dataSource->folderName());
        item->setAlwaysHidesAddWidgetButton(true);
        item->setHidesActionBar(false);
    }
    F2MessageReaderSettings::observeHtmlMessageDisplay(userContext, made);
    // The data source keeps the form to fetch. changeContentDisplayMode later compares the setting
    // with this value to find out whether anything changed, so it has to match the setting from
    // the start.
    if (made->_dataSource) made->_dataSource->setShouldFetchRTMessageContent(made->rteContent());
    if (isPad()) made->setTitle(kPadTitle);
    return made;
}

// Makes the placeholder reader: a data source with no header and an empty list, plus a text to
// show. A null user context is accepted and leaves the data source without a message service.
std::shared_ptr<F2MessageDisplayController> F2MessageDisplayController::emptyControllerWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, const std::string& displayMessage) {
    auto dataSource = F2MessageContentDisplayControllerDataSource::initWithMessageService(
        userContext ? userContext->messageService() : nullptr, nullptr);
    dataSource->setList(F2VirtualList::emptyList());
    auto screen = initWithUserContext(userContext, dataSource);
    // That this optional is set, whatever its text, marks the screen as a placeholder: viewDidLoad
    // then lays the text over the view, and masterViewWillAppear leaves the folder list alone.
    screen->_emptyDisplayMessage = displayMessage;
    return screen;
}

F2MessageDisplayController::F2MessageDisplayController(const std::shared_ptr<F2UserContext>& userContext,
                                                       std::shared_ptr<F2MessageDisplayControllerDataSource> dataSource)
    : F2ViewController(userContext), _dataSource(std::move(dataSource)) {
    // The manager belonging to the data source's owner is preferred, and the user's own one is the
    // fallback. Without a context or a data source m_messageManager stays null and is passed on as
    // null to compose screens and contact cards.
    if (userContext && _dataSource) {
        const auto& hooks = F2MessageListHooks::shared();
        if (hooks.messageManagerForUuid) m_messageManager = hooks.messageManagerForUuid(*userContext, _dataSource->owner());
        if (!m_messageManager) m_messageManager = userContext->messageManager();
    }
}

// Unregistering works with the raw this pointer, since self() cannot be used any more once
// destruction has begun.
F2MessageDisplayController::~F2MessageDisplayController() { unregisterSettingsListener(); }

// Needs the reader to be owned by a shared_ptr already, so it must not be called from the
// constructor or the destructor.
std::shared_ptr<F2MessageDisplayController> F2MessageDisplayController::self() {
    return std::static_pointer_cast<F2MessageDisplayController>(shared_from_this());
}

// Rich text is used only when the reader's own preference, a user context and the account's rich
// text setting all agree. The context is tested before its preference manager is reached. The
// value is worked out anew at each call, so two calls around a settings change can differ.
bool F2MessageDisplayController::rteContent() const {
    const auto context = userContext();
    return F2MessageReaderSettings::htmlMessageDisplay(context) && context && KXARteSettings::isRichTextEnabled(context->tarvoPrefManager());
}

// With rich text, pad and phone share one web view, the only one given the data source; without it
// the pad uses the older web view and the phone the native view. The frame comes from view(), so
// the screen's view should exist by now. The result is neither stored nor added to the screen: the
// caller does both.
std::shared_ptr<F2MessageDisplayViewProtocol> F2MessageDisplayController::messageDisplayViewFactory(bool rte) {
    const auto frame = view()->bounds();
    std::shared_ptr<F2MessageDisplayViewProtocol> made;
    if (rte) {
        made = F2MessageDisplayWebViewV2::initWithFrame(frame, userContext(), _dataSource);
    } else if (isPad()) {
        made = F2MessageDisplayWebView::initWithFrame(frame, userContext());
    } else {
        made = F2MessageDisplayView::initWithFrame(frame, userContext());
    }
    setUpDisplayView(*made);
    return made;
}

// Everything the three kinds of body view have in common is set here, so a view swapped in later
// reports to the same delegate and has the same inset and font size as the first one.
void F2MessageDisplayController::setUpDisplayView(F2MessageDisplayViewProtocol& body) {
    const auto v = body.displayView();
    v->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    body.setDisplayViewDelegate(self());
    const auto theme = KXTheme::theme();
    v->setBackgroundColor(theme ? theme->generalBackgroundColor() : Color::black());
    body.setContentInset({0, 0, 20, 0});
    body.setBodySize(F2MessageReaderSettings::bodyFontSize(userContext()));
}

// ---- view life cycle

std::shared_ptr<F2AppStackController> F2MessageDisplayController::closeSheet(std::function<void()> then) {
    // The stack is looked up before anything closes and is returned, because afterwards the reader
    // may no longer be found in it. The continuation, if given, runs in each case: right after the
    // request for a stack modal, from the dismissal's completion for a platform presentation, and
    // at once when there is no sheet.
    const auto stack = F2ViewControllerAppStack::appStack(self());
    if (F2ViewControllerAppStack::isAppStackModal(self())) {
        // The pad's sheet is the stack's modal container, not a platform presentation: only the
        // stack can close it.
        if (stack) stack->dismissModalViewController();
        if (then) then();
    } else if (presentingViewController()) {
        dismissViewController(true, std::move(then));
    } else if (then) {
        then();
    }
    return stack;
}

// Takes the stack that closeSheet returned. If the reader is still in that stack, or the stack is
// null, the reader performs the segue itself. A null segue, as from a command that could not be
// read, is ignored.
void F2MessageDisplayController::performSegueFrom(const std::shared_ptr<F2AppStackController>& stack, const std::shared_ptr<F2Segue>& segue) {
    if (!segue) return;
    const auto current = F2ViewControllerAppStack::appStack(self());
    if (stack && current != stack) {
        // The closed sheet took the reader out of its stack: the stack it was in opens the screen.
        segue->setSource(self());
        stack->performSegue(segue, true);
    } else {
        F2ViewControllerSegue::performSegue(self(), segue, true);
    }
}

// Apart from closing, this decides whether a Done button appears and whether the pad's toolbar
// offers Label and Move.
bool F2MessageDisplayController::isModal() {
    // In the pad's sheet (the app stack's modal container) or presented by the platform (the
    // phone's sheet from the home widget).
    return F2ViewControllerAppStack::isAppStackModal(self()) || presentingViewController() != nullptr;
}

void F2MessageDisplayController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    const auto theme = KXTheme::theme();
    view()->setBackgroundColor(theme ? theme->generalBackgroundColor() : Color::black());
    navigationItem()->setBackBarButtonItem(BarButtonItem::create("Back", BarButtonItemStyle::Done));
    // The toolbar items belong to the reader and hold these blocks, so each block captures the
    // reader weakly and finds its item through the reader at tap time. Capturing the item in its
    // own block would keep it alive for ever.
    auto weak = std::weak_ptr<F2MessageDisplayController>(self());
    m_deleteActionSheet = createDeleteActionSheet();
    m_replyItem = F2ActionItemF2Toolbar::replyItemTarget(weak, [weak](Control&, const Event*) {
        if (auto s = weak.lock()) s->replyButtonTapped(s->m_replyItem);
    });
    m_forwardItem = F2ActionItemF2Toolbar::forwardItemTarget(weak, [weak](Control&, const Event*) {
        if (auto s = weak.lock()) s->forwardButtonTapped(s->m_forwardItem);
    });
    m_moveItem = F2ActionItemF2Toolbar::moveItemTarget(weak, [weak](Control&, const Event*) {
        if (auto s = weak.lock()) s->moveButtonPressed();
    });
    m_labelItem = F2ActionItemF2Toolbar::labelItemTarget(weak, [weak](Control&, const Event*) {
        if (auto s = weak.lock()) s->labelButtonPressed();
    });
    m_moreItem = F2ActionItemF2Toolbar::moreItemTarget(weak, [weak](Control&, const Event*) {
        if (auto s = weak.lock()) s->moreButtonPressed(s->m_moreItem);
    });
    m_trashItem = F2ActionItemF2Toolbar::trashItemTarget(weak, [weak](Control&, const Event*) {
        if (auto s = weak.lock()) s->deleteButtonPressed(s->m_trashItem);
    });
    m_displayView = messageDisplayViewFactory(rteContent());
    // A new body view is empty. With the flag cleared, displaySelectedMessage asks for the content
    // again even if the message id has not changed.
    m_displayViewHasBodyContent = false;
    view()->addSubview(m_displayView->displayView());

    m_loadingIndicator = KXLoadingIndicator::create({view()->bounds().size.width, 380});
    m_loadingIndicator->setCenter(view()->bounds().center());
    m_loadingIndicator->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleRightMargin |
                                            AutoresizingMask::FlexibleTopMargin | AutoresizingMask::FlexibleBottomMargin);
    m_loadingIndicator->setStartDelay(kSpinnerDelay);
    view()->addSubview(m_loadingIndicator);

    // The navigator and the Done button are made together and only once, so loading the view again
    // keeps the existing pair.
    if (!m_navigator) {
        m_navigator = F2BarButtonItemNavigator::navigatorItemWithDelegate(weak);
        m_doneButton = F2BarButtonItem::blueButtonWithTitleBlock("Done", [weak](BarButtonItem&) {
            auto s = weak.lock();
            if (!s) return;
            // The selection is cleared before the sheet closes, so the data source does not go on
            // pointing at a message nobody is reading.
            if (s->_dataSource) s->_dataSource->setSelectedMessageId(std::nullopt);
            s->closeSheet();
        });
    }
    m_btnCompose = F2ActionItemF2Toolbar::composeItemTarget(weak, [weak](Control&, const Event*) {
        if (auto s = weak.lock()) s->composePressed();
    });
    // The new body view takes over the remembered expansion and scroll position. The layout pass
    // comes in between, so that the offset is applied to a view whose parts already have their
    // places.
    if (auto header = m_displayView->headerView()) header->setExpanded(m_displayViewHeaderExpanded, false);
    m_displayView->displayView()->layoutSubviews();
    m_displayView->setContentOffset(m_displayViewContentOffset);
    if (isPad()) {
        if (auto item = stackItem()) item->setRightActionItemPadding(5);
        if (_dataSource && _dataSource->isMainUser()) setSettingsAppName("MSG");
    }
    if (_emptyDisplayMessage) {
        m_modalLoadingView = F2ModalLoadingView::modalLoadingViewFromNib();
        if (m_modalLoadingView) m_modalLoadingView->showLoadingInView(view(), *_emptyDisplayMessage, 1.0, false, {});
    }
}

// Content answers are accepted again before the selection is read. The flag is needed here because
// returning to a message whose body is still present sends no request, and the request is the
// other place that sets it; without this line later updates to that message would be ignored.
void F2MessageDisplayController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    _observeContentChange = true;
    displaySelectedMessage();
    if (m_navigator) navigationItem()->setRightBarButtonItem(m_navigator);
    if (isModal() && m_doneButton) navigationItem()->setLeftBarButtonItem(m_doneButton);
    updateNavigationControl();
    registerSettingsListener();
}

// Runs at every appearance. The comparison with the remembered synchronizer keeps the reader from
// being added twice, and a different synchronizer first costs the old one its listener. If the
// context, the app or its synchronizer is missing, the present registration is left as it is.
void F2MessageDisplayController::registerSettingsListener() {
    const auto context = userContext();
    const auto app = context ? std::dynamic_pointer_cast<F2MessageApp>(context->appWithName(kF2AppNameMessage)) : nullptr;
    const auto synchronizer = app ? app->settingsSynchronizer() : nullptr;
    if (!synchronizer || synchronizer == m_settingsSynchronizer.lock()) return;
    unregisterSettingsListener();
    synchronizer->addListener(self());
    m_settingsSynchronizer = synchronizer;
}

// May be called repeatedly, as it is on disappearing and again on destruction: after the reset the
// lock gives null and nothing is removed a second time. A synchronizer that has already gone is
// skipped the same way.
void F2MessageDisplayController::unregisterSettingsListener() {
    if (const auto synchronizer = m_settingsSynchronizer.lock()) synchronizer->removeListener(this);
    m_settingsSynchronizer.reset();
}

void F2MessageDisplayController::messageMSG9DidUpdate() {
    // A greeting changed on the server: the shown sender's is asked for again, past the cache.
    if (m_messageID && m_messageHeader) requestMsg9ForPerson(m_messageHeader->from(), false);
}

void F2MessageDisplayController::messageSettingsDidUpdate() {}

void F2MessageDisplayController::viewDidAppear(bool animated) {
    F2ViewController::viewDidAppear(animated);
    if (const auto context = userContext(); context && context->educationPopoverManager())
        context->educationPopoverManager()->pushContext(F2EducationPopoverContext::create(kEducationContext, shared_from_this()));
}

// Takes back the education context that viewDidAppear pushed, so the two must stay paired. On the
// phone the menu button and toolbar are restored as well, since rotation or scrolling may have
// hidden them on the stack item.
void F2MessageDisplayController::viewWillDisappear(bool animated) {
    if (const auto context = userContext(); context && context->educationPopoverManager())
        context->educationPopoverManager()->popContext(kEducationContext);
    F2ViewController::viewWillDisappear(animated);
    unregisterSettingsListener();
    if (!isPad()) {
        if (auto item = stackItem()) {
            item->setHidesMenuButton(false);
            item->setHidesToolbar(false);
        }
    }
}

void F2MessageDisplayController::viewDidDisappear(bool animated) {
    F2ViewController::viewDidDisappear(animated);
    if (m_displayView) m_displayView->viewDidDisappear(animated);
    // From here on arriving content and errors no longer change the screen. The retraction check
    // in didReceiveMessageContent still runs, so a result can be announced while the reader is
    // covered.
    _observeContentChange = false;
}

void F2MessageDisplayController::masterViewWillAppear(bool animated) {
    F2ViewController::masterViewWillAppear(animated);
    // The cast gives null for a stack that is not split, which ends the method there. A split that
    // belongs to another app, or a reader without a data source, is left alone too.
    const auto split = std::dynamic_pointer_cast<F2AppStackControllerSplit>(F2ViewControllerAppStack::appStack(self()));
    if (!split || !split->app() || split->app()->name() != kF2AppNameMessage || !_dataSource) return;
    const auto master = split->topViewControllerForContext(F2AppStackContextMaster);
    // The placeholder beside the folder list leaves the folders as they are.
    if (_emptyDisplayMessage && std::dynamic_pointer_cast<F2MessageFolderList2ViewController>(master)) return;
    // The master side comes back showing the list the reader walks through.
    if (auto segue = _dataSource->segueToResetMasterViewController(master)) F2ViewControllerSegue::performSegue(self(), segue, false);
}

// A request may have been lost while the connection was down, so it is repeated when the transport
// starts again, but only if no content is held; a message already shown is not blanked.
void F2MessageDisplayController::transportRunningStateDidStart() {
    F2ViewController::transportRunningStateDidStart();
    if (!m_messageContent) requestMessageContent();
}

// ---- following the selection

void F2MessageDisplayController::listDidUpdate() {
    // The old id is copied first because displaySelectedMessage overwrites it. Going from message
    // A to B sets the flag, while a new star on A leaves both ids equal and clears it.
    // selectedMessageDidChange relies on this flag, so the list update has to be handled before
    // that call.
    const auto shown = m_messageID;
    displaySelectedMessage();
    m_selectionMovedToAnotherMessage = shown != m_messageID;
    updateNavigationControl();
}

void F2MessageDisplayController::selectedMessageDidChange() {
    // A new copy of the same message (a star, a label, read elsewhere) leaves the person where
    // they were reading; another message starts at the top.
    if (m_displayView && m_selectionMovedToAnotherMessage) m_displayView->setContentOffset({0, 0});
}

// Brings the screen in line with the data source's selection and is meant to be called freely.
// Example: on first opening m_messageID is empty, so the content is requested; a later update for
// the same id with its body on screen only refreshes the header; the same id with an empty body
// view requests again.
void F2MessageDisplayController::displaySelectedMessage() {
    if (!_dataSource) return;
    const auto selected = _dataSource->selectedMessageId();
    const bool sameMessage = selected && m_messageID && *selected == *m_messageID;
    const bool needsRequest = !sameMessage || !m_displayViewHasBodyContent;
    // Another message's content would be taken for the retracted one's: the wait ends here.
    if (!sameMessage) m_waitingRetractionNotification = false;
    m_messageID = selected;
    // With nothing selected the header goes first, so the toolbar update inside
    // showEmptyDisplayMessage already sees that there is no message.
    if (!m_messageID) {
        setMessageHeader(nullptr);
        showEmptyDisplayMessage(_dataSource->emptyMessage());
        return;
    }
    // A message whose content failed keeps its error text: list updates for it stop here instead
    // of fetching over and over. Selecting another message forgets the failure, so coming back
    // later tries once more.
    if (_messageWithError && *_messageWithError == *m_messageID) return;
    _messageWithError.reset();
    if (m_displayView) m_displayView->hideNoMessageAvailableLabel();
    // Must follow the assignment of m_messageID, because setMessageHeader refuses a header whose
    // id is not the shown one.
    setMessageHeader(_dataSource->selectedMessageHeader());
    if (m_messageHeader) _dataSource->trackMessageState(m_messageHeader->messageID());
    if (needsRequest) {
        requestMessageContent();
        _dataSource->clearDeviceSideEnvelope();
    }
}

// The toolbar is updated even if there is no body view yet. The text is handed over before the
// view is cleared and its label shown, so the label does not appear with the previous wording.
void F2MessageDisplayController::showEmptyDisplayMessage(const std::string& text) {
    updateToolbarItems();
    if (m_loadingIndicator) m_loadingIndicator->setAnimating(false);
    if (!m_displayView) return;
    m_displayView->setNoMessagesAvailableText(text);
    m_displayView->clear();
    m_displayView->showNoMessageAvailableLabel();
}

// Accepts null or a header of the shown message and ignores one for another id. The shortcut
// compares pointers, not ids, so a fresh copy of the same message with a new star or label is
// drawn again.
void F2MessageDisplayController::setMessageHeader(std::shared_ptr<KXAMessageHeader> header) {
    if (header == m_messageHeader) return;
    if (!header || (m_messageID && header->messageID() == *m_messageID)) {
        m_messageHeader = std::move(header);
        displayMessageHeader();
    }
    // The sheet's buttons depend on the header: its sender decides on the report entry, and its
    // type on Retract.
    if (isViewLoaded()) m_deleteActionSheet = createDeleteActionSheet();
}

void F2MessageDisplayController::displayMessageHeader() {
    if (!isViewLoaded() || !m_displayView) return;
    const auto header = m_displayView->headerView();
    // Only received messages carry a sender and a star here. For other types the cast gives null,
    // so the sender is emptied and the star is off, which also wipes what the previous message
    // left behind.
    const auto inbox = std::dynamic_pointer_cast<KXAInboxMessageHeader>(m_messageHeader);
    header->setSender(inbox ? inbox->from() : nullptr);
    header->setSubject(m_messageHeader ? std::optional<std::string>(m_messageHeader->subject()) : std::nullopt);
    header->setTimestamp(m_messageHeader ? std::optional<platform::Date>(platform::Date{static_cast<double>(m_messageHeader->timeStamp())})
                                         : std::nullopt);
    header->setStarred(inbox && inbox->hasBeenStarred());
    // This method runs again for each new copy of a header, so the tags are emptied before they
    // are added; otherwise they would pile up.
    header->clearTags();
    if (_dataSource)
        for (const auto& name : _dataSource->selectedMessageTagNames()) header->addTag(name);
}

// ---- content

void F2MessageDisplayController::requestMessageContentAndForceServerUpdate(bool force) {
    // Starts a load: spinner on, old content dropped, greeting and body blanked, then greeting and
    // content requested. The screen is blanked before the requests go out, so an answer that comes
    // back at once is not wiped by its own request.
    _observeContentChange = true;
    if (!m_messageID || !_dataSource) return;
    if (m_loadingIndicator) m_loadingIndicator->setAnimating(true);
    // Passing null also redraws the header without recipients and attachments and disables Reply,
    // so the previous message's details cannot be used while the new ones load.
    setMessageContent(nullptr);
    if (m_displayView) {
        // The blanked greeting is forgotten too, so that the same sender's unchanged greeting is
        // shown again for the next message.
        m_message9.clear();
        if (m_displayView->respondsToClearMsg9AndBody()) {
            m_displayView->clearMsg9AndBody();
        } else {
            m_displayView->setMsg9("");
            m_displayView->setBody(std::make_shared<const std::string>(), false, 1);
        }
    }
    m_displayViewHasBodyContent = false;
    requestMsg9ForPerson(m_messageHeader ? m_messageHeader->from() : nullptr, true);
    ++contentRequests_;
    // A message of type 3 goes to the server at each request, whatever the argument says. Its
    // content carries the recipients' states, on which canRetract and the retraction result
    // depend.
    if (force || (m_messageHeader && m_messageHeader->type() == 3)) {
        _dataSource->requestMessageContentForIDAndForceServerUpdate(*m_messageID);
    } else {
        _dataSource->requestMessageContentForID(*m_messageID);
    }
}

void F2MessageDisplayController::didReceiveMessageContent(const std::shared_ptr<KXAMessageContent>& content) {
    if (!content) return;
    // The shown message is the selected one: its held content is dropped by every new request
    // (a refresh among them), and a retraction's result must still be found then.
    if (m_messageID && content->messageID() == *m_messageID) {
        retractionCheck(*content);
    } else {
        m_waitingRetractionNotification = false;
    }
    // Tested after the retraction check, so a hidden reader still learns the result but does not
    // touch its views.
    if (_observeContentChange) setMessageContent(content);
}

void F2MessageDisplayController::didReceiveMessageContentError(const platform::Error&) {
    if (_observeContentChange) displayMessageContentError();
}

// Null empties the reader; content for a message other than the shown one is dropped, which is
// what makes late answers harmless after a quick change of selection. The body is copied once into
// a shared string, so the display view can be given it without another copy here.
void F2MessageDisplayController::setMessageContent(std::shared_ptr<KXAMessageContent> content) {
    if (content && !(m_messageID && content->messageID() == *m_messageID)) return;
    m_messageContent = std::move(content);
    m_body = m_messageContent ? std::make_shared<const std::string>(m_messageContent->body()) : nullptr;
    if (m_messageContent) {
        // The message counts as read only when it has arrived with a body in some form, not when
        // it is merely selected.
        if (m_messageContent->isHtml() || m_messageContent->isPlainTextAvailable()) requestMarkCurrentInboxMessageAsRead();
        requestMessageContentIfContentTypeMismatchesPref();
    }
    displayMessageContent();
}

// Content may arrive in the form that is not wanted, for instance HTML only while the setting asks
// for plain text. The data source is then asked to check the format, and the spinner in
// displayMessageContent stays until a usable form comes. Unsent messages are left out, since they
// are shown from what they hold.
void F2MessageDisplayController::requestMessageContentIfContentTypeMismatchesPref() {
    if (!m_messageContent || m_messageContent->isUnsent() || !m_messageID || !_dataSource) return;
    const bool rte = rteContent();
    if ((rte && !m_messageContent->isHtml()) || (!rte && !m_messageContent->isPlainTextAvailable()))
        _dataSource->checkMessageContentFormatForID(*m_messageID);
}

// Does nothing for messages that are not in the inbox or are already marked. If the data source is
// not the concrete kind, or lacks a header or a service, the selection's flag is set through the
// general interface instead, here and at once.
void F2MessageDisplayController::requestMarkCurrentInboxMessageAsRead() {
    const auto inbox = std::dynamic_pointer_cast<KXAInboxMessageHeader>(m_messageHeader);
    if (!inbox || inbox->hasBeenRead() || !_dataSource) return;
    // The selection is read here, on the main thread; the flag is set off it.
    auto dataSource = std::dynamic_pointer_cast<F2MessageContentDisplayControllerDataSource>(_dataSource);
    const auto header = dataSource ? dataSource->messageHeader() : nullptr;
    const auto service = dataSource ? dataSource->messageService() : nullptr;
    if (!header || !service) {
        _dataSource->updateSelectedMessageFlag(8, true);
        return;
    }
    // The block holds the service and the header but not the reader, so the mark is still made if
    // the person leaves the screen straight away.
    platform::dispatch::Queue::global()->async([service, header] { service->updateMessages({header}, true, "READ"); });
}

// Draws whatever content is held, null included, and may be run repeatedly for the same message.
// Recipients and attachments are shown as soon as content exists, even while the body itself is
// still waiting for a usable form.
void F2MessageDisplayController::displayMessageContent() {
    if (!isViewLoaded() || !m_displayView) return;
    const bool rte = rteContent();
    const auto& c = m_messageContent;
    const bool respondsHtml = m_displayView->respondsToSetBodyHtml();
    KXLOG_INFO(KXConsoleCategory::MESSAGE, "isHTML: %i isPlaintext: %i dispInHTML %i MSGContent isNil: %i\n", c ? c->isHtml() : 0,
               c ? c->isPlainTextAvailable() : 0, rte, c == nullptr);
    bool html = false, ready = false;
    // Example: with rich text on and a message that has only plain text, html is false and ready
    // is true, so the plain body is shown for now. With rich text off and HTML only, ready is
    // false and the spinner runs. An unsent message is ready in either case.
    if (c) {
        html = rte && c->isHtml();
        ready = c->isUnsent() ? true : (html || c->isPlainTextAvailable());
    }
    const bool spinner = (html && !respondsHtml) || !ready;
    KXLOG_INFO(KXConsoleCategory::MESSAGE, "Spinner -> %i\n", spinner);
    if (m_loadingIndicator) m_loadingIndicator->setAnimating(spinner);
    // The exact opposite of spinner: either the body is shown or the indicator turns, never both
    // and never neither.
    const bool show = ready && (!html || respondsHtml);
    if (show) m_displayView->hideNoMessageAvailableLabel();
    const auto header = m_displayView->headerView();
    // Emptied before the content test, so that a null content leaves no names or files of the last
    // message and a redraw does not list them twice.
    header->clearRecipients();
    header->clearAttachments();
    if (c) {
        const auto& recipients = c->recipients();
        for (const auto& person : recipients) {
            // Types 0 to 4 are spread over the To, CC and BCC lines. Any other type appears in
            // none of them, although it still counts in the size that decides on the expansion
            // below.
            switch (person->type()) {
                case 0:
                case 1: header->addTo(person); break;
                case 2: header->addCC(person); break;
                case 3:
                case 4: header->addBCC(person); break;
                default: break;
            }
        }
        // A single recipient fits without folding, so the header opens; with none or several it is
        // folded. This replaces whatever expansion was set before, so a caller that wants the
        // remembered state has to set it after this method.
        header->setExpanded(recipients.size() == 1, false);
        header->setAllRecipientState(c->allRecipientsState());
        std::vector<std::shared_ptr<KXAMessageAttachment>> hidden;
        if (const auto& attachments = c->attachments()) {
            const auto context = userContext();
            const auto commands = context ? context->commandSystem() : nullptr;
            // The check holds the command system itself, not the reader. Without a command system
            // each command counts as one that cannot be parsed.
            const KXAMessageAttachment::CommandCheck check = [commands](const std::string& command) {
                return commands && commands->canParseCommandString(command);
            };
            for (const auto& attachment : *attachments) {
                // Processing comes first, so that the hidden, supported and size answers below are
                // read from the processed attachment.
                attachment->processAttachmentsWithUserContext(check);
                if (attachment->hidden()) {
                    // Hidden attachments do not appear in the header. They are collected for
                    // setBodyHtml, which gets them with the body; the plain text branch does not
                    // use the list.
                    hidden.push_back(attachment);
                } else {
                    header->addAttachment(attachment, attachment->isSupportedAttachment(), attachment->showSize());
                }
            }
        }
        // A message waiting in the outbox lists its documents of the server files too, and the
        // uploads it still waits for.
        if (const auto draft = std::dynamic_pointer_cast<const F2DraftMessage>(_dataSource ? _dataSource->messageHeader() : nullptr)) {
            // The draft's lists are JSON values that need not be arrays, so the kind is tested
            // before each loop.
            const auto& files = draft->fileAttachments();
            if (files.isArray())
                for (const auto& file : files) header->addFileAttachment(file);
            const auto& uploads = draft->fileUploadAttachments();
            const auto context = userContext();
            const auto service = context ? context->fileUploadService() : nullptr;
            if (uploads.isArray() && service) {
                // The link ties an upload to this draft's index path. The service finds or creates
                // the document for it, and an upload for which it returns null is left out of the
                // header.
                const auto link = F2MessageFileUploadLink::uploadLinkWithMessageIndexPath(draft->indexPath());
                for (const auto& upload : uploads) {
                    if (auto document = service->findOrCreateUploadDocumentFromURL(F2MessageFileUploadAttachment::url(upload), link))
                        header->addUploadAttachment(std::move(document));
                }
            }
        }
        if (show) {
            if (html) {
                m_displayView->setBodyHtml(std::make_shared<const std::string>(c->bodyHtml()), c->forwardingAllowed(), c->isInternet(),
                                           _dataSource && _dataSource->showPicturesForSelectedMessage(), hidden);
            } else {
                m_displayView->setBody(m_body, c->forwardingAllowed(), c->style());
            }
            // From now on a list update for the same message refreshes only the header. The flag
            // is not set while the spinner runs, so a message without a shown body is asked for
            // again.
            m_displayViewHasBodyContent = true;
        }
        header->setOriginator(c->originatorText());
    } else {
        header->setOriginator(std::nullopt);
    }
    updateToolbarItems();
    // Has to follow updateToolbarItems, which sets the same button by a narrower test. Here
    // forwarding or an ADSK reply is enough too: a message that may only be forwarded leaves the
    // pad's button disabled there and enabled here, and its tap then leads to Forward.
    if (m_replyItem) {
        m_replyItem->setEnabled(c && (c->replyAllowed() || replyAllAllowed() || c->forwardingAllowed() || c->replyViaADSK() || resendAllowed()));
    }
}

// The failed id is recorded before the view is asked whether it can show errors, so
// displaySelectedMessage stops refetching even with a view that cannot. Such a view and the
// indicator are left as they are.
void F2MessageDisplayController::displayMessageContentError() {
    if (!isViewLoaded() || !m_displayView || !_dataSource) return;
    _messageWithError = _dataSource->selectedMessageId();
    if (!m_displayView->respondsToShowMessageContentError()) return;
    if (m_loadingIndicator) m_loadingIndicator->setAnimating(false);
    m_displayView->setNoMessagesAvailableText(kErrorText);
    m_displayView->clear();
    m_displayView->showMessageContentError();
}

// ---- the greeting

void F2MessageDisplayController::requestMsg9ForPerson(const std::shared_ptr<KXAMessagePerson>& person, bool allowCached) {
    // Without a person or with a user id of 0 there is nobody to ask about, so the greeting line
    // is blanked and no request is sent.
    if (!person || person->uuid().value == 0) {
        setMessage9ForUUID(std::string(), 0);
        m_message9.clear();
        displayMessage9();
        return;
    }
    const auto context = userContext();
    // One's own greeting is taken from the hook without a request. If the hook is not set or has
    // no value, the code goes on and asks the server as for any other person.
    if (context && static_cast<std::int64_t>(person->uuid().value) == context->uuid()) {
        const auto& own = F2MessageListHooks::shared().ownMsg9Greeting;
        if (const auto greeting = own ? own() : std::nullopt) {
            m_message9 = *greeting;
            displayMessage9();
            return;
        }
    }
    // The pointer stays null when getInstance throws, and the test after the handler then ends the
    // method: the failure is logged and does not reach the caller.
    TransactionManager* manager = nullptr;
    try {
        manager = TransactionManager::getInstance(TransactionServerRequest::TYPE_NAME);
    } catch (const KXException& e) {
        // Signed off or not yet connected: the greeting line stays empty.
        KXLOG_WARN(KXConsoleCategory::MESSAGE, "No transaction manager for the greeting: %s", e.reason().c_str());
    }
    if (!manager || !m_msg9Callback) return;
    // The answer comes back through m_msg9Callback, which passes it to onMsg9Response on the main
    // thread. The caller decides whether a cached greeting will do: a newly shown message accepts
    // one, a reported change does not.
    manager->startTransaction(Msg9Request::create(static_cast<long>(person->uuid().value)),
                              std::static_pointer_cast<const TransactionCallback>(m_msg9Callback), allowCached, true, false, true, 3000);
}

// Only the first item is read, since requestMsg9ForPerson asks about one person at a time. The
// user id is taken from the request, so the text is matched with the person who was asked about.
// On an error or an incomplete answer the line stays as it is.
void F2MessageDisplayController::onMsg9Response(const std::shared_ptr<TransactionResult>& result) {
    if (!result || result->getErrorCode() != 0) return;
    const auto response = std::dynamic_pointer_cast<Msg9Response>(result->getResponse());
    const auto request = std::dynamic_pointer_cast<Msg9Request>(result->getRequest());
    if (!response || !request || !request->uuids() || request->uuids()->empty() || !response->items || response->items->empty()) return;
    const auto& text = response->items->front().greeting;
    setMessage9ForUUID(text.empty() ? std::nullopt : std::optional<std::string>(text), static_cast<std::uint32_t>(request->uuids()->front()));
}

void F2MessageDisplayController::setMessage9ForUUID(const std::optional<std::string>& text, std::uint32_t uuid) {
    const auto sender = m_messageHeader ? m_messageHeader->from() : nullptr;
    if (!sender || sender->uuid().value != uuid) return;  // a late reply for another message
    const auto value = text.value_or("");
    // An unchanged text is not drawn again. This works only because a new load empties m_message9
    // together with the view: if the view alone were blanked, the next message of the same sender
    // would show no greeting.
    if (value == m_message9) return;
    m_message9 = value;
    displayMessage9();
}

void F2MessageDisplayController::displayMessage9() {
    // Before the view is loaded the text is simply kept in m_message9.
    if (isViewLoaded() && m_displayView) m_displayView->setMsg9(m_message9);
}

// ---- body kind

void F2MessageDisplayController::keyValueUpdated(F2KeyValueStore&, const std::shared_ptr<const F2KeyValueStoreContext>&) {
    // Swaps views directly, with no hop to another queue, so it has to be called on the main
    // thread, unlike the local variant below.
    const bool rte = rteContent();
    KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "HTMLDisplay -> %i (remote)\n", rte ? 1 : 0);
    changeContentDisplayMode(rte);
}

void F2MessageDisplayController::keyValueChangedLocally(F2KeyValueStore&, const std::string&) {
    // The work is queued on the main thread and the setting is read there, not here. Several quick
    // changes therefore each see the latest value, and those that find nothing new stop in
    // changeContentDisplayMode.
    auto weak = std::weak_ptr<F2MessageDisplayController>(self());
    platform::dispatch::Queue::main()->async([weak] {
        auto self = weak.lock();
        if (!self) return;
        const bool rte = self->rteContent();
        KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "HTMLDisplay -> %i (local)\n", rte ? 1 : 0);
        self->changeContentDisplayMode(rte);
    });
}

// Swaps the body view when the wanted form differs from the one the data source fetches. Being
// called with the present form is harmless, which lets both setting callbacks use it without
// checks of their own.
void F2MessageDisplayController::changeContentDisplayMode(bool rte) {
    if (!_dataSource || rte == _dataSource->shouldFetchRTMessageContent()) return;
    if (!isViewLoaded()) {
        // No body view to swap yet (the one made at loading follows the setting), but the next
        // fetch must ask for the form it will show.
        _dataSource->setShouldFetchRTMessageContent(rte);
        return;
    }
    // The new view starts empty and is made by the same factory as the first, so it gets the
    // common set-up before it replaces the old one.
    auto made = messageDisplayViewFactory(rte);
    m_displayViewHasBodyContent = false;
    if (m_displayView) m_displayView->displayView()->removeFromSuperview();
    // Put at the bottom so that the loading indicator, added above the first body view, is still
    // on top of this one.
    view()->insertSubview(made->displayView(), 0);
    m_displayView = made;
    // The data source must know the new form before it is asked to check the content's format on
    // the next line.
    _dataSource->setShouldFetchRTMessageContent(rte);
    requestMessageContentIfContentTypeMismatchesPref();
    // Nothing is carried over from the old view: greeting, header and content are drawn again from
    // the members. The remembered expansion comes after them, because displayMessageContent sets
    // its own.
    displayMessage9();
    displayMessageHeader();
    displayMessageContent();
    m_displayView->headerView()->setExpanded(m_displayViewHeaderExpanded, false);
    m_displayView->displayView()->layoutSubviews();
    m_displayView->setContentOffset(m_displayViewContentOffset);
}

// ---- toolbar

bool F2MessageDisplayController::replyAllAllowed() const {
    // The recipients are known only from the content, so this is false while it loads. With one
    // recipient a reply to all would equal a plain reply; from two on it is offered.
    return m_messageHeader && m_messageHeader->type() == 1 && m_messageContent && m_messageContent->recipientCount() > 1;
}

bool F2MessageDisplayController::resendAllowed() const { return m_messageHeader && m_messageHeader->type() == 3 && m_messageContent; }

// Picks the buttons for the present message and, although const, also switches the shared items on
// or off, so it is more than a query. Before viewDidLoad has made the items it returns an empty
// list.
std::vector<std::shared_ptr<F2ActionItem>> F2MessageDisplayController::createToolbarItems() const {
    std::vector<std::shared_ptr<F2ActionItem>> items;
    if (!m_replyItem) return items;
    // With no message the type counts as 0, which matches none of the tests below, so reply,
    // forward, move, label and trash are all disabled.
    const int t = m_messageHeader ? m_messageHeader->type() : 0;
    const auto& c = m_messageContent;
    const bool reply = (t == 1 && c && c->replyAllowed()) || replyAllAllowed() || resendAllowed();
    const bool forward = (t == 1 || t == 3) && c && c->forwardingAllowed();
    const bool move = t == 1;
    const auto header = _dataSource ? _dataSource->messageHeader() : nullptr;
    // The pad never gets this button: its Retract entry is in the delete menu, and its Label and
    // Move are buttons of their own.
    const bool more = !isPad() && header && (header->mailboxId() == "INBOX" || header->mailboxId() == "OUTBOX");
    const bool trash = t == 1 || t == 3 || t == 6;
    m_replyItem->setEnabled(reply);
    m_forwardItem->setEnabled(forward);
    m_moveItem->setEnabled(move);
    m_labelItem->setEnabled(move);
    m_moreItem->setEnabled(more);
    m_trashItem->setEnabled(trash);
    if (isPad()) {
        items.push_back(m_trashItem);
        // isModal is not const because it needs self(), so the constness is cast away for this
        // question; isModal itself changes nothing.
        auto* mutableSelf = const_cast<F2MessageDisplayController*>(this);
        if (!mutableSelf->isModal()) {
            if (move) items.push_back(m_labelItem);
            if (move) items.push_back(m_moveItem);
        }
        // The pad has no separate forward button, so this one appears when either action is
        // possible, and its menu offers what applies.
        if (reply || forward) items.push_back(m_replyItem);
        if (_displayComposeButton && m_btnCompose) items.push_back(m_btnCompose);
    } else {
        // The phone keeps its three buttons in place for every message and only disables them; the
        // third is renamed for type 3, where its tap resends.
        m_replyItem->setTitle(t == 3 ? "Resend" : "Reply");
        items = {m_trashItem, m_forwardItem, m_replyItem};
        if (more) items.push_back(m_moreItem);
    }
    return items;
}

// The items are computed even without a stack item, because that also refreshes their enabled
// states. The pad takes them as they are, while the phone's toolbar needs each wrapped in a bar
// button item.
void F2MessageDisplayController::updateToolbarItems() {
    const auto items = createToolbarItems();
    auto item = stackItem();
    if (!item) return;
    if (isPad()) {
        item->setRightActionItems(items);
    } else {
        F2AppStackItem::BarItems bar;
        for (const auto& i : items) bar.push_back(BarButtonItem::createWithCustomView(i));
        item->setToolbarItems(bar);
    }
}

// Called after each change of selection or list, as both can add or remove neighbours of the shown
// message.
void F2MessageDisplayController::updateNavigationControl() {
    if (!m_navigator || !_dataSource) return;
    m_navigator->setUpEnabled(_dataSource->hasPreviousMessage());
    m_navigator->setDownEnabled(_dataSource->hasNextMessage());
}

// Only the selection moves here; nothing is drawn until the data source's change is handled by
// displaySelectedMessage.
void F2MessageDisplayController::navigatorDidPressUp(F2SegmentedNavigator*) {
    if (_dataSource) _dataSource->selectPreviousMessage();
}

void F2MessageDisplayController::navigatorDidPressDown(F2SegmentedNavigator*) {
    if (_dataSource) _dataSource->selectNextMessage();
}

// Gives null when there is no data source or when it does not offer a selection.
std::shared_ptr<F2MessageSelectionProtocol> F2MessageDisplayController::getMessageSelection() {
    return std::dynamic_pointer_cast<F2MessageSelectionProtocol>(_dataSource);
}

// ---- reply, forward, resend, compose

std::string F2MessageDisplayController::replySubject(const std::string& subject) {
    // "Lunch" becomes "Re: Lunch", and "RE: Lunch" stays as it is. Only the very start is looked
    // at, so "Fwd: Lunch" becomes "Re: Fwd: Lunch".
    return (startsWithIgnoringCase(subject, "Re:") ? "" : "Re: ") + subject;
}

// When forwarding details are to be left out, the subject goes through untouched, because a "Fwd:"
// would itself show that the message was forwarded.
std::string F2MessageDisplayController::forwardSubject(const std::string& subject, bool omitForwardingDetails) {
    if (omitForwardingDetails) return subject;
    return (startsWithIgnoringCase(subject, "Fwd:") ? "" : "Fwd: ") + subject;
}

// The one way from the reader into compose for reply, resend and forward. Recipients are optional:
// forward passes none, which differs from an empty list. Without quote the original content is
// left out of the request, though its header is still passed. A hook that is not set leads to a
// notice, and a hook that returns null shows nothing.
void F2MessageDisplayController::presentCompose(const std::optional<std::vector<MSG::cPersonage>>& recipients, const std::string& subject,
                                                bool quote, bool omitSenderDetails, bool attachments) {
    const auto& make = F2MessageListHooks::shared().readerComposeController;
    if (!make) {
        F2MessageListHooks::showNotAvailable();
        return;
    }
    F2MessageListHooks::ReaderComposeRequest request;
    request.messageManager = m_messageManager;
    request.originalContent = quote ? m_messageContent : nullptr;
    request.originalHeader = m_messageHeader;
    request.subject = subject;
    request.omitSenderDetails = omitSenderDetails;
    request.recipients = recipients;
    if (attachments && m_messageContent) request.attachments = m_messageContent->getAttachments();
    if (auto screen = make(self(), request)) presentModalViewController(screen);
}

void F2MessageDisplayController::replyToSender(bool all) {
    if (!m_messageHeader || !m_messageContent) return;
    std::vector<MSG::cPersonage> recipients;
    if (all) {
        // The list's owner is left out of a reply to all, so that people do not write to
        // themselves. The sender is added after the loop, so a plain reply has exactly that one
        // recipient.
        const auto owner = _dataSource ? static_cast<std::uint32_t>(_dataSource->owner()) : 0u;
        for (const auto& person : m_messageContent->getRecipients())
            if (person.uuid.value != owner) recipients.push_back(person);
    }
    if (const auto& from = m_messageHeader->from()) {
        MSG::cPersonage sender;
        KXAMessageUtils::setupPersonageFromMessagePerson(sender, *from);
        recipients.push_back(sender);
    }
    // One permission governs both: if the message may not be forwarded, the reply carries neither
    // its text nor its attachments.
    const bool quote = m_messageContent->forwardingAllowed();
    presentCompose(recipients, replySubject(m_messageHeader->subject()), quote, false, quote);
}

// Sends to the same recipients under the unchanged subject, with text and attachments, without
// asking whether forwarding is allowed.
void F2MessageDisplayController::resend() {
    if (!m_messageHeader || !m_messageContent) return;
    presentCompose(m_messageContent->getRecipients(), m_messageHeader->subject(), true, false, true);
}

// Collects the possible answers and counts them. With none nothing happens, with one it is carried
// out at once, and only from two on is the menu shown. Example: on the phone a received message
// with one recipient offers just Reply, so the tap goes straight to compose.
void F2MessageDisplayController::replyButtonTapped(const std::shared_ptr<F2ActionItem>& sender) {
    const bool inbox = m_messageHeader && m_messageHeader->type() == 1;
    auto weak = std::weak_ptr<F2MessageDisplayController>(self());
    auto sheet = F2ActionSheet::create("");
    int buttons = 0;
    if (inbox && m_messageContent && m_messageContent->replyAllowed()) {
        sheet->addButtonWithTitle("Reply", [weak] {
            if (auto s = weak.lock()) s->replyToSender(false);
        });
        ++buttons;
    }
    if (replyAllAllowed()) {
        sheet->addButtonWithTitle("Reply All", [weak] {
            if (auto s = weak.lock()) s->replyToSender(true);
        });
        ++buttons;
    }
    // Offered on the pad alone, since the phone has a forward button of its own in the toolbar.
    if (isPad() && inbox && m_messageContent && m_messageContent->forwardingAllowed()) {
        sheet->addButtonWithTitle("Forward", [weak] {
            if (auto s = weak.lock()) s->forwardButtonTapped(nullptr);
        });
        ++buttons;
    }
    if (resendAllowed()) {
        sheet->addButtonWithTitle("Resend", [weak] {
            if (auto s = weak.lock()) s->resend();
        });
        ++buttons;
    }
    if (buttons == 0) return;
    sheet->addCancelButtonWithTitle("Cancel");
    if (buttons == 1) {
        sheet->tapOnlyNonCancelButtonNow();
        return;
    }
    // The menu is anchored to the tapped button, so without a sender a choice of several cannot be
    // shown.
    if (sender) sheet->present(std::static_pointer_cast<View>(sender));
}

// The argument is not used, which is why the reply menu can pass null. Leaving out the forwarding
// details affects two things at once, the subject's prefix and the sender's details. Attachments
// go along unless the forwarding mode is 1.
void F2MessageDisplayController::forwardButtonTapped(const std::shared_ptr<F2ActionItem>&) {
    if (!m_messageContent || !m_messageHeader || !m_messageContent->forwardingAllowed()) return;
    const bool omit = F2MessageReaderSettings::omitForwardingDetails(userContext());
    presentCompose(std::nullopt, forwardSubject(m_messageHeader->subject(), omit), true, omit, m_messageContent->forwardingMode() != 1);
}

void F2MessageDisplayController::composePressed() {
    const auto& hooks = F2MessageListHooks::shared();
    if (!hooks.newMailSegue) {
        F2MessageListHooks::showNotAvailable();
        return;
    }
    hooks.newMailSegue(self(), std::nullopt);
}

void F2MessageDisplayController::presentModalViewController(const std::shared_ptr<ViewController>& controller) {
    if (!controller) return;
    // A screen that comes in its own navigation controller is not wrapped twice (one bar).
    auto navigation = std::dynamic_pointer_cast<NavigationController>(controller);
    if (!navigation) navigation = NavigationController::create(controller);
    navigation->setModalPresentationStyle(ModalPresentationStyle::PageSheet);
    if (const auto stack = F2ViewControllerAppStack::appStack(self())) {
        // The platform's presentation, as a page sheet on the pad: the app stack's own modal forms
        // take app-stack styles (and the phone's two-argument form shows nothing).
        stack->presentViewController(navigation, true);
    } else {
        presentViewController(navigation, true);
    }
}

// ---- delete and retract

bool F2MessageDisplayController::isMessageFromInternet(const std::shared_ptr<KXAMessagePerson>& person) const {
    // The list's test, so that the list's options and the reader's delete menu agree.
    return person && F2MessageHeaderListViewController::isMessageFromInternet(person->uuid().value != 0, person->email());
}

// Builds the sheet from the header and content held at this moment; it does not follow later
// changes, so it has to be built again when they change. The blocks capture the reader weakly
// because the reader keeps the sheet.
std::shared_ptr<F2ActionSheet> F2MessageDisplayController::createDeleteActionSheet() {
    auto sheet = F2ActionSheet::create();
    auto weak = std::weak_ptr<F2MessageDisplayController>(self());
    const auto remove = [weak] {
        if (auto s = weak.lock()) s->deleteCurrentMessage(false);
    };
    const auto report = [weak] {
        auto s = weak.lock();
        if (!s) return;
        // Reporting asks a second time before anything is deleted. The reader is looked up again
        // inside the button, since it may go away while the alert is open.
        auto alert = F2AlertView::create("Report suspicious message?");
        alert->addButtonWithTitle("Cancel", [] {});
        alert->addButtonWithTitle("Report", [weak] {
            if (auto again = weak.lock()) again->deleteCurrentMessage(true);
        });
        alert->show();
    };
    const auto context = userContext();
    // The report entry is limited to users of this firm and, by the next test, to mail from the
    // internet. For all others the sheet has the plain Delete.
    const bool internal = context && context->firmId() == 9001;
    if (internal && isMessageFromInternet(m_messageHeader ? m_messageHeader->from() : nullptr)) {
        if (isPad()) {
            sheet->addDestructiveButtonWithTitle("Delete", true, remove);
            sheet->addButtonWithTitle("Report Suspicious and Delete", report);
        } else {
            sheet->addButtonWithTitle("Report Suspicious and Delete", report);
            sheet->addDestructiveButtonWithTitle("Delete", true, remove);
        }
    } else {
        sheet->addDestructiveButtonWithTitle("Delete", false, remove);
    }
    // On the phone the same action is found in the more menu, so it is not repeated here.
    if (isPad() && m_messageHeader && m_messageHeader->type() == 3 && canRetract()) {
        sheet->addDestructiveButtonWithTitle("Retract", true, [weak] {
            if (auto s = weak.lock()) s->retractCurrentMessage();
        });
    }
    sheet->addCancelButtonWithTitle("Cancel");
    return sheet;
}

void F2MessageDisplayController::deleteButtonPressed(const std::shared_ptr<F2ActionItem>& sender) {
    // Built again at the tap, because Retract depends on the recipients' states, and these may
    // have arrived after the sheet made with the header.
    m_deleteActionSheet = createDeleteActionSheet();
    if (isPad()) {
        if (sender) m_deleteActionSheet->present(std::static_pointer_cast<View>(sender));
    } else {
        m_deleteActionSheet->presentAnimated(true);
    }
}

void F2MessageDisplayController::deleteCurrentMessage(bool suspicious) {
    if (_dataSource) _dataSource->deleteSelectedMessageIsSuspicious(suspicious);
    // The next message shown in this view then begins at its top and not where the deleted one was
    // scrolled to.
    if (m_displayView) m_displayView->setContentOffset({0, 0});
}

// One recipient without an email address and with state 0 is enough. A message that went only to
// email addresses cannot be retracted, nor can one whose content has not arrived.
bool F2MessageDisplayController::canRetract() const {
    if (!m_messageContent) return false;
    for (const auto& person : m_messageContent->recipients())
        if (person->email().empty() && person->state() == 0) return true;
    return false;
}

void F2MessageDisplayController::retractCurrentMessage() {
    // While the progress alert is held a second attempt is ignored. Dismiss lets go of the alert
    // but not of the waiting flag, so the result is still announced when it comes.
    if (m_progressAlertView) return;
    m_waitingRetractionNotification = true;
    m_progressAlertView = F2AlertView::create("Retracting message...");
    auto weak = std::weak_ptr<F2MessageDisplayController>(self());
    m_progressAlertView->addButtonWithTitle("Dismiss", [weak] {
        if (auto s = weak.lock()) s->m_progressAlertView.reset();
    });
    m_progressAlertView->show();
    // Asked for last: the flag and the alert are in place by then, so even an immediate result
    // finds both.
    if (_dataSource) _dataSource->retractSelectedMessage();
}

// Gives no text until each recipient without an email address has reached state 1, 2 or 3; state 0
// among them means the result is still open. Example: three such recipients with states 3, 3 and 1
// give r = 2 and n = 3, thus "Retracted from 2 users" and, on a second line, "Not retracted from 1
// user".
std::optional<std::string> F2MessageDisplayController::retractionResultText(KXAMessageContent& content) {
    const long n = static_cast<long>(content.recipientCount());
    long r = 0;
    for (const auto& person : content.recipients()) {
        // Recipients with an email address neither delay the result nor count as retracted. As n
        // is the full recipientCount(), those included in it end up in the second line.
        if (!person->email().empty()) continue;
        switch (person->state()) {
            case 3: ++r; break;
            case 1:
            case 2: break;
            default: return std::nullopt;
        }
    }
    char text[160];
    // The fixed buffer leaves ample room for both sentences even with the longest number, and
    // snprintf would cut the text short, not overrun it.
    std::snprintf(text, sizeof text, "Retracted from %ld %s", r, users(r).c_str());
    std::string result = text;
    if (r < n) {
        std::snprintf(text, sizeof text, "\nNot retracted from %ld %s", n - r, users(n - r).c_str());
        result += text;
    }
    return result;
}

void F2MessageDisplayController::retractionCheck(KXAMessageContent& content) {
    const auto text = retractionResultText(content);
    // Content arrives for many reasons, such as a refresh, so the alert is shown only while a
    // retraction is being waited for. The flag is cleared before the alert appears, which limits
    // it to one announcement per attempt.
    if (!text || !m_waitingRetractionNotification) return;
    m_waitingRetractionNotification = false;
    if (m_progressAlertView) {
        // At once: the result's alert takes its place.
        if (const auto& alert = m_progressAlertView->alert()) alert->dismissWithClickedButtonIndex(-1, false);
        m_progressAlertView.reset();
    }
    auto alert = F2AlertView::create("Retract", *text);
    alert->addButtonWithTitle("OK", [] {});
    alert->show();
}

// ---- more menu, move, label, star

void F2MessageDisplayController::moreButtonPressed(const std::shared_ptr<F2ActionItem>& sender) {
    // The menu is built from the data source's header, and without one it is not shown at all.
    const auto h = _dataSource ? _dataSource->messageHeader() : nullptr;
    if (!h) return;
    const auto list = _dataSource->list();
    const auto filter = list ? list->filter() : nullptr;
    auto weak = std::weak_ptr<F2MessageDisplayController>(self());
    auto sheet = F2ActionSheet::create("");
    const bool inbox = h->mailboxId() == "INBOX", outbox = h->mailboxId() == "OUTBOX";
    // Looks up the metrics at tap time through the weak reader. Any missing link gives null, so
    // the callers test the result and carry on with the action regardless.
    const auto metrics = [weak]() -> std::shared_ptr<F2MessageMetrics> {
        auto s = weak.lock();
        const auto context = s ? s->userContext() : nullptr;
        return context && context->messageService() ? context->messageService()->metrics() : nullptr;
    };
    // Opens one of two lists, by person or by subject. If the data source returns no screen,
    // nothing is pushed.
    const auto push = [weak](bool samePerson) {
        auto s = weak.lock();
        if (!s || !s->_dataSource) return;
        auto screen = samePerson ? s->_dataSource->listControllerForSamePersonageWithUserContext(s->userContext())
                                 : s->_dataSource->listControllerForSimilarMessagesWithUserContext(s->userContext());
        if (screen) F2MessageListHooks::push(s, screen, true);
    };
    if (outbox) {
        sheet->addButtonWithTitle("Refresh", [weak] {
            if (auto s = weak.lock()) s->requestMessageContent();
        });
    }
    // Any person, also one known by user id alone, as the list's own menu has it.
    const bool hasPerson = h->personage().json().isObject() && !h->personage().json().empty();
    // Left out when the list behind is already narrowed to one person, as it would lead to the
    // same kind of list again. The subject entry below follows the same rule and also needs a
    // subject that is not empty.
    if (hasPerson && !(filter && filter->personage())) {
        sheet->addButtonWithTitle(inbox ? "Messages from sender" : "Messages to recipient", [push, metrics] {
            if (auto m = metrics()) m->logSamePersonFromView("reader");
            push(true);
        });
    }
    if (!h->subject().empty() && !(filter && filter->similarSubject())) {
        sheet->addButtonWithTitle("Messages with similar subject", [push, metrics] {
            if (auto m = metrics()) m->logSimilarSubjectFromView("reader");
            push(false);
        });
    }
    if (inbox) {
        // The phone's picker opens from still pictures of the message and of the screen behind,
        // taken as the menu opens (before the sheet covers them).
        std::shared_ptr<Image> message, background;
        const double scale = Screen::main().scale();
        if (const auto body = m_displayView ? m_displayView->displayView() : nullptr) message = ViewRenderer::snapshot(*body, scale);
        if (const auto window = Window::keyWindow()) background = ViewRenderer::snapshot(*window, scale);
        // The pictures are held by the block through shared pointers, so they live as long as the
        // menu does. Either may be null if there was no body view or no key window.
        sheet->addButtonWithTitle("Move", [weak, metrics, message, background] {
            auto s = weak.lock();
            if (!s || !s->_dataSource) return;
            if (auto m = metrics()) m->logMoveFromView("reader");
            if (auto screen = s->_dataSource->moveControllerForSelectedMessageWithUserContext(s->userContext(), message, background))
                s->presentByAppStack(screen);
        });
        sheet->addButtonWithTitle("Label", [weak, metrics, message, background] {
            auto s = weak.lock();
            if (!s || !s->_dataSource) return;
            if (auto m = metrics()) m->logLabelFromView("reader");
            if (auto screen = s->_dataSource->labelControllerForSelectedMessageWithUserContext(s->userContext(), message, background))
                s->presentByAppStack(screen);
        });
        sheet->addButtonWithTitle(h->valueForFlag("STARRED") ? "Unstar" : "Star", [weak, metrics] {
            auto s = weak.lock();
            if (!s) return;
            if (auto m = metrics()) m->logStarFromView("reader");
            s->toggleStar();
        });
    }
    // Only a sent message with a recipient who can still be reached by a retraction gets this
    // entry; while the content is loading it is missing.
    if (outbox && canRetract()) {
        sheet->addDestructiveButtonWithTitle("Retract", true, [weak] {
            if (auto s = weak.lock()) s->retractCurrentMessage();
        });
    }
    sheet->addCancelButtonWithTitle("Cancel");
    if (sender) {
        sheet->present(std::static_pointer_cast<View>(sender));
    } else {
        sheet->presentAnimated(true);
    }
}

void F2MessageDisplayController::presentByAppStack(const std::shared_ptr<ViewController>& screen) {
    // The stack presents the picker over everything it shows, the reader's bars included.
    if (const auto stack = F2ViewControllerAppStack::appStack(self())) {
        stack->presentViewController(screen, false);
    } else {
        presentViewController(screen, false);
    }
}

// The toolbar's way to the picker, without the still pictures that the phone's menu takes. Whether
// the master pane is visible is passed on to the push. The label button works the same way.
void F2MessageDisplayController::moveButtonPressed() {
    if (!_dataSource) return;
    if (const auto context = userContext(); context && context->messageService()) context->messageService()->metrics()->logMoveFromView("reader");
    if (auto screen = _dataSource->moveControllerForSelectedMessageWithUserContext(userContext(), nullptr, nullptr))
        F2MessageListHooks::push(self(), screen, visibleMasterView() != nullptr);
}

void F2MessageDisplayController::labelButtonPressed() {
    if (!_dataSource) return;
    if (const auto context = userContext(); context && context->messageService()) context->messageService()->metrics()->logLabelFromView("reader");
    if (auto screen = _dataSource->labelControllerForSelectedMessageWithUserContext(userContext(), nullptr, nullptr))
        F2MessageListHooks::push(self(), screen, visibleMasterView() != nullptr);
}

void F2MessageDisplayController::toggleStar() {
    const auto inbox = std::dynamic_pointer_cast<KXAInboxMessageHeader>(m_messageHeader);
    if (!inbox || inbox->type() != 1 || !_dataSource) return;
    // The star on screen changes at once, without waiting for the data source; the next copy of
    // the header then sets it from the stored flag. Messages other than received ones of type 1
    // are left alone.
    const bool starred = !inbox->hasBeenStarred();
    _dataSource->updateSelectedMessageFlag(32, starred);
    if (m_displayView) m_displayView->headerView()->setStarred(starred);
}

// No list at all stands for a deleted message, whereas a list, even an empty one, goes to the
// message list's wording, so both screens say the same.
std::string F2MessageDisplayController::labelledText(const std::optional<std::vector<std::string>>& labelNames) {
    return labelNames ? F2MessageHeaderListViewController::labelledMessageText(*labelNames) : std::string("Message has been deleted");
}

// Null on the phone, outside a split stack and while the master pane is hidden, so a result also
// means that the pane can host something. The cast removes const only because the stack lookup
// takes a mutable controller.
std::shared_ptr<View> F2MessageDisplayController::visibleMasterView() const {
    if (!isPad()) return nullptr;
    const auto split = std::dynamic_pointer_cast<F2AppStackControllerSplit>(
        F2ViewControllerAppStack::appStack(std::const_pointer_cast<F2MessageDisplayController>(
            std::static_pointer_cast<const F2MessageDisplayController>(shared_from_this()))));
    if (!split || !split->masterVisible() || !split->masterNavigationController()) return nullptr;
    return split->masterNavigationController()->view();
}

void F2MessageDisplayController::displayConfirmation(const std::string& text) {
    // On the pad the move and label pickers live in the master pane: the notice shows there.
    if (const auto master = visibleMasterView()) {
        F2MessageDialogView::displayMessage(text, 0, master);
    } else if (isViewLoaded()) {
        F2MessageDialogView::displayMessage(text, 0, view());
    }
}

// Names just the first folder, even if there are several. With no names the quotes stay empty.
void F2MessageDisplayController::messageDidMoveToFolders(const std::vector<std::string>& folderNames) {
    displayConfirmation("Message has been moved to '" + (folderNames.empty() ? std::string() : folderNames.front()) + "'");
}

void F2MessageDisplayController::messageWasLabelledWithLabels(const std::optional<std::vector<std::string>>& labelNames) {
    displayConfirmation(labelledText(labelNames));
}

// ---- taps in the body

void F2MessageDisplayController::messageDisplayViewDidTapHref(F2MessageDisplayViewProtocol& view, const std::string& command) {
    if (&view != m_displayView.get()) return;  // a view replaced by a change of body kind
    auto weak = std::weak_ptr<F2MessageDisplayController>(self());
    // The command is read while the reader is still in its stack (a sheet that closes takes it out).
    const auto segue = F2ViewControllerSegue::segueForCommand(self(), command);
    // A shared holder, because the lambda copies its captures before the stack is known. It is
    // filled only when a sheet is about to close; otherwise it stays null and performSegueFrom
    // goes through the reader itself.
    auto stack = std::make_shared<std::shared_ptr<F2AppStackController>>();
    const auto perform = [weak, command, segue, stack] {
        auto s = weak.lock();
        if (!s) return;
        if (!segue) {
            KXLOG_INFO(KXConsoleCategory::MESSAGE, "Unsupported Link: %s", command.c_str());
            return;
        }
        s->performSegueFrom(*stack, segue);
    };
    if (isModal()) {
        *stack = F2ViewControllerAppStack::appStack(self());
        closeSheet(perform);
    } else {
        perform();
    }
}

void F2MessageDisplayController::messageDisplayViewDidTapStar(F2MessageDisplayViewProtocol&) {
    const auto context = userContext();
    if (context && context->messageService()) context->messageService()->metrics()->logStarFromView("header");
    toggleStar();
}

void F2MessageDisplayController::messageDisplayViewDidTapPerson(F2MessageDisplayViewProtocol&, const std::shared_ptr<KXAMessagePerson>& person,
                                                                F2MessageDecoratedPresenceButton& button) {
    // The card is opened by a hook and anchored to the tapped button. Without the hook, a person
    // or that person's personage the tap does nothing.
    const auto& card = F2MessageReaderHooks::shared().contactCard;
    if (!person || !card) return;
    const auto personage = person->personage();
    if (!personage) return;
    card(*personage, std::static_pointer_cast<View>(button.shared_from_this()), userContext(), m_messageManager,
         F2ViewControllerAppStack::appStack(self()));
}

void F2MessageDisplayController::messageDisplayViewDidTapAttachment(F2MessageDisplayViewProtocol&,
                                                                    const std::shared_ptr<KXAMessageAttachment>& attachment) {
    if (!attachment) return;
    const auto& type = attachment->mimeType();
    // Anything that is not one of the four special types counts as a document, unknown types
    // included. The steps below depend on their order: refuse what cannot be opened, read the
    // command, close the sheet, then act.
    const bool document = type != "application/x-kestrolan-function" && type != "application/x-kestrolan-news" &&
                          type != "application/x-kestrolan-nlrt-alert" && type != "application/x-kestrolan-zq";
    // A document without an id or a descriptor cannot be fetched: the tap does nothing, and a
    // reader shown in a sheet stays.
    if (document && (!attachment->documentId() || attachment->documentId()->empty() || attachment->descriptor().empty())) return;
    // Commands are read while the reader is still in its stack: a sheet that closes takes it out.
    std::shared_ptr<F2Segue> command;
    if (type == "application/x-kestrolan-function") {
        if (attachment->kxFunction()) command = F2ViewControllerSegue::segueForCommand(self(), *attachment->kxFunction());
    } else if (type == "application/x-kestrolan-news" || type == "application/x-kestrolan-nlrt-alert") {
        // Takes the descriptor up to its first blank: "A1 extra" gives "NSN A1". Without a blank
        // find returns npos, and substr then takes the whole text.
        const auto& descriptor = attachment->descriptor();
        command = F2ViewControllerSegue::segueForCommand(self(), "NSN " + descriptor.substr(0, descriptor.find(' ')));
    }
    // Returns the stack the reader was in before closing. All three branches below open their
    // screen through it, as the reader itself may be outside any stack by now.
    const auto stack = closeSheet();
    if (!document && type != "application/x-kestrolan-zq") {
        performSegueFrom(stack, command);
    } else if (type == "application/x-kestrolan-zq") {
        // The chat partner: the sender of a received message, the shown recipient of a sent one.
        std::shared_ptr<KXAMessagePerson> partner;
        if (const auto inbox = std::dynamic_pointer_cast<KXAInboxMessageHeader>(m_messageHeader)) partner = inbox->from();
        if (const auto outbox = std::dynamic_pointer_cast<KXAOutboxMessageHeader>(m_messageHeader)) partner = outbox->displayableTo();
        const auto context = userContext();
        const auto interfaces = context ? context->interfaceManager() : nullptr;
        const auto chat = interfaces ? interfaces->providerForInterface<F2ChatInterface>() : nullptr;
        // A chat needs a partner with a user id, so one known by email alone cannot be opened.
        if (!partner || partner->uuid().value == 0 || !chat) return;
        performSegueFrom(stack, chat->segueForChatRoom(attachment->descriptor(), partner->uuid().value, partner->name()));
    } else {
        // A document: downloaded by the research manager (again when the last download failed)
        // and shown in the document viewer.
        const auto& documentId = attachment->documentId();
        const auto& descriptor = attachment->descriptor();
        const auto context = userContext();
        const auto research = context ? context->researchManager() : nullptr;
        if (!documentId || documentId->empty() || descriptor.empty() || !research) return;
        // Looked up by descriptor first, so a second tap on the same attachment reuses the known
        // document and does not create another.
        auto document = research->findDocumentForDescriptor(descriptor);
        if (!document) document = research->createDocumentForMsgDocumentId(*documentId, descriptor, attachment->displayableName());
        if (!document) return;
        // A failed download is tried again and a document never queued is queued. One that already
        // has a queue time is left alone, so repeated taps do not queue it twice.
        if (document->failed) {
            research->retryFailedDocument(document);
        } else if (!document->queueTime) {
            research->queueDocument(document);
        }
        // A stored file the preview cannot show is given the extension of its type.
        if (!platform::media::PreviewController::canPreviewItem({document->fullPath(), document->previewItemTitle()}))
            document->hackMsgAttachmentExtension();
        // On the pad the viewer opens on the detail side, where the reader is.
        if (auto viewer = F2DocumentViewController::create(context, research, document)) {
            // The stack noted before the sheet closed is used if there was one; otherwise the push
            // hook finds the way from the reader.
            if (stack) {
                stack->pushViewController(viewer, F2AppStackContextDetail, true);
            } else {
                F2MessageListHooks::push(self(), viewer, true, F2AppStackContextDetail);
            }
        }
    }
}

void F2MessageDisplayController::messageDisplayViewDidTapRetryUploadingAttachment(F2MessageDisplayViewProtocol&,
                                                                                  const std::shared_ptr<F2FileUploadDocument>& document) {
    if (document) document->start();
}

void F2MessageDisplayController::messageDisplayViewDidTapDefineWord(F2MessageDisplayViewProtocol&, const std::string& word) {
    // The device dictionary's screen, only for a word it can define.
    if (!platform::ui::ReferenceLibrary::hasDefinition(word)) return;
    presentViewController(platform::ui::ReferenceLibraryViewController::create(word), true);
}

void F2MessageDisplayController::messageDisplayViewShouldHideToolbar(F2MessageDisplayViewProtocol&) {
    // Limited to the phone in landscape. The opposite call further down has no such condition, so
    // a toolbar hidden here can be brought back after turning the device.
    if (isPad() || !platform::ui::isLandscape(platform::ui::Screen::main().statusBarOrientation())) return;
    if (auto item = stackItem()) item->setHidesToolbar(true);
}

platform::InterfaceOrientationMask F2MessageDisplayController::supportedInterfaceOrientations() const {
    // On the phone only the rich text body adds rotation; the other cases keep what the base class
    // allows. The answer follows the setting at the time of asking.
    if (!isPad() && rteContent()) return platform::InterfaceOrientationMask::AllButUpsideDown;
    return F2ViewController::supportedInterfaceOrientations();
}

void F2MessageDisplayController::willAnimateRotationToInterfaceOrientation(platform::ui::InterfaceOrientation orientation, double duration) {
    F2ViewController::willAnimateRotationToInterfaceOrientation(orientation, duration);
    if (!isPad()) updateForLayoutOrientation(orientation);
}

void F2MessageDisplayController::updateForLayoutOrientation(platform::ui::InterfaceOrientation orientation) {
    auto item = stackItem();
    if (!item) return;
    // In landscape the phone gives up its menu button. The toolbar is brought back at every turn,
    // because it may have been hidden while scrolling in landscape and would otherwise be missing
    // in portrait.
    item->setHidesMenuButton(platform::ui::isLandscape(orientation));
    item->setHidesToolbar(false);
}

void F2MessageDisplayController::messageDisplayViewShouldShowToolbar(F2MessageDisplayViewProtocol&) {
    if (auto item = stackItem()) item->setHidesToolbar(false);
}
