/*
 * Limits a pan to touches that start near chosen edges, by testing the start point against the
 * window's bounds.
 */
#include "platform/ui/ScreenEdgePanGestureRecognizer.h"

#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace platform::ui {

std::shared_ptr<ScreenEdgePanGestureRecognizer> ScreenEdgePanGestureRecognizer::create(Action action) {
    auto recognizer = std::make_shared<ScreenEdgePanGestureRecognizer>();
    if (action) recognizer->addTarget(std::move(action));
    return recognizer;
}

bool ScreenEdgePanGestureRecognizer::acceptsStart(Point p) const {
    // The screen's bounds stand in while the recognizer has no view or its view no window.
    Rect area = Screen::main().bounds();
    if (auto view = this->view()) {
        if (auto window = view->window()) area = window->bounds();
    }
    // One matching edge is enough. In a 320-point-wide area, Right accepts x from 300 up; with no
    // edges set, nothing is accepted.
    return (hasEdge(edges_, RectEdge::Left) && p.x <= area.minX() + kEdgeWidth) ||
           (hasEdge(edges_, RectEdge::Right) && p.x >= area.maxX() - kEdgeWidth) ||
           (hasEdge(edges_, RectEdge::Top) && p.y <= area.minY() + kEdgeWidth) ||
           (hasEdge(edges_, RectEdge::Bottom) && p.y >= area.maxY() - kEdgeWidth);
}

}  // namespace platform::ui
