#pragma once

#include "src/tables/F2TableView/F2TableViewCell.h"

// A report topic's row: the check box, then the name over its detail line.
class F2PIBTableViewCell : public F2TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "F2PIBTopicCell";
    static std::shared_ptr<F2PIBTableViewCell> create() {
        return make<F2PIBTableViewCell>(platform::ui::TableViewCellStyle::Subtitle, kReuseIdentifier);
    }
    using F2TableViewCell::F2TableViewCell;
    void layoutSubviews() override;
};
