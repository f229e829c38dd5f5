#pragma once

#include <memory>

#include "platform/ui/View.h"

namespace platform::ui {
class Button;
class Label;
}  // namespace platform::ui

// The generic toast's panel: a line of text and a close button, laid out by its layout file.
class F2BasicToastView : public platform::ui::View {
public:
    // From "F2BasicToastView" of the theme's bundle; none when the bundle lacks it.
    static std::shared_ptr<F2BasicToastView> load();
    explicit F2BasicToastView(const platform::ui::Rect& frame) : View(frame) {}

    const std::shared_ptr<platform::ui::Label>& textLabel() const { return m_textLabel; }
    const std::shared_ptr<platform::ui::Button>& closeButton() const { return m_closeButton; }

private:
    std::shared_ptr<platform::ui::Label> m_textLabel;
    std::shared_ptr<platform::ui::Button> m_closeButton;
};
