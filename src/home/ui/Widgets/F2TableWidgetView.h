#pragma once

#include <memory>

#include "src/home/ui/Widgets/F2WidgetView.h"

class F2RotatingTableView;

// The content view of a table widget: a container filling the view (the strip layout turns it a
// quarter) holding a plain rotating table.
class F2TableWidgetView : public F2WidgetView {
public:
    static std::shared_ptr<F2TableWidgetView> create(std::string reuseIdentifier);
    explicit F2TableWidgetView(std::string reuseIdentifier);

    const std::shared_ptr<platform::ui::View>& tableViewContainer() const { return tableViewContainer_; }
    const std::shared_ptr<F2RotatingTableView>& tableView() const { return tableView_; }

private:
    void build();

    std::shared_ptr<platform::ui::View> tableViewContainer_;
    std::shared_ptr<F2RotatingTableView> tableView_;
};
