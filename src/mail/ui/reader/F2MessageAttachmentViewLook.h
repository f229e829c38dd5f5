#pragma once

#include <memory>
#include <string>

#include "platform/ui/Font.h"

namespace platform::ui {
class Button;
class ImageView;
class View;
}  // namespace platform::ui

// The look the attachment views share: a rounded, clipped box in the table-cell colour with the
// attachment icon at its left (centred vertically), the small italic face for their texts, and
// plain 32-point buttons with art of the framework bundle.
struct F2MessageAttachmentViewLook {
    // Styles `view` and adds its icon, which it returns.
    static std::shared_ptr<platform::ui::ImageView> applyTo(platform::ui::View& view);
    static platform::ui::Font font();
    static std::shared_ptr<platform::ui::Button> button(const std::string& frameworkImage);
};
