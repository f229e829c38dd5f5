#include "src/diagnostics/screens/F2DiagnosticsCenterViewController.h"

#include "platform/dispatch/Queue.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "src/diagnostics/logs/DiagnosticsProvider.h"
#include "src/diagnostics/screens/F2DiagnosticsLogViewController.h"
#include "src/diagnostics/screens/F2InfoTransportLogViewController.h"
#include "src/diagnostics/sending/DiagnosticsSender.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/F2ActionSheet/F2ActionSheet.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"
#include "src/transport/TarvoTransport/TarvoTransportUserStore.h"

using namespace platform::ui;

std::shared_ptr<F2DiagnosticsCenterViewController> F2DiagnosticsCenterViewController::initWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext) {
    return std::make_shared<F2DiagnosticsCenterViewController>(userContext);
}

F2DiagnosticsCenterViewController::F2DiagnosticsCenterViewController(const std::shared_ptr<F2UserContext>& userContext)
    : F2ViewController(userContext), diagnosticsProvider_(userContext ? userContext->diagnosticsProvider() : nullptr) {
    setTitle("Diagnostics");
    if (diagnosticsProvider_) diagnosticsSender_ = DiagnosticsSender::initWithDefaultDiagnosticsProvider(diagnosticsProvider_);
}

F2DiagnosticsCenterViewController::~F2DiagnosticsCenterViewController() { stopObserving(); }

const std::shared_ptr<DiagnosticsCenterController>& F2DiagnosticsCenterViewController::controller() {
    if (!controller_) {
        std::string deviceId = transport() ? transport()->deviceId() : std::string();
        controller_ = DiagnosticsCenterController::create(diagnosticsProvider_, sharedAs<F2DiagnosticsCenterViewController>(), deviceId);
    }
    return controller_;
}

void F2DiagnosticsCenterViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    setTitle("Diagnostics");
    std::weak_ptr<F2DiagnosticsCenterViewController> weak = sharedAs<F2DiagnosticsCenterViewController>();
    navigationItem()->setRightBarButtonItem(BarButtonItem::create("Send", BarButtonItemStyle::Done, [weak](BarButtonItem&) {
        if (auto self = weak.lock()) self->onSend();
    }));
    view()->setBackgroundColor(UIColorF2Theme::F2gray1());
    tableView_ = F2TableView::create(view()->bounds(), TableViewStyle::Grouped);
    tableView_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    tableView_->setBackgroundColor(UIColorF2Theme::F2gray1());
    tableView_->setSeparatorColor(Color::black());
    tableView_->setIndicatorStyle(ScrollViewIndicatorStyle::White);
    tableView_->setDelegate(controller());
    tableView_->setDataSource(controller()->model());
    view()->addSubview(tableView_);
}

void F2DiagnosticsCenterViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    if (diagnosticsProvider_ && !observing_) {
        diagnosticsProvider_->addObserver(sharedAs<F2DiagnosticsCenterViewController>());
        observing_ = true;
    }
    reload();
}

void F2DiagnosticsCenterViewController::viewWillDisappear(bool animated) {
    stopObserving();
    F2ViewController::viewWillDisappear(animated);
}

void F2DiagnosticsCenterViewController::stopObserving() {
    if (diagnosticsProvider_ && observing_) diagnosticsProvider_->removeObserver(this);
    observing_ = false;
}

void F2DiagnosticsCenterViewController::reload() {
    controller()->reloadLogs();
    if (tableView_) tableView_->reloadData();
}

void F2DiagnosticsCenterViewController::logFileListDidUpdate() {
    std::weak_ptr<F2DiagnosticsCenterViewController> weak = sharedAs<F2DiagnosticsCenterViewController>();
    platform::dispatch::Queue::main()->async([weak] {
        if (auto self = weak.lock()) self->reload();
    });
}

void F2DiagnosticsCenterViewController::onSend() {
    std::weak_ptr<F2DiagnosticsCenterViewController> weak = sharedAs<F2DiagnosticsCenterViewController>();
    auto sheet = F2ActionSheet::create("Send Logs");
    sheet->addButtonWithTitle("Send All Logs", [weak] {
        auto self = weak.lock();
        if (self && self->diagnosticsSender_) self->diagnosticsSender_->sendLogs(self->diagnosticsProvider_, true);
    });
    sheet->addButtonWithTitle("Send Connection Logs", [weak] {
        auto self = weak.lock();
        if (!self) return;
        DiagnosticsSender::showMessageCompose(self, self->diagnosticsProvider_, self->transport() ? self->transport()->deviceId() : std::string());
    });
    sheet->addCancelButtonWithTitle("Cancel");
    sheet->presentFromBarButtonItem(navigationItem()->rightBarButtonItem());
}

void F2DiagnosticsCenterViewController::shouldOpenRealTimeLogForCategory(int category) {
    if (category != DiagnosticsProvider::Transport) return;
    if (auto navigation = navigationController()) {
        navigation->pushViewController(F2InfoTransportLogViewController::initWithUserContext(userContext()), true);
    }
}

void F2DiagnosticsCenterViewController::shouldOpenLogFile(const std::string& fileName, int category) {
    if (auto navigation = navigationController()) {
        navigation->pushViewController(F2DiagnosticsLogViewController::initWithUserContext(userContext(), fileName, category), true);
    }
}

void F2DiagnosticsCenterViewController::logoutAndWipe() {
    if (auto context = userContext()) context->logoffAndWipe();
}

std::int64_t F2DiagnosticsCenterViewController::userFirmNumber() {
    return TarvoTransportUserStore::firmId();
}

void F2DiagnosticsCenterViewController::mailComposeControllerDidFinish(MailComposeViewController&, MailComposeResult,
                                                                       const std::optional<std::string>&) {
    dismissViewController(true);
}
