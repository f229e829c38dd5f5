#pragma once

#include <memory>

#include "platform/ui/Control.h"

namespace platform::ui {
class ImageView;
}
class F2LabelAvenirHeavy;

// The pad list's filter button: "Filter" with a drop-down mark beside it, both grey while the
// button is pressed or selected.
class F2EVTSEventTypeButton : public platform::ui::Control {
public:
    static std::shared_ptr<F2EVTSEventTypeButton> create(const platform::ui::Rect& frame = {});
    explicit F2EVTSEventTypeButton(const platform::ui::Rect& frame);

    void setSelected(bool selected) override;
    void setHighlighted(bool highlighted) override;
    void setSelectedStyle(bool selected);
    // Insets, label, 10 points and the mark wide; the higher of the two plus the insets high.
    void sizeToFit();

    const platform::ui::EdgeInsets& edgeInsets() const { return edgeInsets_; }
    void setEdgeInsets(platform::ui::EdgeInsets insets) { edgeInsets_ = insets; }
    const std::shared_ptr<F2LabelAvenirHeavy>& typeLabel() const { return typeLabel_; }
    const std::shared_ptr<platform::ui::ImageView>& iconImage() const { return iconImage_; }

    void layoutSubviews() override;

private:
    std::shared_ptr<F2LabelAvenirHeavy> typeLabel_;
    std::shared_ptr<platform::ui::ImageView> iconImage_;
    platform::ui::EdgeInsets edgeInsets_;
};
