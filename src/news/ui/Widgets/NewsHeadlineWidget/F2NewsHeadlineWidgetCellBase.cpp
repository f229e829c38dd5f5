/*
 * Builds the three labels of a headline row, fills them from an article's header and places them
 * according to the look. showArticleInfo writes texts and colours and requests a layout;
 * layoutSubviews then picks line limits, height caps and positions from the style, the landscape
 * flag and the top margin. build() has to run before either, since the labels and the date
 * formatter are used without a null check.
 */
#include "src/news/ui/Widgets/NewsHeadlineWidget/F2NewsHeadlineWidgetCellBase.h"

#include <algorithm>

#include "platform/text/DateFormatter.h"
#include "platform/text/Locale.h"
#include "platform/text/Utf16.h"
#include "src/foundation/kxlib/KXTimeAgo.h"
#include "src/news/Model/ArticleList/F2NewsArticleListArticleInfo.h"
#include "src/news/Model/NewsEntities/F2NewsStoryHeaderProtocol.h"
#include "src/news/ui/Views/F2NewsUI.h"
#include "src/theme/GlobalUI/F2Label.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

using platform::ui::AutoresizingMask;
using platform::ui::Rect;

F2NewsHeadlineWidgetCellBase::F2NewsHeadlineWidgetCellBase(std::string reuseIdentifier, double margin, std::uint32_t newsStyle)
    : F2TableViewCell(platform::ui::TableViewCellStyle::Default, std::move(reuseIdentifier)), margin_(margin), newsStyle_(newsStyle) {}

void F2NewsHeadlineWidgetCellBase::build() {
    const double w = contentView()->bounds().width();
    const double m = margin_;
    // Only a starting frame; layoutSubviews computes the final one from the cell's current size.
    headline_ = platform::ui::Label::create(Rect(m, m, w - 2 * m, m));
    headline_->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    if (auto font = F2NewsUI::bannerHeadlineFont()) headline_->setFont(*font);
    headline_->setTextColor(UIColorF2Theme::F2gray5());
    headline_->setHighlightedTextColor(UIColorF2Theme::F2black());
    // Once layoutSubviews turns on fitting to width, the font may shrink to 12/13 of its size,
    // about 92 percent, and no further.
    headline_->setMinimumScaleFactor(12.0 / 13.0);
    headline_->setBackgroundColor(platform::ui::Color::clear());
    status_ = platform::ui::Label::create(Rect(m, 30, 171, m));
    if (auto font = F2NewsUI::bannerTimestampFont()) status_->setFont(*font);
    status_->setTextColor(UIColorF2Theme::F2gray2());
    status_->setHighlightedTextColor(UIColorF2Theme::F2black());
    status_->setBackgroundColor(platform::ui::Color::clear());
    summary_ = F2Label::create(Rect(m, 50, w - 2 * m, m));
    summary_->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    // Zero means no line limit; the frame height set in layoutSubviews is what bounds the summary.
    summary_->setNumberOfLines(0);
    summary_->setTextColor(UIColorF2Theme::F2amber());
    summary_->setHighlightedTextColor(UIColorF2Theme::F2black());
    if (auto font = F2NewsUI::widgetSummaryFont()) summary_->setFont(*font);
    summary_->setBackgroundColor(platform::ui::Color::clear());
    // The cast gives the braced list a single element type; with a plain F2Label pointer in it the
    // type could not be deduced.
    for (const auto& label : {headline_, status_, std::static_pointer_cast<platform::ui::Label>(summary_)}) contentView()->addSubview(label);
    dateFormatter_ = platform::text::DateFormatter::create();
    // The fixed locale keeps month names and digits the same whatever the user's region. The
    // pattern pads the day, so the fourth of May starts "May 04".
    dateFormatter_->setLocale(platform::text::Locale("en_US_POSIX"));
    dateFormatter_->setDateFormat("MMM dd, yyyy");
}

F2NewsHeadlineWidgetCellBase& F2NewsHeadlineWidgetCellBase::showArticleInfo(const std::shared_ptr<F2NewsArticleListArticleInfo>& articleInfo) {
    articleInfo_ = articleInfo;
    const auto& header = articleInfo ? articleInfo->header() : nullptr;
    // Covers both a null article and an article without a header. Only the texts are blanked; the
    // next article shown sets the headline colour and the summary's visibility again.
    if (!header) {
        headline_->setText("");
        status_->setText("");
        summary_->setText("");
        setNeedsLayout();
        return *this;
    }
    headline_->setText(header->headline());
    // A default that the cell factory overrides for best stories, so a caller with its own colour
    // must set it after this method.
    headline_->setTextColor(header->isRead() ? UIColorF2Theme::F2gray2() : UIColorF2Theme::F2gray5());
    const auto date = header->publicationDate().value_or(platform::Date{});
    const std::string dateText = dateFormatter_->string(date);
    status_->setText(header->wire() + " " + dateText + " " + KXTimeAgo::create(date)->stringValue());
    const bool standard = newsStyle_ == kStandardStyle;
    summary_->setHidden(!standard);
    // A headline "Rates rise" from the wire ABC reads, after the date, "(ABC) -- Rates rise...".
    const std::string summary = dateText + " (" + header->wire() + ") -- " + header->headline() + "...";
    if (summary_->supportsAttributes()) {
        // The highlighted copy keeps the summary readable (in black) while the row is touched.
        const auto attributed = [&](platform::ui::Color color) {
            platform::ui::TextRun run;
            // The range counts UTF-16 units, not bytes. An accented letter can take two bytes in
            // UTF-8 but one unit here, so summary.size() could reach past the end of the text.
            run.range = {0, platform::text::utf16Length(summary)};
            run.attributes.font = summary_->font();
            run.attributes.color = color;
            platform::ui::AttributedString text(summary, {run});
            text.lineSpacing = 1;
            text.alignment = platform::ui::TextAlignment::Justified;
            return text;
        };
        summary_->setAttributedText(attributed(summary_->textColor()));
        summary_->setHighlightedAttributedText(attributed(summary_->highlightedTextColor().value_or(summary_->textColor())));
    } else {
        summary_->setText(summary);
    }
    setNeedsLayout();
    return *this;
}

void F2NewsHeadlineWidgetCellBase::layoutSubviews() {
    F2TableViewCell::layoutSubviews();
    const double m = margin_;
    const double width = contentView()->bounds().width() - 2 * m;
    const double height = contentView()->bounds().height();
    const double t = topMargin_;
    // The height of 1e9 is in effect unlimited, so the answer is the label's natural height at
    // this width. Each headline gets its line limit before it is measured, so that the limit can
    // count.
    auto fit = [width](const std::shared_ptr<platform::ui::Label>& label) { return label->sizeThatFits({width, 1e9}).height; };
    // The floor of 14 keeps the status line's place even when its text is empty.
    const double statusHeight = std::max(fit(status_), 14.0);
    switch (newsStyle_) {
    case kQuoteStyle:
        if (isLandscape_) {
            headline_->setNumberOfLines(4);
            // The caps in this method allow 17 per line: 68 for four lines, 51 for three.
            headline_->setFrame(Rect(m, 15, width, std::min(fit(headline_), 68.0)));
            status_->setFrame(Rect(m, t + 79, width, statusHeight));
        } else {
            headline_->setNumberOfLines(3);
            headline_->setFrame(Rect(m, t, width, std::min(fit(headline_), 51.0)));
            // Measured up from the bottom edge: in a cell 100 high with a status 14 high, y is 100
            // - 7 - 14 = 79. With a top margin of 15 the headline ends at 66 at the latest.
            status_->setFrame(Rect(m, height - 7 - statusHeight, width, statusHeight));
        }
        summary_->setHidden(true);
        break;
    case kBannerStyle:
        headline_->setNumberOfLines(3);
        headline_->setFrame(Rect(m, t, width, std::min(fit(headline_), 51.0)));
        status_->setFrame(Rect(m, height - (isLandscape_ ? 10 : 15) - statusHeight, width, statusHeight));
        summary_->setHidden(true);
        break;
    default: {
        headline_->setNumberOfLines(4);
        // A headline longer than its four lines shrinks to fit instead of losing its end.
        const double needed = headline_->text().empty() ? 0 : platform::ui::measureText(headline_->text(), headline_->font(), width).height;
        const double lineHeight = headline_->font().lineHeight();
        // Rounding forgives small measuring differences. With a line height of 17, a needed height
        // of 70 counts as 4 lines and stays as it is, while 85 counts as 5 and shrinks. The first
        // test guards the division against a zero line height.
        if (lineHeight > 0 && std::lround(needed / lineHeight) > headline_->numberOfLines()) {
            headline_->setAdjustsFontSizeToFitWidth(true);
            headline_->setAdjustsLetterSpacingToFitWidth(true);
        }
        headline_->setFrame(Rect(m, t, width, std::min(fit(headline_), 68.0)));
        status_->setFrame(Rect(m, t + 79, width, statusHeight));
        const double top = status_->frame().maxY() + 7;
        // The outer max prevents a negative height: with a margin of 10 and the status at 94, a
        // cell 100 high would leave 100 - 20 - 94 = -14, and the summary gets 0.
        summary_->setFrame(Rect(m, top, width, std::max(0.0, std::min(fit(summary_), height - 2 * m - status_->frame().y()))));
        break;
    }
    }
}

void F2NewsHeadlineWidgetCellBase::prepareForReuse() {
    F2TableViewCell::prepareForReuse();
    // layoutSubviews only ever turns these on, so without the reset a short headline would inherit
    // the shrinking from a long one shown earlier in the same cell.
    headline_->setAdjustsFontSizeToFitWidth(false);
    headline_->setAdjustsLetterSpacingToFitWidth(false);
    // Also drops the cell's reference to the old article.
    showArticleInfo(nullptr);
}
