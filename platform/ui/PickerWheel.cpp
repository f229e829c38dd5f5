/*
 * Draws a picker column around its middle band and turns a finger's path into a number of rows.
 * Offsets count from the selected row, positive ones lying below it. end returns such an offset
 * and leaves changing the selection to the caller.
 */
#include "platform/ui/PickerWheel.h"

#include <cmath>

#include "platform/ui/Font.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/Touch.h"

namespace platform::ui {

Rect PickerWheel::band(const Rect& bounds) { return {bounds.x(), bounds.midY() - kRowHeight / 2, bounds.width(), kRowHeight}; }

void PickerWheel::drawColumn(GraphicsContext& context, const Rect& column, double shift, double fontSize,
                             const std::function<std::optional<Row>(long offset)>& row) {
    const Font font = Font::systemFont(fontSize);
    // Half the column in whole rows, plus two for the part cut off by the cast and for rows a
    // shift brings in: a column five rows high gives 2 + 2, offsets −4 to 4. The clip cuts what
    // sticks out.
    const long reach = static_cast<long>(column.height() / 2 / kRowHeight) + 2;
    context.save();
    context.clipToRect(column);
    for (long offset = -reach; offset <= reach; ++offset) {
        const std::optional<Row> entry = row(offset);
        if (!entry || entry->title.empty()) continue;
        const Size size = measureText(entry->title, font);
        const double y = column.midY() + offset * kRowHeight + shift - size.height / 2;
        context.drawText(entry->title, {column.midX() - size.width / 2, y}, font, entry->color);
    }
    context.restore();
}

void PickerWheel::claim(const std::shared_ptr<Touch>& touch) {
    if (!touch) return;
    for (const auto& recognizer : touch->gestureRecognizers()) {
        // The cast matches subclasses of the pan too; other recognizers keep the touch.
        if (dynamic_cast<PanGestureRecognizer*>(recognizer.get())) recognizer->ignoreTouch(touch);
    }
}

long PickerWheel::end(Point point, const Rect& bounds) {
    if (!active_) return 0;
    active_ = false;
    shift_ = 0;
    const double dx = point.x - start_.x;
    const double dy = point.y - start_.y;
    // A tap picks the row under the finger: one row height below the middle gives 1.
    if (std::hypot(dx, dy) <= kTapSlop) return std::lround((point.y - bounds.midY()) / kRowHeight);
    // Dragging up brings later rows, hence the minus: 1.6 row heights up gives 2.
    return std::lround(-dy / kRowHeight);
}

}  // namespace platform::ui
