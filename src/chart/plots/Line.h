#pragma once

#include <string>

#include "src/chart/plots/Plot.h"

namespace Kestrolan::Mobile::UI {

class Axis;

// The series as one path through the centres of its positions; a NaN is bridged. The
// continuous plots and constant lines are kept together here.
class Line : public Plot {
public:
    Line(int colour, std::shared_ptr<Util::Timeseries> series, double minimum, double maximum, float width = 1);
    void Render(Renderer& renderer) override;
    float GetPreferredWidth() override { return static_cast<float>(Length()); }
    int GetColour() const { return colour_; }

private:
    int colour_;
    float width_;
};

// The area under the series filled with a vertical gradient (colour 2 at the top).
class Gradient : public Plot {
public:
    Gradient(int colour1, int colour2, std::shared_ptr<Util::Timeseries> series, double minimum, double maximum);
    void Render(Renderer& renderer) override;
    void SetView(const Rectangle& view) override;
    float GetPreferredWidth() override { return static_cast<float>(Length()); }

private:
    std::shared_ptr<Fill> fill_;
    int colour1_;
    int colour2_;
};

// Horizontal lines at the ticks of the second axis.
class Grid : public Plot {
public:
    Grid(double minimum, double maximum, int colour, std::shared_ptr<Axis> first, std::shared_ptr<Axis> second);
    void Render(Renderer& renderer) override;

private:
    int colour_;
    std::shared_ptr<Axis> first_;
    std::shared_ptr<Axis> second_;
};

class SingleValueLine : public Plot {
public:
    SingleValueLine(int colour, double value, double minimum, double maximum);
    void Render(Renderer& renderer) override;
    float GetPreferredWidth() override { return static_cast<float>(Length()); }
    double GetValue() const { return value_; }

protected:
    double value_;
    int colour_;
};

class SingleValueLineWithLabel : public SingleValueLine {
public:
    SingleValueLineWithLabel(int colour, double value, double minimum, double maximum, std::string label,
                             std::shared_ptr<FontMetrics> font);
    void Render(Renderer& renderer) override;
    const std::string& GetLabel() const { return label_; }

private:
    std::string label_;
    std::shared_ptr<FontMetrics> font_;
};

// Selection marks: drawn at selected positions A and B when these are visible.
class SelectionDot : public Plot {
public:
    SelectionDot(int colour, float radius, std::shared_ptr<Util::Timeseries> series, double minimum, double maximum);
    SelectionDot(int fillColour, int lineColour, float radius, std::shared_ptr<Util::Timeseries> series,
                 double minimum, double maximum);
    void Render(Renderer& renderer) override;
    float GetPreferredWidth() override { return static_cast<float>(Length()); }
    void DrawDot(Renderer& renderer, int index, int);
    float GetRadius() const { return radius_; }

private:
    int fillColour_;
    int lineColour_;
    float radius_;
};

class SelectionLine : public Plot {
public:
    SelectionLine(int colour, std::shared_ptr<Util::Timeseries> series, double minimum, double maximum);
    void Render(Renderer& renderer) override;
    float GetPreferredWidth() override { return static_cast<float>(Length()); }
    void DrawLine(Renderer& renderer, int index);

private:
    int colour_;
};

class SelectionCrossHairs : public Plot {
public:
    SelectionCrossHairs(int colour, std::shared_ptr<Util::Timeseries> series, double minimum, double maximum);
    void Render(Renderer& renderer) override;
    float GetPreferredWidth() override { return static_cast<float>(Length()); }
    void DrawCrossHairs(Renderer& renderer, int index);

private:
    int colour_;
};

// Filled triangles in the renderer's fill colour.
void DrawUpTriangle(Renderer& renderer, const Rectangle& r);
void DrawDownTriangle(Renderer& renderer, const Rectangle& r);
void DrawNoChangeTriangle(Renderer& renderer, const Rectangle& r);

}  // namespace Kestrolan::Mobile::UI
