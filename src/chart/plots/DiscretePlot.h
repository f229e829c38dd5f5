/*
 * Declares plots that draw by position index, with Draw as the step a concrete kind supplies. Ohlc
 * takes four series and adds DrawElement, which receives the four values of one index, so Bars and
 * Candles override that step and not Draw. Plot calls the virtual range queries overridden here
 * when it works out the visible content, so a change to one of them also changes the vertical
 * fitting.
 */
#pragma once

#include "src/chart/plots/Plot.h"

namespace Kestrolan::Mobile::UI {

// One shape per visible position. The discrete plots are kept together here.
class DiscretePlot : public Plot {
public:
    using Plot::Plot;
    void Render(Renderer& renderer) override;
    virtual void Draw(Renderer& renderer, int index) = 0;
};

class Histogram : public DiscretePlot {
public:
    Histogram(int colour, std::shared_ptr<Util::Timeseries> series, double minimum, double maximum);
    void Draw(Renderer& renderer, int index) override;
    // The low of every position is the range minimum, not its value, so the content reaches down
    // to it: with a range of 0 to 50 and visible values 20 to 40, a partly visible series spans 0
    // to 40.
    double GetMinimummAtIndex(int) override { return minimum_; }

protected:
    int colour_;
};

// The histogram bars of the selected positions, recoloured.
class HistogramHilite : public Histogram {
public:
    using Histogram::Histogram;
    void Render(Renderer& renderer) override;
    void Draw(Renderer& renderer, int index) override;
};

class UpDownHistogram : public DiscretePlot {
public:
    UpDownHistogram(int up, int down, std::shared_ptr<Util::Timeseries> series, double base, double minimum,
                    double maximum);
    void Draw(Renderer& renderer, int index) override;

private:
    int up_;
    int down_;
    double base_;
};

class Ohlc : public DiscretePlot {
public:
    Ohlc(int colourA, int colourB, std::shared_ptr<Util::Timeseries> opens, std::shared_ptr<Util::Timeseries> highs,
         std::shared_ptr<Util::Timeseries> lows, std::shared_ptr<Util::Timeseries> closes, double minimum,
         double maximum);
    // Three units for each position against one in Line: 20 positions ask for 60.
    float GetPreferredWidth() override { return 3.0f * static_cast<float>(Length()); }
    double GetOpenForCurrentRange() override;
    double GetHighForCurrentRange() override;
    double GetLowForCurrentRange() override;
    double GetCloseForCurrentRange() override;
    double GetMinimummAtIndex(int index) override;
    double GetMaximumAtIndex(int index) override;
    void Draw(Renderer& renderer, int index) override;
    virtual void DrawElement(Renderer& renderer, int index, double open, double high, double low, double close) = 0;

protected:
    int colourA_;
    int colourB_;
    // Length(), and with it the step and preferred width, still comes from the base's series_, not
    // from these four.
    std::shared_ptr<Util::Timeseries> opens_, highs_, lows_, closes_;
};

class Bars : public Ohlc {
public:
    using Ohlc::Ohlc;
    void DrawElement(Renderer& renderer, int index, double open, double high, double low, double close) override;
};

class Candles : public Ohlc {
public:
    Candles(int upFill, int upWick, int upOutline, int downFill, int downWick, int downOutline,
            std::shared_ptr<Util::Timeseries> opens, std::shared_ptr<Util::Timeseries> highs,
            std::shared_ptr<Util::Timeseries> lows, std::shared_ptr<Util::Timeseries> closes, double minimum,
            double maximum);
    void DrawElement(Renderer& renderer, int index, double open, double high, double low, double close) override;

private:
    // The two fill colours have no field here; the only other colour fields are Ohlc's colourA_
    // and colourB_.
    int upWick_, upOutline_, downWick_, downOutline_;
};

}  // namespace Kestrolan::Mobile::UI
