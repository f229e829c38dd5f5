#pragma once

#include <memory>
#include <string>

#include "src/tables/F2TableView/F2TableViewCell.h"

// A row of the news browse tree: its text moved right by 10 points per level of depth. The level
// is 0 when made and after every reuse.
class F2NewsNodeCell : public F2TableViewCell {
public:
    static constexpr double kIndentationStep = 10.0;
    static std::shared_ptr<F2NewsNodeCell> create(const std::string& reuseIdentifier);
    using F2TableViewCell::F2TableViewCell;

    int indentationLevel() const { return m_indentationLevel; }
    void setIndentationLevel(int level) {
        m_indentationLevel = level;
        setNeedsLayout();
    }

    void prepareForReuse() override;
    void layoutSubviews() override;

private:
    int m_indentationLevel = 0;
};
