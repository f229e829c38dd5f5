#pragma once

#include <memory>
#include <string>

#include "src/tables/F2TableView/F2TableViewCell.h"

namespace platform::ui {
class Label;
}

// A row of the send options that can also show two lines of its own: a title in white and, under
// it, a grey subtitle of up to two lines. Both labels turn black when the row is highlighted; their
// frames follow the cell's width on every layout.
class F2MessageComposeSettingsDetailedTableViewCell : public F2TableViewCell {
public:
    static std::shared_ptr<F2MessageComposeSettingsDetailedTableViewCell> create(platform::ui::TableViewCellStyle style,
                                                                                std::string reuseIdentifier);
    using F2TableViewCell::F2TableViewCell;

    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<platform::ui::Label>& subtitleLabel() const { return m_subtitleLabel; }
    void layoutSubviews() override;

protected:
    void initialize() override;

private:
    std::shared_ptr<platform::ui::Label> m_titleLabel;
    std::shared_ptr<platform::ui::Label> m_subtitleLabel;
};
