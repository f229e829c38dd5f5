#pragma once

#include <string>
#include <utility>
#include <vector>

#include "src/chart/plots/Plot.h"

namespace Kestrolan::Mobile::UI {

// A named, ordered group of plots drawn as one plot; look-ups take the first entry of a name.
class Plots : public Plot {
public:
    Plots();
    ~Plots() override;
    void Render(Renderer& renderer) override;
    void SetArea(const Rectangle& r) override;
    void SetView(const Rectangle& r) override;
    Rectangle AdjustAreaForView(const Rectangle& view) override;
    int SelectA(const Point& point) override;
    int SelectB(const Point& point) override;
    void Unselect() override;
    int GetSelectedIndexA() override;
    int GetSelectedIndexB() override;
    Rectangle GetContentAreaForView() override;

    void Add(const std::string& name, const std::shared_ptr<Plot>& plot);
    void Add(const std::string& name, const std::shared_ptr<Plot>& plot, int);
    std::shared_ptr<Plot> Get(const std::string& name) const;
    std::shared_ptr<Plot> Remove(const std::string& name);
    void Show(const std::string& name);
    void Hide(const std::string& name);
    using Plot::Hide;
    using Plot::Show;
    const std::vector<std::pair<std::string, std::shared_ptr<Plot>>>& GetEntries() const { return entries_; }

private:
    std::vector<std::pair<std::string, std::shared_ptr<Plot>>> entries_;
};

}  // namespace Kestrolan::Mobile::UI
