#pragma once

#include <memory>
#include <vector>

#include "src/chart/engine/Widget.h"

namespace Kestrolan::Mobile::UI {

class Axis;

// The axes of one side of a chart; they overlap, so the group's size is the largest.
class Axes : public Widget {
public:
    void Render(Renderer& renderer) override;
    void SetArea(const Rectangle& r) override;
    void SetView(const Rectangle& r) override;
    float GetPreferredWidth() override;
    float GetPreferredHeight() override;
    float GetPreferredWidthForHeight(float h) override;
    float GetPreferredHeightForWidth(float w) override;
    void Add(const std::shared_ptr<Axis>& axis) { axes_.push_back(axis); }
    void SelectA(int index);
    void SelectB(int index);
    void Unselect();
    const std::vector<std::shared_ptr<Axis>>& GetAxes() const { return axes_; }
    bool IsEmpty() const { return axes_.empty(); }

private:
    std::vector<std::shared_ptr<Axis>> axes_;
};

}  // namespace Kestrolan::Mobile::UI
