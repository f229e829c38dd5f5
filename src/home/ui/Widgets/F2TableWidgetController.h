#pragma once

#include <memory>

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "src/home/ui/Widgets/F2RotatingWidget.h"
#include "src/home/ui/Widgets/F2WidgetController.h"

class F2RotatingTableView;
class F2TableWidgetView;

// The base of list-shaped widgets: the content view holds a table that scrolls vertically with
// rows 70 points high in the column layout (0), and in the strip layout (1) is turned a quarter
// so that each row is a column 200 points wide. The table's scroll position never rests exactly
// at zero (it is moved to one point), which keeps the first row's top line drawn. Subclasses give
// the rows and cells.
class F2TableWidgetController : public F2WidgetController,
                                public F2RotatingWidget,
                                public platform::ui::TableViewDataSource,
                                public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kReuseIdentifier = "F2TableWidgetController";
    static constexpr const char* kCellIdentifier = "identifier";
    static constexpr double kColumnRowHeight = 70;
    static constexpr double kStripColumnWidth = 200;

    static std::shared_ptr<F2TableWidgetController> create(const std::shared_ptr<F2WidgetData>& data,
                                                           const std::shared_ptr<F2UserContext>& userContext);
    F2TableWidgetController(std::shared_ptr<F2WidgetData> data, const std::shared_ptr<F2UserContext>& userContext);

    std::shared_ptr<F2WidgetView> createWidgetView() override;
    void widgetViewWasAdded() override;
    void widgetViewWillRemove() override;
    void widgetViewDidLayoutSubviews() override;
    void setWidgetLayout(std::int32_t layout, platform::ui::Size size) override;
    void widgetLayoutDidChange(platform::ui::Size size) override;

    // The content view as a table widget view, and its table (none without a content view).
    std::shared_ptr<F2TableWidgetView> tableWidgetView() const;
    std::shared_ptr<F2RotatingTableView> tableView() const;
    // Moves the table off offset 0 by one point.
    void ensureScrollIsNotAtZero();

    // --- Table.
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRow(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void didEndScrollingAnimation(platform::ui::ScrollView& scrollView) override;
    void didEndDecelerating(platform::ui::ScrollView& scrollView) override;
    void didEndDragging(platform::ui::ScrollView& scrollView, bool willDecelerate) override;
    void didScrollToTop(platform::ui::ScrollView& scrollView) override;
};
