#pragma once

#include <functional>

#include "src/tables/F2TableView/F2TableViewCell.h"

namespace platform::ui {
class Slider;
}

// A row with a slider: regular (70 points: title, value at its right, slider below) or compact
// (44 points: title and slider on one line). `onChange` hears the value, shown with two decimals.
class F2TableViewCellSlider : public F2TableViewCell {
public:
    static std::shared_ptr<F2TableViewCellSlider> cell();
    static std::shared_ptr<F2TableViewCellSlider> compactCell();
    using F2TableViewCell::F2TableViewCell;

    const std::shared_ptr<platform::ui::Slider>& slider() const { return slider_; }
    int cellStyle() const { return cellStyle_; }
    void didChange();
    void layoutSubviews() override;

    std::function<void(float)> onChange;

private:
    static std::shared_ptr<F2TableViewCellSlider> withStyle(int style);

    std::shared_ptr<platform::ui::Slider> slider_;
    int cellStyle_ = 0;
};
