#pragma once

#include <memory>

#include "platform/ui/Geometry.h"
#include "platform/ui/View.h"

namespace platform::ui {
class ImageView;
class Layer;
}  // namespace platform::ui

class F2PopoverGradientView;

// The look of every popover: a gradient panel with rounded corners and a stretchable border, and
// an arrow of the same gradient pointing up (1), down (2), left (4) or right (8) from the middle
// of its side moved by the arrow offset. The panel gives the arrow's side 14 points.
class F2PopoverBackgroundView : public platform::ui::View {
public:
    enum ArrowDirection : unsigned { Up = 1, Down = 2, Left = 4, Right = 8, Any = 15 };
    // Which background a popover uses: the plain one or the one for content under a navigation
    // bar (2 points above the content instead of 8).
    enum class Kind { Plain, Navigation };

    static constexpr double kArrowHeight = 14;
    static constexpr double kArrowBase = 29;
    static constexpr double kArrowImageHeight = 19;
    static constexpr double kCornerRadius = 7;
    static constexpr double kBorderCap = 13;

    static std::shared_ptr<F2PopoverBackgroundView> create(Kind kind, const platform::ui::Rect& frame);
    static double arrowHeight() { return kArrowHeight; }
    static double arrowBase() { return kArrowBase; }
    static platform::ui::EdgeInsets contentViewInsets(Kind kind = Kind::Plain);
    static bool wantsDefaultContentAppearance() { return false; }

    explicit F2PopoverBackgroundView(const platform::ui::Rect& frame, Kind kind = Kind::Plain);
    ~F2PopoverBackgroundView() override;

    Kind kind() const { return kind_; }
    unsigned arrowDirection() const { return arrowDirection_; }
    void setArrowDirection(unsigned direction);
    double arrowOffset() const { return arrowOffset_; }
    void setArrowOffset(double offset);

    const std::shared_ptr<platform::ui::ImageView>& borderView() const { return borderView_; }
    const std::shared_ptr<platform::ui::ImageView>& arrowView() const { return arrowView_; }
    void layoutSubviews() override;

private:
    void build();

    Kind kind_;
    std::shared_ptr<F2PopoverGradientView> gradientBorder_;
    std::shared_ptr<F2PopoverGradientView> gradientArrow_;
    std::shared_ptr<platform::ui::Layer> arrowMask_;
    std::shared_ptr<platform::ui::Layer> borderMask_;
    std::shared_ptr<platform::ui::ImageView> borderView_;
    std::shared_ptr<platform::ui::ImageView> arrowView_;
    double arrowOffset_ = 0;
    unsigned arrowDirection_ = 0;
    bool built_ = false;
};
