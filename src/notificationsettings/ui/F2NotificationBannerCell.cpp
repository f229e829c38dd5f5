/*
 * Shows a banner as a still picture in a table row. A banner view is built off screen, drawn once
 * normal and once highlighted, and the two pictures go to one image view. The row does not follow
 * the banner by itself, so each change of text has to be followed by new snapshots. Layout then
 * places the picture below the row's own label.
 */
#include "src/notificationsettings/ui/F2NotificationBannerCell.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "src/notificationsettings/ui/F2NotificationBannerView.h"
#include "src/notificationsettings/ui/F2NotificationTableSupport.h"
#include "src/notificationsettings/ui/F2SettingsServiceNotificationsTableFactory.h"

std::shared_ptr<F2NotificationBannerCell> F2NotificationBannerCell::initWithType(std::uint32_t type, std::string reuseIdentifier) {
    auto cell = std::make_shared<F2NotificationBannerCell>(type, std::move(reuseIdentifier));
    // The cell must be initialized before build(), which already uses its label and content view.
    cell->initialize();
    cell->build();
    return cell;
}

F2NotificationBannerCell::F2NotificationBannerCell(std::uint32_t type, std::string reuseIdentifier)
    : F2TableViewCell(platform::ui::TableViewCellStyle::Default, std::move(reuseIdentifier)), type_(type) {}

void F2NotificationBannerCell::build() {
    std::string text;
    if (type_ == 0) text = std::string("New Message from ") + F2SettingsServiceNotificationsTableFactory::kSampleSenderName + "\nMessage text";
    if (type_ == 1) text = "You have 10 new messages";
    // The fixed frame sets the size of the picture too, since takeSnapshots() copies the banner's
    // bounds.
    banner_ = F2NotificationBannerView::initWithFrame({0, 0, 235, 35}, text);
    textLabel()->setTextAlignment(platform::ui::TextAlignment::Center);
    bannerImg_ = platform::ui::ImageView::create();
    contentView()->addSubview(bannerImg_);
    takeSnapshots();
}

// Needs both the banner and the image view, so build() calls it last. Only the size is set here;
// the origin is left to layoutSubviews().
void F2NotificationBannerCell::takeSnapshots() {
    bannerImg_->setImage(banner_->imageOfBanner());
    bannerImg_->setHighlightedImage(banner_->imageOfHighlightedBanner());
    bannerImg_->setFrame({bannerImg_->frame().origin, banner_->bounds().size});
}

std::string F2NotificationBannerCell::bannerText() const { return banner_->bannerText(); }

void F2NotificationBannerCell::setBannerText(const std::string& text) {
    banner_->setBannerText(text);
    takeSnapshots();
}

void F2NotificationBannerCell::layoutSubviews() {
    F2TableViewCell::layoutSubviews();
    const double h = bounds().size.height;
    auto label = textLabel()->frame();
    label.origin.y = 5;
    textLabel()->setFrame(label);
    auto image = bannerImg_->frame();
    // Places the picture from the space left under the label. With a row 80 high and a label 20
    // high, the label ends at 25 and the picture starts at (55 + 5) / 2 = 30.
    image.origin.y = F2NotificationTableSupport::pixelRound(((h - (label.origin.y + label.size.height)) + 5) / 2);
    image.origin.x = label.origin.x;
    bannerImg_->setFrame(image);
}
