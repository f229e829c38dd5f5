/*
 * Turns a model's range and first two points into two fractions of the track and shows a marker
 * for each. Setup only stores the fractions and asks for layout; layout maps them to positions, so
 * a new cell width moves the markers without needing the model again. NaN stands for no value:
 * reuse stores it and layout then hides the marker.
 */
#include "src/tables/G2Grid/Cells/G2GridCellDotPlot.h"

#include <algorithm>

#include "platform/ui/Screen.h"
#include "src/tables/G2Grid/Cells/G2GridDotView.h"
#include "src/tables/G2Grid/G2GridCellDataModel.h"
#include "src/tables/G2Grid/G2GridCellProperty.h"

namespace {

constexpr double kDotPlotMarkerSize = 8.0;
constexpr double kDotPlotTrackInset = 5.0;

// NaN is unequal to itself, so a plain comparison would take NaN after NaN for a change and ask
// for layout again.
bool sameFloat(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }

}  // namespace

G2GridCellDotPlot::G2GridCellDotPlot(const platform::ui::Rect& frame) : G2GridCell(frame) {
    track_ = platform::ui::View::create({0, 0, contentView()->bounds().width(), 1.0});
    track_->setBackgroundColor(trackColor_);
    dot1_ = G2GridDotView::create({0, 0, kDotPlotMarkerSize, kDotPlotMarkerSize});
    dot1_->setBackgroundColor(Color::clear());
    dot1_->setShape(0);
    dot2_ = G2GridDotView::create({0, 0, kDotPlotMarkerSize, kDotPlotMarkerSize});
    dot2_->setBackgroundColor(Color::clear());
    dot2_->setShape(1);
    contentView()->addSubview(track_);
    contentView()->addSubview(dot1_);
    contentView()->addSubview(dot2_);
}

G2GridCellDotPlot::~G2GridCellDotPlot() = default;

bool G2GridCellDotPlot::cellCanHandleDataModel(const G2GridCellDataModel& data) { return data.type == 10; }

void G2GridCellDotPlot::setupWithDataModel(const std::shared_ptr<G2GridCellDataModel>& data, std::uint32_t column,
                                           const platform::ui::IndexPath& row) {
    (void)column;
    (void)row;
    setDataModel(data);
    if (!data) return;
    // A missing property or number reads as 0, so a model without "minimum" gets a range that
    // starts at 0.
    auto number = [](const std::shared_ptr<G2GridCellProperty>& p) {
        return p && p->numberValue ? static_cast<float>(*p->numberValue) : 0.0f;
    };
    const float minimum = number(data->propertyForKey("minimum"));
    const float maximum = number(data->propertyForKey("maximum"));
    auto points = data->propertyForKey("points");
    // Equal bounds would divide by zero below. After a reuse the values left in place are NaN, so
    // both markers stay hidden.
    if (!points || points->arrayValue.size() <= 1 || maximum == minimum) return;
    // In a range of 10 to 30, a point of 15 gives 0.25. A point of 40 gives 1.5, which is stored
    // as it is and pinned to the track's end by layout.
    setPlot1Value((number(points->arrayValue[0]) - minimum) / (maximum - minimum));
    setPlot2Value((number(points->arrayValue[1]) - minimum) / (maximum - minimum));
}

void G2GridCellDotPlot::setPlot1Value(float value) {
    if (sameFloat(value, plot1Value_)) return;
    plot1Value_ = value;
    setNeedsLayout();
}

void G2GridCellDotPlot::setPlot2Value(float value) {
    if (sameFloat(value, plot2Value_)) return;
    plot2Value_ = value;
    setNeedsLayout();
}

void G2GridCellDotPlot::setPlot1Color(std::optional<Color> color) {
    if (color) dot1_->setDotColor(*color);
}

void G2GridCellDotPlot::setPlot2Color(std::optional<Color> color) {
    if (color) dot2_->setDotColor(*color);
}

void G2GridCellDotPlot::prepareForReuse() {
    G2GridCell::prepareForReuse();
    setPlot1Value(NAN);
    setPlot2Value(NAN);
}

void G2GridCellDotPlot::setHighlighted(bool highlighted) {
    G2GridCell::setHighlighted(highlighted);
    track_->setBackgroundColor(highlighted ? highlightedTrackColor_ : trackColor_);
}

void G2GridCellDotPlot::layoutSubviews() {
    G2GridCell::layoutSubviews();
    const platform::ui::Rect content = contentView()->bounds();
    auto& screen = platform::ui::Screen::main();
    const double trackHeight = track_->frame().height();
    const double trackWidth = content.width() - kDotPlotTrackInset - kDotPlotTrackInset;
    track_->setFrame({kDotPlotTrackInset, screen.roundToPixels((content.height() - trackHeight) * 0.5), trackWidth, trackHeight});
    auto place = [&](G2GridDotView& dot, float value) {
        // Handled before the clamp, which cannot turn NaN into a position.
        if (std::isnan(value)) {
            dot.setHidden(true);
            return;
        }
        dot.setHidden(false);
        // With content 110 wide the track is 100, so 0.25 gives 25 and an 8-point marker starts at
        // 5 + 25 - 4 = 26, centred on its value. The inner max keeps the upper limit from falling
        // below the lower one, which std::clamp requires, when the content is narrower than both
        // insets.
        const double t = std::clamp(trackWidth * value, 0.0, std::max(trackWidth, 0.0));
        const platform::ui::Size size = dot.frame().size;
        dot.setFrame({screen.roundToPixels(kDotPlotTrackInset + t - size.width * 0.5),
                      screen.roundToPixels((content.height() - size.height) * 0.5), size.width, size.height});
    };
    place(*dot1_, plot1Value_);
    place(*dot2_, plot2Value_);
}
