/*
 * Builds the header above the push rules and computes its frames from a given width. create makes
 * and styles the four views but gives them no frames, and leaves headerText without words;
 * sizeToFitWidth then places them from top to bottom and sets the header's own height. That height
 * is computed nowhere else, so showing or hiding the notice takes effect on it only after another
 * sizing.
 */
#include "src/alerts/ui/Settings/F2ACPushNotificationsHeaderView.h"

#include <cmath>
#include <limits>
#include <vector>

#include "platform/ui/Label.h"
#include "platform/ui/Switch.h"
#include "src/alerts/ui/Settings/F2ACPushNotificationsViewController.h"
#include "src/alerts/ui/UI/F2ACUI.h"
#include "src/foundation/ui/kxlib/F2UtilsView.h"
#include "src/theme/F2Switch/F2Switch.h"
#include "src/theme/GlobalUI/F2LabelAvenirHeavy.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using namespace platform::ui;

namespace {

Font pushFontI() { return F2ACUI::font(UIFontF2Theme::F2kestrolanUnicodeI(UIFontF2Theme::F2sizeForPx(10)), 12); }
Font pushFontBlack() { return F2ACUI::font(UIFontF2Theme::F2avenirBlack(UIFontF2Theme::F2sizeForPx(10)), 12); }

}  // namespace

std::shared_ptr<F2ACPushNotificationsHeaderView> F2ACPushNotificationsHeaderView::create(
    const Rect& frame, const std::shared_ptr<F2ACPushNotificationsViewController>& viewController) {
    auto header = std::make_shared<F2ACPushNotificationsHeaderView>(frame);
    auto& introText = header->introText;
    auto& headerText = header->headerText;
    auto& enableNotifications = header->enableNotifications;
    auto& noAlertDefinitionsMessage = header->noAlertDefinitionsMessage;
    header->setAutoresizesSubviews(true);
    header->setBackgroundColor(UIColorF2Theme::F2tableViewCellBackgroundColor());
    introText = Label::create();
    introText->setText("Push Notifications are delivered via the device notification center. Notification styles (Banner or Pop-up Alert) "
                       "may be selected in Settings > Notifications.");
    introText->setNumberOfLines(0);
    introText->setLineBreakMode(LineBreakMode::WordWrap);
    introText->setFont(pushFontI());
    introText->setTextColor(UIColorF2Theme::F2grayButtonText());
    introText->setBackgroundColor(Color::clear());
    headerText = Label::create();
    headerText->setNumberOfLines(1);
    headerText->setFont(pushFontBlack());
    headerText->setTextColor(UIColorF2Theme::F2amber());
    headerText->setBackgroundColor(Color::clear());
    headerText->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleBottomMargin);
    enableNotifications = F2Switch::f2Switch();
    enableNotifications->setAccessibilityIdentifier("alerts.push.enable");
    // The handler holds the screen weakly, so the switch does not keep it alive, and a change
    // after the screen is gone does nothing.
    std::weak_ptr<F2ACPushNotificationsViewController> weak = viewController;
    enableNotifications->addAction(ControlEvents::ValueChanged, [weak](Control&, const Event*) {
        if (auto screen = weak.lock()) screen->onEnableChanged();
    });
    noAlertDefinitionsMessage = F2LabelAvenirHeavy::create();
    noAlertDefinitionsMessage->setText(F2ACPushNotificationsViewController::kNoDefinitionsText);
    noAlertDefinitionsMessage->setTextAlignment(TextAlignment::Center);
    noAlertDefinitionsMessage->setTextColor(F2ACUI::generalNoticeColor());
    noAlertDefinitionsMessage->setBackgroundColor(Color::clear());
    noAlertDefinitionsMessage->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    noAlertDefinitionsMessage->setHidden(true);
    for (const auto& view : std::vector<std::shared_ptr<View>>{introText, headerText, enableNotifications, noAlertDefinitionsMessage}) header->addSubview(view);
    return header;
}

// Works with margins of 10 on both sides. For a width of 320 and an introduction 40 high, w is 300
// and y is 40 + 15 + 10 = 65. The notice starts at 65 + 26 + 10 = 101, so the header is 101 high
// while the notice is hidden and 165 when it shows.
void F2ACPushNotificationsHeaderView::sizeToFitWidth(double width) {
    const double w = width - 20;
    // The height is left open so that the introduction can wrap to as many lines as it needs, and
    // is rounded up so that the last one is not cut by a fraction.
    const double intro = std::ceil(introText->sizeThatFits({w, std::numeric_limits<double>::max()}).height);
    introText->setFrame({10, 15, w, intro});
    const double y = intro + 15 + 10;
    headerText->setFrame({10, y, w - 64 - 10, 26});
    const auto switchSize = enableNotifications->sizeThatFits({});
    // The right edge lands at w + 10, which is 10 short of the full width, whatever size the
    // switch asks for. Its top is only provisional, as the next line centres it on headerText.
    enableNotifications->setFrame({w - switchSize.width + 10, y, switchSize.width, switchSize.height});
    F2Utils::setCenterY(enableNotifications.get(), F2Utils::centerY(headerText.get()));
    noAlertDefinitionsMessage->setFrame({10, y + 26 + 10, w, 64});
    auto rect = frame();
    rect.size.height = y + 26 + 10 + (noAlertDefinitionsMessage->isHidden() ? 0 : 64);
    setFrame(rect);
}

// This sets the view's own frame during layout, but only its height, which depends on the width,
// the introduction and the notice. A repeated pass therefore arrives at the same frame.
void F2ACPushNotificationsHeaderView::layoutSubviews() { sizeToFitWidth(bounds().size.width); }
