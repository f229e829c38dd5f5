#pragma once

#include <memory>

#include "src/chart/engine/Widget.h"

namespace Kestrolan::Mobile::Util {
class Timeseries;
}

namespace Kestrolan::Mobile::UI {

// A widget drawing one series (or one constant) over a value range: positions map evenly
// across the area, values from minimum (bottom) to maximum (top).
class Plot : public Widget {
public:
    Plot(std::shared_ptr<Util::Timeseries> series, double minimum, double maximum);
    ~Plot() override;

    Rectangle AdjustAreaForView(const Rectangle& newArea) override;

    virtual double GetFirstVisible();
    virtual double GetLastVisible();
    virtual double GetOpenForCurrentRange();
    virtual double GetHighForCurrentRange();
    virtual double GetLowForCurrentRange();
    virtual double GetCloseForCurrentRange();
    virtual double GetValidCloseForCurrentRange();
    virtual double GetMinimummAtIndex(int index);
    virtual double GetMaximumAtIndex(int index);
    virtual int SelectA(const Point& point);
    virtual int SelectB(const Point& point);
    virtual void Unselect();
    virtual int GetSelectedIndexA();
    virtual int GetSelectedIndexB();
    virtual void Hide() { visible_ = false; }
    virtual void Show() { visible_ = true; }
    virtual bool IsVisible() { return visible_; }
    virtual Rectangle GetContentAreaForView();

    // Minimum = maximum puts every value at the area's middle.
    float GetY(double value) const;
    float GetStep() const;
    int FindFirstVisiblePointForArea(const Rectangle& area) const;
    int FindLastVisiblePointForArea(const Rectangle& area) const;

    const std::shared_ptr<Util::Timeseries>& GetSeries() const { return series_; }
    double GetMinimum() const { return minimum_; }
    double GetMaximum() const { return maximum_; }
    int Length() const;
    // The series value at i, NaN outside the series.
    double ValueAt(int i) const;

protected:
    int SelectAt(const Point& point);

    std::shared_ptr<Util::Timeseries> series_;
    double minimum_;
    double maximum_;
    int selectedA_ = -1;
    int selectedB_ = -1;
    bool visible_ = true;
};

}  // namespace Kestrolan::Mobile::UI
