#include "src/theme/F2ToastArea/F2ToastArea.h"

std::shared_ptr<F2ToastArea> F2ToastArea::create(const platform::ui::Rect& frame) {
    return std::make_shared<F2ToastArea>(frame);
}

F2ToastArea::F2ToastArea(const platform::ui::Rect& frame) : View(frame) {
    setBackgroundColor(platform::ui::Color::clear());
}

bool F2ToastArea::pointInside(platform::ui::Point point, const platform::ui::Event* event) const {
    for (const auto& subview : subviews()) {
        const auto origin = subview->frame().origin;
        if (subview->pointInside({point.x - origin.x, point.y - origin.y}, event)) return true;
    }
    return false;
}
