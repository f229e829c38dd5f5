#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

namespace platform::ui {

class GraphicsContext;
class Touch;

// What a picker's wheels share: rows of kRowHeight around a middle band, and a finger that turns
// one wheel. A vertical drag moves the wheel by one row per row height dragged (rounded when the
// finger lifts); a finger that barely moves is a tap, which brings the row under it to the band.
class PickerWheel {
public:
    static constexpr double kRowHeight = 36;
    // Movement up to this many points is still a tap.
    static constexpr double kTapSlop = 8;

    struct Row {
        std::string title;
        Color color;
    };

    // The middle band across `bounds`.
    static Rect band(const Rect& bounds);
    // The rows of one wheel in `column`: row 0 in the band, `row(offset)` gives each neighbour's
    // title (nullopt where the wheel has no row), drawn `shift` points down while a finger drags.
    static void drawColumn(GraphicsContext& context, const Rect& column, double shift, double fontSize,
                           const std::function<std::optional<Row>(long offset)>& row);

    // Keeps a finger that landed on a wheel from the drags of the views around it (a scrolling
    // list or form would otherwise take the vertical drag and cancel the turn).
    static void claim(const std::shared_ptr<Touch>& touch);

    void begin(Point point) { start_ = point, shift_ = 0, active_ = true; }
    void move(Point point) { if (active_) shift_ = point.y - start_.y; }
    // The rows the wheel turns for a finger lifted at `point` in a view of `bounds` (positive:
    // rows below the band come up).
    long end(Point point, const Rect& bounds);
    void cancel() { active_ = false, shift_ = 0; }

    bool active() const { return active_; }
    Point start() const { return start_; }
    // How far the dragged wheel is drawn down.
    double shift() const { return active_ ? shift_ : 0; }

private:
    Point start_;
    double shift_ = 0;
    bool active_ = false;
};

}  // namespace platform::ui
