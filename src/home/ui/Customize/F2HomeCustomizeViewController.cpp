/*
 * Runs the home editor: a choice between banner and no banner, a row that opens the widget
 * manager, and the list of current widgets, which can be reordered and deleted. The widget rows
 * are read from the shared configuration, edits are written back to it, and its callbacks reload
 * the table. The banner choice works differently: it lives in `_bannerEnabled` and is reported
 * through `_bannerEnabledBlock`. Moves and deletions are also logged as metrics. Create the screen
 * with `initWithUserContext`, since that is where the observers are connected.
 */
#include "src/home/ui/Customize/F2HomeCustomizeViewController.h"

#include "platform/foundation/Bundle.h"
#include "platform/text/Strings.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "src/home/ui/Customize/F2HomeWithBannerCell.h"
#include "src/theme/Categories/UIImageF2Utils.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"
#include "platform/ui/View.h"
#include "src/diagnostics/metrics/F2Metrics.h"
#include "src/diagnostics/metrics/F2MetricsEvents.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/home/Widgets/F2WidgetPrototype.h"
#include "src/home/hints/F2EducationPopoverContext.h"
#include "src/home/hints/F2EducationPopoverManager.h"
#include "src/home/ui/Configuration/F2WidgetConfiguration.h"
#include "src/home/ui/Customize/F2HomeManageWidgetsViewController.h"
#include "src/home/ui/Customize/F2HomeSelectBannerViewController.h"
#include "src/home/ui/Widgets/F2WidgetController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/uihelpers/core/KVOHelper/F2KVObserver.h"

using platform::ui::IndexPath;
using platform::ui::TableView;
using platform::ui::TableViewCell;
using platform::ui::TableViewCellEditingStyle;

namespace {

// The values are the table's section indices, and their order counts: `targetIndexPathForMove`
// compares with `>` to tell whether a drop is above or below the widgets.
enum Section : std::size_t { kBannerSection = 0, kManageSection = 1, kWidgetsSection = 2 };

std::string localized(const char* key) { return platform::Bundle::main().localizedString(key); }

}  // namespace

// Connects the observers after construction, because they need a `shared_ptr` or `weak_ptr` to the
// finished screen. Without a configuration neither is set up and the widget list stays empty.
std::shared_ptr<F2HomeCustomizeViewController> F2HomeCustomizeViewController::initWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, const std::shared_ptr<F2WidgetConfiguration>& configuration) {
    auto screen = std::make_shared<F2HomeCustomizeViewController>(userContext, configuration);
    if (configuration) {
        configuration->addObserver(screen);
        // A new banner, or the banner's title changing as it loads its content, shows at once.
        screen->bannerTitleObserver_ = std::make_unique<F2KVObserver>();
        screen->bannerTitleObserver_->setSendsInitialValues(false);
        // The screen owns the observer and the observer holds this callback, so a strong capture
        // would form a cycle and the screen would never be destroyed.
        std::weak_ptr<F2HomeCustomizeViewController> weak = screen;
        screen->bannerTitleObserver_->observeKeyPath("bannerWidget.title", configuration, [weak](const F2KVObserverEvent&) {
            if (auto self = weak.lock()) self->reload();
        });
    }
    return screen;
}

F2HomeCustomizeViewController::F2HomeCustomizeViewController(const std::shared_ptr<F2UserContext>& userContext,
                                                             std::shared_ptr<F2WidgetConfiguration> configuration)
    : F2HomeCustomizeViewControllerBase(userContext, std::move(configuration)) {
    setTitle(localized("Customize Home"));
    // Takes a starting copy of the setting, false without a configuration. From then on
    // `didSelect` updates the copy, and heights and checks are drawn from it.
    _bannerEnabled = m_widgetConfiguration && m_widgetConfiguration->bannerEnabled();
}

F2HomeCustomizeViewController::~F2HomeCustomizeViewController() {
    // Members are destroyed only after the destructor body, so the explicit reset makes the title
    // observer go before the screen leaves the configuration.
    bannerTitleObserver_.reset();
    if (m_widgetConfiguration) m_widgetConfiguration->removeObserver(this);
}

void F2HomeCustomizeViewController::viewDidLoad() {
    F2HomeCustomizeViewControllerBase::viewDidLoad();
    setPreferredContentSize({380, 1024});
    // The table stays in editing mode to offer the delete and reorder controls. Rows do not take
    // taps in that mode by default, so selection is allowed explicitly; without it the banner
    // options and "Add New" would not respond.
    tableView_->setEditing(true);
    tableView_->setAllowsSelectionDuringEditing(true);
    if (!m_reorderTooltipView) {
        // An invisible mark at the reorder handle of the first widget row, for the reorder hint
        // to point at: below the two banner options and "Add New".
        const double y = (_bannerEnabled ? 266.0 : 190.0) + 190.0 + 150.0;
        m_reorderTooltipView = platform::ui::View::create(platform::ui::Rect(343, y, 22, 10));
        m_reorderTooltipView->setAlpha(0);
        // The mark only supplies a position, so it must neither be seen nor take touches meant for
        // the table.
        m_reorderTooltipView->setUserInteractionEnabled(false);
        view()->insertSubviewBelow(m_reorderTooltipView, tableView_.get());
    }
}

void F2HomeCustomizeViewController::viewDidAppear(bool animated) {
    F2ViewController::viewDidAppear(animated);
    if (tableView_) {
        // Coming back from a pushed screen, the row that opened it is still selected; its
        // highlight fades out here before the rows are read afresh.
        if (auto selected = tableView_->indexPathForSelectedRow()) tableView_->deselectRow(*selected, true);
        tableView_->reloadData();
    }
    const auto context = userContext();
    // Pushed on each appearance and popped under the same name in `viewDidDisappear`; the two must
    // stay paired, or the context would outlast the visible screen. The manager is optional.
    if (const auto hints = context ? context->educationPopoverManager() : nullptr)
        hints->pushContext(F2EducationPopoverContext::create(kHintContext, shared_from_this()));
}

void F2HomeCustomizeViewController::viewDidDisappear(bool animated) {
    const auto context = userContext();
    if (const auto hints = context ? context->educationPopoverManager() : nullptr) hints->popContext(kHintContext);
    F2ViewController::viewDidDisappear(animated);
}

std::optional<std::shared_ptr<platform::Object>> F2HomeCustomizeViewController::educationAnchorValue(const std::string& name) {
    // The name must match the one the hint asks for. Before the view has loaded, the result holds
    // a null view, which differs from `nullopt`, the answer for a name this screen does not know.
    if (name == "reorderTooltipView") return std::shared_ptr<platform::Object>(m_reorderTooltipView);
    return std::nullopt;
}

void F2HomeCustomizeViewController::reload() {
    if (tableView_) tableView_->reloadData();
}

std::size_t F2HomeCustomizeViewController::numberOfRows(TableView&, std::size_t section) {
    switch (section) {
        case kBannerSection: return 2;
        case kManageSection: return 1;
        // Reporting 0 rows without a configuration also protects `cellForRow`, which uses the
        // configuration unchecked for widget rows.
        default: return m_widgetConfiguration ? static_cast<std::size_t>(m_widgetConfiguration->count()) : 0;
    }
}

std::optional<std::string> F2HomeCustomizeViewController::titleForHeader(TableView&, std::size_t section) {
    if (section == kBannerSection) return localized("Banner Options");
    if (section == kManageSection) return localized("Manage Widgets");
    return std::nullopt;
}

std::optional<std::string> F2HomeCustomizeViewController::titleForFooter(TableView&, std::size_t section) {
    if (section == kWidgetsSection) return localized(kReorderFooter);
    return std::nullopt;
}

// Builds a new cell for each request. The banner section is handled in two steps: row 1 is
// "Without Banner", and what remains of that section is "With Banner". Both cells show the same
// flag with opposite sense, so exactly one is checked.
std::shared_ptr<TableViewCell> F2HomeCustomizeViewController::cellForRow(TableView&, const IndexPath& indexPath) {
    if (indexPath.section() == kBannerSection && indexPath.row() == 1) {
        auto cell = F2HomeWithoutBannerCell::loadFromLayout();
        // Remembered so that `didSelect` can flip the check in place; the reference is weak, so
        // the table alone decides how long the cell lives.
        _homeWithoutBannerCell = cell;
        cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
        cell->setAccessoryType(platform::ui::TableViewCellAccessoryType::None);
        cell->textLabel()->setText(localized("Without Banner"));
        cell->setChecked(!_bannerEnabled);
        return cell;
    }
    if (indexPath.section() == kBannerSection) {
        auto cell = F2HomeWithBannerCell::loadFromLayout();
        _homeWithBannerCell = cell;
        // Makes the screen the receiver of the cell's own tap, which arrives in
        // `homeBannerCellDidSelectMessageFolder`.
        cell->setDelegate(std::static_pointer_cast<F2HomeCustomizeViewController>(shared_from_this()));
        cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
        cell->setAccessoryType(platform::ui::TableViewCellAccessoryType::None);
        cell->textLabel()->setText(localized("With Banner"));
        cell->setChecked(_bannerEnabled);
        // Without a configuration or a banner widget both texts are set to empty strings, and the
        // option can still be chosen.
        const auto& banner = m_widgetConfiguration ? m_widgetConfiguration->bannerWidget() : nullptr;
        cell->setText(banner ? platform::text::capitalized(banner->title()) : std::string());
        cell->setDetailText(banner ? banner->subtitle() : std::string());
        cell->refresh();
        return cell;
    }
    if (indexPath.section() == kManageSection) {
        auto cell = TableViewCell::create(platform::ui::TableViewCellStyle::Default, "F2CustomizeHomeViewControllerAddWidgets");
        cell->textLabel()->setText(localized("Add New"));
        if (auto bundle = R2Ezo::bundle()) {
            if (auto plus = bundle->imageNamed("global_ic_add_blue.png")) {
                // The plus is centred in a 35 by 44 image; 44 is also the height `heightForRow`
                // gives this row.
                cell->imageView()->setImage(UIImageF2Utils::imageWithSizeCentered(plus, {35, 44}));
            }
        }
        cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::Blue);
        return cell;
    }
    auto cell = TableViewCell::create(platform::ui::TableViewCellStyle::Default, "F2CustomizeHomeViewControllerStandard");
    cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    // The handle the footer tells the user to drag by.
    cell->setShowsReorderControl(true);
    // The row doubles as the widget's index in the configuration, so the table must be reloaded
    // whenever the count changes.
    const auto& widget = m_widgetConfiguration->widgetAtIndex(static_cast<int>(indexPath.row()));
    const auto prototype = widget->prototype();
    const std::string title = prototype->title().value_or(std::string());
    const std::string subtitle = prototype->subtitle().value_or(std::string());
    cell->textLabel()->setText(subtitle.empty() ? title : title + ": " + widget->subtitle());
    return cell;
}

std::optional<double> F2HomeCustomizeViewController::heightForRow(TableView&, const IndexPath& indexPath) {
    // The conditional covers the whole test: only row 0 with the banner on gets 266. The section
    // is therefore 266 + 190 = 456 high with the banner and 190 + 190 = 380 without, and switching
    // the banner changes the height of row 0.
    if (indexPath.section() == kBannerSection) return indexPath.row() == 0 && _bannerEnabled ? 266.0 : 190.0;
    return 44.0;
}

bool F2HomeCustomizeViewController::canEdit(TableView&, const IndexPath& indexPath) {
    return indexPath.section() == kWidgetsSection;
}

bool F2HomeCustomizeViewController::canMove(TableView&, const IndexPath& indexPath) {
    return indexPath.section() == kWidgetsSection;
}

std::optional<TableViewCellEditingStyle> F2HomeCustomizeViewController::editingStyleForRow(TableView&, const IndexPath& indexPath) {
    // The whole table is in editing mode, so the other sections must answer `None` to stay without
    // a delete control.
    return indexPath.section() == kWidgetsSection ? TableViewCellEditingStyle::Delete : TableViewCellEditingStyle::None;
}

// Keeps a dragged widget inside its own section by snapping to the nearest end. With 3 widgets, a
// drop above the section lands on row 0 and one below it on row 2. A count of 0 is treated apart
// because `count - 1` is unsigned and would wrap to a huge row.
IndexPath F2HomeCustomizeViewController::targetIndexPathForMove(TableView&, const IndexPath& from, const IndexPath& proposed) {
    (void)from;
    if (proposed.section() == kWidgetsSection) return proposed;
    if (proposed.section() > kWidgetsSection) {
        const auto count = m_widgetConfiguration ? static_cast<std::size_t>(m_widgetConfiguration->count()) : 0;
        return IndexPath::forRow(count == 0 ? 0 : count - 1, kWidgetsSection);
    }
    return IndexPath::forRow(0, kWidgetsSection);
}

// Logs an event with the widget's app, key and version, and does nothing when the context, the
// metrics, the widget or its data is missing. Entries of `extra` are written last and replace a
// base entry of the same name; a value that is not a dictionary, such as the empty one passed for
// removals, adds nothing.
void F2HomeCustomizeViewController::logWidgetEvent(const char* event, const Widget& widget, const platform::Value& extra) {
    const auto context = userContext();
    if (!context || !context->metrics() || !widget || !widget->widgetData()) return;
    const auto& data = widget->widgetData();
    auto eventData = platform::Value::dictionary({{"app", data->app().value_or("")},
                                                  {"key", data->key().value_or("")},
                                                  {"version", static_cast<std::int64_t>(data->version())}});
    if (extra.isDictionary()) {
        for (const auto& [key, value] : extra.asDictionary()) eventData[key] = value;
    }
    context->metrics()->logEvent(event, eventData);
}

void F2HomeCustomizeViewController::moveRow(TableView&, const IndexPath& from, const IndexPath& to) {
    if (!m_widgetConfiguration || from.section() != kWidgetsSection || to.section() != kWidgetsSection) return;
    const int fromRow = static_cast<int>(from.row());
    const int toRow = static_cast<int>(to.row());
    if (fromRow >= m_widgetConfiguration->count()) return;
    // Fetched before the move, because afterwards `fromRow` may refer to another widget and the
    // event would name the wrong one.
    const auto widget = m_widgetConfiguration->widgetAtIndex(fromRow);
    const auto configuration = m_widgetConfiguration;
    // The block captures the configuration by value and not through `this`, so it holds its own
    // reference for as long as the block exists.
    platform::ui::View::animate(0.3, [configuration, fromRow, toRow] { configuration->moveWidgetFromIndex(fromRow, toRow); });
    logWidgetEvent(kF2MetricsEventWidgetLayoutChanged, widget,
                   platform::Value::dictionary({{"fromIndex", fromRow}, {"toIndex", toRow}}));
}

void F2HomeCustomizeViewController::commitEditingStyle(TableView&, TableViewCellEditingStyle style, const IndexPath& indexPath) {
    if (style != TableViewCellEditingStyle::Delete || indexPath.section() != kWidgetsSection || !m_widgetConfiguration) return;
    const int row = static_cast<int>(indexPath.row());
    if (row >= m_widgetConfiguration->count()) return;
    // This copy keeps the widget alive after the configuration lets go of it, so the event below
    // can still read its data. The table is refreshed by `didRemoveWidget`, not here.
    const auto widget = m_widgetConfiguration->widgetAtIndex(row);
    m_widgetConfiguration->removeHomeWidget(widget);
    logWidgetEvent(kF2MetricsEventWidgetRemoved, widget, platform::Value());
}

void F2HomeCustomizeViewController::didSelect(TableView& tableView, const IndexPath& indexPath) {
    if (indexPath.section() == kBannerSection) {
        // Kept to tell a real change from a tap on the option already chosen; such a tap still
        // redraws the table but does not call the block.
        const bool before = _bannerEnabled;
        tableView.beginUpdates();
        _bannerEnabled = indexPath.row() == 0;
        // A cell the table has already released locks to null and is skipped; its next version is
        // built with the right check anyway.
        if (auto cell = _homeWithBannerCell.lock()) cell->setChecked(_bannerEnabled);
        if (auto cell = _homeWithoutBannerCell.lock()) cell->setChecked(!_bannerEnabled);
        tableView.endUpdates();
        tableView.deselectRow(indexPath, false);
        tableView.reloadData();
        // Runs last, when the flag and the table already agree. The setting is not written to the
        // configuration here; whoever set the block receives the new value.
        if (before != _bannerEnabled && _bannerEnabledBlock) _bannerEnabledBlock(_bannerEnabled);
        return;
    }
    // The row is left selected while the manager is pushed, and `viewDidAppear` clears it on
    // return.
    if (indexPath.section() == kManageSection) {
        auto manage = F2HomeManageWidgetsViewController::initWithUserContext(userContext(), m_widgetConfiguration);
        if (auto navigation = navigationController()) navigation->pushViewController(manage, true);
        return;
    }
    tableView.deselectRow(indexPath, true);
}

// A tap inside the banner cell and a tap on the accessory of the same row open the same kind of
// banner picker, so the two handlers should be changed together.
void F2HomeCustomizeViewController::homeBannerCellDidSelectMessageFolder(F2HomeWithBannerCell&) {
    auto select = F2HomeSelectBannerViewController::initWithUserContext(userContext(), m_widgetConfiguration);
    if (auto navigation = navigationController()) navigation->pushViewController(select, true);
}

void F2HomeCustomizeViewController::accessoryButtonTapped(TableView&, const IndexPath& indexPath) {
    if (indexPath.section() != kBannerSection || indexPath.row() != 0) return;
    auto select = F2HomeSelectBannerViewController::initWithUserContext(userContext(), m_widgetConfiguration);
    if (auto navigation = navigationController()) navigation->pushViewController(select, true);
}

// The pushed screens receive the same configuration object, so edits made to it there reach this
// table through these callbacks too.
void F2HomeCustomizeViewController::didAddWidget(F2WidgetConfiguration&, const Widget&, int) { reload(); }
void F2HomeCustomizeViewController::didRemoveWidget(F2WidgetConfiguration&, const Widget&) { reload(); }
void F2HomeCustomizeViewController::didChangeBannerWidget(F2WidgetConfiguration&, const Widget&) { reload(); }
