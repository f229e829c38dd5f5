#pragma once

#include <memory>
#include <optional>

#include "platform/ui/View.h"
#include "src/tables/F2TableView/F2TableSectionHeaderProtocol.h"

namespace platform::ui {
class Label;
}

// A section footer: a note in small grey italics, placed with the table's cell margins; a tap is
// reported through the delegate's `didTapHeaderForSection`. Its background: its own
// `sectionFooterBackgroundColor`, else the table's.
class F2TableViewSectionFooter : public platform::ui::View, public F2TableSectionHeaderProtocol {
public:
    static std::shared_ptr<F2TableViewSectionFooter> create(const platform::ui::Rect& frame);
    explicit F2TableViewSectionFooter(const platform::ui::Rect& frame);

    void willAddToTableView(F2TableView& tableView, std::size_t section) override;
    void layoutSubviews() override;
    void setBackgroundColor(std::optional<platform::ui::Color> color) override;
    void didTap();

    // The inset of grouped cells at table width w.
    static double groupedCellMarginWithTableWidth(double width);
    // Where a footer note starts in a table of that look and width.
    static double noteLeft(const F2TableView& tableView);

    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return titleLabel_; }
    std::shared_ptr<F2TableView> tableView() const { return tableView_.lock(); }
    std::size_t section() const { return section_; }

    std::optional<platform::ui::Color> sectionFooterBackgroundColor;

private:
    void setUp();

    std::shared_ptr<platform::ui::Label> titleLabel_;
    std::weak_ptr<F2TableView> tableView_;
    std::size_t section_ = 0;
};
