#pragma once

#include <memory>

#include "platform/ui/View.h"

// The dark grey gradient of popover panels: 0.44 grey at the top to 0.26 at the bottom; on views
// taller than 80 points the lighter grey holds for the top 65 points.
class F2PopoverGradientView : public platform::ui::View {
public:
    static constexpr double kLightGrey = 0.44;
    static constexpr double kDarkGrey = 0.26;
    static constexpr double kShortHeight = 80;
    static constexpr double kLightBand = 65;

    static std::shared_ptr<F2PopoverGradientView> create(const platform::ui::Rect& frame = {});
    using View::View;

    // Where the lighter stop sits (0 to 1) for a drawn height.
    static double lightStopLocation(double height);

    bool drawsContent() const override { return true; }
    void draw(platform::ui::GraphicsContext& context, const platform::ui::Rect& rect) override;
};
