#pragma once

#include <memory>
#include <optional>
#include <string>

#include "src/tables/G2Grid/Cells/G2GridCellText.h"

class G2QuoteLineNewsHeatView;

// A grid cell showing a news-heat level (type 9 data whose text begins "NEWS_HEAT_").
class G2GridCellNewsHeat : public G2GridCellText {
public:
    explicit G2GridCellNewsHeat(const platform::ui::Rect& frame = {});
    ~G2GridCellNewsHeat() override;

    static std::string identifier() { return "G2GridCellNewsHeat"; }
    static bool cellCanHandleDataModel(const G2GridCellDataModel& data);

    // The level key is the text after "NEWS_HEAT_"; on a five-bar scale (maxBars 5) a level of 2
    // or more is lowered by one, so that five levels fit the four bars.
    void setupWithDataModel(const std::shared_ptr<G2GridCellDataModel>& data, std::uint32_t column,
                            const platform::ui::IndexPath& row) override;

    const std::shared_ptr<G2QuoteLineNewsHeatView>& newsHeatView() const { return newsHeatView_; }
    std::uint32_t level() const;
    void setLevel(std::uint32_t level);
    std::optional<std::string> levelKey() const;
    void setLevelKey(std::optional<std::string> key);
    void setMarkerColor(std::optional<Color> color);
    void setHighlightedMarkerColor(std::optional<Color> color);

    void layoutSubviews() override;

private:
    std::shared_ptr<G2QuoteLineNewsHeatView> newsHeatView_;
};
