/*
 * Builds and fills the table cell for one development. build creates the labels and the date
 * formatter once, setSentiment replaces the whole content each time the cell is used, and
 * layoutSubviews then places everything around the sentiment image. Because the image decides
 * where the type label starts, a change of content asks for a new layout.
 */
#include "src/markets/ui/IBCM/F2IBCMDevelopmentWidgetCell.h"

#include <algorithm>

#include "platform/text/DateFormatter.h"
#include "platform/text/Locale.h"
#include "platform/text/TimeZone.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "src/markets/IBCM/F2IBCMEventModel.h"
#include "src/theme/Categories/UIImageF2Utils.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"
#include "src/uihelpers/TextViews/F2MultilineLabel.h"
#include "src/uihelpers/TextViews/F2MultilineLabelContentLayer.h"

namespace ui = platform::ui;
using ui::Rect;

namespace {
// Sizes the description label: 160 - 92 leaves it 68 high.
constexpr double kDevelopmentsPanelHeight = 160;
ui::Color developmentGrey() { return UIColorF2Theme::colorWithHex(0x909090); }
}  // namespace

std::shared_ptr<F2IBCMDevelopmentWidgetCell> F2IBCMDevelopmentWidgetCell::create(const std::string& reuseIdentifier) {
    auto cell = make<F2IBCMDevelopmentWidgetCell>(ui::TableViewCellStyle::Default, reuseIdentifier);
    // setSentiment and layoutSubviews use the labels without null checks, so a cell has to be
    // built before it is handed out.
    cell->build();
    return cell;
}

F2IBCMDevelopmentWidgetCell::F2IBCMDevelopmentWidgetCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : F2TableViewCell(style, std::move(reuseIdentifier)) {}

void F2IBCMDevelopmentWidgetCell::build() {
    const auto content = contentView();
    const auto bounds = content->bounds();
    const double w = bounds.size.width, h = bounds.size.height;

    m_typeLabel = ui::Label::create(Rect{0, 0, w, 15});
    // Stretches with the cell and stays at the top; the date label below has a flexible top margin
    // instead and stays at the bottom. The description has no mask and keeps its width of 175.
    m_typeLabel->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleBottomMargin);
    if (const auto font = UIFontF2Theme::F2avenirBlack(12)) m_typeLabel->setFont(*font);
    m_typeLabel->setTextColor(developmentGrey());
    m_typeLabel->setHighlightedTextColor(ui::Color::black());
    m_typeLabel->setBackgroundColor(ui::Color::clear());

    m_descriptionLabel = F2MultilineLabel::create(Rect{7, 20, 175, kDevelopmentsPanelHeight - 92});
    if (const auto font = UIFontF2Theme::F2kestrolanUnicodeBBold(13)) m_descriptionLabel->textLayer()->setFont(*font);
    m_descriptionLabel->textLayer()->setTextColor(ui::Color::whiteColor());
    m_descriptionLabel->setBackgroundColor(ui::Color::clear());

    m_dateLabel = ui::Label::create(Rect{7, h - 20, w - 14, 15});
    m_dateLabel->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleTopMargin);
    if (const auto font = UIFontF2Theme::F2kestrolanUnicodeI(11)) m_dateLabel->setFont(*font);
    m_dateLabel->setTextColor(developmentGrey());
    m_dateLabel->setHighlightedTextColor(ui::Color::black());
    m_dateLabel->setBackgroundColor(ui::Color::clear());

    content->addSubview(m_descriptionLabel);
    content->addSubview(m_typeLabel);
    content->addSubview(m_dateLabel);

    m_dateFormatter = platform::text::DateFormatter::create();
    // The POSIX locale keeps the day and month names the same whatever the device's language.
    m_dateFormatter->setLocale(platform::text::Locale::posix());
    // With UTC, an event at 23:30 UTC keeps its day on a device set to a zone ahead of it.
    m_dateFormatter->setTimeZone(platform::text::TimeZone::utc());
    m_dateFormatter->setDateFormat("EEEE, MMM dd yyyy");
}

void F2IBCMDevelopmentWidgetCell::setSentiment(std::int32_t sentiment, const std::string& eventDesc, const std::string& eventType,
                                               const std::optional<platform::Date>& date) {
    // Stays null for a sentiment that is neither positive nor negative, which clears the image a
    // reused cell had from its previous row.
    std::shared_ptr<ui::Image> image;
    if (sentiment == F2IBCMEventModel::kSentimentPositive) image = ui::Image::named("positive_sentiment.png");
    if (sentiment == F2IBCMEventModel::kSentimentNegative) image = ui::Image::named("negative_sentiment.png");
    imageView()->setImage(image);
    // Black, to match the highlighted text colour of the type and date labels.
    imageView()->setHighlightedImage(image ? UIImageF2Utils::imageWithOverlayColor(image, ui::Color::black()) : nullptr);
    m_descriptionLabel->textLayer()->setText(eventDesc);
    m_typeLabel->setText(eventType);
    m_dateLabel->setText(date ? m_dateFormatter->string(*date) : std::string("Unknown"));
    setNeedsLayout();
}

void F2IBCMDevelopmentWidgetCell::layoutSubviews() {
    // Called first, so that the frames set below replace any it gives to the same views.
    F2TableViewCell::layoutSubviews();
    const auto bounds = contentView()->bounds();
    auto type = m_typeLabel->frame();
    type.origin.y = 6;
    auto description = m_descriptionLabel->frame();
    // With the type label's height of 15 this is 6 + 15 + 6 = 27, replacing the 20 from build.
    description.origin.y = type.origin.y + type.size.height + 6;
    const auto image = imageView()->image();
    auto imageFrame = imageView()->frame();
    imageFrame.origin = {7, 10};
    // Width and height are capped separately: a 16 by 16 image gets a 10 by 10 frame, a 20 by 8
    // one gets 10 by 8.
    imageFrame.size.width = image ? std::min(image->size().width, 10.0) : 0;
    imageFrame.size.height = image ? std::min(image->size().height, 10.0) : 0;
    imageView()->setFrame(imageFrame);
    // Beside an image 10 wide the type starts at 7 + 10 + 5 = 22; without one it lines up with the
    // description at 7. In a cell 320 wide that leaves it 293 or 308.
    type.origin.x = image ? imageFrame.origin.x + imageFrame.size.width + 5 : description.origin.x;
    type.size.width = bounds.size.width - type.origin.x - 5;
    m_typeLabel->setFrame(type);
    m_descriptionLabel->setFrame(description);
    auto dateFrame = m_dateLabel->frame();
    // Measured from the bottom: content 191 high puts the 15 high label at 191 - 7 - 15 = 169.
    dateFrame.origin.y = bounds.size.height - 7 - dateFrame.size.height;
    m_dateLabel->setFrame(dateFrame);
}
