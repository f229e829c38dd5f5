/*
 * Extracts a level key from a prefixed text and hands it to an embedded view that shows the level,
 * keeping that view roughly centred. The level and colour accessors forward to the same view, so
 * the cell holds no copy of its own that could get out of step. Setup does not fill the inherited
 * text label.
 */
#include "src/tables/G2Grid/Cells/G2GridCellNewsHeat.h"

#include <charconv>
#include <cmath>

#include "src/tables/G2Grid/Cells/G2QuoteLineNewsHeatView.h"
#include "src/tables/G2Grid/G2GridCellDataModel.h"

namespace {
constexpr std::string_view kNewsHeatPrefix = "NEWS_HEAT_";
}

G2GridCellNewsHeat::G2GridCellNewsHeat(const platform::ui::Rect& frame) : G2GridCellText(frame) {
    newsHeatView_ = G2QuoteLineNewsHeatView::create(contentView()->frame());
    contentView()->addSubview(newsHeatView_);
}

G2GridCellNewsHeat::~G2GridCellNewsHeat() = default;

bool G2GridCellNewsHeat::cellCanHandleDataModel(const G2GridCellDataModel& data) {
    return data.type == 9 && data.stringValue.starts_with(kNewsHeatPrefix);
}

void G2GridCellNewsHeat::setupWithDataModel(const std::shared_ptr<G2GridCellDataModel>& data, std::uint32_t column,
                                            const platform::ui::IndexPath& row) {
    (void)column;
    (void)row;
    setDataModel(data);
    // Null data is stored, but the view keeps the level it last showed.
    if (!data) return;
    // A text without the prefix is used whole as the key.
    std::string key = data->stringValue.starts_with(kNewsHeatPrefix) ? data->stringValue.substr(kNewsHeatPrefix.size())
                                                                      : data->stringValue;
    if (data->maxBars == 5) {
        long value = 0;
        auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), value);
        // The key is lowered only if all of it is a number: "5" becomes "4", while "3x", a word or
        // an overflowing number passes unchanged. Since "1" is not lowered, "1" and "2" both end
        // as "1".
        if (error == std::errc() && end == key.data() + key.size() && value >= 2) key = std::to_string(value - 1);
    }
    newsHeatView_->setLevelKey(key);
}

std::uint32_t G2GridCellNewsHeat::level() const { return newsHeatView_->level(); }
void G2GridCellNewsHeat::setLevel(std::uint32_t level) { newsHeatView_->setLevel(level); }
std::optional<std::string> G2GridCellNewsHeat::levelKey() const { return newsHeatView_->levelKey(); }
void G2GridCellNewsHeat::setLevelKey(std::optional<std::string> key) { newsHeatView_->setLevelKey(std::move(key)); }
void G2GridCellNewsHeat::setMarkerColor(std::optional<Color> color) { newsHeatView_->setMarkerColor(color); }
void G2GridCellNewsHeat::setHighlightedMarkerColor(std::optional<Color> color) { newsHeatView_->setHighlightedMarkerColor(color); }

void G2GridCellNewsHeat::layoutSubviews() {
    G2GridCellText::layoutSubviews();
    const platform::ui::Rect content = contentView()->bounds();
    const platform::ui::Size size = newsHeatView_->sizeThatFits(content.size);
    // Taking 2 points off before halving puts the view one point left of and above the true
    // centre. A 60-wide cell and a 20-wide view give (60 - 2 - 20) / 2 = 19, and rounding keeps
    // the origin on whole points.
    newsHeatView_->setFrame({std::round((content.width() - 2 - size.width) / 2), std::round((content.height() - 2 - size.height) / 2),
                             size.width, size.height});
}
