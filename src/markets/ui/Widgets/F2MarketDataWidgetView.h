#pragma once

#include <memory>
#include <string>

#include "src/home/ui/Widgets/F2WidgetView.h"

class F2GridView;

// The content of the tile widget: a grid on the dark grey of the home.
class F2MarketDataWidgetView : public F2WidgetView {
public:
    static std::shared_ptr<F2MarketDataWidgetView> create(const std::string& reuseIdentifier);
    explicit F2MarketDataWidgetView(std::string reuseIdentifier);
    const std::shared_ptr<F2GridView>& gridView() const { return m_gridView; }

private:
    void build();
    std::shared_ptr<F2GridView> m_gridView;
};
