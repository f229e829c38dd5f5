/*
 * Declares a table cell that shares ownership of its buttons and reports how many it holds.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "src/tables/F2TableView/F2TableViewCell.h"

namespace platform::ui {
class Button;
}

// The pad's resources strip of the details: its buttons in a row, 115 by 100 each, 10 apart.
// 130 points. Main thread.
class F2EVTSResourcesCellPad : public F2TableViewCell {
public:
    static std::shared_ptr<F2EVTSResourcesCellPad> create(const std::string& reuseIdentifier = "F2EVTSResourcesCellPad");
    using F2TableViewCell::F2TableViewCell;

    // The buttons' top of 15 and height of 100 leave 15 below them, so this changes along with the
    // frame in layoutSubviews.
    static double cellHeight() { return 130; }
    // There is no call that takes a button out, so the strip only grows.
    void addButton(const std::shared_ptr<platform::ui::Button>& button);
    bool isEmpty() const { return buttonArray_.empty(); }
    int numResources() const { return static_cast<int>(buttonArray_.size()); }
    // Refers to the live list, so an addButton call during iteration can invalidate the iterators.
    const std::vector<std::shared_ptr<platform::ui::Button>>& buttonArray() const { return buttonArray_; }

    void layoutSubviews() override;

protected:
    void initialize() override;

private:
    std::vector<std::shared_ptr<platform::ui::Button>> buttonArray_;
};
