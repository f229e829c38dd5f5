#pragma once

#include <memory>
#include <optional>

#include "platform/ui/View.h"
#include "src/tables/F2TableView/F2TableViewHeaderFooterProtocol.h"

namespace platform::ui {
class Label;
}

// A note below a whole table (a table's footer view), in the section footer's style.
class F2TableViewFooter : public platform::ui::View, public F2TableViewHeaderFooterProtocol {
public:
    static std::shared_ptr<F2TableViewFooter> create(const platform::ui::Rect& frame);
    explicit F2TableViewFooter(const platform::ui::Rect& frame);

    void willAddToTableView(F2TableView& tableView) override;
    void layoutSubviews() override;
    void setBackgroundColor(std::optional<platform::ui::Color> color) override;

    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return titleLabel_; }
    std::shared_ptr<F2TableView> tableView() const { return tableView_.lock(); }

private:
    std::shared_ptr<platform::ui::Label> titleLabel_;
    std::weak_ptr<F2TableView> tableView_;
};
