#include "src/chart/charts/Axes.h"

#include <algorithm>

#include "src/chart/axes/Axis.h"

namespace Kestrolan::Mobile::UI {

void Axes::Render(Renderer& renderer) {
    for (auto& a : axes_) a->Render(renderer);
}
void Axes::SetArea(const Rectangle& r) {
    area_ = r;
    for (auto& a : axes_) a->SetArea(r);
}
void Axes::SetView(const Rectangle& r) {
    view_ = r;
    for (auto& a : axes_) a->SetView(r);
}
float Axes::GetPreferredWidth() {
    float m = 0;
    for (auto& a : axes_) m = std::max(m, a->GetPreferredWidth());
    return m;
}
float Axes::GetPreferredHeight() {
    float m = 0;
    for (auto& a : axes_) m = std::max(m, a->GetPreferredHeight());
    return m;
}
float Axes::GetPreferredWidthForHeight(float h) {
    float m = 0;
    for (auto& a : axes_) m = std::max(m, a->GetPreferredWidthForHeight(h));
    return m;
}
float Axes::GetPreferredHeightForWidth(float w) {
    float m = 0;
    for (auto& a : axes_) m = std::max(m, a->GetPreferredHeightForWidth(w));
    return m;
}
void Axes::SelectA(int index) {
    for (auto& a : axes_) a->SelectA(index);
}
void Axes::SelectB(int index) {
    for (auto& a : axes_) a->SelectB(index);
}
void Axes::Unselect() {
    for (auto& a : axes_) a->Unselect();
}

}  // namespace Kestrolan::Mobile::UI
