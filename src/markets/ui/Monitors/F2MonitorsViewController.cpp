/*
 * Builds and runs one monitor's grid screen: it derives a security list from the view key, hangs
 * the news, events and add-security controls on it, and keeps the sort choice per view key.
 * create() is the way in, because buildScreen() needs a fully owned object with its view key set.
 * Adding securities is a loop through m_addSecurityModel: the screen asks for the sources when it
 * appears, shows the plus button once they are in, and takes the outcome in the delegate methods
 * at the end. A successful addition raises a flag that the next delivery of data uses to scroll to
 * the bottom.
 */
#include "src/markets/ui/Monitors/F2MonitorsViewController.h"

#include <algorithm>
#include <cstdint>

#include "platform/app/Device.h"
#include "platform/foundation/Value.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/datagrid/market/F2MarketDataSource.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueDatabase.h"
#include "src/dataservices/Request/F2DataRequester.h"
#include "src/diagnostics/metrics/F2Metrics.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/markets/ui/Monitors/F2MonitorsAddSecuritiesController.h"
#include "src/markets/ui/Monitors/F2MonitorsApp.h"
#include "platform/ui/NavigationController.h"
#include "src/shell/bars/F2BarButtonItem.h"
#include "src/markets/ui/Monitors/F2MonitorsListViewController.h"
#include "src/markets/ui/Widgets/F2MonitorWidget.h"
#include "src/news/ui/App/Segue/F2NewsSegue.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2AppStackItem/F2NavigationItemAdditions.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/F2Segue/F2ViewControllerSegue.h"
#include "src/shell/Interfaces/F2EVTSInterface.h"
#include "src/shell/Interfaces/F2InterfaceManager.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/tables/F2Table/F2Table.h"
#include "src/tables/F2Table/F2TableRow.h"
#include "src/tables/F2Table/F2TableSection.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "platform/ui/Label.h"
#include "src/tables/screens/F2TableViewController.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "src/theme/F2ActionItem/F2ActionItemF2Toolbar.h"

namespace ui = platform::ui;

namespace {

constexpr const char* kTickerListPrefix = "MONITOR TICKERLIST:";
constexpr int kUsageEventTypeEvents = 11;
constexpr double kRelatedOptionsHeight = 88;

bool monitorOnPad() { return platform::Device::current().idiom() == platform::Device::Idiom::Pad; }

bool startsWith(const std::string& text, const std::string& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

// Splits at each separator and keeps empty pieces, so the result holds at least one element and
// front() is valid even for empty text. "a;;b" gives "a", "", "b".
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const auto at = text.find(separator, start);
        pieces.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return pieces;
}

// Searches again from the start after each cut, so an occurrence formed by joining the two sides
// is removed too. `part` must not be empty: an empty one is found on every pass and the loop would
// not end.
std::string withoutAll(std::string text, const std::string& part) {
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part)) text.erase(at, part.size());
    return text;
}

// Despite the name, a value out of range becomes 0 and not the nearest bound: with low 0 and high
// 2, a stored 5 gives 0. Callers therefore need 0 to be a valid choice. The range test comes
// before the cast to 32 bits.
std::int32_t clamped(const platform::Value& record, const char* key, std::int32_t low, std::int32_t high) {
    const auto value = record[key].intValue(0);
    return value < low || value > high ? 0 : static_cast<std::int32_t>(value);
}

}  // namespace

// Three key forms name a list. "MONITOR TICKERLIST:abc;x" is cut at the first semicolon and gives
// "abc"; "KLP 12 y" gives "LP:12"; "SKLP 12" gives "SHARED MONITOR:12:0". Other keys, and a KLP or
// SKLP key without a space, give nullopt, which leaves the screen without news and events.
std::optional<std::string> F2MonitorsViewController::listIdForViewKey(const std::string& viewKey) {
    if (startsWith(viewKey, kTickerListPrefix)) return withoutAll(split(viewKey, ';').front(), kTickerListPrefix);
    if (startsWith(viewKey, "KLP")) {
        const auto pieces = split(viewKey, ' ');
        if (pieces.size() >= 2) return "LP:" + pieces[1];
        return std::nullopt;
    }
    if (startsWith(viewKey, "SKLP")) {
        const auto pieces = split(viewKey, ' ');
        if (pieces.size() >= 2) return "SHARED MONITOR:" + pieces[1] + ":0";
    }
    return std::nullopt;
}

std::shared_ptr<F2MonitorsViewController> F2MonitorsViewController::create(const std::string& title, const std::string& viewKey,
                                                                           const std::shared_ptr<F2UserContext>& userContext,
                                                                           std::int32_t appId) {
    // buildScreen() runs only after construction has finished, since it calls sharedAs(), which
    // needs a shared owner, and reads viewKey(). A screen made by the constructor alone has no
    // add-security model, no list and no toolbar items.
    auto screen = F2ViewLibViewController::initWithTitle<F2MonitorsViewController>(title, viewKey, appId, userContext);
    if (auto item = screen->stackItem()) item->setHidesActionBar(false);
    screen->buildScreen(title);
    return screen;
}

F2MonitorsViewController::F2MonitorsViewController(const std::shared_ptr<F2UserContext>& userContext)
    : F2ViewLibViewController(userContext) {}

F2MonitorsViewController::~F2MonitorsViewController() = default;

void F2MonitorsViewController::buildScreen(const std::string& title) {
    m_scrollAfterNewSecuritiesAdded = false;
    // Set before the rest, because the add-security model takes the list and the choice of toolbar
    // items depends on it.
    m_nseTickerListKey = listIdForViewKey(viewKey());
    const auto context = userContext();
    const auto self = sharedAs<F2MonitorsViewController>();
    // The screen owns the items whose handlers are made below, so the handlers hold it weakly; a
    // strong capture would form a cycle and keep the screen alive.
    const std::weak_ptr<F2MonitorsViewController> weakSelf = self;

    // The plus item is made here but not shown. didGetSourcesFilter() puts it on the bar once the
    // model has a valid list.
    m_addSecurityItem = F2ActionItemF2Toolbar::plusItemTarget(self, [weakSelf](ui::Control& sender, const ui::Event*) {
        if (auto screen = weakSelf.lock()) screen->showAddSecurity(sender.sharedAs<platform::Object>());
    });
    // Without a user context the model is still created, with a null requester.
    std::shared_ptr<F2DataRequester> requester;
    if (context) requester = F2DataRequester::create(context->transport(), context->tarvoManager());
    m_addSecurityModel = F2MonitorsAddSecurityModel::create(std::move(requester), self, m_nseTickerListKey);

    if (m_nseTickerListKey) {
        if (monitorOnPad()) {
            m_eventsItem = F2ActionItemF2Toolbar::viewEVTSItemTitle("Events", self, [weakSelf](ui::Control&, const ui::Event*) {
                if (auto screen = weakSelf.lock()) screen->launchEVTS();
            });
            m_newsItem = F2ActionItemF2Toolbar::viewNewsItemTarget(self, [weakSelf](ui::Control&, const ui::Event*) {
                if (auto screen = weakSelf.lock()) screen->launchNews();
            });
            if (auto item = stackItem()) {
                // Appends to the items already on the bar instead of replacing them; having none
                // yet counts as an empty list.
                auto items = item->rightActionItems().value_or(F2AppStackItem::ActionItems{});
                items.push_back(m_eventsItem);
                items.push_back(m_newsItem);
                item->setRightActionItems(items);
            }
        } else {
            m_btnRelated = ui::BarButtonItem::create("View", ui::BarButtonItemStyle::Plain, [weakSelf](ui::BarButtonItem&) {
                if (auto screen = weakSelf.lock()) screen->showRelatedOptions();
            });
            F2NavigationItemAdditions::f2AddRightBarButtonItem(*navigationItem(), m_btnRelated, 0);
        }
    }

    // The database must be opened before the sort options are loaded below. If it can't be, the
    // failure is logged and m_sortOptionsDB stays null: the screen still opens, loading gives the
    // defaults and storing does nothing.
    if (context && context->tarvoManager()) {
        try {
            m_sortOptionsDB = F2KeyValueDatabase::create(context->tarvoManager()->userUuid(), context->tarvoManager(), kMonitorsDatabaseContext);
        } catch (const std::exception& e) {
            KXLOG_ERROR(KXConsoleCategory::VIEWLIB, "Monitor sort options database unavailable: %s", e.what());
        }
    }
    if (dataSource()) dataSource()->setSortOptions(loadSortOptionsForViewKey(viewKey()));
    // Only the last three characters count: "Banks (S)" matches, "(S) Banks" does not. The size
    // test guards the subtraction, which would wrap around for a shorter title. A match keeps
    // viewWillAppear() from asking for the sources, so such a monitor gets no plus button.
    m_isOwnedSharedMonitor = title.size() >= 3 && title.compare(title.size() - 3, 3, "(S)") == 0;
}

std::shared_ptr<F2Segue> F2MonitorsViewController::monitorsSegueWithKey(const std::string& viewKey, const std::string& title) {
    auto segue = F2Segue::segueWithApp(kF2AppNameMonitors);
    // The key and title are captured by value, as the segue may be performed long after this call
    // returns. The screen is created only then, with the user context of the performed segue;
    // without an app stack nothing is created.
    segue->setPerform([viewKey, title](F2Segue& performed) {
        const auto& stack = performed.appStack();
        if (!stack) return;
        stack->setOrPushDetailViewController(create(title, viewKey, performed.userContext()), performed.animated());
    });
    return segue;
}

std::shared_ptr<F2WidgetData> F2MonitorsViewController::createWidgetData() {
    return F2MonitorWidget::widgetDataWithViewKey(viewKey(), title(), appId(), parameterValuesForStorage());
}

void F2MonitorsViewController::viewWillAppear(bool animated) {
    F2ViewLibViewController::viewWillAppear(animated);
    // Asks again at each appearance, so the answer can arrive several times for one screen;
    // didGetSourcesFilter() has to cope with repeats.
    if (!m_isOwnedSharedMonitor && F2MonitorsApp::isAddSecurityEnabled() && m_addSecurityModel) m_addSecurityModel->getSourcesFilter();
}

// Prefers the app stack that holds this screen. Outside a stack the segue is performed from the
// view controller itself, so news and events still open.
void F2MonitorsViewController::performSegueAnimated(const std::shared_ptr<F2Segue>& segue) {
    if (!segue) return;
    const auto self = sharedAs<ui::ViewController>();
    if (const auto stack = F2ViewControllerAppStack::appStack(self)) stack->performSegue(segue, true);
    else F2ViewControllerSegue::performSegue(self, segue, true);
}

void F2MonitorsViewController::launchNews() {
    if (!m_nseTickerListKey) return;
    performSegueAnimated(F2NewsSegue::newsForMonitor(*m_nseTickerListKey, title()));
}

void F2MonitorsViewController::launchEVTS() {
    if (!m_nseTickerListKey) return;
    const auto context = userContext();
    // Logged before the events interface is looked up, so a tap that ends in the alert is recorded
    // as well.
    if (context && context->metrics()) {
        context->metrics()->logEvent(F2EVTSInterface::kMetricsEventListOpened);
        context->metrics()->logUsageEventWithType(kUsageEventTypeEvents, std::string(F2EVTSInterface::kMetricsEventListOpened), std::nullopt);
    }
    const auto events = context && context->interfaceManager() ? context->interfaceManager()->providerForInterface<F2EVTSInterface>() : nullptr;
    F2EVTSSecurityListParameters parameters;
    parameters.setPrambleList(*m_nseTickerListKey);
    parameters.setBackGoesTo(F2EVTSSecurityListParameters::kBackGoesToOpener);
    // A function rather than a finished segue: the way back to the monitors list is built when it
    // is called.
    parameters.backSegue = [] { return F2MonitorsListViewController::monitorsListSegue(); };
    // A missing interface and an interface that returns no segue both end as null here and share
    // the alert below.
    const auto segue = events ? (monitorOnPad() ? events->masterDetailWithParameters(parameters, title()) : events->eventListWithParameters(parameters, title()))
                              : nullptr;
    if (!segue) {
        auto alert = F2AlertView::create("Events", "Not available in this build");
        alert->addButtonWithTitle("OK", [] {});
        alert->show();
        return;
    }
    performSegueAnimated(segue);
}

void F2MonitorsViewController::showRelatedOptions() {
    const std::weak_ptr<F2MonitorsViewController> weakSelf = sharedAs<F2MonitorsViewController>();
    auto table = F2Table::tableWithTitle(std::nullopt);
    auto section = F2TableSection::sectionWithTitle(std::nullopt);
    // Takes the action as a member pointer, so both rows share one handler. The outer lambda is
    // used only during this call and may capture by reference; didSelect outlives it and therefore
    // copies weakSelf and action.
    const auto row = [&](const char* text, void (F2MonitorsViewController::*action)()) {
        auto cell = F2TableViewCell::defaultCell();
        cell->textLabel()->setText(text);
        auto entry = F2TableRow::rowWithTitle(std::string(text), cell);
        entry->didSelect = [weakSelf, action](F2TableRow&) {
            // The popover goes first, because the action then navigates or shows an alert from the
            // screen beneath it.
            if (auto popover = F2PopoverController::visiblePopover()) popover->dismissPopoverAnimated(true);
            if (auto screen = weakSelf.lock()) ((*screen).*action)();
        };
        section->addRow(entry);
    };
    row("News", &F2MonitorsViewController::launchNews);
    row("Events", &F2MonitorsViewController::launchEVTS);
    table->addSection(section);
    auto options = F2TableViewController::create(userContext(), table, 0);
    // The height is fixed and not computed from the rows, and it is given both to the view and to
    // the popover's content size. Adding a row means changing kRelatedOptionsHeight too.
    options->view()->setFrame(ui::Rect{0, 0, options->view()->bounds().size.width, kRelatedOptionsHeight});
    options->setPreferredContentSize(ui::Size{F2TableViewController::kPopoverWidth, kRelatedOptionsHeight});
    if (m_btnRelated) F2PopoverController::presentViewController(options, m_btnRelated, 1u /* up */, true);
}

void F2MonitorsViewController::showAddSecurity(const std::shared_ptr<platform::Object>& sender) {
    auto picker = std::make_shared<F2MonitorsAddSecuritiesController>(userContext(), m_addSecurityModel);
    auto navigation = ui::NavigationController::create(picker);
    if (monitorOnPad()) {
        const auto view = std::dynamic_pointer_cast<ui::View>(sender);
        // The popover points at the control that was tapped; a sender that is not a view falls
        // back to the plus item.
        const auto& anchor = view ? view : std::static_pointer_cast<ui::View>(m_addSecurityItem);
        F2PopoverController::presentViewController(navigation, anchor, 8u /* right */, true);
        return;
    }
    const std::weak_ptr<F2MonitorsViewController> weakSelf = sharedAs<F2MonitorsViewController>();
    // The phone shows the picker as a full modal, so it gets a Cancel button. The button reaches
    // the stack through this screen, which also presented the modal, and does nothing if the
    // screen is gone.
    F2NavigationItemAdditions::f2AddLeftBarButtonItem(*picker->navigationItem(), F2BarButtonItem::buttonWithTitle("Cancel", [weakSelf](ui::BarButtonItem&) {
        const auto self = weakSelf.lock();
        const auto stack = self ? F2ViewControllerAppStack::appStack(self->sharedAs<ui::ViewController>()) : nullptr;
        if (stack) stack->dismissModalViewController();
    }));
    const auto stack = F2ViewControllerAppStack::appStack(sharedAs<ui::ViewController>());
    if (stack) stack->presentModalViewControllerAnimated(navigation, true);
}

void F2MonitorsViewController::sortOptionsViewControllerDidApplySortOptions(F2GridSortViewController& screen, GridSortOptions options) {
    F2ViewLibViewController::sortOptionsViewControllerDidApplySortOptions(screen, options);
    // Saved under the view key, the same key buildScreen() loads with, so each monitor gets its
    // own choice back.
    storeSortOption(options, viewKey());
}

void F2MonitorsViewController::storeSortOption(const GridSortOptions& options, const std::string& key) {
    if (!m_sortOptionsDB) return;
    m_sortOptionsDB->storeObject(platform::Value::dictionary({{kSortOptionKey, options.sortOption},
                                                              {kSortTypeKey, options.sortType},
                                                              {kSortColumnKey, options.sortColumn}}),
                                 key, kSortOptionsBucket);
}

// Starts from zeros, which stand when there is no database or no record. Each field is checked on
// its own, so one bad value does not discard the others: a record of 2, 5 and 7 loads as option 2,
// type 0 and column 7.
GridSortOptions F2MonitorsViewController::loadSortOptionsForViewKey(const std::string& key) const {
    GridSortOptions options;
    options.sortOption = 0;
    options.sortType = 0;
    options.sortColumn = 0;
    const auto record = m_sortOptionsDB ? m_sortOptionsDB->dictionaryForKey(key, kSortOptionsBucket) : std::nullopt;
    if (!record) return options;
    options.sortOption = clamped(*record, kSortOptionKey, 0, 2);
    options.sortType = clamped(*record, kSortTypeKey, 0, 3);
    options.sortColumn = clamped(*record, kSortColumnKey, 0, INT32_MAX);
    return options;
}

void F2MonitorsViewController::newDataAvailableInDataSource(F2MarketDataSource& source,
                                                            const std::optional<std::vector<ui::IndexPath>>& cells,
                                                            platform::Date requestTime) {
    F2ViewLibViewController::newDataAvailableInDataSource(source, cells, requestTime);
    const auto& gridView = grid();
    if (!m_scrollAfterNewSecuritiesAdded || !gridView) return;
    const double contentHeight = gridView->contentSize().height;
    const double boundsHeight = gridView->bounds().size.height;
    // When everything fits there is nothing to scroll. The flag stays raised, so a later delivery
    // that makes the content taller can still do it.
    if (contentHeight <= boundsHeight) return;
    m_scrollAfterNewSecuritiesAdded = false;
    // Puts the end of the content at the bottom edge: 1000 high in a view of 600 gives an offset
    // of 400. The flag was cleared first, so later price updates don't pull the user down again.
    gridView->setContentOffset(ui::Point{1, contentHeight - boundsHeight}, true);
}

// Up to nine securities are named, joined by commas; from ten on only the number is given, as in
// "10 securities added successfully.", to keep the alert short. The title turns plural at two.
std::pair<std::string, std::string> F2MonitorsViewController::addedSecuritiesMessage(const std::vector<std::string>& securities) {
    const std::string title = securities.size() < 2 ? "Security Added" : "Securities Added";
    std::string what;
    if (securities.size() > 9) {
        what = std::to_string(securities.size()) + " securities";
    } else {
        for (const auto& security : securities) what += (what.empty() ? "" : ", ") + security;
    }
    return {title, what + " added successfully."};
}

void F2MonitorsViewController::didGetSourcesFilter(const std::vector<std::string>&) {
    // The sources passed in are not used; the model's own state decides whether the plus button
    // may appear.
    if (!m_addSecurityModel || !m_addSecurityModel->isLidValid()) return;
    auto item = stackItem();
    if (!item) return;
    if (monitorOnPad()) {
        auto items = item->rightActionItems().value_or(F2AppStackItem::ActionItems{});
        // The answer comes once per request, so the item is added only if it is not on the bar
        // yet. The phone branch needs no such test, as it sets the whole toolbar anew.
        if (std::find(items.begin(), items.end(), m_addSecurityItem) == items.end()) items.push_back(m_addSecurityItem);
        item->setRightActionItems(items);
    } else {
        item->setToolbarItems(F2AppStackItem::BarItems{ui::BarButtonItem::createWithCustomView(m_addSecurityItem)});
    }
}

void F2MonitorsViewController::requestedAddSecurities(const std::vector<std::string>&) { startSpinner(); }

void F2MonitorsViewController::didAddSecurities(const std::vector<std::string>& securities) {
    const auto [title, message] = addedSecuritiesMessage(securities);
    auto alert = F2AlertView::create(title, message);
    alert->addButtonWithTitle("Close", [] {});
    alert->show();
    refresh(false);
    // Raised after refresh() returns, so data delivered during that call doesn't use it up; the
    // next delivery in newDataAvailableInDataSource() does.
    m_scrollAfterNewSecuritiesAdded = true;
}

void F2MonitorsViewController::didFailToAddSecurity(const std::string& message) {
    // Ends the spinner that requestedAddSecurities() started. The grid has not changed, so there
    // is no refresh and no scroll.
    stopSpinner();
    auto alert = F2AlertView::create("Error", message);
    alert->addButtonWithTitle("Close", [] {});
    alert->show();
}
