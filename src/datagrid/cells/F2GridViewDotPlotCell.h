#pragma once

#include <optional>

#include "src/datagrid/gridview/F2GridViewCell.h"

class F2GridDotView;

// A grey track across the content view (5 points in from each end) with two markers, a circle
// and a diamond, at positions between 0 and 1 along it; positions outside stop at the ends and
// NaN hides that marker.
class F2GridViewDotPlotCell : public F2GridViewCell {
public:
    using Color = platform::ui::Color;
    static constexpr double kTrackInset = 5.0;
    static constexpr double kTrackHeight = 1.0;
    static constexpr double kDotSize = 8.0;

    static std::string reuseIndentifier() { return "F2GridViewDotPlotCell"; }
    static std::shared_ptr<F2GridViewDotPlotCell> cell() { return makeCell<F2GridViewDotPlotCell>(); }

    using F2GridViewCell::F2GridViewCell;

    const std::shared_ptr<F2GridDotView>& dot1View() const { return m_dot1View; }
    const std::shared_ptr<F2GridDotView>& dot2View() const { return m_dot2View; }
    const std::shared_ptr<platform::ui::View>& track() const { return m_track; }
    float plot1Value() const { return m_plot1Value; }
    void setPlot1Value(float value);
    float plot2Value() const { return m_plot2Value; }
    void setPlot2Value(float value);
    // None keeps the marker's colour.
    void setPlot1Color(std::optional<Color> color);
    void setPlot2Color(std::optional<Color> color);

    using F2GridViewCell::setHighlighted;
    void setHighlighted(bool highlighted, bool animated) override;
    void prepareForReuse() override;
    void layoutSubviews() override;

protected:
    void setUp() override;

private:
    void placeDot(F2GridDotView& dot, float value);

    std::shared_ptr<F2GridDotView> m_dot1View;
    std::shared_ptr<F2GridDotView> m_dot2View;
    std::shared_ptr<platform::ui::View> m_track;
    Color m_trackColor = Color::white(0.8);
    Color m_highlightedTrackColor = Color::black();
    float m_plot1Value = 0;
    float m_plot2Value = 0;
};
