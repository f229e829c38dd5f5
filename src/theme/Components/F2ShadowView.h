#pragma once

#include <memory>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/View.h"

namespace platform::ui {
class GradientLayer;
}

// A gradient strip (a shadow under a bar or over a list), drawn by a gradient layer filling it.
class F2ShadowView : public platform::ui::View {
public:
    static std::shared_ptr<F2ShadowView> create(const platform::ui::Rect& frame, std::vector<platform::ui::Color> colors,
                                                std::vector<double> locations);
    // 320 × 6 points, black at alpha 0.7 (0.3) fading to nothing downwards.
    static std::shared_ptr<F2ShadowView> darkShadow();
    static std::shared_ptr<F2ShadowView> lightShadow();

    using View::View;
    const std::shared_ptr<platform::ui::GradientLayer>& gradientLayer() const { return m_gradientLayer; }
    void layoutSubviews() override;

private:
    std::shared_ptr<platform::ui::GradientLayer> m_gradientLayer;
};
