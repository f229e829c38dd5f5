#pragma once

#include <memory>
#include <string>

#include "platform/ui/Button.h"

namespace platform::ui {
class Image;
class ImageView;
}  // namespace platform::ui

// One button of the pad's resources strip: a large icon over its caption on a gray tile.
class F2EVTSResourceButtonPad : public platform::ui::Button {
public:
    static std::shared_ptr<F2EVTSResourceButtonPad> create(std::shared_ptr<platform::ui::Image> image,
                                                          std::shared_ptr<platform::ui::Image> highlightedImage, const std::string& caption);
    using platform::ui::Button::Button;

    void setHighlighted(bool highlighted) override;
    const std::shared_ptr<platform::ui::ImageView>& iconView() const { return iconView_; }
    void layoutSubviews() override;

private:
    std::shared_ptr<platform::ui::ImageView> iconView_;
};
