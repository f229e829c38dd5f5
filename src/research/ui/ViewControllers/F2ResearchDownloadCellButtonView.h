#pragma once

#include <cstdint>
#include <memory>

#include "platform/ui/Control.h"

namespace platform::ui {
class ImageView;
}
class F2ResearchDownloadCellButton;

// The view of a research row's download button: the check box ("global_checkbox", filled when
// checked) centred in the row's left column. A tap goes to the button model (which toggles or
// opens); the view redraws whenever the model's displayGeneration has moved since it last drew.
class F2ResearchDownloadCellButtonView : public platform::ui::Control {
public:
    static std::shared_ptr<F2ResearchDownloadCellButtonView> create(std::shared_ptr<F2ResearchDownloadCellButton> model);
    explicit F2ResearchDownloadCellButtonView(std::shared_ptr<F2ResearchDownloadCellButton> model);

    const std::shared_ptr<F2ResearchDownloadCellButton>& model() const { return model_; }
    // Redraws when the model changed since the last drawing.
    void refresh();
    const std::shared_ptr<platform::ui::ImageView>& checkBox() const { return checkBox_; }

    void layoutSubviews() override;
    void setHighlighted(bool highlighted) override;

private:
    void draw();
    std::shared_ptr<F2ResearchDownloadCellButton> model_;
    std::shared_ptr<platform::ui::ImageView> checkBox_;
    std::uint64_t drawnGeneration_ = ~std::uint64_t{0};
};
