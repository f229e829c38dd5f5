#pragma once

#include <memory>

#include "platform/ui/View.h"

namespace platform::ui {
class Label;
}

namespace platform::remotedesktop {

// The kit's small state display over a session (the zoom level while a pinch lasts): a rounded
// dark box with one centred label.
class SessionStateHUD : public platform::ui::View {
public:
    static std::shared_ptr<SessionStateHUD> create(const platform::ui::Rect& frame);
    explicit SessionStateHUD(const platform::ui::Rect& frame);
    const std::shared_ptr<platform::ui::Label>& textLabel();

private:
    std::shared_ptr<platform::ui::Label> textLabel_;
};

}  // namespace platform::remotedesktop
