#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/TextLayout.h"

// The newer back button: an arrow image and a title in the chrome's button look, 10 points wider
// than it needs.
class F2BackButton : public platform::ui::Button {
public:
    static std::shared_ptr<F2BackButton> buttonWithTitle(const std::optional<std::string>& title);

    // The title's look for the normal state; set when the title is styled.
    const std::optional<platform::ui::TextAttributes>& titleAttributes() const { return titleAttributes_; }
    // The title with the present look.
    void setStyledTitle(const std::string& title);
    // The arrow lines up 8 points left of the bar's margin.
    platform::ui::EdgeInsets alignmentRectInsets() const override { return {0, 8, 0, 0}; }

    void sizeToFitWithPadding();
    void layoutSubviews() override;

private:
    std::optional<platform::ui::TextAttributes> titleAttributes_;
};
