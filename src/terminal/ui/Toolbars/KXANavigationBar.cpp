/*
 * Drags the bar's superview by touches on the bar. touchesBegan records the panel's origin and the
 * grab point, and touchesMoved shifts the frame by the distance from that point; without a
 * superview or touches both hand over to the base class.
 */
#include "src/terminal/ui/Toolbars/KXANavigationBar.h"

#include "platform/ui/Touch.h"

namespace ui = platform::ui;

std::shared_ptr<KXANavigationBar> KXANavigationBar::create(const ui::Rect& frame) { return std::make_shared<KXANavigationBar>(frame); }

void KXANavigationBar::touchesBegan(const ui::TouchSet& touches, const ui::Event* event) {
    auto panel = superview();
    if (!panel || touches.empty()) return NavigationBar::touchesBegan(touches, event);
    m_locationBase = panel->frame().origin;
    m_touchBase = touches.front()->locationIn(panel.get());
}

void KXANavigationBar::touchesMoved(const ui::TouchSet& touches, const ui::Event* event) {
    auto panel = superview();
    if (!panel || touches.empty()) return NavigationBar::touchesMoved(touches, event);
    const auto at = touches.front()->locationIn(panel.get());
    auto frame = panel->frame();
    frame.origin = ui::Point{at.x - m_touchBase.x + m_locationBase.x, at.y - m_touchBase.y + m_locationBase.y};
    panel->setFrame(frame);
    // The panel's coordinates moved with it, so the next shift counts from this origin.
    m_locationBase = frame.origin;
}
