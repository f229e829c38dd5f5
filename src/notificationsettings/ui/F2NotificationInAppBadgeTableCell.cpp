/*
 * Builds a settings row with a badge picture on the left and an explanatory note beside it. All
 * frames are worked out once, from the row height given at creation, and no later layout step here
 * adjusts them, so the height must be the one the table really uses. Each item is measured before
 * the next is placed: the note starts where the picture ends.
 */
#include "src/notificationsettings/ui/F2NotificationInAppBadgeTableCell.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "src/notificationsettings/ui/F2NotificationTableSupport.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using namespace F2NotificationTableSupport;

std::shared_ptr<F2NotificationInAppBadgeTableCell> F2NotificationInAppBadgeTableCell::initWithStyle(platform::ui::TableViewCellStyle style,
                                                                                                  std::string reuseIdentifier, double rowHeight) {
    auto cell = make<F2NotificationInAppBadgeTableCell>(style, std::move(reuseIdentifier));
    cell->build(rowHeight);
    return cell;
}

F2NotificationInAppBadgeTableCell::F2NotificationInAppBadgeTableCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier)
    : F2SettingTableViewCell(style, std::move(reuseIdentifier)) {}

void F2NotificationInAppBadgeTableCell::build(double h) {
    setFrame({0, 0, 320, h});
    auto container = platform::ui::View::create();
    contentView()->addSubview(container);
    badgeImage_ = platform::ui::ImageView::create(bundleImage("notification_badge"));
    // The picture's own size is needed first, both to centre it and to find where the note begins.
    badgeImage_->sizeToFit();
    auto image = badgeImage_->frame();
    image.origin = {10, pixelRound((h - image.size.height) / 2)};
    badgeImage_->setFrame(image);
    container->addSubview(badgeImage_);
    // The width is what counts here: it is the room in which the note wraps. The height and
    // vertical position are provisional and replaced below. With a picture 50 wide, the note
    // starts at 10 + 50 + 10 = 70, or at 80 on a pad.
    noteLabel_ = platform::ui::Label::create(
        platform::ui::Rect{image.origin.x + image.size.width + (isPad() ? 20 : 10), image.origin.y, isPad() ? 200.0 : 145.0, h - 20});
    noteLabel_->setNumberOfLines(0);
    if (auto font = UIFontF2Theme::F2kestrolanUnicodeI(11)) noteLabel_->setFont(*font);
    noteLabel_->setTextColor(UIColorF2Theme::F2amber());
    noteLabel_->setBackgroundColor(platform::ui::Color::clear());
    noteLabel_->setText("These badges are displayed in the Notification Bar at the bottom of every screen inside the app.");
    noteLabel_->sizeToFit();
    auto label = noteLabel_->frame();
    // Centred only now, because the note's height is known once font, text and wrapping are
    // settled: in a row of 60, a note 40 high starts at 10.
    label.origin.y = pixelRound((h - label.size.height) / 2);
    noteLabel_->setFrame(label);
    container->addSubview(noteLabel_);
    setAccessoryType(platform::ui::TableViewCellAccessoryType::DisclosureIndicator);
}
