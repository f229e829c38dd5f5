#pragma once

#include <memory>
#include <string>
#include <vector>

#include "src/chart/engine/Widget.h"

namespace Kestrolan::Mobile::Util {
class Timeseries;
}

namespace Kestrolan::Mobile::UI {

// An axis beside the plots: a line along the plot-facing edge, selections A and B, and tick
// positions for the grid. The small axes (value, date tag, padding, container) are kept
// together here.
class Axis : public Widget {
public:
    enum Orientation { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    Axis(Orientation orientation, std::shared_ptr<FontMetrics> font, int colour);
    ~Axis() override;
    void Render(Renderer& renderer) override;
    float GetPreferredWidth() override;
    float GetPreferredHeight() override;
    virtual std::vector<float> GetCoarseTicks();
    virtual std::vector<float> GetFineTicks();
    virtual void SelectA(int index) { selectedA_ = index; }
    virtual void SelectB(int index) { selectedB_ = index; }
    virtual void Unselect() { selectedA_ = selectedB_ = -1; }
    virtual int GetSelectedA() { return selectedA_; }
    virtual int GetSelectedB() { return selectedB_; }

    Orientation GetOrientation() const { return orientation_; }
    const std::shared_ptr<FontMetrics>& GetFontMetrics() const { return font_; }
    int GetColour() const { return colour_; }

protected:
    Orientation orientation_;
    std::shared_ptr<FontMetrics> font_;
    int colour_;
    int selectedA_ = -1;
    int selectedB_ = -1;
};

// Padded value range with tick labels ("0.5k", "1M") recomputed on view and area-height
// changes.
class ValueAxis : public Axis {
public:
    ValueAxis(Orientation orientation, std::shared_ptr<FontMetrics> font, int colour, double minimum, double maximum,
              bool allowNegative);
    void Render(Renderer& renderer) override;
    void SetArea(const Rectangle& r) override;
    void SetView(const Rectangle& r) override;
    float GetPreferredWidth() override { return preferredWidth_; }
    std::vector<float> GetFineTicks() override { return positions_; }
    void Calculate();
    float GetFilthyAdvance(int n);
    double GetMinimum() const { return minimum_; }
    double GetMaximum() const { return maximum_; }
    const std::vector<std::string>& GetTickLabels() const { return labels_; }
    const std::vector<float>& GetTickPositions() const { return positions_; }

protected:
    double minimum_;
    double maximum_;
    std::vector<std::string> labels_;
    std::vector<float> positions_;
    float preferredWidth_ = 0;
};

// The bubble with the date of the selected bar.
class DateTimeTag : public Axis {
public:
    DateTimeTag(Orientation orientation, std::shared_ptr<FontMetrics> font, int colour,
                std::shared_ptr<Util::Timeseries> times);
    void Render(Renderer& renderer) override;
    void RenderTag(Renderer& renderer, int index);

private:
    std::shared_ptr<Util::Timeseries> times_;
    bool intraday_;
};

// A blank margin.
class PaddingAxis : public Axis {
public:
    PaddingAxis(Orientation orientation, float size);
    void Render(Renderer&) override {}
    float GetPreferredWidth() override;
    float GetPreferredHeight() override;

private:
    float size_;
};

// Child axes side by side on one side of a chart.
class MultipleAxisAxis : public Axis {
public:
    explicit MultipleAxisAxis(Orientation orientation);
    void AddAxis(const std::shared_ptr<Axis>& axis) { axes_.push_back(axis); }
    void Render(Renderer& renderer) override;
    void SetArea(const Rectangle& r) override;
    void SetView(const Rectangle& r) override;
    float GetPreferredWidth() override;
    float GetPreferredHeight() override;
    float GetPreferredWidthForHeight(float h) override;
    float GetPreferredHeightForWidth(float w) override;
    const std::vector<std::shared_ptr<Axis>>& GetAxes() const { return axes_; }

private:
    std::vector<std::shared_ptr<Axis>> axes_;
};

// Whether consecutive times lie less than a day apart somewhere (at least two values).
bool IsIntradaySeries(const Util::Timeseries& times);

}  // namespace Kestrolan::Mobile::UI
