/*
 * Fills, measures and lays out the tablet's large story row. Headline, body and picture arrive
 * through three separate update methods, each of which accepts null to clear its part and then
 * asks for a new layout. Reuse is those same three calls with null. The row's height is computed
 * by a static function that needs no cell, so its margins and widths must stay in step with the
 * layout pass, or the body text gets too little or too much room. Whether a picture is present
 * decides the geometry in both places.
 */
#include "src/news/ui/HeadlineList/Views/F2NewsLargeStorySummaryCell.h"

#include <algorithm>

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/text/Utf16.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Label.h"
#include "src/foundation/kxlib/KXTimeAgo.h"
#include "src/news/Model/ArticleList/F2NewsArticleListArticleInfo.h"
#include "src/news/Model/NewsEntities/F2NewsStory.h"
#include "src/news/Model/NewsEntities/F2NewsStoryHeaderProtocol.h"
#include "src/news/ui/HeadlineList/Views/F2NewsHeadlineBadge.h"
#include "src/news/ui/Views/F2NewsUI.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using namespace platform::ui;

namespace {

// The height of a text in a face at a width, word-wrapped, at most `lines` lines (0: any).
double largeCellTextHeight(const std::string& text, const std::optional<Font>& font, double width, int lines) {
    // Measures with a temporary label that is never shown. The height limit of 100000 leaves the
    // line count as the practical bound, and a negative width from a very narrow row is raised to
    // 0.
    auto label = Label::create();
    if (font) label->setFont(*font);
    label->setNumberOfLines(lines);
    label->setLineBreakMode(LineBreakMode::WordWrap);
    label->setText(text);
    return label->sizeThatFits({std::max(0.0, width), 100000}).height;
}

std::string largeCellBody(const std::shared_ptr<F2NewsStory>& story) {
    // A missing story and a story without body content both give an empty text, which callers
    // treat as nothing to show.
    if (!story) return {};
    return story->bodyContent().value_or(std::string());
}

// The whole text in the body attributes, with a colour when given.
AttributedString largeCellBodyText(const std::string& text, const std::optional<Font>& font, std::optional<Color> colour) {
    // The single run must span the whole text, and its length is counted in UTF-16 units, not in
    // the bytes of the string. Measuring passes no colour, since only font and spacing matter
    // there.
    TextAttributes attributes = F2NewsLargeStorySummaryCell::bodyAttributesWithFont(font);
    attributes.color = colour;
    AttributedString body(text, {TextRun{{0, platform::text::utf16Length(text)}, attributes}});
    body.lineSpacing = F2NewsLargeStorySummaryCell::kBodyLineSpacing;
    return body;
}

}  // namespace

std::shared_ptr<F2NewsLargeStorySummaryCell> F2NewsLargeStorySummaryCell::create(const std::string& reuseIdentifier) {
    return make<F2NewsLargeStorySummaryCell>(TableViewCellStyle::Default, reuseIdentifier);
}

void F2NewsLargeStorySummaryCell::initialize() {
    // The base class sets itself up before the content view is used. The views start with empty
    // frames, because layout computes each one from the row's size and content.
    F2TableViewCell::initialize();
    setBackgroundColor(UIColorF2Theme::F2gray1());
    contentView()->setBackgroundColor(UIColorF2Theme::F2gray1());
    setSelectionStyle(TableViewCellSelectionStyle::None);
    auto content = contentView();

    m_imageView = ImageView::create(Rect{});
    m_imageView->setContentMode(ContentMode::ScaleAspectFill);
    // Aspect fill can draw beyond the frame, so clipping keeps the picture from covering the text
    // beside it.
    m_imageView->setClipsToBounds(true);
    content->addSubview(m_imageView);

    m_titleLabel = Label::create(Rect{});
    if (auto font = F2NewsUI::heroHeadlineFont()) m_titleLabel->setFont(*font);
    m_titleLabel->setNumberOfLines(0);
    m_titleLabel->setTextColor(UIColorF2Theme::F2gray5());
    m_titleLabel->setBackgroundColor(Color::clear());
    m_titleLabel->setHighlightedTextColor(Color::black());
    content->addSubview(m_titleLabel);

    m_authorLabel = Label::create(Rect{});
    if (auto font = F2NewsUI::heroTimestampFont()) m_authorLabel->setFont(*font);
    m_authorLabel->setNumberOfLines(0);
    m_authorLabel->setTextColor(UIColorF2Theme::F2gray3());
    m_authorLabel->setBackgroundColor(Color::clear());
    m_authorLabel->setHighlightedTextColor(Color::black());
    content->addSubview(m_authorLabel);

    m_bodyLabel = F2Label::create(Rect{});
    if (auto font = F2NewsUI::heroBodyFont()) m_bodyLabel->setFont(*font);
    m_bodyLabel->setNumberOfLines(5);
    m_bodyLabel->setTextAlignment(TextAlignment::Justified);
    m_bodyLabel->setTextColor(UIColorF2Theme::F2amber());
    m_bodyLabel->setBackgroundColor(Color::clear());
    m_bodyLabel->setHighlightedTextColor(Color::black());
    content->addSubview(m_bodyLabel);

    // Made with the standard badge so that the highlighted picture is set once and for good; later
    // updates replace only the normal picture. It stays hidden until a layout pass finds a badge
    // to show.
    m_badgeView = ImageView::create(F2NewsHeadlineBadgeImage(true, false), F2NewsHeadlineBadgeHighlightedImage());
    m_badgeView->setContentMode(ContentMode::Center);
    m_badgeView->setHidden(true);
    content->addSubview(m_badgeView);
}

// Null info or info without a header leaves empty texts, the unread title colour and no badge.
void F2NewsLargeStorySummaryCell::updateCell(const std::shared_ptr<F2NewsArticleListArticleInfo>& articleInfo) {
    auto header = articleInfo ? articleInfo->header() : nullptr;
    m_titleLabel->setText(header ? header->headline() : std::string());
    // A story already read gets the dimmer grey for its headline.
    m_titleLabel->setTextColor(header && header->isRead() ? UIColorF2Theme::F2gray3() : UIColorF2Theme::F2gray5());
    std::string author;
    if (header) {
        author = header->wire();
        // The wire and the relative time are joined by one space; without a publication date the
        // wire stands alone.
        if (auto date = header->publicationDate()) author += " " + KXTimeAgo::create(*date)->stringValue();
    }
    m_authorLabel->setText(author);
    auto badge = header ? F2NewsHeadlineBadgeImage(header->isKestrolanNewsExclusive(), header->isMarketMover()) : nullptr;
    if (badge) m_badgeView->setImage(badge);
    // Layout goes by this flag, because the badge view keeps its last picture when there is no new
    // one.
    m_badge = badge != nullptr;
    setNeedsLayout();
}

void F2NewsLargeStorySummaryCell::updateBody(const std::shared_ptr<F2NewsStory>& story) {
    std::string body = largeCellBody(story);
    // The limit is 500 UTF-16 units, so the test and the cut both count in that unit. A text of
    // exactly 500 is left whole.
    if (platform::text::utf16Length(body) > kBodyCharacters) body = platform::text::substringTo(body, kBodyCharacters);
    if (body.empty()) {
        // Both attributed texts are cleared as well as the plain one, so nothing of the previous
        // story remains in either the normal or the highlighted state.
        m_bodyLabel->setAttributedText(std::nullopt);
        m_bodyLabel->setHighlightedAttributedText(std::nullopt);
        m_bodyLabel->setText(body);
    } else {
        const Font font = m_bodyLabel->font();
        // The colour is carried in the attributes, so the normal and the highlighted state each
        // need their own attributed text, alike in all but colour.
        m_bodyLabel->setAttributedText(largeCellBodyText(body, font, m_bodyLabel->textColor()));
        m_bodyLabel->setHighlightedAttributedText(largeCellBodyText(body, font, m_bodyLabel->highlightedTextColor()));
    }
    setNeedsLayout();
}

TextAttributes F2NewsLargeStorySummaryCell::bodyAttributesWithFont(const std::optional<Font>& font) {
    TextAttributes attributes;
    attributes.font = font;
    return attributes;
}

void F2NewsLargeStorySummaryCell::updateImage(const std::shared_ptr<Image>& image) {
    // Setting or clearing the picture switches the whole row between the two geometries, so a new
    // layout is needed.
    m_imageView->setImage(image);
    setNeedsLayout();
}

void F2NewsLargeStorySummaryCell::prepareForReuse() {
    F2TableViewCell::prepareForReuse();
    updateCell(nullptr);
    updateBody(nullptr);
    updateImage(nullptr);
}

// Positions run from top to bottom, each built on the one before. In a row 768 wide with a
// picture, the title starts at 220 and may be 538 wide. If it is 60 high, the author line covers
// 70 to 90, the picture ends at 130 and the body starts at 137.
void F2NewsLargeStorySummaryCell::layoutSubviews() {
    F2TableViewCell::layoutSubviews();
    const double W = contentView()->bounds().size.width;
    const double C = bounds().size.width;
    const double H = contentView()->bounds().size.height;
    const bool picture = m_imageView->image() != nullptr;
    Rect image = picture ? Rect{10, 10, 200, 120} : Rect{0, 10, 0, 120};
    // The 30 points beside the picture's 200 are the left margin, the gap after the picture and
    // the right margin, 10 each.
    const Size title = m_titleLabel->sizeThatFits({picture ? W - 200 - 30 : W - 20, 120});
    const double titleX = picture ? image.origin.x + image.size.width + 10 : 10;
    m_titleLabel->setFrame({titleX, 10, title.width, std::min(title.height, 120.0)});
    const double titleBottom = 10 + std::min(title.height, 120.0);
    // Without a badge both values stay 0, so the author line starts at the title's left edge.
    double badgeWidth = 0, gap = 0;
    if (m_badge && m_badgeView->image()) {
        badgeWidth = m_badgeView->image()->size().width;
        gap = 5;
    }
    m_badgeView->setFrame({titleX, titleBottom, badgeWidth, 21});
    m_badgeView->setHidden(!m_badge);
    const double badgeRight = titleX + badgeWidth;
    m_authorLabel->setFrame({badgeRight + gap, titleBottom, W - badgeRight, 20});
    const double authorBottom = titleBottom + 20;
    // A tall title can push the author line below the picture's bottom at 130. With a title of 120
    // the author line ends at 150, and the picture grows from 120 to 140 high so the body clears
    // both.
    if (image.origin.y + image.size.height < authorBottom) image.size.height = authorBottom - image.origin.y;
    m_imageView->setFrame(image);
    const double bodyTop = (picture ? image.origin.y + image.size.height : authorBottom) + kBodyGap;
    const double needed = m_bodyLabel->heightThatFitsWidth(C - 20);
    // The body takes the height it needs, but no more than is left above the bottom margin; a row
    // too short for any text gives 0 instead of a negative height.
    m_bodyLabel->setFrame({10, bodyTop, C - 20, std::max(0.0, std::min(needed, H - bodyTop - kBodyBottomMargin))});
}

// Must match the layout pass. With a picture, a 60-point headline and a body of 70 or more, the
// result is 130 + 7 + 70 + 10 = 217, which leaves the body exactly 70 points from its top at 137.
double F2NewsLargeStorySummaryCell::cellHeightForWidth(double width, const F2NewsStoryHeaderProtocol* header,
                                                       const std::shared_ptr<F2NewsStory>& story,
                                                       const std::shared_ptr<Image>& image) {
    const double titleWidth = image ? width - 200 - 10 - 10 - 10 : width - 20;
    const std::string headline = header ? header->headline() : std::string();
    // The 20 is the author line and the 10 the margin above the title.
    double height = largeCellTextHeight(headline, UIFontF2Theme::F2kestrolanUnicodeBBold(23), titleWidth, 0) + 20 + 10;
    // The picture's top margin and height, 10 + 120, set the least height.
    if (image) height = std::max(height, 130.0);
    const std::string body = largeCellBody(story);
    // Without a body the gap above the text is left out and only a bottom margin of 10 is added.
    if (body.empty()) return height + 10;
    // The row also holds what the layout puts around the text (7 above it, 10 below): without
    // them the text's own height would leave its label 17 points short, and one line of text
    // none at all.
    const double bodyHeight = F2Label::attributedStringHeightThatFitsWidth(
        largeCellBodyText(body, UIFontF2Theme::F2kestrolanUnicodeI(13), std::nullopt), width - 20);
    return height + kBodyGap + std::min(kMaxBodyHeight, bodyHeight) + kBodyBottomMargin;
}
