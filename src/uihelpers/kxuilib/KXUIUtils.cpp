#include "src/uihelpers/kxuilib/KXUIUtils.h"

platform::ui::Gradient KXUIUtils::createGradientWithColors(const std::vector<platform::ui::Color>& colors) {
    platform::ui::Gradient gradient;
    const std::size_t count = colors.size();
    for (std::size_t i = 0; i < count; ++i) {
        const double location = count > 1 ? static_cast<double>(i) / static_cast<double>(count - 1) : 0.0;
        const auto& c = colors[i];
        gradient.stops.push_back({location, platform::ui::Color(c.red, c.green, c.blue, c.alpha)});
    }
    return gradient;
}
