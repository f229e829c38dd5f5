#pragma once

#include <memory>

#include "platform/ui/View.h"

namespace platform::ui {
class Label;
class Switch;
}  // namespace platform::ui

class F2ACPushNotificationsViewController;

// The push-rules screen's table header: the introduction, "ENABLE … NOTIFICATIONS" with its
// switch (whose moves go to the screen's `onEnableChanged`), and the notice "No alert definitions
// found." below them, hidden at first. Its height follows its width and whether the notice shows.
class F2ACPushNotificationsHeaderView : public platform::ui::View {
public:
    static std::shared_ptr<F2ACPushNotificationsHeaderView> create(const platform::ui::Rect& frame,
                                                                   const std::shared_ptr<F2ACPushNotificationsViewController>& viewController);
    using View::View;
    void sizeToFitWidth(double width);
    void layoutSubviews() override;

    std::shared_ptr<platform::ui::Label> introText;
    std::shared_ptr<platform::ui::Label> headerText;
    std::shared_ptr<platform::ui::Switch> enableNotifications;
    std::shared_ptr<platform::ui::Label> noAlertDefinitionsMessage;
};
