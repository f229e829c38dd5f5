#pragma once

#include <cmath>
#include <memory>

#include "src/tables/G2Grid/Cells/G2GridCell.h"

class G2GridDotView;

// A grid cell for type 10 data: a 1-point track with two markers (a circle, then a diamond on
// top) placed by their values within the data's range; NaN hides a marker.
class G2GridCellDotPlot : public G2GridCell {
public:
    explicit G2GridCellDotPlot(const platform::ui::Rect& frame = {});
    ~G2GridCellDotPlot() override;

    static std::string identifier() { return "G2GridCellDotPlot"; }
    static bool cellCanHandleDataModel(const G2GridCellDataModel& data);

    // Values from "minimum", "maximum" and the first two "points"; with fewer points or an empty
    // range the values stay as they are.
    void setupWithDataModel(const std::shared_ptr<G2GridCellDataModel>& data, std::uint32_t column,
                            const platform::ui::IndexPath& row) override;

    float plot1Value() const { return plot1Value_; }
    void setPlot1Value(float value);
    float plot2Value() const { return plot2Value_; }
    void setPlot2Value(float value);
    void setPlot1Color(std::optional<Color> color);
    void setPlot2Color(std::optional<Color> color);
    const std::shared_ptr<G2GridDotView>& dot1View() const { return dot1_; }
    const std::shared_ptr<G2GridDotView>& dot2View() const { return dot2_; }
    const std::shared_ptr<platform::ui::View>& trackView() const { return track_; }

    void prepareForReuse() override;
    void setHighlighted(bool highlighted) override;
    void layoutSubviews() override;

private:
    std::shared_ptr<G2GridDotView> dot1_;
    std::shared_ptr<G2GridDotView> dot2_;
    std::shared_ptr<platform::ui::View> track_;
    Color trackColor_ = Color::white(0.8);
    Color highlightedTrackColor_ = Color::black();
    float plot1Value_ = 0;
    float plot2Value_ = 0;
};
