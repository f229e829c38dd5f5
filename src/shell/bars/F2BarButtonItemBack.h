#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/BarButtonItem.h"

namespace platform::ui {
class Button;
}

// A back item with a title: the older stretchable button resized to each title, or the newer
// F2BackButton that keeps its size and look. A tap runs the item's action with the item.
class F2BarButtonItemBack : public platform::ui::BarButtonItem {
public:
    static constexpr double kOlderHeight = 32;
    static constexpr double kOlderExtraWidth = 21;

    static std::shared_ptr<F2BarButtonItemBack> backItemWithTitle(const std::optional<std::string>& title, Action action);
    static std::shared_ptr<F2BarButtonItemBack> createWithButton(std::shared_ptr<platform::ui::Button> button);
    static std::shared_ptr<platform::ui::Button> iOS6BackButton();

    const std::shared_ptr<platform::ui::Button>& button() const { return button_; }
    void setTitle(const std::string& title);
    std::string title() const;
    void didPressButton();

private:
    std::shared_ptr<platform::ui::Button> button_;
};
