/*
 * Shows the widgets of one app as table rows and turns a tap into an add or a remove. Titles,
 * sections and prototypes come from `appWidgets_`, while the tick of a row comes from the
 * delegate, which is asked again on each reload, so no selection state is stored here. Changes of
 * the configuration, of the widget list or by a tap end in `reload()`, which rebuilds the rows.
 * The picker must be owned by a `shared_ptr`, because it registers itself as an observer through
 * one.
 */
#include "src/home/ui/Customize/F2HomeAppWidgetsViewController.h"

#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/View.h"
#include "src/home/Widgets/F2WidgetPrototype.h"
#include "src/home/ui/Appender/F2WidgetAppender.h"
#include "src/home/ui/Configuration/F2WidgetConfiguration.h"
#include "src/home/ui/Customize/F2HomeCustomizeProtocol.h"
#include "src/home/ui/Widgets/F2WidgetController.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/tables/F2TableViewCells/F2TableViewCellCheckbox.h"
#include "src/theme/F2SearchBar/F2SearchBar.h"

using platform::ui::IndexPath;
using platform::ui::TableView;

std::shared_ptr<F2HomeAppWidgetsViewController> F2HomeAppWidgetsViewController::initWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, const std::shared_ptr<F2WidgetConfiguration>& configuration) {
    auto picker = std::make_shared<F2HomeAppWidgetsViewController>(userContext, configuration);
    // Registration needs a `shared_ptr` to the picker, which does not exist yet inside the
    // constructor, so it is done here. A picker made through the constructor alone is not
    // registered with the configuration.
    if (configuration) configuration->addObserver(picker);
    return picker;
}

F2HomeAppWidgetsViewController::F2HomeAppWidgetsViewController(const std::shared_ptr<F2UserContext>& userContext,
                                                               std::shared_ptr<F2WidgetConfiguration> configuration)
    : F2HomeCustomizeViewControllerBase(userContext, std::move(configuration)) {}

F2HomeAppWidgetsViewController::~F2HomeAppWidgetsViewController() {
    // `shared_from_this()` no longer works during destruction, so the raw pointer identifies the
    // observer here.
    if (m_widgetConfiguration) m_widgetConfiguration->removeObserver(this);
}

// Swaps the list and moves the observation along with it: the old list is left before the pointer
// is overwritten, since afterwards it could no longer be reached from here. Setting the same list
// again returns early, without a second registration or a reload. Null is accepted and leaves an
// empty table.
void F2HomeAppWidgetsViewController::setAppWidgets(const std::shared_ptr<F2AppWidgets>& appWidgets) {
    if (appWidgets == appWidgets_) return;
    const auto self = std::static_pointer_cast<F2HomeAppWidgetsViewController>(shared_from_this());
    if (appWidgets_) appWidgets_->removeObserver(self);
    appWidgets_ = appWidgets;
    if (appWidgets_) appWidgets_->addObserver(self);
    reload();
}

void F2HomeAppWidgetsViewController::viewDidLoad() {
    // The order matters: the base class sets up first, then the table is swapped, and the search
    // bar is attached last so that it heads the new table and not the replaced one.
    F2HomeCustomizeViewControllerBase::viewDidLoad();
    // A picker lists its widgets in a plain table.
    replaceTableView(F2TableView::create(view()->bounds(), platform::ui::TableViewStyle::Plain));
    if (showSearch_) {
        searchBar_ = F2SearchBar::create(platform::ui::Rect(0, 0, view()->bounds().size.width, kSearchBarHeight));
        searchBar_->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth);
        tableView_->setTableHeaderView(searchBar_);
    }
}

void F2HomeAppWidgetsViewController::refreshWidgets() { reload(); }

void F2HomeAppWidgetsViewController::reload() {
    // Callbacks and `setAppWidgets` can arrive before the view has loaded, when there is no table
    // to refresh yet.
    if (tableView_) tableView_->reloadData();
}

std::size_t F2HomeAppWidgetsViewController::numberOfSections(TableView&) {
    return appWidgets_ ? appWidgets_->sectionCount() : 0;
}

std::size_t F2HomeAppWidgetsViewController::numberOfRows(TableView&, std::size_t section) {
    return appWidgets_ ? appWidgets_->widgetCountForSection(static_cast<unsigned>(section)) : 0;
}

std::optional<std::string> F2HomeAppWidgetsViewController::titleForHeader(TableView&, std::size_t section) {
    if (!appWidgets_) return std::nullopt;
    return appWidgets_->nameForSection(static_cast<unsigned>(section));
}

// The delegate decides what "on screen" means, so the same prototype can be ticked in a picker for
// the column and unticked in one for the banner. Without a delegate, a list or a prototype at that
// position the answer is false.
bool F2HomeAppWidgetsViewController::isWidgetOnScreenAtIndexPath(const IndexPath& indexPath) {
    const auto parent = delegate();
    if (!parent || !appWidgets_) return false;
    const auto prototype =
        appWidgets_->widgetForSection(static_cast<unsigned>(indexPath.section()), static_cast<unsigned>(indexPath.row()));
    return prototype && parent->isWidgetOnScreen(prototype->data());
}

void F2HomeAppWidgetsViewController::setCell(platform::ui::TableViewCell& cell, bool checked) const {
    if (isBanner()) {
        cell.setAccessoryType(checked ? platform::ui::TableViewCellAccessoryType::Checkmark
                                      : platform::ui::TableViewCellAccessoryType::None);
    } else if (auto* checkbox = dynamic_cast<F2TableViewCellCheckbox*>(&cell)) {
        checkbox->setOn(checked);
    }
}

std::shared_ptr<F2WidgetController> F2HomeAppWidgetsViewController::visibleWidgetControllerForData(
    const std::shared_ptr<F2WidgetData>& data) const {
    const auto context = userContext();
    const auto& appender = context ? context->widgetAppender() : nullptr;
    // A missing context or appender gives null, and `didSelect` then leaves the widget where it
    // is.
    return appender ? appender->existingWidgetControllerForData(data) : nullptr;
}

std::shared_ptr<platform::ui::TableViewCell> F2HomeAppWidgetsViewController::cellForRow(TableView&, const IndexPath& indexPath) {
    // The banner takes one widget, ticked like a choice; the column's widgets are switched on and off.
    return isBanner() ? bannerStyleCellForRow(indexPath) : newWidgetStyleCellForRow(indexPath);
}

std::shared_ptr<platform::ui::TableViewCell> F2HomeAppWidgetsViewController::bannerStyleCellForRow(const IndexPath& indexPath) {
    // A new cell is made for each request, not taken from a reuse queue, so no text or tick of
    // another row can linger in it.
    auto cell = F2TableViewCell::create(platform::ui::TableViewCellStyle::Default, kCellIdentifier);
    fillCell(*cell, indexPath);
    return cell;
}

std::shared_ptr<platform::ui::TableViewCell> F2HomeAppWidgetsViewController::newWidgetStyleCellForRow(const IndexPath& indexPath) {
    auto cell = F2TableViewCellCheckbox::create(platform::ui::TableViewCellStyle::Default, kCellIdentifier);
    cell->setAccessoryType(platform::ui::TableViewCellAccessoryType::None);
    fillCell(*cell, indexPath);
    return cell;
}

// Shared by both row forms. It uses `appWidgets_` unchecked and relies on `numberOfRows`, which
// reports 0 rows when there is no list. A position without a prototype keeps an empty label and is
// unticked.
void F2HomeAppWidgetsViewController::fillCell(platform::ui::TableViewCell& cell, const IndexPath& indexPath) {
    const auto prototype =
        appWidgets_->widgetForSection(static_cast<unsigned>(indexPath.section()), static_cast<unsigned>(indexPath.row()));
    if (prototype) {
        const std::string title = prototype->title().value_or(std::string());
        const std::string subtitle = prototype->subtitle().value_or(std::string());
        cell.textLabel()->setText(subtitle.empty() ? title : title + ": " + subtitle);
    }
    setCell(cell, isWidgetOnScreenAtIndexPath(indexPath));
}

void F2HomeAppWidgetsViewController::didSelect(TableView& tableView, const IndexPath& indexPath) {
    // Deselecting comes before the checks, so the highlight goes away even when the tap leads to
    // nothing.
    tableView.deselectRow(indexPath, true);
    const auto parent = delegate();
    const auto context = userContext();
    if (!parent || !appWidgets_) return;
    const auto prototype =
        appWidgets_->widgetForSection(static_cast<unsigned>(indexPath.section()), static_cast<unsigned>(indexPath.row()));
    if (!prototype) return;
    const auto& data = prototype->data();
    // The tap toggles by what the delegate reports now, not by the tick drawn in the cell, which
    // may be older. Removal needs the live controller, so it is looked up by its data; adding
    // builds a new controller, of the banner or the column kind.
    if (parent->isWidgetOnScreen(data)) {
        if (auto widget = visibleWidgetControllerForData(data)) parent->removeWidget(widget);
    } else {
        auto widget = isBanner() ? F2WidgetController::bannerWidgetControllerFromData(data, context)
                                : F2WidgetController::widgetControllerFromData(data, context);
        if (widget) parent->addWidget(widget);
    }
    // The results of `addWidget` and `removeWidget` are not used. The reload asks the delegate
    // again, so a widget it declined is drawn unticked.
    reload();
}
