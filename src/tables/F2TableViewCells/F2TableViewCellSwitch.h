#pragma once

#include <functional>

#include "src/tables/F2TableView/F2TableViewCell.h"

namespace platform::ui {
class Switch;
}

// A row with an on/off switch at its right edge (and, made with a subtitle, up to three lines of
// note under the title); `onChange` hears the switch's new state.
class F2TableViewCellSwitch : public F2TableViewCell {
public:
    static std::shared_ptr<F2TableViewCellSwitch> create(std::string reuseIdentifier = {});
    static std::shared_ptr<F2TableViewCellSwitch> createWithSubtitle(const std::string& subtitle);

    using F2TableViewCell::F2TableViewCell;

    const std::shared_ptr<platform::ui::Switch>& onOffSwitch() const { return onOffSwitch_; }
    void didChange();
    void layoutSubviews() override;

    std::function<void(bool)> onChange;

protected:
    void initialize() override;

private:
    void sizeSubtitle();

    std::shared_ptr<platform::ui::Switch> onOffSwitch_;
};
