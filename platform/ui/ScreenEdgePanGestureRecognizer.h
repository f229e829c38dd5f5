#pragma once

#include <memory>

#include "platform/ui/PanGestureRecognizer.h"

namespace platform::ui {

enum class RectEdge : unsigned { None = 0, Top = 1u << 0, Left = 1u << 1, Bottom = 1u << 2, Right = 1u << 3, All = 15 };
constexpr RectEdge operator|(RectEdge a, RectEdge b) {
    return static_cast<RectEdge>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool hasEdge(RectEdge set, RectEdge e) { return (static_cast<unsigned>(set) & static_cast<unsigned>(e)) != 0; }

// A pan that begins only when its finger lands within kEdgeWidth points of one of `edges` of
// the window (it fails otherwise).
class ScreenEdgePanGestureRecognizer : public PanGestureRecognizer {
public:
    static constexpr double kEdgeWidth = 20;

    static std::shared_ptr<ScreenEdgePanGestureRecognizer> create(Action action = {});

    RectEdge edges() const { return edges_; }
    void setEdges(RectEdge edges) { edges_ = edges; }

protected:
    bool acceptsStart(Point locationInWindow) const override;

private:
    RectEdge edges_ = RectEdge::None;
};

}  // namespace platform::ui
