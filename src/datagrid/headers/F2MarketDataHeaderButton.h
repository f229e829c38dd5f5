#pragma once

#include <memory>

#include "platform/ui/Button.h"

// A title button of a builder-made header, knowing the index of its header cell.
class F2MarketDataHeaderButton : public platform::ui::Button {
public:
    static std::shared_ptr<F2MarketDataHeaderButton> create(const platform::ui::Rect& frame) {
        return std::make_shared<F2MarketDataHeaderButton>(frame);
    }
    explicit F2MarketDataHeaderButton(const platform::ui::Rect& frame) : Button(platform::ui::ButtonType::Custom, frame) {}

    int cellIndex() const { return _cellIndex; }
    void setCellIndex(int index) { _cellIndex = index; }

private:
    int _cellIndex = 0;
};
