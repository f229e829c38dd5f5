#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "src/tables/F2TableView/F2TableViewCell.h"

// The base cell of table widgets. It learns whether it is shown in a turned table (layout 1) when
// it is attached, and forgets it (layout 0) when it is reused.
class F2TableWidgetCell : public F2TableViewCell {
public:
    static std::shared_ptr<F2TableWidgetCell> create(
        platform::ui::TableViewCellStyle style = platform::ui::TableViewCellStyle::Default, std::string reuseIdentifier = {});
    using F2TableViewCell::F2TableViewCell;

    void willAddToTableView(F2TableView& tableView, const IndexPath& indexPath, int sectionPosition) override;
    void prepareForReuse() override;

    std::int32_t widgetLayout() const { return widgetLayout_; }
    void setWidgetLayout(std::int32_t layout) { widgetLayout_ = layout; }

private:
    std::int32_t widgetLayout_ = 0;
};
