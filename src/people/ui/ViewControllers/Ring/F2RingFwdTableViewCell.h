#pragma once

#include <memory>
#include <string>

#include "src/tables/F2TableView/F2TableViewCell.h"

namespace platform::ui {
class Label;
}

// The two-line cell of one forwarding entry: "From <type>" over the extension's number, the
// destination as the detail text.
class F2RingFwdTableViewCell : public F2TableViewCell {
public:
    static std::shared_ptr<F2RingFwdTableViewCell> create(const std::string& reuseIdentifier);
    using F2TableViewCell::F2TableViewCell;
    const std::shared_ptr<platform::ui::Label>& fromTypeLabel() const { return m_fromTypeLabel; }
    const std::shared_ptr<platform::ui::Label>& fromNumberLabel() const { return m_fromNumberLabel; }

private:
    std::shared_ptr<platform::ui::Label> m_fromTypeLabel;
    std::shared_ptr<platform::ui::Label> m_fromNumberLabel;
};
