#pragma once

#include <memory>
#include <string>

#include "src/home/ui/Widgets/F2WidgetView.h"

class F2GridView;
class F2LabelAvenirBlack;
namespace platform::ui {
class ActivityIndicatorView;
}

// The content of a grid widget: the grid, a spinner for the first load and a message line
// ("No monitor selected") that stands in for the grid.
class F2MarketGridWidgetView : public F2WidgetView {
public:
    static constexpr double kBottomInset = 7;

    static std::shared_ptr<F2MarketGridWidgetView> create(const std::string& reuseIdentifier);
    explicit F2MarketGridWidgetView(std::string reuseIdentifier);

    void layoutSubviews() override;
    // Message hidden, grid shown, spinner stopped.
    void resetState();
    // Shown: message only; hidden: the grid again.
    void showMessage(bool show);

    const std::shared_ptr<F2GridView>& grid() const { return m_grid; }
    const std::shared_ptr<platform::ui::ActivityIndicatorView>& spinner() const { return m_spinner; }
    const std::shared_ptr<F2LabelAvenirBlack>& message() const { return m_message; }

private:
    void build();

    std::shared_ptr<F2GridView> m_grid;
    std::shared_ptr<platform::ui::ActivityIndicatorView> m_spinner;
    std::shared_ptr<F2LabelAvenirBlack> m_message;
};
