#include "src/markets/ui/Monitors/F2MonitorsListViewController.h"
#include "src/markets/IBCM/F2IBCMCore.h"
#include "src/markets/ui/IBCM/F2SegueIBCM.h"
#include "src/markets/ui/IBCM/F2IBCMKit.h"

#include <algorithm>
#include <cctype>

#include "platform/app/Device.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Label.h"
#include "src/markets/ui/Monitors/F2MonitorsViewController.h"
#include "src/markets/ui/Widgets/F2MarketWidgetData.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/F2Segue/F2ViewControllerSegue.h"
#include "src/shell/LastViewed/F2LastViewedMonitor.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/userviews/stacks/F2AppStackControllerSplit.h"
#include "src/shell/userviews/stacks/F2SplitViewController.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/uihelpers/kxuilib/UIColorKestrolan.h"

namespace ui = platform::ui;

namespace {

std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Without a user there is no coverage: told so on the next turn of the loop.
class NoCoverage final : public F2IBCMCorePresence, public std::enable_shared_from_this<NoCoverage> {
public:
    bool hasCoverageMonitor() const override { return false; }
    void refreshPresenceStatus() override {
        platform::RunLoop::main().perform([weak = weak_from_this()] {
            const auto self = weak.lock();
            if (const auto delegate = self ? self->delegate_.lock() : nullptr) delegate->didGetPresenceStatusForCoverageMonitor();
        });
    }
    void setPresenceDelegate(std::weak_ptr<F2IBCMCorePresenceDelegate> delegate) override { delegate_ = std::move(delegate); }

private:
    std::weak_ptr<F2IBCMCorePresenceDelegate> delegate_;
};

}  // namespace

std::shared_ptr<F2Segue> F2MonitorsListViewController::launchSegue() {
    auto segue = F2Segue::segueWithApp(kF2AppNameMonitors);
    segue->setRequiresDefaultApp(true);
    segue->setPerform([](F2Segue& performed) {
        const auto& stack = performed.appStack();
        if (!stack || stack->state() != 0) return;
        stack->pushViewController(controllerWithUserContext(performed.userContext()), 0, performed.animated());
    });
    return segue;
}

std::shared_ptr<F2Segue> F2MonitorsListViewController::monitorsListSegue() {
    auto segue = F2Segue::segueWithApp(kF2AppNameMonitors);
    segue->setRequiresDefaultApp(true);
    segue->setPerform([](F2Segue& performed) {
        if (const auto& stack = performed.appStack()) stack->popToRootViewControllerAnimated(performed.animated(), 0);
    });
    return segue;
}

std::shared_ptr<F2Segue> F2MonitorsListViewController::segueForMonitorWithViewKey(const std::string& viewKey) {
    auto segue = F2Segue::segueWithApp(kF2AppNameMonitors);
    segue->setRequiresDefaultApp(true);
    segue->setPerform([viewKey](F2Segue& performed) {
        const auto& stack = performed.appStack();
        if (!stack) return;
        auto list = controllerWithUserContext(performed.userContext());
        list->setInitialMonitorViewKey(viewKey);
        stack->setViewController(list, 0, performed.animated());
    });
    return segue;
}

std::shared_ptr<F2MonitorsListViewController> F2MonitorsListViewController::controllerWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2IBCMCorePresence> coverage) {
    if (platform::Device::current().idiom() == platform::Device::Idiom::Phone)
        return std::make_shared<F2MonitorsListViewControllerPhone>(userContext, std::move(coverage));
    return std::make_shared<F2MonitorsListViewControllerPad>(userContext, std::move(coverage));
}

F2MonitorsListViewController::F2MonitorsListViewController(const std::shared_ptr<F2UserContext>& userContext, bool pad,
                                                           std::shared_ptr<F2IBCMCorePresence> coverage)
    : F2ViewController(userContext), m_pad(pad), m_ibcmCore(std::move(coverage)) {
    setTitle(pad ? "All Monitors" : kF2AppNameMonitors);
    m_monitorsListModel = F2ViewLibListModel::create(kF2MonitorsAppId, kMonitorsViewKey, platform::Device::current().model());
    if (!m_ibcmCore) m_ibcmCore = F2IBCMKit::coreWithUserContext(userContext);
    if (!m_ibcmCore) m_ibcmCore = std::make_shared<NoCoverage>();
}

F2MonitorsListViewController::~F2MonitorsListViewController() {
    if (m_coverageWait) m_coverageWait->invalidate();
    if (m_tableView) {
        m_tableView->setDelegate({});
        m_tableView->setDataSource({});
    }
}

void F2MonitorsListViewController::refresh(bool byUser) {
    F2ViewController::refresh(byUser);
    // Delegates are set here, the first time the screen is shared.
    m_monitorsListModel->setDelegate(sharedAs<F2MonitorsListViewController>());
    m_ibcmCore->setPresenceDelegate(sharedAs<F2MonitorsListViewController>());
    m_monitorsListModel->requestList(byUser);
    if (m_pad) m_ibcmCore->refreshPresenceStatus();
    refreshCompleted();
}

void F2MonitorsListViewController::transportRunningStateDidStart() {
    F2ViewController::transportRunningStateDidStart();
    refresh(false);
}

void F2MonitorsListViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    m_tableView = F2TableView::create(view()->bounds(), ui::TableViewStyle::Plain);
    m_tableView->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    m_tableView->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(sharedAs<F2MonitorsListViewController>()));
    m_tableView->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(sharedAs<F2MonitorsListViewController>()));
    if (m_pad) m_tableView->setIndependantHighlightColorEnabled(true);
    view()->addSubview(m_tableView);
    if (!m_pad) {
        m_errorLabel = ui::Label::create(kNoMonitorsText, ui::Font::systemFont(17));
        m_errorLabel->setTextAlignment(ui::TextAlignment::Center);
        m_errorLabel->setTextColor(UIColorKestrolan::kxLightGrayColor());
        m_errorLabel->setHidden(true);
        view()->addSubview(m_errorLabel);
    }
}

void F2MonitorsListViewController::viewDidLayoutSubviews() {
    F2ViewController::viewDidLayoutSubviews();
    if (m_errorLabel) {
        const auto bounds = view()->bounds();
        m_errorLabel->setFrame(ui::Rect{0, bounds.size.height / 2 - 22, bounds.size.width, 44});
    }
}

void F2MonitorsListViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    refresh(false);
    if (!m_pad && m_tableView) {
        if (const auto selected = m_tableView->indexPathForSelectedRow()) m_tableView->deselectRow(*selected, animated);
    }
}

std::size_t F2MonitorsListViewController::numberOfSections(ui::TableView&) {
    m_includedIBCM = hasCoverage();
    return (m_includedIBCM ? 1 : 0) + m_monitorsListModel->numberOfSections();
}

std::optional<std::string> F2MonitorsListViewController::titleForHeader(ui::TableView&, std::size_t section) {
    if (isIBCMSection(section)) return std::string(kIBCMSectionTitle);
    return upper(m_monitorsListModel->titleForSection(toMonitorsListSection(section)));
}

std::size_t F2MonitorsListViewController::numberOfRows(ui::TableView&, std::size_t section) {
    if (isIBCMSection(section)) return 1;
    return m_monitorsListModel->numberOfRowsInSection(toMonitorsListSection(section));
}

std::shared_ptr<ui::TableViewCell> F2MonitorsListViewController::cellForRow(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    auto cell = tableView.dequeueReusableCell(kCellIdentifier);
    if (!cell) cell = F2TableViewCell::create(ui::TableViewCellStyle::Value1, kCellIdentifier);
    cell->textLabel()->setText(isIBCMSection(indexPath.section())
                                   ? std::string(kIBCMCoverageMonitorTitle)
                                   : m_monitorsListModel->titleForSection(toMonitorsListSection(indexPath.section()), indexPath.row()));
    return cell;
}

void F2MonitorsListViewController::didSelect(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    if (indexPath.section() >= numberOfSections(tableView) || indexPath.row() >= numberOfRows(tableView, indexPath.section())) return;
    if (isIBCMSection(indexPath.section())) {
        showMonitorWithViewKey(std::string(kIBCMViewKey));
        return;
    }
    showMonitorWithViewKey(m_monitorsListModel->viewKeyForSection(toMonitorsListSection(indexPath.section()), indexPath.row()));
}

void F2MonitorsListViewController::didTapRowAtIndexPath(F2TableView& tableView, const ui::IndexPath& indexPath) {
    const auto selected = tableView.indexPathForSelectedRow();
    if (!selected || !(*selected == indexPath)) return;
    if (auto cell = std::dynamic_pointer_cast<F2TableViewCell>(tableView.cellForRow(indexPath))) cell->flashCell();
    auto split = std::dynamic_pointer_cast<F2AppStackControllerSplit>(F2ViewControllerAppStack::appStack(sharedAs<ui::ViewController>()));
    if (split && split->stackSplitViewController()) split->stackSplitViewController()->concealMasterAnimated(true);
}

void F2MonitorsListViewController::performSegue(const std::shared_ptr<F2Segue>& segue, bool animated) {
    if (!segue) return;
    const auto self = sharedAs<ui::ViewController>();
    if (const auto stack = F2ViewControllerAppStack::appStack(self)) stack->performSegue(segue, animated);
    else F2ViewControllerSegue::performSegue(self, segue, animated);
}

void F2MonitorsListViewController::showMonitorWithViewKey(const std::optional<std::string>& viewKey) {
    // A row whose link names no view has an empty key: it opens nothing.
    if (!viewKey || viewKey->empty()) return;
    m_currentViewKey = viewKey;
    setLastViewedMonitorViewKey(*viewKey);
    if (*viewKey == kIBCMViewKey) {
        performSegue(F2SegueIBCM::ibcmSegue(), true);
        return;
    }
    const auto path = m_monitorsListModel->indexPathForViewKey(*viewKey);
    if (!path) return;
    performSegue(F2MonitorsViewController::monitorsSegueWithKey(*viewKey, m_monitorsListModel->titleForSection(path->section, path->row)),
                 true);
}

void F2MonitorsListViewController::setLastViewedMonitorViewKey(const std::string& viewKey) {
    const auto context = userContext();
    const auto& last = context ? context->lastViewedMonitor() : nullptr;
    if (!last) return;
    if (viewKey == kIBCMViewKey) {
        last->setLastKeyType(F2LastViewedMonitor::kKeyTypeCoverageMonitor);
        return;
    }
    last->setLastKeyType(F2LastViewedMonitor::kKeyTypeMonitor);
    last->setViewKey(viewKey);
}

std::optional<std::string> F2MonitorsListViewController::lastViewedMonitorViewKeyAndIncludeIBCM(bool includeIBCM) const {
    const auto context = userContext();
    const auto& last = context ? context->lastViewedMonitor() : nullptr;
    if (!last) return std::nullopt;
    if (!includeIBCM) return last->viewKey();
    switch (last->lastKeyType()) {
    case F2LastViewedMonitor::kKeyTypeMonitor: return last->viewKey();
    case F2LastViewedMonitor::kKeyTypeCoverageMonitor: return std::string(kIBCMViewKey);
    default: return std::nullopt;
    }
}

std::optional<ui::IndexPath> F2MonitorsListViewController::tableViewIndexPathForViewKey(const std::string& viewKey) const {
    const bool shown = m_includedIBCM && hasCoverage();
    if (viewKey == kIBCMViewKey) {
        if (shown) return ui::IndexPath::forRow(0, 0);
        return std::nullopt;
    }
    if (m_includedIBCM && !hasCoverage()) return std::nullopt;
    const auto path = m_monitorsListModel->indexPathForViewKey(viewKey);
    if (!path) return std::nullopt;
    return ui::IndexPath::forRow(path->row, path->section + (shown ? 1 : 0));
}

void F2MonitorsListViewController::selectViewKey(const std::string& viewKey, bool loadMonitor) {
    const auto path = tableViewIndexPathForViewKey(viewKey);
    if (!path) return;
    if (m_tableView) m_tableView->selectRow(*path, false, ui::TableViewScrollPosition::None);
    if (loadMonitor && m_tableView) didSelect(*m_tableView, *path);
}

void F2MonitorsListViewController::showMostAppropriateMonitor() {
    if (m_initialMonitorViewKey) {
        selectViewKey(*m_initialMonitorViewKey, true);
        return;
    }
    if (lastViewedMonitorViewKeyAndIncludeIBCM(true) == std::optional<std::string>(kIBCMViewKey) && hasCoverage()) {
        selectViewKey(kIBCMViewKey, true);
        return;
    }
    const auto last = lastViewedMonitorViewKeyAndIncludeIBCM(false);
    if (last && m_monitorsListModel->indexPathForViewKey(*last)) {
        selectViewKey(*last, true);
        return;
    }
    if (m_monitorsListModel->numberOfSections() == 0 || m_monitorsListModel->numberOfRowsInSection(0) == 0) {
        const auto stack = F2ViewControllerAppStack::appStack(sharedAs<ui::ViewController>());
        if (stack) stack->setViewController(std::make_shared<F2NoMonitorSelectedViewController>(userContext()), 1, true);
        return;
    }
    if (const auto first = m_monitorsListModel->viewKeyForSection(0, 0)) {
        const auto path = tableViewIndexPathForViewKey(*first);
        const auto row = path ? *path : ui::IndexPath::forRow(0, hasCoverage() && m_includedIBCM ? 1 : 0);
        if (m_tableView) {
            m_tableView->selectRow(row, false, ui::TableViewScrollPosition::None);
            didSelect(*m_tableView, row);
        } else {
            showMonitorWithViewKey(first);
        }
    }
}

void F2MonitorsListViewController::attemptToShowAMonitor() {
    if (!m_gotIBCMPresence || !m_gotMonitorList) return;
    if (m_currentViewKey) {
        selectViewKey(*m_currentViewKey, false);
        return;
    }
    showMostAppropriateMonitor();
}

void F2MonitorsListViewController::responseReady(F2ViewLibListModel&) {
    m_gotMonitorList = true;
    if (m_pad) {
        if (m_tableView) m_tableView->reloadData();
        if (!m_gotIBCMPresence && !m_coverageWait) {
            const std::weak_ptr<F2MonitorsListViewController> weak = sharedAs<F2MonitorsListViewController>();
            m_coverageWait = platform::RunLoop::main().scheduleTimer(kCoverageWait, false, [weak](platform::Timer&) {
                if (auto self = weak.lock()) self->presenceSettled();
            });
        }
        attemptToShowAMonitor();
        return;
    }
    const bool none = m_monitorsListModel->numberOfSections() == 0;
    if (m_errorLabel) m_errorLabel->setHidden(!none);
    if (m_tableView) {
        m_tableView->setHidden(none);
        if (!none) m_tableView->reloadData();
    }
}

void F2MonitorsListViewController::presenceSettled() {
    if (m_gotIBCMPresence) return;
    m_gotIBCMPresence = true;
    attemptToShowAMonitor();
}

void F2MonitorsListViewController::didGetPresenceStatusForCoverageMonitor() {
    m_gotIBCMPresence = true;
    if (m_coverageWait) {
        m_coverageWait->invalidate();
        m_coverageWait.reset();
    }
    if (m_tableView) m_tableView->reloadData();
    if (!m_pad) return;
    if (!hasCoverage() && m_currentViewKey == std::optional<std::string>(kIBCMViewKey)) m_currentViewKey.reset();
    attemptToShowAMonitor();
}

F2NoMonitorSelectedViewController::F2NoMonitorSelectedViewController(const std::shared_ptr<F2UserContext>& userContext)
    : F2ViewController(userContext) {}

void F2NoMonitorSelectedViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    view()->setBackgroundColor(UIColorF2Theme::F2textViewBackgroundColor());
    m_messageLabel = ui::Label::create(kMessage, ui::Font::boldSystemFont(20));
    m_messageLabel->setTextAlignment(ui::TextAlignment::Center);
    m_messageLabel->setTextColor(UIColorKestrolan::kxLightGrayColor());
    const auto bounds = view()->bounds();
    m_messageLabel->setFrame(ui::Rect{0, bounds.size.height / 2 - 22, bounds.size.width, 44});
    m_messageLabel->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleTopMargin |
                                        ui::AutoresizingMask::FlexibleBottomMargin);
    view()->addSubview(m_messageLabel);
}
