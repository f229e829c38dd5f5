/*
 * Shows one portfolio both as a sortable grid and as a pie, fed by a single view-state model. A
 * refresh goes to that model; its success callback reloads the grid, passes new data to the pie
 * and updates the benchmark model, while its failure callback decides whether the user sees a
 * message. The grid's callbacks read m_data by index, so a new table has to be followed by a
 * reload, which reloadGridWithTable does in one place. The sort choice lives in m_sortOptions and
 * outlasts reloads. Delegates and observers are connected in setDelegates, not in the constructor,
 * and refresh relies on that having happened.
 */
#include "src/portfolios/ui/ViewControllers/F2PRTViewController.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "platform/app/Application.h"
#include "platform/app/Device.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Switch.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Transition.h"
#include "src/datagrid/cells/F2MarketDataGridCell.h"
#include "src/datagrid/datasources/F2GridSortViewController.h"
#include "src/datagrid/market/F2MarketDataSource.h"
#include "src/datagrid/gridview/F2GridUI.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/datagrid/gridview/IndexPathF2GridView.h"
#include "src/datagrid/tablegrid/F2TableGrid.h"
#include "src/datagrid/tablegrid/F2TableGridHeaderCell.h"
#include "src/datagrid/tablegrid/F2TableGridHeaderView.h"
#include "src/diagnostics/metrics/F2Metrics.h"
#include "src/foundation/Utility/Security.h"
#include "src/foundation/kxcpplib/viewlib/Column.h"
#include "src/foundation/kxcpplib/viewlib/DataCell.h"
#include "src/foundation/kxcpplib/viewlib/Row.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/dataservices/Request/F2DataRequester.h"
#include "src/news/ui/App/Segue/F2NewsSegue.h"
#include "src/portfolios/Model/F2PRTBenchmarksModel.h"
#include "src/portfolios/Model/F2PRTSelectedBenchmarkModel.h"
#include "src/portfolios/Model/F2PrtSettingsModel.h"
#include "src/portfolios/Model/F2PrtViewStateModel.h"
#include "src/portfolios/Model/PrtParameters.h"
#include "src/portfolios/Model/PrtViewState.h"
#include "src/portfolios/ui/Invocation/F2PRTSegue.h"
#include "src/portfolios/ui/Model/F2PRTDataSource.h"
#include "src/portfolios/ui/Model/F2PRTRowWrapper.h"
#include "src/portfolios/ui/Model/F2TableGridPRTColumn.h"
#include "src/portfolios/ui/Model/F2TableGridPRTRow.h"
#include "src/portfolios/ui/Model/F2TableGridPRTSection.h"
#include "src/portfolios/ui/ViewControllers/F2PRTBenchmarksViewController.h"
#include "src/portfolios/ui/ViewControllers/F2PRTViewControllerPad.h"
#include "src/portfolios/ui/ViewControllers/F2PRTViewControllerPhone.h"
#include "src/quote/app/F2QuoteViewController.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/F2Segue/F2ViewControllerSegue.h"
#include "src/shell/Interfaces/F2EVTSInterface.h"
#include "src/shell/Interfaces/F2InterfaceManager.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2Table/F2Table.h"
#include "src/tables/F2Table/F2TableRow.h"
#include "src/tables/F2Table/F2TableSection.h"
#include "src/tables/F2TableViewCells/F2TableViewCellSwitch.h"
#include "src/tables/screens/F2TableViewController.h"
#include "src/theme/Components/F2ModalLoadingView.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/uihelpers/Accessibility/F2AccessibilityUtil.h"
#include "src/uihelpers/OvenView/F2OvenPieView.h"

namespace ui = platform::ui;
using platform::ui::IndexPath;

namespace {

constexpr int kPrtUsageEventTypeEvents = 11;
// Upper limits, per device, for the width a single cell may claim in setColumnWidths. Column
// titles and the totals outside the name column are not held to them.
constexpr double kPrtCapPad = 320;
constexpr double kPrtCapPhone = 160;

std::string prtUpper(std::string text) {
    // std::toupper is undefined for negative values, hence the unsigned char. The text is changed
    // byte by byte.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// compare cuts the range to the text's length, so a text shorter than the prefix is simply unequal
// and needs no check of its own.
bool prtStartsWith(const std::string& text, const std::string& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

bool prtEndsWith(const std::string& text, const std::string& suffix) {
    // The size check has to come first: for a text shorter than the suffix the subtraction would
    // wrap round and compare would throw std::out_of_range.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Profit and change columns show a positive value in green.
bool prtGreenWhenPositive(const std::string& title) {
    // The match is on the title as it stands and is case-sensitive: "1D CHG" counts, "1D Chg" does
    // not.
    return prtStartsWith(title, "CTR]") || prtStartsWith(title, "P&L") || prtEndsWith(title, "CHG") || prtEndsWith(title, "+/-");
}

ui::Color prtGridBackground() { return UIColorF2Theme::gridBackgroundColor().value_or(ui::Color::black()); }

}  // namespace

// Any idiom other than Pad gets the phone's screen.
std::shared_ptr<F2PRTViewController> F2PRTViewController::controllerWithUserContext(const std::shared_ptr<F2UserContext>& userContext,
                                                                                    const std::string& title, const std::string& viewKey) {
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad)
        return F2PRTViewControllerPad::create(userContext, title, viewKey);
    return F2PRTViewControllerPhone::create(userContext, title, viewKey);
}

// The three fonts are taken once, for the grid mode at construction. The cells are drawn and the
// columns measured with the same font objects, which is what makes the computed widths fit the
// text.
F2PRTViewController::F2PRTViewController(const std::shared_ptr<F2UserContext>& userContext, const std::string& title,
                                         const std::string& viewKey, bool pad)
    : F2ViewController(userContext),
      m_viewKey(viewKey),
      m_portfolioName(title),
      m_pad(pad),
      m_cellFont(F2GridUI::fontGeneralCellForMode(F2GridUI::currentMode())),
      m_firstColFont(F2GridUI::fontFirstColumnCellForMode(F2GridUI::currentMode())),
      m_headerFont(F2GridUI::fontHeaderForMode(F2GridUI::currentMode())) {
    setTitle(title);
    m_viewStateModel = F2PrtViewStateModel::create(viewKey, platform::Device::current().model());
    // The cache age is a whole number, so a fraction of a second in the refresh interval is cut
    // off: 59.9 would give 59.
    m_viewStateModel->setMaxCacheAge(static_cast<int>(autoRefreshInterval()));
    // Without a signed-in transport (screen tests) the catalogue exists and answers nothing.
    std::shared_ptr<F2DataRequester> requester;
    // All three are needed, and the null checks run from left to right, so a missing context is
    // never dereferenced. Without a requester no benchmark request is started below.
    if (userContext && userContext->transport() && userContext->tarvoManager())
        requester = F2DataRequester::create(userContext->transport(), userContext->tarvoManager());
    m_benchmarksModel = F2PRTBenchmarksModel::create(requester);
    m_selectedBenchmarkModel = F2PRTSelectedBenchmarkModel::create({});
    if (requester) m_benchmarksModel->startRequest();
    m_settingsModel = F2PrtSettingsModel::create(userContext ? userContext->keyValueStore() : nullptr);
    // The stored option has to be copied into the view state before the displayable rows are
    // computed, since computing them is what applies it. onSettingsChanged repeats the same pair
    // in the same order.
    m_viewStateModel->viewState()->hideZeroDataRows_ = m_settingsModel->hideZeroDataRows();
    m_viewStateModel->viewState()->computeDisplayableRows();
    setNeedsLiveData();
}

F2PRTViewController::~F2PRTViewController() {
    // The grid exists only after viewDidLoad; a screen that was never shown has nothing to detach.
    if (m_gridView) {
        m_gridView->setDelegate({});
        m_gridView->setDataSource({});
    }
}

// Runs its body once, however often it is called. It needs a shared pointer to this screen, which
// does not exist yet during construction, so viewDidLoad, viewWillAppear and refresh each call it
// and the first one does the work. Without the flag every later call would add another pair of
// observers.
void F2PRTViewController::setDelegates() {
    if (m_delegatesSet) return;
    m_delegatesSet = true;
    const auto self = sharedAs<F2PRTViewController>();
    m_viewStateModel->setDelegate(self);
    m_selectedBenchmarkModel->setDelegate(self);
    // The observers hold the screen weakly. A strong capture would let a notification block keep
    // the screen alive after its owner has let go of it.
    std::weak_ptr<F2PRTViewController> weak = self;
    auto& centre = platform::NotificationCenter::defaultCenter();
    m_backgroundObserver = centre.addObserver(platform::Application::kDidEnterBackgroundNotification, [weak](const platform::Notification&) {
        if (auto screen = weak.lock()) screen->applicationDidEnterBackground();
    });
    m_activeObserver = centre.addObserver(platform::Application::kDidBecomeActiveNotification, [weak](const platform::Notification&) {
        if (auto screen = weak.lock()) screen->applicationDidBecomeActive();
    });
}

bool F2PRTViewController::shouldAutoRefresh() const { return !m_settingsModel->disableAutoRefresh(); }

void F2PRTViewController::applicationDidEnterBackground() { m_viewStateModel->cleanupSession(); }

// Forced, so returning to the app asks for live data and also tries again after an error that had
// stopped the timer's refreshes.
void F2PRTViewController::applicationDidBecomeActive() { refresh(true); }

void F2PRTViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    // Comes before the views are built, so the view-state model already has its delegate when
    // something below or later starts a refresh.
    setDelegates();
    const auto root = view();
    const auto bounds = root->bounds();
    const auto fill = ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight;
    m_modalLoadingView = F2ModalLoadingView::modalLoadingViewFromNib();

    // Pie and grid are created and configured here but not added to the root view; their hidden
    // flags, which toggleContent swaps, decide which of them is seen.
    m_pieView = F2OvenPieView::create(bounds);
    m_pieView->setDelegate(sharedAs<F2PRTViewController>());
    m_pieView->setAutoresizingMask(fill);
    m_pieView->setBackgroundColor(root->backgroundColor());

    m_gridView = F2GridView::create(bounds);
    m_gridView->setRowSeparator(nullptr);
    m_gridView->setDelegate(sharedAs<F2PRTViewController>());
    m_gridView->setDataSource(sharedAs<F2PRTViewController>());
    m_gridView->setSelectionType(F2GridSelectionTypeRow);
    m_gridView->setBackgroundColor(root->backgroundColor());
    m_gridView->setAutoresizingMask(fill);
    m_gridView->setStickyColumn(true);
    m_gridView->setStickyHeader(true);
    m_gridHeader = F2TableGridHeaderView::create({{0, 0}, {320, F2GridUI::heightForGeneralRowForMode(F2GridUI::currentMode())}});
    m_gridView->setGridHeaderView(m_gridHeader);
}

void F2PRTViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    setDelegates();
    // The opened row stays highlighted for kDeselectDelay after the return and is then cleared
    // with animation. The path is kept until that moment, so a full reload in between selects the
    // row again. The weak pointer covers a screen that is gone before the delay ends.
    std::weak_ptr<F2PRTViewController> weak = sharedAs<F2PRTViewController>();
    platform::RunLoop::main().performAfter(kDeselectDelay, [weak] {
        auto self = weak.lock();
        if (!self || !self->m_selectedPath || !self->m_gridView) return;
        self->m_gridView->setSelected(false, *self->m_selectedPath, true);
        self->m_selectedPath.reset();
    });
    // Without the timer every appearance asks anew; with it, the timer's first turn is now.
    if (m_settingsModel->disableAutoRefresh()) refresh(true);
    else startAutoRefreshing();
}

// A forced refresh marks the screen as needing live data before the base class runs, and it gets
// past the failure check below. An unforced one, such as the timer's, stops there for as long as
// m_refreshDidFail is set.
void F2PRTViewController::refresh(bool force) {
    setDelegates();
    if (force) setNeedsLiveData();
    F2ViewController::refresh(force);
    // An error the user sees is not retried by the timer.
    if (m_refreshDidFail && !force) return;
    m_refreshDidFail = false;
    // The loading cover is shown only while there is no table at all. Once there is one, a refresh
    // runs behind the figures already on screen.
    if (!m_viewStateModel->tableDataModel() && m_modalLoadingView && isViewLoaded())
        m_modalLoadingView->showLoadingInView(view(), kLoadingText, true);
    m_viewStateModel->refresh(force);
}

void F2PRTViewController::hideLoading() {
    if (m_modalLoadingView) m_modalLoadingView->hideLoadingAnimated(false);
}

void F2PRTViewController::prtViewStateModelRefreshSucceeded(F2PrtViewStateModel& model, bool current, bool parametersChanged,
                                                            double timestamp) {
    // Answers from any model but the one this screen owns are ignored; the comparison is by
    // address.
    if (&model != m_viewStateModel.get()) return;
    m_refreshDidFail = false;
    const platform::Date date{timestamp};
    // Only a current answer marks the view key as live and completes the refresh. A cached one is
    // shown just the same, but is reported with its own time as coming from the cache.
    if (current) {
        setHasLiveData(m_viewKey);
        refreshCompleted(date);
    } else {
        refreshedFromCache(date);
    }
    reloadGridWithFlash(true);
    setPieModel(F2PRTDataSource::pieModelFromPrtNode(F2PRTDataSource::prtNodeFromViewState(model)));
    // Has to follow setPieModel, because the node must be looked up in the new data. The user
    // stays at the node being viewed only if the parameters are unchanged; otherwise that node may
    // not mean the same thing any more.
    if (m_pieView && m_pieView->currentNodeId() && !parametersChanged) m_pieView->displayNodeId(m_pieView->currentNodeId(), false);
    m_selectedBenchmarkModel->updateWithModel(model);
    onBenchmarksChanged();
}

void F2PRTViewController::prtViewStateModelRefreshFailed(F2PrtViewStateModel& model, const std::string& reason, std::int32_t type) {
    if (&model != m_viewStateModel.get()) return;
    refreshFailed();
    // An empty error means that no message is shown and that the timer may go on. Type 5 shows the
    // given reason. A type without its own case shows the general text only while connected;
    // offline it leaves error empty, so m_refreshDidFail ends up false and the next timed refresh
    // tries again.
    std::optional<std::string> error;
    switch (type) {
    case 0: break;  // market data locked: the denied view says so
    case 3: error = kEmptyPortfolioText; break;
    case 5: error = reason; break;
    default: {
        const auto context = userContext();
        if (context && context->isConnected()) error = kErrorText;
    }
    }
    // With no loading view there is nowhere to show the text, but the flag must still be set,
    // because refresh reads it.
    if (!m_modalLoadingView) {
        m_refreshDidFail = error.has_value();
        return;
    }
    if (error) {
        // The message is drawn inside the loading view, so that view has to be attached first. If
        // it already has a superview, from the refresh that has just failed, it is reused as it
        // is.
        if (isViewLoaded() && !m_modalLoadingView->superview()) m_modalLoadingView->showLoadingInView(view(), kLoadingText, false);
        m_modalLoadingView->hideLoadingAndShowError(*error);
        m_modalLoadingView->setNeedsLayout();
        m_refreshDidFail = true;
    } else {
        m_modalLoadingView->hideLoadingAnimated(true);
        m_refreshDidFail = false;
    }
}

std::string F2PRTViewController::upperCased(std::string text) { return prtUpper(std::move(text)); }

// A null result means that the grid has been emptied and the filter message is up, so the caller
// has nothing left to show. With a root node the loading cover is taken away, since there is a
// table to come.
std::shared_ptr<F2PRTRowWrapper> F2PRTViewController::rootNodeOrShowFiltered() {
    auto root = F2PRTDataSource::prtNodeFromViewState(*m_viewStateModel);
    if (!root) {
        showFilteredRows();
        return nullptr;
    }
    hideLoading();
    return root;
}

std::shared_ptr<F2TableGridPRTRow> F2PRTViewController::gridRowForNode(const F2PRTRowWrapper& node) {
    auto row = F2TableGridPRTRow::rowWithDataRow(node.row());
    // The node's id is text and the grid's a number: "42" becomes 42, and text without leading
    // digits becomes 0.
    row->setRowId(static_cast<std::int32_t>(std::strtol(node.rowId().c_str(), nullptr, 10)));
    return row;
}

// Puts the node's own row alone into a section of the parent type. That type is the only mark of a
// totals section: isTotalsSection, sortTable, setColumnWidths and cellForRow all go by it.
std::shared_ptr<F2TableGridPRTSection> F2PRTViewController::totalsSectionForNode(const F2PRTRowWrapper& node) {
    auto totals = F2TableGridPRTSection::create(F2TableGridPRTSection::kTypeParent);
    totals->appendRow(gridRowForNode(node));
    return totals;
}

bool F2PRTViewController::isTotalsSection(std::size_t section) const {
    const auto prtSection = sectionAt(section);
    return prtSection && prtSection->sectionType() == F2TableGridPRTSection::kTypeParent;
}

// The path is remembered only for a security row, so that viewWillAppear can clear the highlight
// on return. The result says whether the row was a security row, not whether a quote was opened,
// because the result of openSecurityOfRow is not looked at.
bool F2PRTViewController::openSecurityAtPath(const IndexPath& path, const F2TableGridPRTRow& row) {
    if (!m_viewStateModel->viewState()->isSecurityRow(row.row())) return false;
    m_selectedPath = path;
    openSecurityOfRow(row.row());
    return true;
}

void F2PRTViewController::enableBenchmarksItemWhenReady(F2ActionItem* item) const {
    // Only ever enables: an item that is already enabled stays so even if the parameters are not
    // there. A null item is accepted.
    if (item && m_viewStateModel->viewState()->hasParameters_) item->setEnabled(true);
}

void F2PRTViewController::showFilteredRows() {
    // A null table empties the grid, so no old rows are left behind the message. This happens even
    // when there is no loading view to carry the text.
    reloadGridWithTable(nullptr, false);
    if (!m_modalLoadingView) return;
    if (isViewLoaded() && !m_modalLoadingView->superview()) m_modalLoadingView->showLoadingInView(view(), kLoadingText, false);
    m_modalLoadingView->hideLoadingAndShowError(kFilteredText);
}

void F2PRTViewController::setPieModel(const platform::Value& model) {
    // Equal data is not sent again, so a refresh that changes nothing leaves the pie alone. Data
    // that arrives before the pie has loaded is only stored, and ovenViewLoaded hands it over
    // later; without that second step the first answer could be lost.
    if (model == m_pieModel) return;
    m_pieModel = model;
    if (m_pieView && m_pieView->state() == F2OvenView::Loaded) m_pieView->setData(m_pieModel);
}

void F2PRTViewController::ovenViewLoaded(F2OvenView& view) {
    if (&view != m_pieView.get()) return;
    if (!m_pieModel.isNull()) m_pieView->setData(m_pieModel);
}

void F2PRTViewController::ovenViewDidTapNodeId(F2OvenView&, const std::optional<std::string>& nodeId, bool isLeaf) {
    // Only a leaf stands for a single row. The node id is the row id as text, so "42" looks up row
    // 42. The row is checked for before it is fetched, because the pie may still show data from
    // before the latest refresh.
    if (!isLeaf || !nodeId) return;
    const auto rowId = static_cast<std::int32_t>(std::strtol(nodeId->c_str(), nullptr, 10));
    const auto& state = m_viewStateModel->viewState();
    if (!state->hasRowWithRowID(rowId)) return;
    const auto row = state->getRowWithID(rowId);
    if (state->isSecurityRow(row)) openSecurityOfRow(row);
}

// Returns false, and opens nothing, when no security can be made from the row.
bool F2PRTViewController::openSecurityOfRow(const std::shared_ptr<Row>& row) {
    const auto security = F2PRTDataSource::securityForRow(row);
    if (!security) return false;
    performSegueAnimated(F2QuoteViewController::segueWithTicker(security->parsekeyable()));
    return true;
}

void F2PRTViewController::performSegueAnimated(const std::shared_ptr<F2Segue>& segue) {
    if (!segue) return;
    const auto self = sharedAs<ui::ViewController>();
    // Inside an app stack the stack performs the segue; a screen outside one performs it by
    // itself.
    if (const auto stack = F2ViewControllerAppStack::appStack(self)) stack->performSegue(segue, true);
    else F2ViewControllerSegue::performSegue(self, segue, true);
}

void F2PRTViewController::toggleContent() {
    if (!m_pieView || !m_gridView) return;
    // The grid's flag is taken from the pie's new one, so exactly one of them is visible
    // afterwards, whatever the state before. For example, a hidden pie becomes visible (false),
    // the grid gets !false and is hidden, and the flip then comes from the right.
    m_pieView->setHidden(!m_pieView->isHidden());
    m_gridView->setHidden(!m_pieView->isHidden());
    updateDisplayedPieNode();
    auto flip = ui::Transition::create("flip", m_gridView->isHidden() ? ui::Transition::kFromRight : ui::Transition::kFromLeft);
    flip->setDuration(0.5);
    flip->setTimingFunction(ui::TimingFunction::easeInEaseOut());
    if (isViewLoaded()) view()->layer()->addAnimation(flip, "transition");
}

// --- Benchmarks and options.

void F2PRTViewController::benchmarksModelDidSelectDefault() {
    // The session is cleaned up before the new benchmark is requested; the other order would put
    // the request into the session being dropped.
    m_viewStateModel->cleanupSession();
    useDefaultBenchmark();
}

void F2PRTViewController::benchmarksModelDidSelect(F2PRTSelectedBenchmarkModel&, const std::string& lid, const std::string& name) {
    m_viewStateModel->cleanupSession();
    useSelectedBenchmark(lid, name);
}

void F2PRTViewController::useSelectedBenchmark(const std::string& lid, const std::string& name) {
    const auto& state = m_viewStateModel->viewState();
    // Without parameters there is no present benchmark to compare with, so the choice is ignored.
    // Choosing the benchmark already in use requests nothing either, which spares a needless round
    // trip.
    if (!state->hasParameters_ || !state->parameters_) return;
    if (lid != state->parameters_->benchmarkLid()) m_viewStateModel->setBenchmarkToRequest(lid, name);
}

void F2PRTViewController::useDefaultBenchmark() {
    const auto& state = m_viewStateModel->viewState();
    if (!state->hasParameters_ || !state->parameters_) return;
    std::string lid, name;
    // Fills both strings by reference. From here on the default is treated like any chosen
    // benchmark and is requested only if its id differs from the present one.
    m_viewStateModel->defaultBenchmarkLid(lid, name);
    if (lid != state->parameters_->benchmarkLid()) m_viewStateModel->setBenchmarkToRequest(lid, name);
}

std::shared_ptr<F2PRTBenchmarksViewController> F2PRTViewController::benchmarksViewController() {
    // The screen shares both models with this one, so a choice made there comes back through the
    // selected-benchmark model's delegate and needs no callback of its own.
    return F2PRTBenchmarksViewController::create(m_benchmarksModel, m_selectedBenchmarkModel, userContext());
}

// Builds the options screen from a table with one untitled section and two switches. A switch
// writes its value into the settings model as soon as it is moved, so there is nothing to save
// when the screen closes.
std::shared_ptr<ui::ViewController> F2PRTViewController::settingsViewController() {
    auto table = F2Table::tableWithTitle(std::string(kOptionsTitle));
    auto section = F2TableSection::sectionWithTitle(std::string());
    const std::weak_ptr<F2PrtSettingsModel> weakSettings = m_settingsModel;
    // This lambda takes the locals by reference and is used only within the call. The action
    // inside it lives as long as its switch, so it copies what it needs: the setter and a weak
    // pointer, which lets the settings model go away before the cell does.
    const auto addSwitch = [&](const char* title, bool on, void (F2PrtSettingsModel::*set)(bool)) {
        auto cell = F2TableViewCellSwitch::create();
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        cell->textLabel()->setText(title);
        cell->onOffSwitch()->setOn(on);
        cell->onOffSwitch()->addAction(ui::ControlEvents::ValueChanged, [weakSettings, set](ui::Control& sender, const ui::Event*) {
            const auto settings = weakSettings.lock();
            const auto* control = dynamic_cast<ui::Switch*>(&sender);
            if (settings && control) ((*settings).*set)(control->isOn());
        });
        section->addRow(F2TableRow::rowWithCell(cell));
    };
    addSwitch(kDisableAutoRefreshTitle, m_settingsModel->disableAutoRefresh(), &F2PrtSettingsModel::setDisableAutoRefresh);
    addSwitch(kHideZeroDataRowsTitle, m_settingsModel->hideZeroDataRows(), &F2PrtSettingsModel::setHideZeroDataRows);
    table->addSection(section);
    auto screen = F2TableViewController::create(userContext(), table, 1);
    screen->setTitle(kOptionsTitle);
    return screen;
}

// Runs the same steps whichever option changed. The flag must be copied before the rows are
// computed, and both must be done before the refresh, so that the new table follows the option.
// The timer is told last and then works from the stored setting.
void F2PRTViewController::onSettingsChanged() {
    m_viewStateModel->viewState()->hideZeroDataRows_ = m_settingsModel->hideZeroDataRows();
    m_viewStateModel->viewState()->computeDisplayableRows();
    if (m_modalLoadingView && isViewLoaded()) m_modalLoadingView->showLoadingInView(view(), kLoadingText, true);
    refresh(false);
    autoRefreshDidChange();
}

// No exceptions gives no text at all, so a caller can leave the item out; one gives "1 Exception"
// and three give "3 Exceptions".
std::optional<std::string> F2PRTViewController::exceptionsText() const {
    const auto count = m_viewStateModel->viewState()->exceptions_.size();
    if (count == 0) return std::nullopt;
    if (count == 1) return std::string("1 Exception");
    return std::to_string(count) + " Exceptions";
}

std::optional<std::string> F2PRTViewController::selectedBenchmarkName() const {
    const auto& state = m_viewStateModel->viewState();
    if (!state->parameters_) return std::nullopt;
    const std::string name = state->parameters_->benchmarkName();
    // An empty name is reported like a missing one, so callers have a single case to handle.
    if (name.empty()) return std::nullopt;
    return name;
}

bool F2PRTViewController::shouldFilterZeroDataRows() const { return m_settingsModel->hideZeroDataRows(); }

// --- News and events.

void F2PRTViewController::showNews() {
    // Other kinds of portfolio have no list behind them, and the call quietly does nothing. For
    // the rest, what follows the prefix in the view key is the list's id.
    if (!prtStartsWith(m_viewKey, kTickerListPrefix)) return;
    performSegueAnimated(F2NewsSegue::newsForMonitor(m_viewKey.substr(std::string(kTickerListPrefix).size()), m_portfolioName));
}

void F2PRTViewController::showEVTS() {
    // Only a portfolio of a security list has events to list.
    if (!prtStartsWith(m_viewKey, kTickerListPrefix)) {
        KXLOG_INFO(KXConsoleCategory::FRAMEWORK, "No events for portfolio %s: not a security list", m_viewKey.c_str());
        return;
    }
    const auto context = userContext();
    if (context && context->metrics()) {
        context->metrics()->logEvent(F2EVTSInterface::kMetricsEventListOpened);
        context->metrics()->logUsageEventWithType(kPrtUsageEventTypeEvents, std::string(F2EVTSInterface::kMetricsEventListOpened), std::nullopt);
    }
    // A missing context, manager or provider each ends as null here, and the nested choice below
    // turns that into a null segue, so all of them share one exit. With a provider, the pad asks
    // for the list with its detail beside it and the phone for the list alone.
    const auto events = context && context->interfaceManager() ? context->interfaceManager()->providerForInterface<F2EVTSInterface>() : nullptr;
    F2EVTSSecurityListParameters parameters;
    parameters.setPrambleList(m_viewKey.substr(std::string(kTickerListPrefix).size()));
    parameters.setBackGoesTo(F2EVTSSecurityListParameters::kBackGoesToPortfolios);
    parameters.backSegue = [] { return F2PRTSegue::launchSegue(); };
    const auto segue = events ? (m_pad ? events->masterDetailWithParameters(parameters, m_portfolioName)
                                       : events->eventListWithParameters(parameters, m_portfolioName))
                              : nullptr;
    if (!segue) {
        // Every user has the events app, which offers the interface; a context without it has no
        // events to show.
        KXLOG_INFO(KXConsoleCategory::FRAMEWORK, "No events for portfolio %s: no events app", m_viewKey.c_str());
        return;
    }
    performSegueAnimated(segue);
}

// --- Showing a table.

double F2PRTViewController::cellWidthCap() const { return m_pad ? kPrtCapPad : kPrtCapPhone; }

// Indexes the visible sections, the same list that numberOfSectionsInGridView counts. Gives null
// without a table, past the end, or for a section of another type, and callers must check for it.
std::shared_ptr<F2TableGridPRTSection> F2PRTViewController::sectionAt(std::size_t section) const {
    if (!m_data) return nullptr;
    const auto& sections = m_data->visibleSections();
    return section < sections.size() ? std::dynamic_pointer_cast<F2TableGridPRTSection>(sections[section]) : nullptr;
}

std::shared_ptr<F2TableGridRow> F2PRTViewController::rowAtPath(const IndexPath& path) const {
    const auto section = sectionAt(IndexPathF2GridView::gridSection(path));
    if (!section) return nullptr;
    const auto& rows = section->visibleRows();
    const auto row = IndexPathF2GridView::gridRow(path);
    // The range check matters because a path may have been made for an earlier, longer table.
    return row < rows.size() ? rows[row] : nullptr;
}

platform::InterfaceOrientationMask F2PRTViewController::supportedInterfaceOrientations() const {
    return m_pad ? platform::InterfaceOrientationMask::All : platform::InterfaceOrientationMask::AllButUpsideDown;
}

void F2PRTViewController::didRotateFromInterfaceOrientation(platform::ui::InterfaceOrientation fromOrientation) {
    F2ViewController::didRotateFromInterfaceOrientation(fromOrientation);
    // Hands the table on screen back in: the point is to have the widths computed again for the
    // turned grid's bounds. Without flash the whole grid is reloaded, which a change of width
    // needs.
    reloadGridWithTable(m_data, false);
}

void F2PRTViewController::reloadGridWithTable(const std::shared_ptr<F2TableGrid>& table, bool flash) {
    // Has to be worked out before m_data is replaced, as it compares the new table with the old
    // one. Null on either side, or no flash, means a full reload.
    const bool similar = flash && table && m_data && table->isSimilarToTable(*m_data);
    m_data = table;
    // The widths must be ready before the reload, because the grid asks widthForColumn for them.
    // Table and widths are kept even when the grid does not exist yet.
    if (m_data) setColumnWidths(*m_data);
    if (!m_gridView) return;
    if (similar) {
        // With a table of the same shape, updating the visible cells is enough and the selection
        // stays put. The full reload in the other branch is followed by selecting the remembered
        // row again.
        m_gridView->reloadDataForCells(m_gridView->indexPathsForVisibleCells());
    } else {
        m_gridView->reloadData();
        if (m_selectedPath) m_gridView->setSelected(true, *m_selectedPath, false);
    }
}

// Makes each column as wide as its title or its widest cell, whichever is more, and then spreads
// any space left over. With a padding of 10, a title 40 wide and a widest text of 70, the column
// gets max(50, 80) = 80. The texts measured here should follow what cellForRow draws, so a change
// there usually needs one here.
void F2PRTViewController::setColumnWidths(F2TableGrid& table) {
    const auto mode = F2GridUI::currentMode();
    const double padding = 2 * F2GridUI::widthColumnPaddingForMode(mode);
    const auto& columns = table.columns();
    double total = 0;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const auto* column = dynamic_cast<const F2TableGridPRTColumn*>(columns[c].get());
        const bool first = c == 0;
        // A column of another type gets -1, which makes the loop below skip all its cells, so that
        // its width comes from the title alone.
        const std::int32_t index = column ? static_cast<std::int32_t>(column->columnIndex()) : -1;
        double width = padding + (columns[c]->title().empty() ? 0 : F2GridUI::sizeWithFont(m_headerFont, columns[c]->title()).width);
        // Only the sorted column makes room for the arrow that cellForHeaderColumn puts beside its
        // title.
        if (m_sortOptions.sortOption != 0 && index == m_sortOptions.sortColumn) width += kSortArrowWidth;
        for (const auto& section : table.sections()) {
            const auto* prtSection = dynamic_cast<const F2TableGridPRTSection*>(section.get());
            const std::uint32_t type = prtSection ? prtSection->sectionType() : 0;
            const auto& rows = section->visibleRows();
            for (std::size_t r = 0; r < rows.size(); ++r) {
                const auto* prtRow = dynamic_cast<const F2TableGridPRTRow*>(rows[r].get());
                // Rows can hold fewer cells than there are columns, so the index is checked
                // against each row.
                if (!prtRow || !prtRow->row() || index < 0 || index >= prtRow->row()->dataCellCount()) continue;
                std::string text = prtRow->row()->dataCellAt(index)->displayString();
                double cell;
                // Totals outside the name column are measured without the cap, so a long sum can
                // widen its column beyond the limit that holds for ordinary cells.
                if (!first && type == F2TableGridPRTSection::kTypeParent) {
                    cell = padding + F2GridUI::sizeWithFont(m_cellFont, text).width;
                } else {
                    text = prtUpper(text);
                    double indent = 0;
                    if (first) {
                        if (type == F2TableGridPRTSection::kTypeAllPositions && r == 0) text = kAllSecuritiesText;
                        // Depths of 0 and below share the top-level indent. This also keeps a
                        // negative depth out of the cast to unsigned, where it would become a huge
                        // number.
                        if (m_doesGridExpand)
                            indent = prtRow->depth() <= 0 ? kTopLevelIndent
                                                          : F2GridUI::widthOfIndentForMode(mode, static_cast<unsigned>(prtRow->depth()));
                    }
                    // The cap covers indent, padding and text together: on the phone 10 + 10 + 200
                    // = 220 is cut to 160, and a longer name cannot push the other columns further
                    // away.
                    cell = std::min(cellWidthCap(), indent + padding + F2GridUI::sizeWithFont(first ? m_firstColFont : m_cellFont, text).width);
                }
                width = std::max(width, cell);
            }
        }
        columns[c]->setWidth(static_cast<float>(width));
        total += width;
    }
    // The columns fill a grid wider than they are.
    if (m_gridView && !columns.empty() && m_gridView->bounds().size.width > total) {
        // A grid 320 wide whose three columns add up to 260 has 60 to spare, so each column grows
        // by 20. Columns wider than the grid together keep their widths.
        const double share = (m_gridView->bounds().size.width - total) / static_cast<double>(columns.size());
        for (const auto& column : columns) column->setWidth(static_cast<float>(column->width() + share));
    }
}

// Sorts rows within their sections and then the sections themselves, in place. The rows of totals
// and all-positions sections keep their order; for the latter this matters because row 0 carries
// the fixed label. At most one totals section is expected, as only the last one found is
// remembered.
void F2PRTViewController::sortTable(F2TableGrid& table, const GridSortOptions& options) {
    std::shared_ptr<F2TableGridSection> totals;
    for (const auto& section : table.sections()) {
        const auto prtSection = std::dynamic_pointer_cast<F2TableGridPRTSection>(section);
        if (prtSection && prtSection->sectionType() == F2TableGridPRTSection::kTypeParent) totals = section;
        if (!prtSection || prtSection->sectionType() == F2TableGridPRTSection::kTypeRows) {
            section->sortRowsUsingComparator([&options](const auto& a, const auto& b) {
                return F2TableGridPRTRow::compareRow(dynamic_cast<const F2TableGridPRTRow*>(a.get()),
                                                     dynamic_cast<const F2TableGridPRTRow*>(b.get()), options);
            });
        }
    }
    // The totals are taken out while the sections are sorted, so the comparison cannot move them,
    // and go back in at the top: from totals, B, A comes totals, A, B if A sorts before B. The
    // local pointer keeps the section alive meanwhile.
    if (totals) table.removeSection(totals);
    table.sortSectionsUsingComparator(
        [&options](const auto& a, const auto& b) { return F2TableGridPRTRow::compareSection(*a, *b, options); });
    if (totals) table.insertSection(totals, 0);
}

// --- Cells.

std::shared_ptr<F2MarketDataGridCell> F2PRTViewController::createOrCellFromGrid(F2GridView& grid, std::size_t, std::size_t column,
                                                                               std::size_t) {
    return createOrDequeGeneralCellFromGrid(grid, column);
}

namespace {

std::shared_ptr<F2MarketDataGridCell> prtCell(F2GridView& grid, const ui::Font& font, const ui::Color& background, const ui::Color& text,
                                              bool left, bool multiline) {
    // A recycled cell may have been a totals or a name cell before, so everything about its look
    // is set again each time, and a left-over image is cleared. A property left out here would
    // show up at random while scrolling.
    auto cell = F2GridViewCell::createOrDequeueFromGridView<F2MarketDataGridCell>(grid);
    const double padding = F2GridUI::widthColumnPaddingForMode(F2GridUI::currentMode());
    cell->setPaddingHorizontalLeft(padding);
    cell->setPaddingHorizontalRight(padding);
    cell->setCellHighlightedTextColor(ui::Color::black());
    cell->setFont(font);
    cell->setBackgroundColor(background);
    cell->setCellTextColor(text);
    cell->setContentAlignment(left ? ui::TextAlignment::Left : ui::TextAlignment::Right);
    cell->setIsMultiline(multiline);
    if (auto image = cell->imageView()) image->setImage(nullptr);
    return cell;
}

}  // namespace

std::shared_ptr<F2MarketDataGridCell> F2PRTViewController::createOrDequeTotalsCellFromGrid(F2GridView& grid, std::size_t column) {
    return prtCell(grid, column == 0 ? m_firstColFont : m_cellFont, UIColorF2Theme::F2gray4(), UIColorF2Theme::F2amber(), column == 0,
                   !m_pad && column == 0);
}

std::shared_ptr<F2MarketDataGridCell> F2PRTViewController::createOrDequeFirstCellFromGrid(F2GridView& grid, std::size_t column) {
    // Only the phone lets names run over several lines; the totals' name cell follows the same
    // rule.
    return prtCell(grid, m_firstColFont, prtGridBackground(), ui::Color::whiteColor(), column == 0, !m_pad);
}

std::shared_ptr<F2MarketDataGridCell> F2PRTViewController::createOrDequeGeneralCellFromGrid(F2GridView& grid, std::size_t) {
    return prtCell(grid, m_cellFont, prtGridBackground(), ui::Color::whiteColor(), false, false);
}

std::size_t F2PRTViewController::numberOfSectionsInGridView(F2GridView&) { return m_data ? m_data->visibleSections().size() : 0; }

std::size_t F2PRTViewController::numberOfRowsForGridView(F2GridView&, std::size_t section) {
    const auto prtSection = sectionAt(section);
    // Counts visible rows, the list that rowAtPath and cellForRow index, so rows hidden by a
    // collapsed section are not asked for.
    return prtSection ? prtSection->visibleRows().size() : 0;
}

std::size_t F2PRTViewController::numberOfColumnsForGridView(F2GridView&, std::size_t) { return m_data ? m_data->columns().size() : 0; }

std::optional<std::size_t> F2PRTViewController::numberOfHeaderColumnsInRow(std::size_t) { return m_data ? m_data->columns().size() : 0; }

double F2PRTViewController::widthForColumn(F2GridView&, std::size_t column) {
    // Rounded up to whole points, so 80.3 gives 81 and the text is not cut. A column outside the
    // table has no width.
    return m_data && column < m_data->columns().size() ? std::ceil(m_data->columns()[column]->width()) : 0;
}

std::optional<double> F2PRTViewController::widthForHeaderColumn(F2GridView& grid, std::size_t headerColumn, std::size_t) {
    // Uses the body's width, so titles stay lined up with their columns.
    return widthForColumn(grid, headerColumn);
}

double F2PRTViewController::heightForRow(F2GridView&, std::size_t, std::size_t) {
    return F2GridUI::heightForGeneralRowForMode(F2GridUI::currentMode());
}

std::shared_ptr<F2GridViewCell> F2PRTViewController::cellForRow(F2GridView& grid, std::size_t row, std::size_t column, std::size_t section) {
    auto cell = createOrCellFromGrid(grid, row, column, section);
    const auto prtSection = sectionAt(section);
    // Anything that does not fit the present table gets the bare cell back. The grid is thus
    // always handed what was created, even if the table changed under it.
    if (!cell || !prtSection || !m_data || column >= m_data->columns().size() || row >= prtSection->visibleRows().size()) return cell;
    const auto& gridColumn = m_data->columns()[column];
    const auto* prtColumn = dynamic_cast<const F2TableGridPRTColumn*>(gridColumn.get());
    const auto* prtRow = dynamic_cast<const F2TableGridPRTRow*>(prtSection->visibleRows()[row].get());
    cell->setFrame({cell->frame().origin, {gridColumn->width(), cell->frame().size.height}});
    if (!prtColumn || !prtRow || !prtRow->row() || static_cast<int>(prtColumn->columnIndex()) >= prtRow->row()->dataCellCount()) return cell;
    const auto& data = prtRow->row()->dataCellAt(static_cast<int>(prtColumn->columnIndex()));
    std::string text = data->displayString();
    // The order of the cases decides the text: totals are upper-cased in all columns, the first
    // row of an all-positions section has its name replaced by the fixed label, and other rows
    // have only their name upper-cased.
    if (prtSection->sectionType() == F2TableGridPRTSection::kTypeParent) text = prtUpper(text);
    else if (prtSection->sectionType() == F2TableGridPRTSection::kTypeAllPositions && row == 0 && column == 0) text = kAllSecuritiesText;
    else if (column == 0) text = prtUpper(text);
    // The name column keeps the colour its cell was made with. Elsewhere the data's own colour
    // applies, except that a value above zero in a profit or change column is green: 12.5 under
    // "P&L" turns green, while 0 and -3 keep the data's colour.
    if (column != 0) {
        auto colour = F2MarketDataSource::textColorForDataCell(*data);
        if (prtGreenWhenPositive(gridColumn->title()) && data->numericValue() > 0) colour = UIColorF2Theme::F2green();
        cell->setCellTextColor(colour);
    }
    cell->showText(text);
    cell->setNumericValue(data->numericValue());
    using namespace platform::ui::accessibility_trait;
    if (column != 0) F2AccessibilityUtil::applyTo(*cell, gridColumn->title(), gridColumn->title(), kLink | kUpdatesFrequently);
    // The name cell draws its text itself and offers no other text, so it is labelled by the name:
    // that is how a person's search for the name on screen finds it.
    else F2AccessibilityUtil::applyTo(*cell, text, gridColumn->title(), kLink);
    return cell;
}

// Brings an existing cell up to date without making a new one. The path goes through the same
// checks as in cellForRow, and if one fails the cell is left showing what it had.
void F2PRTViewController::updateCell(F2GridView&, F2GridViewCell& cell, const IndexPath& path) {
    auto* market = dynamic_cast<F2MarketDataGridCell*>(&cell);
    const auto column = IndexPathF2GridView::gridColumn(path);
    const auto row = std::dynamic_pointer_cast<F2TableGridPRTRow>(rowAtPath(path));
    if (!market || !row || !row->row() || !m_data || column >= m_data->columns().size()) return;
    const auto* prtColumn = dynamic_cast<const F2TableGridPRTColumn*>(m_data->columns()[column].get());
    if (!prtColumn || static_cast<int>(prtColumn->columnIndex()) >= row->row()->dataCellCount()) return;
    const auto& data = row->row()->dataCellAt(static_cast<int>(prtColumn->columnIndex()));
    if (column != 0) {
        market->showData(data, true);
        return;
    }
    // showText has to come after showData, since it replaces the plain name with the label or the
    // upper-case form that cellForRow also shows.
    market->showData(data, false);
    const auto section = sectionAt(IndexPathF2GridView::gridSection(path));
    if (section && section->sectionType() == F2TableGridPRTSection::kTypeAllPositions && IndexPathF2GridView::gridRow(path) == 0)
        market->showText(kAllSecuritiesText);
    else
        market->showText(prtUpper(data->displayString()));
}

// --- Header cells and sorting.

std::shared_ptr<F2TableGridHeaderCell> F2PRTViewController::cellForHeaderColumn(F2GridView&, std::size_t headerColumn, std::size_t) {
    auto cell = m_gridHeader ? m_gridHeader->dequeHeaderCell() : nullptr;
    // Font, colour and padding are the same for all header cells and are set once, on creation.
    // Alignment, images and title depend on the column and are therefore set again below for
    // recycled cells too.
    if (!cell) {
        cell = F2TableGridHeaderCell::create();
        cell->textLabel()->setFont(m_headerFont);
        cell->textLabel()->setTextColor(UIColorF2Theme::F2gray2());
        const double padding = F2GridUI::widthColumnPaddingForMode(F2GridUI::currentMode());
        cell->setPaddingHorizontalLeft(padding);
        cell->setPaddingHorizontalRight(padding);
    }
    cell->textLabel()->setTextAlignment(headerColumn == 0 ? ui::TextAlignment::Left : ui::TextAlignment::Right);
    // Cleared first, because a recycled cell may still hold the arrow of the formerly sorted
    // column.
    if (auto imageView = cell->imageView()) {
        imageView->setImage(nullptr);
        imageView->setHighlightedImage(nullptr);
    }
    if (!m_data || headerColumn >= m_data->columns().size()) return cell;
    const auto& column = m_data->columns()[headerColumn];
    cell->textLabel()->setText(column->title());
    const auto* prtColumn = dynamic_cast<const F2TableGridPRTColumn*>(column.get());
    // The sorted column is recognised by its column index in the data and not by its place on
    // screen, which is also how setColumnWidths finds it.
    if (m_sortOptions.sortOption != 0 && prtColumn && static_cast<std::int32_t>(prtColumn->columnIndex()) == m_sortOptions.sortColumn) {
        // Sort types 0 and 2 show the ascending arrow and the rest the descending one. While
        // sortOption is 0 no column gets an arrow.
        const bool ascending = m_sortOptions.sortType == 0 || m_sortOptions.sortType == 2;
        if (auto imageView = cell->imageView()) {
            imageView->setImage(ui::Image::named(ascending ? "sort_arrow_ascending.png" : "sort_arrow_descending.png"));
            imageView->setHighlightedImage(ui::Image::named(ascending ? "sort_arrow_ascending_selected.png" : "sort_arrow_descending_selected.png"));
        }
    }
    return cell;
}

void F2PRTViewController::didSelectHeaderCell(F2GridView&, F2TableGridHeaderCell& cell) {
    cell.setSelected(false, true);
    if (!m_data || cell.colNumber() >= m_data->columns().size()) return;
    const auto* column = dynamic_cast<const F2TableGridPRTColumn*>(m_data->columns()[cell.colNumber()].get());
    if (!column) return;
    const auto index = static_cast<std::int32_t>(column->columnIndex());
    // Whether the column is numeric is judged by the first row of the first visible section alone.
    // With no rows, or a first row too short to reach the column, it counts as not numeric.
    bool numeric = false;
    const auto& sections = m_data->visibleSections();
    if (!sections.empty() && !sections.front()->visibleRows().empty()) {
        const auto* first = dynamic_cast<const F2TableGridPRTRow*>(sections.front()->visibleRows().front().get());
        if (first && first->row() && index < first->row()->dataCellCount()) {
            const auto type = first->row()->dataCellAt(index)->type();
            numeric = type == Column::REAL || type == Column::PRICE || type == Column::CHANGE || type == Column::NEGATIVE_CHANGE;
        }
    }
    // Opens with the tapped column but the option and type now in use. m_sortOptions itself stays
    // as it is until the user applies.
    showSortOptions(GridSortOptions{index, m_sortOptions.sortOption, m_sortOptions.sortType}, cell, numeric);
}

void F2PRTViewController::showSortOptions(GridSortOptions options, F2TableGridHeaderCell&, bool isNumeric) {
    // The member doubles as the sign that a sort screen is open, so a second tap on a header does
    // not present another one.
    if (m_sortViewController) return;
    m_sortViewController = F2GridSortViewController::create(userContext(), options, isNumeric, false);
    m_sortViewController->setDelegate(sharedAs<F2PRTViewController>());
    presentViewController(ui::NavigationController::create(m_sortViewController), true);
}

void F2PRTViewController::dismissSortScreen() {
    if (!m_sortViewController) return;
    // The sort screen was presented inside a navigation controller, so that is what has to be
    // dismissed; the screen itself is only the fallback.
    if (auto navigation = m_sortViewController->navigationController()) navigation->dismissViewController(true);
    else m_sortViewController->dismissViewController(true);
    // Without this reset showSortOptions would take the screen to be still open and ignore every
    // later tap on a header.
    m_sortViewController.reset();
}

void F2PRTViewController::sortOptionsViewControllerDidApplySortOptions(F2GridSortViewController&, GridSortOptions options) {
    // Stored before the reload, because column widths and header arrows are worked out from
    // m_sortOptions. Cancelling changes nothing and only closes the screen.
    m_sortOptions = options;
    reloadGridWithFlash(false);
    dismissSortScreen();
}

void F2PRTViewController::sortOptionsViewControllerDidCancel(F2GridSortViewController&) { dismissSortScreen(); }
