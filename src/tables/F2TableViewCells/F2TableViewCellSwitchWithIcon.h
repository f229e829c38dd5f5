/*
 * Adds an image and an image view of its own to the state of the inherited switch row; `iconImage`
 * hands out a reference to the cell's own pointer, so copy it to keep the image beyond the cell.
 */
#pragma once

#include "src/tables/F2TableViewCells/F2TableViewCellSwitch.h"

namespace platform::ui {
class Image;
class ImageView;
}

// The switch row with an icon left of its title.
class F2TableViewCellSwitchWithIcon : public F2TableViewCellSwitch {
public:
    static std::shared_ptr<F2TableViewCellSwitchWithIcon> create();
    using F2TableViewCellSwitch::F2TableViewCellSwitch;

    const std::shared_ptr<platform::ui::Image>& iconImage() const { return iconImage_; }
    void setIconImage(std::shared_ptr<platform::ui::Image> image);
    void layoutSubviews() override;

private:
    std::shared_ptr<platform::ui::Image> iconImage_;
    std::shared_ptr<platform::ui::ImageView> iconImageView_;
};
