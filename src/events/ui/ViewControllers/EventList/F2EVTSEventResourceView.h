#pragma once

#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace platform::ui {
class Image;
class ImageView;
class Label;
}  // namespace platform::ui

// One resource mark of an event cell: an 18-point image (black when highlighted) with its name
// beside it, both centred vertically.
class F2EVTSEventResourceView : public platform::ui::View {
public:
    static std::shared_ptr<F2EVTSEventResourceView> create(const platform::ui::Rect& frame, std::shared_ptr<platform::ui::Image> image,
                                                          const std::string& text);
    explicit F2EVTSEventResourceView(const platform::ui::Rect& frame);

    const std::shared_ptr<platform::ui::ImageView>& imageView() const { return imageView_; }
    const std::shared_ptr<platform::ui::Label>& label() const { return label_; }
    void layoutSubviews() override;

private:
    std::shared_ptr<platform::ui::ImageView> imageView_;
    std::shared_ptr<platform::ui::Label> label_;
};
