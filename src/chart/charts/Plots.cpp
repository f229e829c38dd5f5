#include "src/chart/charts/Plots.h"

namespace Kestrolan::Mobile::UI {

Plots::Plots() : Plot(nullptr, 0, 0) {}
Plots::~Plots() = default;

void Plots::Render(Renderer& renderer) {
    if (!IsVisible()) return;
    for (auto& [name, plot] : entries_) plot->Render(renderer);
}

void Plots::SetArea(const Rectangle& r) {
    if (r == area_) return;
    area_ = r;
    for (auto& [name, plot] : entries_) plot->SetArea(r);
}

void Plots::SetView(const Rectangle& r) {
    if (r != view_) view_ = r;
    for (auto& [name, plot] : entries_) plot->SetView(r);
}

Rectangle Plots::AdjustAreaForView(const Rectangle& view) {
    return entries_.empty() ? view : entries_.front().second->AdjustAreaForView(view);
}

int Plots::SelectA(const Point& point) {
    int result = -1;
    for (auto& [name, plot] : entries_) result = plot->SelectA(point);
    return result;
}
int Plots::SelectB(const Point& point) {
    int result = -1;
    for (auto& [name, plot] : entries_) result = plot->SelectB(point);
    return result;
}
void Plots::Unselect() {
    for (auto& [name, plot] : entries_) plot->Unselect();
}
int Plots::GetSelectedIndexA() { return entries_.empty() ? -1 : entries_.front().second->GetSelectedIndexA(); }
int Plots::GetSelectedIndexB() { return entries_.empty() ? -1 : entries_.front().second->GetSelectedIndexB(); }

Rectangle Plots::GetContentAreaForView() {
    Rectangle result = Rectangle::Null();
    for (auto& [name, plot] : entries_)
        if (plot->IsVisible()) result.Union(plot->GetContentAreaForView());
    return result;
}

void Plots::Add(const std::string& name, const std::shared_ptr<Plot>& plot) {
    if (!plot) return;
    plot->SetArea(area_);
    plot->SetView(view_);
    entries_.emplace_back(name, plot);
}

void Plots::Add(const std::string& name, const std::shared_ptr<Plot>& plot, int) {
    if (!plot) return;
    plot->SetArea(area_);
    plot->SetView(view_);
    entries_.emplace(entries_.begin(), name, plot);
}

std::shared_ptr<Plot> Plots::Get(const std::string& name) const {
    for (const auto& [n, plot] : entries_)
        if (n == name) return plot;
    return nullptr;
}

std::shared_ptr<Plot> Plots::Remove(const std::string& name) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (it->first == name) {
            auto plot = it->second;
            entries_.erase(it);
            return plot;
        }
    return nullptr;
}

void Plots::Show(const std::string& name) {
    if (auto p = Get(name)) p->Show();
}
void Plots::Hide(const std::string& name) {
    if (auto p = Get(name)) p->Hide();
}

}  // namespace Kestrolan::Mobile::UI
