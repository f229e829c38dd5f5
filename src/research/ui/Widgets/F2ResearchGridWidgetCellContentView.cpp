/*
 * Shows one report as a title above a bottom line of date, source, rating and document icon. The
 * title and its colour are held as state and reach the label through update, while the other
 * setters write to their views directly. Source and rating are each prepared in a normal and a
 * highlighted form, so that a highlight merely swaps them. Positions are worked out by hand in
 * layoutSubviews from the current bounds.
 */
#include "src/research/ui/Widgets/F2ResearchGridWidgetCellContentView.h"

#include <algorithm>
#include <limits>

#include "platform/text/Calendar.h"
#include "platform/text/DateFormatter.h"
#include "platform/text/Locale.h"
#include "platform/text/Utf16.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "src/research/ui/UI/F2ResearchUI.h"
#include "src/theme/Categories/UIImageF2Utils.h"

using platform::ui::AttributedString;
using platform::ui::AutoresizingMask;
using platform::ui::Color;
using platform::ui::Rect;

namespace {

constexpr double kMargin = 10;
// Space left under the bottom line and under the document icon.
constexpr double kBottomInset = 6;
constexpr double kLineHeight = 20;

// Left edges and widths, in the view's own coordinates, of the two columns that follow the date on
// the bottom line.
struct Columns {
    double sourceLeft, sourceWidth, ratingLeft, ratingWidth;
};

// A width of exactly kWideLayoutWidth still takes the narrow set. The grid's 680-point cells get
// the wide columns and its 570-point cells the narrow ones. In both sets the rating begins where
// the source ends: 180 + 290 = 470 and 145 + 241 = 386.
Columns columnsForWidth(double width) {
    if (width > F2ResearchGridWidgetCellContentView::kWideLayoutWidth) return {180, 290, 470, 182};
    return {145, 241, 386, 152};
}

std::shared_ptr<platform::text::DateFormatter> formatterWithPattern(const char* pattern) {
    auto formatter = platform::text::DateFormatter::create();
    // The POSIX locale keeps the output in one fixed form, whatever region the user has chosen.
    formatter->setLocale(platform::text::Locale::posix());
    formatter->setTimeStyle(platform::text::DateFormatter::Style::None);
    formatter->setDateFormat(pattern);
    return formatter;
}

// The range is counted in UTF-16 units, as makeLabelTexts measures it, not in bytes of the
// std::string.
platform::ui::TextRun runOf(std::size_t from, std::size_t length, const platform::ui::Font& font, const Color& color) {
    platform::ui::TextRun run;
    run.range = {from, length};
    run.attributes.font = font;
    run.attributes.color = color;
    return run;
}

}  // namespace

// Views are to be made here and not by the constructor alone: the setters and the layout use the
// labels, icon and formatters that build creates.
std::shared_ptr<F2ResearchGridWidgetCellContentView> F2ResearchGridWidgetCellContentView::create(const Rect& frame) {
    auto view = std::make_shared<F2ResearchGridWidgetCellContentView>(frame);
    view->build();
    return view;
}

// The starting colour is what titleColor() gives for the initial flags, unread and not best.
F2ResearchGridWidgetCellContentView::F2ResearchGridWidgetCellContentView(const Rect& frame)
    : platform::ui::View(frame), m_titleColor(F2ResearchUI::titleColorUnreadNotBest()) {}

F2ResearchGridWidgetCellContentView::~F2ResearchGridWidgetCellContentView() = default;

void F2ResearchGridWidgetCellContentView::build() {
    const auto flexible = AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight;
    m_titleLabel = platform::ui::Label::create(Rect());
    m_titleLabel->setNumberOfLines(1);
    m_titleLabel->setLineBreakMode(platform::ui::LineBreakMode::TruncateTail);
    m_titleLabel->setFont(F2ResearchUI::titleFont());
    m_titleLabel->setBackgroundColor(Color::clear());
    m_titleLabel->setAutoresizingMask(flexible);
    m_titleLabel->setUserInteractionEnabled(false);
    m_titleLabel->setTextColor(m_titleColor);

    m_infoLabel = platform::ui::Label::create(Rect());
    m_infoLabel->setBackgroundColor(Color::clear());
    m_infoLabel->setTextColor(F2ResearchUI::infoColor());
    m_infoLabel->setFont(F2ResearchUI::infoFont());
    m_infoLabel->setAutoresizingMask(flexible);

    // Source and rating labels get no font or text colour here, because the attributed strings
    // from makeLabelTexts carry their own.
    m_sourceLabel = platform::ui::Label::create(Rect());
    m_sourceLabel->setBackgroundColor(Color::clear());
    m_sourceLabel->setAutoresizingMask(flexible);
    m_ratingLabel = platform::ui::Label::create(Rect());
    m_ratingLabel->setBackgroundColor(Color::clear());
    m_ratingLabel->setAutoresizingMask(flexible);

    // The second image is the tinted one for the highlighted state. If the icon cannot be found,
    // no tinting is tried and both images are null.
    const auto icon = platform::ui::Image::named(kDocumentIconName);
    m_documentIcon = platform::ui::ImageView::create(icon, icon ? UIImageF2Utils::imageWithOverlayColor(icon, F2ResearchUI::highlightColor())
                                                                : nullptr);
    m_documentIcon->setHidden(true);

    // The month has no leading zero but the day has, so the fifth of March starts with "3/05".
    // Times use the 12-hour clock, as in "9:07 AM".
    m_dateFormatterDate = formatterWithPattern("M/dd/yyyy");
    m_dateFormatterTime = formatterWithPattern("h:mm a");

    addSubview(m_titleLabel);
    addSubview(m_infoLabel);
    addSubview(m_sourceLabel);
    addSubview(m_ratingLabel);
    addSubview(m_documentIcon);
}

// The stored title is passed even when empty, which is how a reused view loses its former text.
void F2ResearchGridWidgetCellContentView::update() { setTitle(std::optional<std::string>(m_title), m_titleColor); }

// Without a title both text and colour stay as they are. The text given here is not stored, so the
// next update writes m_title over it.
void F2ResearchGridWidgetCellContentView::setTitle(const std::optional<std::string>& title, const Color& color) {
    if (title) {
        m_titleLabel->setText(*title);
        m_titleLabel->setTextColor(color);
    }
    setNeedsLayout();
}

void F2ResearchGridWidgetCellContentView::setDate(platform::Date date) {
    // Midnight is worked out at each call, so a label that says "Today" keeps saying so on the
    // next day until setDate is called again.
    const auto today = platform::text::Calendar::startOfDay(platform::Date::now());
    const std::string day = date > today ? std::string("Today") : m_dateFormatterDate->string(date);
    if (day.empty()) return;
    m_infoLabel->setText(day + ", " + m_dateFormatterTime->string(date));
    setNeedsLayout();
}

void F2ResearchGridWidgetCellContentView::makeLabelTexts(const std::string& prefix, const std::string& value, bool source) {
    const std::string text = prefix + " " + value;
    const std::size_t prefixLength = platform::text::utf16Length(prefix);
    const std::size_t total = platform::text::utf16Length(text);
    const auto prefixFont = source ? F2ResearchUI::sourcePrefixFont() : F2ResearchUI::ratingPrefixFont();
    const auto valueFont = source ? F2ResearchUI::sourceFont() : F2ResearchUI::ratingFont();
    const auto prefixColor = source ? F2ResearchUI::sourcePrefixColor() : F2ResearchUI::ratingPrefixColor();
    const auto valueColor = source ? F2ResearchUI::sourceColor() : F2ResearchUI::ratingColor();
    const auto highlight = F2ResearchUI::highlightColor();
    // For the source "Xyz" the text is "Source: Xyz", 11 units with a prefix of 7: the normal runs
    // cover 0 to 6 and 8 to 10, leaving the space without a run, while the second highlighted run
    // starts at the space. The text always contains that space, so the subtraction cannot drop
    // below zero; an empty value gives a run of length 0.
    AttributedString normal(text, {runOf(0, prefixLength, prefixFont, prefixColor),
                                   runOf(prefixLength + 1, total - prefixLength - 1, valueFont, valueColor)});
    AttributedString highlighted(text, {runOf(0, prefixLength, prefixFont, highlight),
                                        runOf(prefixLength, total - prefixLength, valueFont, highlight)});
    auto& label = source ? m_sourceLabel : m_ratingLabel;
    (source ? m_sourceLabelText : m_ratingLabelText) = normal;
    (source ? m_sourceLabelTextHighlighted : m_ratingLabelTextHighlighted) = highlighted;
    // The form shown follows the current highlight, so a text that changes while the row is
    // highlighted appears in the right colours.
    label->setAttributedText(m_highlighted ? highlighted : normal);
}

void F2ResearchGridWidgetCellContentView::setSource(const std::string& source) {
    // The flag tells "never set" from "set to empty": without it a first empty source would equal
    // the initial m_source and the label would never get its prefix. Both survive prepareForReuse,
    // as does the label's text, so a reused view with the same source needs no new strings.
    if (m_hasSource && source == m_source) return;
    m_hasSource = true;
    m_source = source;
    makeLabelTexts("Source:", source, true);
}

void F2ResearchGridWidgetCellContentView::setRating(const std::string& rating) {
    if (m_hasRating && rating == m_rating) return;
    m_hasRating = true;
    m_rating = rating;
    // The dashes go to the label only; m_rating stays empty, and it is the raw value that rating()
    // returns and the check above compares.
    makeLabelTexts("Rating:", rating.empty() ? std::string("---") : rating, false);
}

// Read wins over best: a read best report has the read title colour but keeps the best background,
// since cellBackgroundColor ignores the read flag.
Color F2ResearchGridWidgetCellContentView::titleColor() const {
    if (m_read) return F2ResearchUI::titleColorRead();
    return m_isBest ? F2ResearchUI::titleColorUnreadBest() : F2ResearchUI::titleColorUnreadNotBest();
}

Color F2ResearchGridWidgetCellContentView::cellBackgroundColor() const {
    return m_isBest ? F2ResearchUI::cellBackgroundColorBest() : F2ResearchUI::cellBackgroundColorNotBest();
}

// Changes the stored colour only; the label takes it at the next update.
void F2ResearchGridWidgetCellContentView::setRead(bool read) {
    m_read = read;
    m_titleColor = titleColor();
}

void F2ResearchGridWidgetCellContentView::setBest(bool best) {
    m_isBest = best;
    m_titleColor = titleColor();
    // The background changes at once, unlike the title colour, which waits for update.
    setBackgroundColor(cellBackgroundColor());
}

void F2ResearchGridWidgetCellContentView::setLastBest(bool lastBest) {
    m_isLastBest = lastBest;
    m_titleColor = titleColor();
}

void F2ResearchGridWidgetCellContentView::setHasDocument(bool hasDocument) { m_documentIcon->setHidden(!hasDocument); }

void F2ResearchGridWidgetCellContentView::setHighlighted(bool highlighted, bool animated) {
    m_highlighted = highlighted;
    m_documentIcon->setHighlighted(highlighted);
    // Leaving the highlight recomputes the colours from the read and best flags, so no earlier
    // colours need saving. The closing update is needed because m_titleColor has no effect until
    // it is copied to the label.
    auto apply = [this, highlighted] {
        setBackgroundColor(highlighted ? Color::clear() : cellBackgroundColor());
        m_titleColor = highlighted ? F2ResearchUI::highlightColor() : titleColor();
        m_infoLabel->setTextColor(highlighted ? F2ResearchUI::highlightColor() : F2ResearchUI::infoColor());
        if (m_hasSource) m_sourceLabel->setAttributedText(highlighted ? m_sourceLabelTextHighlighted : m_sourceLabelText);
        if (m_hasRating) m_ratingLabel->setAttributedText(highlighted ? m_ratingLabelTextHighlighted : m_ratingLabelText);
        update();
    };
    if (animated)
        platform::ui::View::animate(0.3, apply);
    else
        apply();
}

// Resets the flags before asking for the title colour, which depends on them. The title label
// keeps its old text until the next update.
void F2ResearchGridWidgetCellContentView::prepareForReuse() {
    m_read = m_isBest = m_isLastBest = false;
    m_titleColor = titleColor();
    m_title.clear();
    m_infoLabel->setText("");
    m_infoLabel->setTextColor(F2ResearchUI::infoColor());
}

void F2ResearchGridWidgetCellContentView::layoutSubviews() {
    platform::ui::View::layoutSubviews();
    const double width = bounds().width();
    const double height = bounds().height();
    // At a height of 49 the bottom line starts at 49 - 6 - 20 = 23, which leaves the title at most
    // 18 points below its top at 5.
    const double bottomTop = height - kBottomInset - kLineHeight;
    m_infoLabel->setFrame(Rect(kMargin, bottomTop, width - 2 * kMargin, kLineHeight));
    // The icon's size is taken from its present frame and put back unchanged below; a layout pass
    // only moves it. Its width is kept free even while it is hidden, so titles are equally wide
    // with and without a document.
    const auto iconFrame = m_documentIcon->frame();
    const double iconWidth = iconFrame.width();
    const double titleWidth = width - 2 * kMargin - iconWidth;
    // Asks for the height without a limit, then caps it so that the title cannot run into the
    // bottom line.
    const double needed = m_titleLabel->sizeThatFits({titleWidth, std::numeric_limits<double>::max()}).height;
    m_titleLabel->setFrame(Rect(kMargin, 5, titleWidth, std::min(needed, bottomTop - 5)));
    const auto columns = columnsForWidth(width);
    m_sourceLabel->setFrame(Rect(columns.sourceLeft, bottomTop, columns.sourceWidth, kLineHeight));
    m_ratingLabel->setFrame(Rect(columns.ratingLeft, bottomTop, columns.ratingWidth, kLineHeight));
    m_documentIcon->setFrame(
        Rect(width - kMargin - iconWidth, height - kBottomInset - iconFrame.height(), iconWidth, iconFrame.height()));
}
