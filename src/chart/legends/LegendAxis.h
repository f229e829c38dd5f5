#pragma once

#include <string>
#include <utility>
#include <vector>

#include "src/chart/axes/Axis.h"

namespace Kestrolan::Mobile::UI {

class LegendCell;

// A list of named cells kept in name order within runs of sorted cells.
class Legend : public Renderable {
public:
    void Render(Renderer&) override {}
    ~Legend() override = default;
    virtual void AddCell(const std::shared_ptr<LegendCell>& cell);
    virtual void DoLayout() {}
    virtual void AddCell(const std::string& name, const std::shared_ptr<LegendCell>& cell);
    virtual void RemoveCell(const std::string& name);
    const std::vector<std::pair<std::string, std::shared_ptr<LegendCell>>>& GetCells() const { return cells_; }

protected:
    std::shared_ptr<FontMetrics> legendFont_;
    std::vector<std::pair<std::string, std::shared_ptr<LegendCell>>> cells_;
};

// The legend as the chart's top axis: cells in a grid of equal columns. A width that holds no
// whole column, or cells without a width, give one column.
class LegendAxis : public Axis, public Legend {
public:
    LegendAxis(std::shared_ptr<FontMetrics> font, int colour);
    void Render(Renderer& renderer) override;
    void SetView(const Rectangle& view) override;
    float GetPreferredHeight() override;
    float GetPreferredHeightForWidth(float width) override;
    void SelectA(int index) override;
    void Unselect() override;
    void AddCell(const std::shared_ptr<LegendCell>& cell) override;
    void AddCell(const std::string& name, const std::shared_ptr<LegendCell>& cell) override;
    void RemoveCell(const std::string& name) override;
    void DoLayout() override { Layout(); }
    void Layout();

private:
    int Columns(float width);
};

}  // namespace Kestrolan::Mobile::UI
