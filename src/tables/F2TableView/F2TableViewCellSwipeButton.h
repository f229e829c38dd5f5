#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace platform::ui {
class Image;
class ImageView;
class Label;
}
class F2TableViewCell;
class F2TableViewCellAction;

// One button lying under a swiped cell: a title or an image on a coloured background; a tap runs
// `selected`. The feature that makes it sets `parentCell` (held weakly).
class F2TableViewCellSwipeButton : public platform::ui::View {
public:
    using Selected = std::function<void(F2TableViewCellSwipeButton&)>;

    static std::shared_ptr<F2TableViewCellSwipeButton> create(const platform::ui::Rect& frame = {});
    // 0 "DELETE", 1 "CLEAR", anything else an empty button.
    static std::shared_ptr<F2TableViewCellSwipeButton> swipeButtonWithType(unsigned type);
    static std::shared_ptr<F2TableViewCellSwipeButton> createDeleteSwipeButton();
    static std::shared_ptr<F2TableViewCellSwipeButton> createClearSwipeButton();
    // Closes the parent cell, then runs the action.
    static std::shared_ptr<F2TableViewCellSwipeButton> swipeButtonWithAction(const std::shared_ptr<F2TableViewCellAction>& action);
    // None for no actions; one action upper-cased; several: "MORE", which offers them in a sheet.
    static std::shared_ptr<F2TableViewCellSwipeButton> swipeButtonWithActions(const std::vector<std::shared_ptr<F2TableViewCellAction>>& actions);

    explicit F2TableViewCellSwipeButton(const platform::ui::Rect& frame);

    void didTap();
    void layoutSubviews() override;

    const std::string& title() const { return title_; }
    void setTitle(const std::string& title);
    const std::shared_ptr<platform::ui::Image>& image() const { return image_; }
    void setImage(std::shared_ptr<platform::ui::Image> image);
    platform::ui::Color titleColour() const { return titleColour_; }
    void setTitleColour(platform::ui::Color colour);
    bool titleExists() const { return titleExists_; }
    bool imageExists() const { return imageExists_; }
    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::ui::ImageView>& imageView() const { return imageView_; }
    std::shared_ptr<F2TableViewCell> parentCell() const { return parentCell_.lock(); }
    void setParentCell(const std::shared_ptr<F2TableViewCell>& cell) { parentCell_ = cell; }

    Selected selected;

private:
    void setUp();

    std::string title_;
    std::shared_ptr<platform::ui::Image> image_;
    platform::ui::Color titleColour_;
    bool titleExists_ = false;
    bool imageExists_ = false;
    std::shared_ptr<platform::ui::Label> titleLabel_;
    std::shared_ptr<platform::ui::ImageView> imageView_;
    std::weak_ptr<F2TableViewCell> parentCell_;
};
