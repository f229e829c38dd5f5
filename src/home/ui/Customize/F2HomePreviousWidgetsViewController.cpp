/*
 * Shows the widgets kept in the configuration's history as a list with checkboxes, where a tap
 * puts a widget back in the column or takes it out. reloadData merges the history into
 * widgetPrototypes_, whose order is the row order. The checkbox and the effect of a tap both
 * depend on whether the appender has a controller for the row's data. Changes go straight to the
 * configuration, without the delegate.
 */
#include "src/home/ui/Customize/F2HomePreviousWidgetsViewController.h"

#include <algorithm>

#include "platform/foundation/Bundle.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/View.h"
#include "src/diagnostics/metrics/F2Metrics.h"
#include "src/diagnostics/metrics/F2MetricsEvents.h"
#include "src/home/Configuration/F2WidgetConfigurationHistory.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/home/Widgets/F2WidgetPrototype.h"
#include "src/home/ui/Appender/F2WidgetAppender.h"
#include "src/home/ui/Configuration/F2WidgetConfiguration.h"
#include "src/home/ui/Widgets/F2WidgetController.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableViewCells/F2TableViewCellCheckbox.h"

using platform::ui::IndexPath;
using platform::ui::TableView;

std::shared_ptr<F2HomePreviousWidgetsViewController> F2HomePreviousWidgetsViewController::initWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, const std::shared_ptr<F2WidgetConfiguration>& configuration) {
    // The observer is registered once a shared_ptr owns the picker, which is too early to do in
    // the constructor.
    auto picker = std::make_shared<F2HomePreviousWidgetsViewController>(userContext, configuration);
    if (configuration) configuration->addObserver(picker);
    return picker;
}

F2HomePreviousWidgetsViewController::F2HomePreviousWidgetsViewController(const std::shared_ptr<F2UserContext>& userContext,
                                                                         std::shared_ptr<F2WidgetConfiguration> configuration)
    : F2HomeCustomizeViewControllerBase(userContext, std::move(configuration)) {
    setTitle(platform::Bundle::main().localizedString("Previous Widgets"));
}

F2HomePreviousWidgetsViewController::~F2HomePreviousWidgetsViewController() {
    // Balances the registration made in initWithUserContext.
    if (m_widgetConfiguration) m_widgetConfiguration->removeObserver(this);
}

void F2HomePreviousWidgetsViewController::viewDidLoad() {
    // The base installs a grouped table first; it is dropped for the plain one before the list is
    // filled, so the reload reaches the table that stays.
    F2HomeCustomizeViewControllerBase::viewDidLoad();
    // The same plain table as an app's picker.
    replaceTableView(F2TableView::create(view()->bounds(), platform::ui::TableViewStyle::Plain));
    reloadData();  // the list; the table loads it when first laid out
}

// Merges instead of rebuilding: entries already listed keep their rows even if the history no
// longer has them. With A and B listed and a history of C and A, only C is appended, giving A, B,
// C.
void F2HomePreviousWidgetsViewController::reloadData() {
    const auto history = m_widgetConfiguration ? m_widgetConfiguration->widgetsHistory() : nullptr;
    if (history) {
        for (const auto& prototype : history->previousWidgets()) {
            // Compares the widgets' data, not the prototype pointers. As the list grows during the
            // loop, equal entries within the history itself are also listed once.
            const bool listed = std::any_of(widgetPrototypes_.begin(), widgetPrototypes_.end(), [&](const auto& entry) {
                return entry && prototype && F2WidgetData::equal(entry->data(), prototype->data());
            });
            if (!listed) widgetPrototypes_.push_back(prototype);
        }
    }
    if (tableView_) tableView_->reloadData();
}

bool F2HomePreviousWidgetsViewController::isWidgetOnScreen(const std::shared_ptr<F2WidgetData>& data) {
    return visibleWidgetControllerForData(data) != nullptr;
}

bool F2HomePreviousWidgetsViewController::isWidgetOnScreenAtIndexPath(const IndexPath& indexPath) {
    // The range and null checks come before the data is read, so a row outside the list counts as
    // not on screen.
    return indexPath.row() < widgetPrototypes_.size() && widgetPrototypes_[indexPath.row()] &&
           isWidgetOnScreen(widgetPrototypes_[indexPath.row()]->data());
}

std::shared_ptr<F2WidgetController> F2HomePreviousWidgetsViewController::visibleWidgetControllerForData(
    const std::shared_ptr<F2WidgetData>& data) const {
    const auto context = userContext();
    // The conditional yields a temporary, which the const reference keeps alive to the end of the
    // method.
    const auto& appender = context ? context->widgetAppender() : nullptr;
    return appender ? appender->existingWidgetControllerForData(data) : nullptr;
}

std::size_t F2HomePreviousWidgetsViewController::numberOfRows(TableView&, std::size_t) { return widgetPrototypes_.size(); }

std::shared_ptr<platform::ui::TableViewCell> F2HomePreviousWidgetsViewController::cellForRow(TableView&, const IndexPath& indexPath) {
    auto cell = F2TableViewCellCheckbox::create(platform::ui::TableViewCellStyle::Default, "F2WidgetSelectionListViewController");
    cell->setAccessoryType(platform::ui::TableViewCellAccessoryType::None);
    const auto& prototype = widgetPrototypes_.at(indexPath.row());
    const std::string title = prototype->title().value_or(std::string());
    const std::string subtitle = prototype->subtitle().value_or(std::string());
    // A title "News" with the subtitle "Top" reads "News: Top"; without a subtitle it is just
    // "News", with no trailing colon.
    cell->textLabel()->setText(subtitle.empty() ? title : title + ": " + subtitle);
    // The state is worked out when the cell is built, so a later change shows only once the row is
    // built again.
    cell->setOn(isWidgetOnScreenAtIndexPath(indexPath));
    return cell;
}

void F2HomePreviousWidgetsViewController::logWidgetEvent(const char* event, const std::shared_ptr<F2WidgetController>& widget) {
    const auto context = userContext();
    // Without metrics or widget data the event is skipped; a missing app or key is logged as an
    // empty string.
    if (!context || !context->metrics() || !widget || !widget->widgetData()) return;
    const auto& data = widget->widgetData();
    context->metrics()->logEvent(event, platform::Value::dictionary({{"app", data->app().value_or("")},
                                                                     {"key", data->key().value_or("")},
                                                                     {"version", static_cast<std::int64_t>(data->version())}}));
}

void F2HomePreviousWidgetsViewController::didSelect(TableView& tableView, const IndexPath& indexPath) {
    // The checkbox carries the row's state, so the highlight is not kept.
    tableView.deselectRow(indexPath, true);
    if (!m_widgetConfiguration || indexPath.row() >= widgetPrototypes_.size()) return;
    // Held by value rather than as a reference into widgetPrototypes_, so it stays valid if the
    // change below leads to reloadData and the vector grows.
    const auto data = widgetPrototypes_[indexPath.row()]->data();
    const auto context = userContext();
    if (isWidgetOnScreen(data)) {
        // This shared_ptr keeps the controller alive past its removal, so that its data can still
        // be logged.
        if (auto widget = visibleWidgetControllerForData(data)) {
            m_widgetConfiguration->removeHomeWidget(widget);
            logWidgetEvent(kF2MetricsEventWidgetRemoved, widget);
        }
    } else if (auto widget = F2WidgetController::widgetControllerFromData(data, context)) {
        // Reached only if a new controller could be made from the stored data; otherwise the tap
        // changes nothing and logs nothing.
        m_widgetConfiguration->appendHomeWidget(widget);
        logWidgetEvent(kF2MetricsEventWidgetAdded, widget);
    }
}
