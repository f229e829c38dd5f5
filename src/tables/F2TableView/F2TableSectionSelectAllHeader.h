#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/ui/View.h"
#include "src/tables/F2TableView/F2TableSectionHeaderProtocol.h"

namespace platform::ui {
class Button;
class Label;
}

// The header of multiple-choice lists: amber title, grey subtitle, and a "SELECT ALL" /
// "CLEAR ALL" button at the right. A press runs `touchUpInside` (which reads `selectAll` as the
// person saw it), then flips `selectAll`.
class F2TableSectionSelectAllHeader : public platform::ui::View, public F2TableSectionHeaderProtocol {
public:
    static std::shared_ptr<F2TableSectionSelectAllHeader> create(const platform::ui::Rect& frame);
    explicit F2TableSectionSelectAllHeader(const platform::ui::Rect& frame);

    void willAddToTableView(F2TableView& tableView, std::size_t section) override;
    void setBackgroundColor(std::optional<platform::ui::Color> color) override;
    void layoutSubviews() override;
    void didTouchUpInside();

    bool selectAll() const { return selectAll_; }
    void setSelectAll(bool selectAll);

    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::ui::Label>& subTitleLabel() const { return subTitleLabel_; }
    const std::shared_ptr<platform::ui::Button>& button() const { return button_; }
    std::shared_ptr<F2TableView> tableView() const { return tableView_.lock(); }

    std::optional<platform::ui::Color> sectionHeaderBackgroundColor;
    std::function<void()> touchUpInside;

private:
    void setUp();

    std::shared_ptr<platform::ui::Label> titleLabel_;
    std::shared_ptr<platform::ui::Label> subTitleLabel_;
    std::shared_ptr<platform::ui::Button> button_;
    std::weak_ptr<F2TableView> tableView_;
    bool selectAll_ = true;
};
