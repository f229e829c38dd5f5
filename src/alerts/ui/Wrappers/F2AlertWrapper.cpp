/*
 * Holds what alert sharing has in common: a private copy of the alert, the share menu and the two
 * ways of opening a compose screen. A tap in the menu leads to the virtual showMessageComposeFor,
 * where a subclass can build its texts and call back into composeMail; composeChat does the same
 * job for a chat. Both look up a segue step by step from the user context and perform it on the
 * given screen, or show a notice when a step yields nothing.
 */
#include "src/alerts/ui/Wrappers/F2AlertWrapper.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "src/alerts/DataLayer/Alert.h"
#include "src/alerts/Utils/F2AlertsMetrics.h"
#include "src/alerts/ui/UI/F2ACUI.h"
#include "src/chat/ui/F2ZQSegueFactory.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/F2Segue/F2ViewControllerSegue.h"
#include "src/shell/Interfaces/F2InterfaceManager.h"
#include "src/shell/Interfaces/F2MessageAppInterface.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/F2ActionSheet/F2ActionSheet.h"

namespace {
constexpr const char* kNotAvailableText = "Not available in this build";
constexpr unsigned kArrowUp = 1;
}  // namespace

F2AlertWrapper::F2AlertWrapper() = default;
F2AlertWrapper::~F2AlertWrapper() = default;

// The copy cuts the tie to the caller's alert object. Raw pointers handed out earlier by alert()
// or mutableAlert() do not keep the old copy alive, so fetch them again after this call.
void F2AlertWrapper::storeAlert(const Alert& alert) { m_Alert = std::make_shared<Alert>(alert); }

void F2AlertWrapper::share(const std::shared_ptr<platform::Object>& sender, const std::shared_ptr<platform::ui::ViewController>& viewController,
                           const std::shared_ptr<F2UserContext>& userContext) {
    auto sheet = F2ActionSheet::create(F2ACUI::localized(""));
    // shared_from_this needs this object to be owned by a shared_ptr already. The button's closure
    // holds weak references, so it does not keep the wrapper, screen or user context alive while
    // the menu is open.
    std::weak_ptr<F2AlertWrapper> weakSelf = std::static_pointer_cast<F2AlertWrapper>(shared_from_this());
    std::weak_ptr<platform::Object> weakSender = sender;
    std::weak_ptr<platform::ui::ViewController> weakController = viewController;
    std::weak_ptr<F2UserContext> weakContext = userContext;
    sheet->addButtonWithTitle(F2ACUI::localized("Share via Message"), [weakSelf, weakSender, weakController, weakContext] {
        auto self = weakSelf.lock();
        if (!self) return;
        const auto context = weakContext.lock();
        F2ACUI::logEvent(context, F2AlertsMetrics::metricsShare());
        // Screen and context may have gone while the menu was open; they then arrive as null,
        // which composeMail answers with its notice.
        self->showMessageComposeFor(weakSender.lock(), weakController.lock(), context);
    });
    sheet->addCancelButtonWithTitle(F2ACUI::localized("Cancel"));
    // A null sender fails both casts, so the sheet is built but not presented.
    if (auto item = std::dynamic_pointer_cast<platform::ui::BarButtonItem>(sender)) {
        sheet->presentFromBarButtonItem(item, kArrowUp, true);
    } else if (auto view = std::dynamic_pointer_cast<platform::ui::View>(sender)) {
        sheet->presentFromView(view);
    }
}

void F2AlertWrapper::showMessageComposeFor(const std::shared_ptr<platform::Object>&, const std::shared_ptr<platform::ui::ViewController>&,
                                           const std::shared_ptr<F2UserContext>&) {}

void F2AlertWrapper::showZQComposeFor(const std::shared_ptr<platform::Object>&, const std::shared_ptr<platform::ui::ViewController>&,
                                      const std::shared_ptr<F2UserContext>&) {}

void F2AlertWrapper::composeChat(const std::shared_ptr<platform::ui::ViewController>& viewController,
                                 const std::shared_ptr<F2UserContext>& userContext, const std::string& content) {
    const auto& factory = userContext ? userContext->zqSegueFactory() : nullptr;
    // Each step passes null on to the next, so one check of the segue covers a missing context or
    // factory.
    const auto segue = factory ? factory->segueForNewChatRoomWithContent(content) : nullptr;
    if (!segue || !viewController) {
        auto alert = F2AlertView::create(kF2AppNameAC, kNotAvailableText);
        alert->addButtonWithTitle("OK", [] {});
        alert->show();
        return;
    }
    F2ViewControllerSegue::performSegue(viewController, segue, true);
}

void F2AlertWrapper::composeMail(const std::shared_ptr<platform::ui::ViewController>& viewController,
                                 const std::shared_ptr<F2UserContext>& userContext, const std::string& subject, const std::string& body,
                                 const std::shared_ptr<KXAMessageAttachment>& attachment) {
    const auto& interfaces = userContext ? userContext->interfaceManager() : nullptr;
    const auto mail = interfaces ? interfaces->providerForInterface<F2MessageAppInterface>() : nullptr;
    const auto segue = mail ? mail->composeSegueWithRecipient(nullptr, subject, body, attachment) : nullptr;
    if (!segue || !viewController) {
        auto alert = F2AlertView::create(kF2AppNameAC, kNotAvailableText);
        alert->addButtonWithTitle("OK", [] {});
        alert->show();
        return;
    }
    F2ViewControllerSegue::performSegue(viewController, segue, true);
}
