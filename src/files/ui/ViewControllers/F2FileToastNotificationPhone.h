#pragma once

#include <memory>

#include "platform/ui/View.h"

namespace platform::ui {
class Button;
class Label;
}  // namespace platform::ui

// The phone's upload toast, from the layout "F2FileToastNotificationPhone": a rounded panel with
// the title and the file's name; a touch on it opens the File app, the cross closes it.
class F2FileToastNotificationPhone : public platform::ui::View {
public:
    static std::shared_ptr<F2FileToastNotificationPhone> load();
    using View::View;

    std::shared_ptr<platform::ui::View> backgroundView;
    std::shared_ptr<platform::ui::Label> nameLabel;
    std::shared_ptr<platform::ui::Label> bodyTextLabel;
    std::shared_ptr<platform::ui::Button> toastButton;
    std::shared_ptr<platform::ui::Button> closeButton;
};
