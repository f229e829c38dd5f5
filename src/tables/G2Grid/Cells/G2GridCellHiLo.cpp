/*
 * Turns three numeric properties of a data model into a share and draws it as a bar just above the
 * bottom border of a text cell. Setup and reuse only store a new share and request a layout; the
 * layout pass then works out the bar's frame and visibility. A share of NaN means no value and
 * hides the bar.
 */
#include "src/tables/G2Grid/Cells/G2GridCellHiLo.h"

#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "src/tables/G2Grid/G2GridCellDataModel.h"
#include "src/tables/G2Grid/G2GridCellProperty.h"
#include "src/tables/G2Grid/G2GridTunables.h"

G2GridCellHiLo::G2GridCellHiLo(const platform::ui::Rect& frame) : G2GridCellText(frame) {
    bar_ = platform::ui::View::create({0, 0, 0, 3});
    bar_->setHidden(true);
    contentView()->addSubview(bar_);
}

G2GridCellHiLo::~G2GridCellHiLo() = default;

bool G2GridCellHiLo::cellCanHandleDataModel(const G2GridCellDataModel& data) { return data.type == 11; }

void G2GridCellHiLo::setupWithDataModel(const std::shared_ptr<G2GridCellDataModel>& data, std::uint32_t column,
                                        const platform::ui::IndexPath& row) {
    (void)row;
    setDataModel(data);
    if (!data) return;
    setText(data->stringValue);
    // A property that is absent or has no number counts as 0. With neither limit given, max equals
    // min and the share is set to 0 without dividing by zero.
    auto number = [&](const char* key) {
        auto p = data->propertyForKey(key);
        return p && p->numberValue ? *p->numberValue : 0.0;
    };
    const double max = number("max");
    const double min = number("min");
    const double value = number("value");
    setPcValue(max == min ? 0.0 : std::fabs(value) / (max - min));
    if (column == 0) paddingHorizontalLeft_ += data->indentDepth * kG2GridTunableRowNestingIndentNormal;
}

void G2GridCellHiLo::setPcValue(double value) {
    // NaN never equals itself, so the second test keeps a repeated NaN from requesting another
    // layout.
    if (value == pcValue_ || (std::isnan(value) && std::isnan(pcValue_))) return;
    pcValue_ = value;
    setNeedsLayout();
}

void G2GridCellHiLo::setLineColor(std::optional<Color> color) {
    lineColor_ = color;
    bar_->setBackgroundColor(color);
}

void G2GridCellHiLo::setCellBorderWidth(double width) {
    G2GridCellText::setCellBorderWidth(width);
    setNeedsLayout();
}

void G2GridCellHiLo::prepareForReuse() {
    G2GridCellText::prepareForReuse();
    setPcValue(NAN);
    // The indent is added at every setup, so a reused cell starts again from no padding.
    paddingHorizontalLeft_ = 0;
}

void G2GridCellHiLo::layoutSubviews() {
    G2GridCellText::layoutSubviews();
    if (std::isnan(pcValue_)) {
        bar_->setHidden(true);
        return;
    }
    const double b = cellBorderWidth();
    const platform::ui::Rect content = contentView()->bounds();
    const double scale = platform::ui::Screen::main().scale();
    // Rounds to whole device pixels: content width 100, border 1, share 0.25 and scale 2 give 98 *
    // 0.25 * 2 = 49 pixels, or 24.5 points.
    const double width = std::round((content.width() - 2 * b) * std::fabs(pcValue_) * scale) / scale;
    const double height = bar_->frame().height();
    const double x = pcValue_ > 0 ? content.minX() + b : content.maxX() - b - width;
    bar_->setFrame({x, content.height() - b - height, width, height});
    bar_->setHidden(false);
}
