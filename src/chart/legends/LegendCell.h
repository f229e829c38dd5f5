/*
 * Declares the legend's entry types, which share one drawing routine and differ in where their
 * value comes from and how their width is found. The owner passes selection changes in through
 * Select and Unselect, and the next GetValue picks them up. A cell is measured with
 * CalculatePreferredWidth before its preferred width is read, then given a view and rendered.
 */
#pragma once

#include <memory>
#include <string>

#include "src/chart/engine/Widget.h"

namespace Kestrolan::Mobile::Util {
class Timeseries;
class NumberFormatter;
}  // namespace Kestrolan::Mobile::Util

namespace Kestrolan::Mobile::UI {

class Plot;

// A legend entry: a swatch, a name and, for a cell with a series, a value. The cell kinds
// (range figures of a plot, selected value or range figure) are kept together here.
class LegendCell : public Widget {
public:
    LegendCell(std::string name, std::shared_ptr<FontMetrics> font, std::shared_ptr<Util::NumberFormatter> formatter,
               int colour);
    LegendCell(std::string name, std::shared_ptr<FontMetrics> font, std::shared_ptr<Util::Timeseries> series,
               std::shared_ptr<Util::NumberFormatter> formatter, int colour, bool sorted);
    void Render(Renderer& renderer) override;
    float GetPreferredHeight() override;
    // Returns the stored width without computing it, so it is -1 until CalculatePreferredWidth has
    // found one.
    float GetPreferredWidth() override { return preferredWidth_; }
    // Stores the index unchecked; GetValue compares it with the series length when it is used.
    virtual void Select(int index) { selected_ = index; }
    virtual void Unselect() { selected_ = -1; }
    // The series value at the selection, else the newest; NaN for an empty series.
    virtual double GetValue();
    virtual void CalculatePreferredWidth();
    float GetFilthyAdvance(int n);

    const std::string& GetName() const { return name_; }
    // Tells the legend whether it may move this cell by name among its sorted neighbours.
    bool IsSorted() const { return sorted_; }
    int GetColour() const { return colour_; }
    int GetSelectedIndex() const { return selected_; }
    const std::shared_ptr<FontMetrics>& GetFontMetrics() const { return font_; }
    // The text drawn: the name, and with a series the formatted value.
    std::string GetText();

protected:
    // -1 means not measured yet, and the base class measures only in that state.
    float preferredWidth_ = -1;
    std::string name_;
    std::shared_ptr<FontMetrics> font_;
    // Null makes the cell a plain label: GetText then returns the name alone and GetValue NaN.
    std::shared_ptr<Util::Timeseries> series_;
    std::shared_ptr<Util::NumberFormatter> formatter_;
    int colour_;
    // Index into the series, or -1 for no selection.
    int selected_ = -1;
    bool sorted_ = false;
};

// Base for cells whose value is computed from the plot's visible range. The selected index has no
// part in their values.
class PlotCell : public LegendCell {
public:
    PlotCell(std::string name, std::shared_ptr<FontMetrics> font, std::shared_ptr<Util::NumberFormatter> formatter,
             int colour, std::shared_ptr<Plot> plot);

protected:
    // May be null, in which case the derived cells report NaN.
    std::shared_ptr<Plot> plot_;
};

class OpenCell : public PlotCell {
public:
    using PlotCell::PlotCell;
    double GetValue() override;
};
class HighCell : public PlotCell {
public:
    using PlotCell::PlotCell;
    double GetValue() override;
};
class LowCell : public PlotCell {
public:
    using PlotCell::PlotCell;
    double GetValue() override;
};
// Close minus open over the visible range. It overrides the width as well, because the base
// measures series values and this figure is not one of them.
class NetChangeLegendCell : public PlotCell {
public:
    using PlotCell::PlotCell;
    double GetValue() override;
    void CalculatePreferredWidth() override;
};
class PercentChangeLegendCell : public PlotCell {
public:
    using PlotCell::PlotCell;
    double GetValue() override;
    void CalculatePreferredWidth() override;
};

// Base for cells that show the series value while something is selected and a figure of the plot's
// visible range otherwise. `values` becomes the cell's series, so the selected case can reuse the
// base GetValue.
class SelectedValueOr : public LegendCell {
public:
    SelectedValueOr(std::string name, std::shared_ptr<FontMetrics> font,
                    std::shared_ptr<Util::NumberFormatter> formatter, int colour,
                    std::shared_ptr<Util::Timeseries> values, std::shared_ptr<Plot> plot);

protected:
    std::shared_ptr<Plot> plot_;
};

class SelectedValueOrOpen : public SelectedValueOr {
public:
    using SelectedValueOr::SelectedValueOr;
    double GetValue() override;
};
class SelectedValueOrHigh : public SelectedValueOr {
public:
    using SelectedValueOr::SelectedValueOr;
    double GetValue() override;
};
class SelectedValueOrLow : public SelectedValueOr {
public:
    using SelectedValueOr::SelectedValueOr;
    double GetValue() override;
};
class SelectedValueOrClose : public SelectedValueOr {
public:
    using SelectedValueOr::SelectedValueOr;
    double GetValue() override;
};

}  // namespace Kestrolan::Mobile::UI
