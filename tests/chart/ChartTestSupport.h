/*
 * Provides shared fixtures for the chart tests: short series, seeded price bars, a font with fixed
 * widths and a renderer that draws nothing but writes down what it was asked to draw. Charts get a
 * RecordingRenderer in place of a real one; the paths it hands out collect their points and turn
 * into text only when drawn or filled. Tests then compare or count the lines in its call list.
 * Numbers, colours and rectangles go through the same few formatting helpers, so equal drawing
 * gives equal text.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "src/chart/engine/Renderer.h"
#include "src/chart/series/Timeseries.h"

namespace chart_test {

using namespace Kestrolan::Mobile::UI;
using Kestrolan::Mobile::Util::Timeseries;

// Stands for a gap in a series. It is unequal even to itself, so compare gaps through Text or
// std::isnan, not with ==.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kMax = std::numeric_limits<double>::max();

inline std::shared_ptr<Timeseries> Series(std::initializer_list<double> values) {
    auto s = std::make_shared<Timeseries>();
    for (double v : values) s->Add(v);
    return s;
}

// Writes six significant digits, which hides float noise: 0.1f reads "0.1", but 1234567 reads
// "1.23457e+06", so larger values that differ late look alike. NaN is spelled out by hand because
// printf may add a sign, depending on the platform.
inline std::string Num(double v) {
    if (std::isnan(v)) return "nan";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g", v);
    return buffer;
}

// The cast lets a negative colour print as its bit pattern: -1 becomes "ffffffff". Zero padding
// keeps the width at eight digits.
inline std::string Hex(int v) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%08x", static_cast<unsigned>(v));
    return buffer;
}

// The values of a series as text, "1 nan 3".
inline std::string Text(const Timeseries& s) {
    std::string out;
    for (int i = 0; i < s.GetLength(); ++i) out += (i ? " " : "") + Num(s.GetValue(i));
    return out;
}

// A path that records its points.
class RecordingPath : public Path {
public:
    // The start point is taken unchecked, unlike the points of LineTo, so a NaN start does show in
    // the text.
    RecordingPath(float x, float y) { points.push_back({x, y}); }
    void LineTo(float x, float y) override {
        // A point that is not finite is dropped without a break, so its two neighbours stand side
        // by side in the text.
        if (!std::isfinite(x) || !std::isfinite(y)) return;
        points.push_back({x, y});
    }
    void Close() override { closed = true; }
    // Gives "1,2 3,4" for an open path and "1,2 3,4 Z" for a closed one.
    std::string Text() const {
        std::string out;
        for (std::size_t i = 0; i < points.size(); ++i) out += (i ? " " : "") + Num(points[i].x) + "," + Num(points[i].y);
        return out + (closed ? " Z" : "");
    }
    std::vector<Point> points;
    bool closed = false;
};

class RecordingFill : public Fill {
public:
    std::string text;
};

// Records every call in order as one line of text; with layers, CreateLayer gives another
// recording renderer whose calls are kept apart.
class RecordingRenderer : public Renderer {
public:
    explicit RecordingRenderer(bool layers = false) : layers_(layers) {}
    std::vector<std::string> calls;
    // Shares ownership of each layer, so a test can still read its calls after the chart has let
    // it go.
    std::vector<std::shared_ptr<RecordingRenderer>> layersMade;

    void Save() override { calls.push_back("Save"); }
    void Restore() override { calls.push_back("Restore"); }
    // Leaves no entry. The path is written out when it is drawn, with the points it has by then;
    // points added later do not alter that entry.
    std::shared_ptr<Path> BeginPath(float x, float y) override { return std::make_shared<RecordingPath>(x, y); }
    void DrawPath(const std::shared_ptr<Path>& path) override { calls.push_back("DrawPath " + P(path)); }
    // The width sits in brackets right after the name, as in "DrawPath(2) 1,2 3,4", which tells
    // this overload from the one without a width.
    void DrawPath(const std::shared_ptr<Path>& path, float width) override {
        calls.push_back("DrawPath(" + Num(width) + ") " + P(path));
    }
    void FillPath(const std::shared_ptr<Path>& path) override {
        calls.push_back("FillPath " + Hex(fill_) + " " + P(path));
    }
    std::shared_ptr<Fill> CreateGradientFill(int c1, int c2, float l, float t, float r, float b) override {
        auto f = std::make_shared<RecordingFill>();
        f->text = Hex(c1) + " " + Hex(c2) + " " + Num(l) + " " + Num(t) + " " + Num(r) + " " + Num(b);
        calls.push_back("CreateGradientFill " + f->text);
        return f;
    }
    void FillPath(const std::shared_ptr<Path>& path, const std::shared_ptr<Fill>& fill) override {
        auto f = std::dynamic_pointer_cast<RecordingFill>(fill);
        calls.push_back("FillPathGradient " + P(path));
        (void)f;
    }
    void DrawLine(float x1, float y1, float x2, float y2) override {
        calls.push_back("DrawLine " + Hex(line_) + " " + Num(x1) + " " + Num(y1) + " " + Num(x2) + " " + Num(y2));
    }
    void DrawStippleLine(float x1, float y1, float x2, float y2) override {
        calls.push_back("DrawStippleLine " + Num(x1) + " " + Num(y1) + " " + Num(x2) + " " + Num(y2));
    }
    void DrawString(const std::string& text, float x, float y) override {
        calls.push_back("DrawString '" + text + "' " + Num(x) + " " + Num(y));
    }
    void DrawRectangle(const Rectangle& r) override { calls.push_back("DrawRectangle " + Hex(line_) + " " + R(r)); }
    void FillRectangle(const Rectangle& r) override { calls.push_back("FillRectangle " + Hex(fill_) + " " + R(r)); }
    void DrawAndFillRectangle(const Rectangle& r) override { calls.push_back("DrawAndFillRectangle " + R(r)); }
    void GradientFillPath(const std::shared_ptr<Path>& path, int, int, float, float, float, float) override {
        calls.push_back("GradientFillPath " + P(path));
    }
    void FillCircle(float l, float t, float r, float b) override {
        calls.push_back("FillCircle " + Hex(fill_) + " " + R(Rectangle(l, t, r, b)));
    }
    void DrawCircle(float l, float t, float r, float b) override {
        calls.push_back("DrawCircle " + Hex(line_) + " " + R(Rectangle(l, t, r, b)));
    }
    // Setting a colour is not an entry of its own. It appears in the later lines that print it, so
    // setting the same colour twice leaves the record unchanged.
    void SetColour(int argb) override { line_ = argb; }
    void SetFillColour(int argb) override { fill_ = argb; }
    void SetClippingRectangle(const Rectangle& r) override { calls.push_back("Clip " + R(r)); }
    std::shared_ptr<Renderer> CreateLayer(float w, float h) override {
        // Null tells the caller that there are no layers, and the request leaves no entry.
        if (!layers_) return nullptr;
        calls.push_back("CreateLayer " + Num(w) + " " + Num(h));
        // The new layer can make layers itself and starts with the default colours, not with those
        // set here.
        auto layer = std::make_shared<RecordingRenderer>(true);
        layersMade.push_back(layer);
        return layer;
    }
    void DrawLayer(const std::shared_ptr<Renderer>&, float x, float y) override {
        calls.push_back("DrawLayer " + Num(x) + " " + Num(y));
    }
    void DrawLayer(const std::shared_ptr<Renderer>&, const Rectangle& r) override { calls.push_back("DrawLayer " + R(r)); }
    void Translate(float dx, float dy) override { calls.push_back("Translate " + Num(dx) + " " + Num(dy)); }

    static std::string R(const Rectangle& r) {
        return Num(r.left) + " " + Num(r.top) + " " + Num(r.right) + " " + Num(r.bottom);
    }
    static std::string P(const std::shared_ptr<Path>& path) {
        // The cast gives null both for a null path and for one of another class; either is written
        // as "?".
        auto p = std::dynamic_pointer_cast<RecordingPath>(path);
        return p ? p->Text() : "?";
    }
    // The calls that start with `prefix`.
    std::vector<std::string> Only(const std::string& prefix) const {
        // Matches by prefix, so "DrawPath" also finds "DrawPath(2) ..." and "FillPath" also finds
        // "FillPathGradient ...". End the prefix with a space to get one kind alone.
        std::vector<std::string> out;
        for (const auto& c : calls)
            if (c.rfind(prefix, 0) == 0) out.push_back(c);
        return out;
    }

private:
    bool layers_;
    int line_ = static_cast<int>(0xff000000u);
    int fill_ = static_cast<int>(0xffaaaaaau);
};

// A font whose every character is 6 wide: height 14, ascent 11, descent −3, capitals 10.
class FixedFontMetrics : public FontMetrics {
public:
    float GetHeight() override { return 14; }
    float GetAscent() override { return 11; }
    float GetDescent() override { return -3; }
    float GetLeading() override { return GetHeight() - GetAscent() - GetDescent(); }
    float GetCapitalHeight() override { return 10; }
    float GetTotalHeight() override { return 14; }
    float GetAdvance(char) override { return 6; }
    // Counts bytes, so "0.5" is 18 wide, and a character that takes several bytes is wider than 6.
    float GetAdvance(const std::string& text) override { return 6.0f * static_cast<float>(text.size()); }
};

inline std::shared_ptr<FontMetrics> Font() { return std::make_shared<FixedFontMetrics>(); }

// Seeded bars with NaN gaps (about one in fifty positions).
struct BarSeries {
    // The six run in step: the same position in each belongs to the same bar.
    std::shared_ptr<Timeseries> opens, highs, lows, closes, volumes, times;
};

// The same arguments repeat the same bars with one standard library. Another library may turn the
// same seed into other numbers, so tests should not rely on exact prices.
inline BarSeries SeededBars(int n, unsigned seed = 7, bool gaps = true, double start = 1.6e9, double spacing = 86400) {
    std::mt19937 random(seed);
    std::normal_distribution<double> move(0, 1);
    std::uniform_int_distribution<int> gap(0, 49);
    std::uniform_real_distribution<double> wick(0, 1.5);
    BarSeries b{std::make_shared<Timeseries>(), std::make_shared<Timeseries>(), std::make_shared<Timeseries>(),
           std::make_shared<Timeseries>(), std::make_shared<Timeseries>(), std::make_shared<Timeseries>()};
    double price = 100;
    for (int i = 0; i < n; ++i) {
        // Each bar opens at the close before it. The price moves on through a gap too, so the bar
        // after one opens at a close that was never shown.
        const double open = price;
        // The floor of 1 holds for opens and closes only; a wick of up to 1.5 can still take a low
        // below zero.
        price = std::max(1.0, price + move(random));
        const double close = price;
        const double high = std::max(open, close) + wick(random);
        const double low = std::min(open, close) - wick(random);
        // Without gaps no number is drawn here, which shifts all later draws. Turning gaps off
        // therefore gives different bars, not the same ones with the holes filled.
        const bool hole = gaps && gap(random) == 0;
        b.opens->Add(hole ? kNaN : open);
        b.highs->Add(hole ? kNaN : high);
        b.lows->Add(hole ? kNaN : low);
        b.closes->Add(hole ? kNaN : close);
        b.volumes->Add(hole ? kNaN : 1000 + 500 * std::fabs(move(random)));
        // Times have no gaps, so a bar without prices keeps its place: with the defaults, position
        // 2 is at 1.6e9 + 2 * 86400.
        b.times->Add(start + spacing * i);
    }
    return b;
}

}  // namespace chart_test
