/*
 * Takes a PIB report from the toolbar button to an open document. launchPIB presents the form,
 * whose confirmation sends a request through pibController_. The token that comes back is given to
 * a message observer, and the message that later arrives offers the report for viewing. The flow
 * holds its screen weakly and its callbacks hold the flow weakly, so steps that arrive after
 * either has gone do nothing. reportTracker_ marks the newest request, and the message source
 * maker is shared by all flows.
 */
#include "src/quote/app/F2QuoteReportFlow.h"

#include <mutex>

#include "platform/foundation/Bundle.h"
#include "platform/media/PreviewController.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/View.h"
#include "src/dataservices/news/KXAResearchDocument.h"
#include "src/dataservices/news/KXAResearchManager.h"
#include "src/foundation/Utility/Security.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/foundation/ui/kxlib/F2UtilsViewController.h"
#include "src/quote/Model/QuoteSecurityModel.h"
#include "src/quote/PIB/F2PIBCoreService.h"
#include "src/quote/PIB/F2PIBMessageSource.h"
#include "src/quote/PIB/F2PIBReportContent.h"
#include "src/quote/PIB/F2PIBServiceImpl.h"
#include "src/quote/ui/PIB/F2KeyValueStorePIBSettings.h"
#include "src/quote/ui/PIB/F2PIBController.h"
#include "src/quote/ui/PIB/F2PIBViewController.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/F2Segue/F2ViewControllerSegue.h"
#include "src/shell/Privileges/F2TunableUtil.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "src/theme/F2ActionItem/F2ActionItemF2Toolbar.h"
#include "src/uihelpers/DocumentViewer/F2DocumentViewController.h"

namespace {

constexpr int kDismissAnimation = 2;
// The two error codes that get wording of their own in onPibGenerateReportError; other codes keep
// the general title and the error's own description.
constexpr std::int64_t kTooLargeCode = 1;
constexpr std::int64_t kNetworkFailureCode = -2;

// Guards sourceSlot. Both are function-local statics, so they are ready at first use whatever the
// initialization order.
std::mutex& sourceMutex() {
    static std::mutex mutex;
    return mutex;
}
F2QuoteReportFlow::MessageSourceMaker& sourceSlot() {
    static F2QuoteReportFlow::MessageSourceMaker maker;
    return maker;
}

}  // namespace

// A flow that already made its message source keeps it; the new maker serves flows that still have
// none.
void F2QuoteReportFlow::setMessageSourceMaker(MessageSourceMaker maker) {
    std::lock_guard lock(sourceMutex());
    sourceSlot() = std::move(maker);
}

std::shared_ptr<F2QuoteReportFlow> F2QuoteReportFlow::create(const std::shared_ptr<F2ViewController>& screen,
                                                             const std::shared_ptr<QuoteSecurityModel>& model) {
    return std::make_shared<F2QuoteReportFlow>(screen, model);
}

// The service is made once and reused by each form this flow opens. Without a screen or a user
// context it stays null.
F2QuoteReportFlow::F2QuoteReportFlow(const std::shared_ptr<F2ViewController>& screen, const std::shared_ptr<QuoteSecurityModel>& model)
    : screen_(screen), model_(model) {
    const auto context = screen ? screen->userContext() : nullptr;
    if (context) service_ = F2PIBServiceImpl::create(F2PIBCoreService::makeDataRequester(context->transport(), context->tarvoManager()));
}

F2QuoteReportFlow::~F2QuoteReportFlow() {
    // The observer exists only after a first token, so a flow that never got that far has nothing
    // to stop.
    if (messageObserver_) messageObserver_->stopObservation();
}

std::string F2QuoteReportFlow::text(const char* key) const { return platform::Bundle::main().localizedString(key, kStrings); }

// Needs both the preference and an equity. A model whose security is not there yet counts as
// disabled, so configureToolbar has to run again, or run later, once the security is known.
bool F2QuoteReportFlow::isPIBEnabled() const {
    auto screen = screen_.lock();
    const bool preference =
        F2TunableUtil::boolValueForDomain(F2TunableUtil::kDomainQuote, "PIB", true, screen ? screen->userContext() : nullptr);
    const auto& security = model_ ? model_->security() : nullptr;
    return preference && security && security->type() == Security::EquityType;
}

void F2QuoteReportFlow::configureToolbar() {
    auto screen = screen_.lock();
    if (!screen || !isPIBEnabled()) return;
    std::weak_ptr<F2QuoteReportFlow> weak = weak_from_this();
    // The flow keeps the button in pibItem_, so a strong capture in its handler would make a cycle
    // and neither would be freed.
    pibItem_ = F2ActionItemF2Toolbar::generatePIBItemWithTarget(weak, [weak](platform::ui::Control&, const platform::ui::Event*) {
        if (auto self = weak.lock()) self->launchPIB(true);
    });
    if (auto item = screen->stackItem()) item->setToolbarItems(F2AppStackItem::BarItems{platform::ui::BarButtonItem::createWithCustomView(pibItem_)});
}

std::shared_ptr<F2PIBViewController> F2QuoteReportFlow::pibViewControllerForSecurity() {
    auto screen = screen_.lock();
    if (!screen || !model_ || !model_->security()) return nullptr;
    const auto context = screen->userContext();
    auto settings = F2KeyValueStorePIBSettings::initWithKeyValueStore(context ? context->keyValueStore() : nullptr,
                                                                     model_->security()->parsekeyable());
    // Each form gets a new controller, and this member always refers to the latest. It is held
    // here as well as by the form because onPibGenerateReport uses it after the form has been
    // dismissed.
    pibController_ = F2PIBController::initWithSecurity(model_->security(), service_, settings);
    auto report = F2PIBViewController::create(context);
    report->setViewModel(pibController_);
    report->navigationItem()->setTitle(text("Quote.PIB.stackitem_title"));
    std::weak_ptr<F2QuoteReportFlow> weak = weak_from_this();
    report->navigationItem()->setLeftBarButtonItems({platform::ui::BarButtonItem::createWithSystemItem(
        platform::ui::BarButtonSystemItem::Cancel, [weak](platform::ui::BarButtonItem&) {
            if (auto self = weak.lock()) self->pibCancelButtonPressed();
        })});
    // Created without an action and handed to the form, which reports the request back through
    // onPibGenerateReport.
    auto generate = platform::ui::BarButtonItem::create(text("Quote.PIB.generate_report_button"), platform::ui::BarButtonItemStyle::Done);
    report->navigationItem()->setRightBarButtonItems({generate});
    report->setGenerateReportButtonItem(generate);
    report->setDelegate(weak_from_this());
    // Started last, when the view model, the buttons and the delegate are in place, so an early
    // topics error already has someone to go to.
    pibController_->start();
    return report;
}

void F2QuoteReportFlow::launchPIB(bool animated) {
    auto screen = screen_.lock();
    if (!screen || !isPIBEnabled()) return;
    auto report = pibViewControllerForSecurity();
    if (!report) return;
    report->view()->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth | platform::ui::AutoresizingMask::FlexibleHeight);
    auto segue = F2Segue::segueWithApp(kF2AppNameSecurity);
    // The closure holds the form strongly: nothing else in the flow keeps it, and it has to live
    // until the segue presents it.
    segue->setPerform([report](F2Segue& performed) {
        if (auto stack = performed.appStack()) stack->presentModalViewController(report, 1, true, 1);
    });
    F2ViewControllerSegue::performSegue(screen, segue, animated);
}

void F2QuoteReportFlow::dismissModal() {
    auto screen = screen_.lock();
    if (auto stack = screen ? F2ViewControllerAppStack::appStack(screen) : nullptr) stack->dismissModalViewControllerWithAnimation(kDismissAnimation);
}

void F2QuoteReportFlow::pibCancelButtonPressed() { dismissModal(); }

void F2QuoteReportFlow::onPibGetTopicsError(const platform::Error& error) {
    std::weak_ptr<F2QuoteReportFlow> weak = weak_from_this();
    // Failing to get the topics ends the form; it is dismissed once the user acknowledges the
    // message.
    F2AlertView::showTitle(text("Quote.PIB.error_title"), error.localizedDescription(), kOk, [weak] {
        if (auto self = weak.lock()) self->dismissModal();
    });
}

void F2QuoteReportFlow::onPibGenerateReport() {
    // The new tracker replaces the old one before the user confirms. If request A is followed by
    // B, a late failure of A no longer matches reportTracker_ and is dropped, while B's is shown.
    // The closure below keeps its own reference, so the request goes out with the tracker it was
    // made for.
    auto tracker = F2PIBReportTracker::initWithDelegate(weak_from_this());
    reportTracker_ = tracker;
    std::weak_ptr<F2QuoteReportFlow> weak = weak_from_this();
    // Only the confirmation asks for the report; a screen gone meanwhile asks for nothing.
    F2AlertView::showTitle(text("Quote.PIB.report_being_generated_title"), text("Quote.PIB.report_being_generated_text"), kOk,
                           [weak, tracker] {
                               auto self = weak.lock();
                               if (!self || self->screen_.expired()) return;
                               self->dismissModal();
                               if (self->pibController_) self->pibController_->generateReport(tracker);
                           });
}

// The first token creates the observer and later ones are added to it, so several reports can be
// awaited together. The tracker is not compared here: unlike an error, a token from an older
// request still counts. An empty token is ignored.
void F2QuoteReportFlow::onPibRequestTokenReceived(const std::string& token, F2PIBReportTracker&) {
    if (token.empty()) return;
    if (messageObserver_) {
        messageObserver_->addToken(token);
        messageObserver_->setDelegate(weak_from_this());
    } else {
        messageObserver_ = F2PIBMessageObserver::initWithDelegate(weak_from_this(), token);
    }
    // Made when first needed and then kept. If there is no maker or no screen, the observer still
    // holds its tokens, and the next token tries again.
    if (!messageSource_) {
        auto screen = screen_.lock();
        MessageSourceMaker maker;
        {
            // Only the copy is made under the lock. The maker runs outside it, because std::mutex
            // is not recursive and a maker that called setMessageSourceMaker would deadlock.
            std::lock_guard lock(sourceMutex());
            maker = sourceSlot();
        }
        if (maker && screen) messageSource_ = maker(screen->userContext());
    }
    if (messageSource_) messageObserver_->registerToMessageNotifications(messageSource_);
}

void F2QuoteReportFlow::onPibGenerateReportError(const platform::Error& error, F2PIBReportTracker& tracker) {
    // An older request's failure is not shown once a newer one exists.
    if (&tracker != reportTracker_.get()) return;
    std::string title = text("Quote.PIB.error_title");
    std::string message = error.localizedDescription();
    // Too large replaces both title and message, while a network failure changes just the title
    // and keeps the error's own text.
    if (error.code == kTooLargeCode) {
        title = text("Quote.PIB.report_too_large_error_title");
        message = text("Quote.PIB.report_too_large_error_text");
    } else if (error.code == kNetworkFailureCode) {
        title = text("Quote.PIB.error_title_network_failure");
    }
    std::weak_ptr<F2QuoteReportFlow> weak = weak_from_this();
    F2AlertView::showTitle(title, message, kOk, [weak] {
        if (auto self = weak.lock()) self->dismissModal();
    });
}

void F2QuoteReportFlow::onPIBMessageContent(const std::shared_ptr<platform::Object>& content) {
    auto screen = screen_.lock();
    auto report = std::dynamic_pointer_cast<F2PIBReportContent>(content);
    // The cast also yields null for null content, so an absent, foreign or empty report stops
    // here. Past this point front() is valid.
    if (!screen || !report || report->attachments.empty()) return;
    // Only while the quote is what the user sees.
    auto top = F2Utils::topPresentedViewController(screen);
    if (!top || !top->isViewLoaded() || !top->view()->window()) return;
    auto alert = F2AlertView::create(text("Quote.PIB.report_generated_alert_title"),
                                     report->attachments.front().displayName + text("Quote.PIB.report_generated_alert_message"));
    alert->addButtonWithTitle(text("Quote.PIB.report_generated_view_later"), {});
    std::weak_ptr<F2QuoteReportFlow> weak = weak_from_this();
    // Capturing the content keeps the report alive for as long as the alert is open. The modal is
    // dismissed first, so that the viewer is not pushed underneath it.
    alert->addButtonWithTitle(text("Quote.PIB.report_generated_view_now"), [weak, content] {
        auto self = weak.lock();
        if (!self) return;
        self->dismissModal();
        self->showPIBReport(content);
    });
    alert->show();
}

// Shown wherever the user is, without the visibility test made for a finished report, and it
// leaves any open form alone.
void F2QuoteReportFlow::onPIBErrorMessage() {
    F2AlertView::showTitle(text("Quote.PIB.report_failed_alert_title"), text("Quote.PIB.report_failed_alert_message"), text("OK"), {});
}

// Checks everything again, since the user may answer the alert long after it appeared and the
// screen may be gone by then. Just the first attachment is opened, the same one the alert named.
void F2QuoteReportFlow::showPIBReport(const std::shared_ptr<platform::Object>& content) {
    auto report = std::dynamic_pointer_cast<F2PIBReportContent>(content);
    auto screen = screen_.lock();
    if (!report || report->attachments.empty() || !screen) return;
    const auto context = screen->userContext();
    const auto& research = context ? context->researchManager() : nullptr;
    if (!research) return;
    const auto& attachment = report->attachments.front();
    // A document the manager already knows is reused, so viewing the same report twice does not
    // create a second one.
    auto document = research->findDocumentForDescriptor(attachment.descriptor);
    if (!document) document = research->createDocumentForMsgDocumentId(attachment.documentId, attachment.descriptor, attachment.displayName);
    if (!document) return;
    // A failed document is retried and one never queued is queued; one already queued is left
    // alone, so it is not requested twice.
    if (document->failed)
        research->retryFailedDocument(document);
    else if (!document->queueTime)
        research->queueDocument(document);
    // The document is altered only if the preview controller refuses its current URL and title,
    // and this happens before the viewer is built on it.
    if (!platform::media::PreviewController::canPreviewItem({document->previewItemURL(), document->previewItemTitle()}))
        document->hackMsgAttachmentExtension();
    auto viewer = F2DocumentViewController::create(context, research, document);
    auto stack = F2ViewControllerAppStack::appStack(screen);
    // Pushed at once; nothing here waits for a document queued just above to arrive.
    if (viewer && stack) stack->pushViewController(viewer, 1, true);
}
