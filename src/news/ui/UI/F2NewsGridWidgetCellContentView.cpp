/*
 * Shows one news headline with an info line and a badge, keeping the story's state apart from what
 * the labels display. The one-argument setTitle and the read and best setters record values and
 * recompute the title colour, and update() then copies title and colour into the label, so it has
 * to come after them. The info line goes straight to its label and is also kept, because a
 * highlight replaces it with plain black text and must be able to restore it. layoutSubviews()
 * places the info line from the bottom edge and gives the title what is left above.
 */
#include "src/news/ui/UI/F2NewsGridWidgetCellContentView.h"

#include <algorithm>
#include <limits>

#include "platform/text/Utf16.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "src/foundation/kxlib/KXNewsDate.h"
#include "src/foundation/kxlib/KXTimeAgo.h"
#include "src/news/ui/Views/F2NewsUI.h"
#include "src/theme/GlobalUI/F2GlobalUIColor.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

using platform::ui::AutoresizingMask;
using platform::ui::Color;
using platform::ui::Rect;

// The label and badge pointers stay null until build() has run, so a view has to be made here and
// not with the constructor alone.
std::shared_ptr<F2NewsGridWidgetCellContentView> F2NewsGridWidgetCellContentView::create(const Rect& frame) {
    auto view = std::make_shared<F2NewsGridWidgetCellContentView>(frame);
    view->build();
    return view;
}

// The starting colour equals what titleColor() gives for an unread story that is not a best one.
F2NewsGridWidgetCellContentView::F2NewsGridWidgetCellContentView(const Rect& frame)
    : platform::ui::View(frame), m_titleColor(UIColorF2Theme::F2gray5()) {}

void F2NewsGridWidgetCellContentView::build() {
    m_titleLabel = platform::ui::Label::create(Rect());
    m_titleLabel->setLineBreakMode(platform::ui::LineBreakMode::TruncateTail);
    // With no font from the theme the label keeps the one it was created with.
    if (auto font = F2NewsUI::widgetHeadlineFont()) m_titleLabel->setFont(*font);
    m_titleLabel->setBackgroundColor(Color::clear());
    m_titleLabel->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    m_titleLabel->setUserInteractionEnabled(false);
    m_titleLabel->setTextColor(m_titleColor);

    m_infoLabel = platform::ui::Label::create(Rect());
    m_infoLabel->setBackgroundColor(Color::clear());
    m_infoLabel->setTextColor(UIColorF2Theme::F2gray2());
    if (auto font = F2NewsUI::widgetTimestampFont()) m_infoLabel->setFont(*font);
    m_infoLabel->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);

    // The square badge of the headline rows and its black highlighted form; the bundle's top-level
    // image of that name is the story page's wide badge, which has no highlighted form.
    m_badgeView = platform::ui::ImageView::create(platform::ui::Image::named("images/news_kx_story_badge.png"),
                                                  platform::ui::Image::named("images/news_kx_story_badge_highlighted.png"));
    m_badgeView->setHidden(true);

    addSubview(m_titleLabel);
    addSubview(m_infoLabel);
    addSubview(m_badgeView);
}

// The optional passed on is always filled, so an empty stored title clears the label instead of
// leaving the old text.
void F2NewsGridWidgetCellContentView::update() { setTitle(std::optional<std::string>(m_title), m_titleColor); }

// Writes to the label only: neither argument is stored, so the next update(), including the one a
// highlight makes, puts the stored title and colour back. Without a title, text and colour both
// stay as they are.
void F2NewsGridWidgetCellContentView::setTitle(const std::optional<std::string>& title, const Color& color) {
    if (title) {
        m_titleLabel->setText(*title);
        m_titleLabel->setTextColor(color);
    }
    setNeedsLayout();
}

void F2NewsGridWidgetCellContentView::setInfoWithWire(const std::optional<std::string>& wire, platform::Date date) {
    if (!wire) return;
    const std::string dateText = KXNewsDate::create(date)->stringValue();
    const std::string ageText = KXTimeAgo::create(date)->stringValue();
    platform::ui::AttributedString info(*wire + "  " + dateText + "  " + ageText);
    // Everything after the wire gets its own colour. Run ranges count UTF-16 units, not the bytes
    // of the std::string: a wire of 3 units in a line of 14 gives the range {3, 11}, which takes
    // in the two spaces after the wire. Without an age no run is added and the line has a single
    // colour.
    if (!ageText.empty()) {
        const std::size_t wireLength = platform::text::utf16Length(*wire);
        platform::ui::TextRun rest;
        rest.range = {wireLength, platform::text::utf16Length(info.text) - wireLength};
        rest.attributes.color = F2GlobalUIColor::gray17();
        info.runs.push_back(rest);
    }
    m_infoString = info;
    m_infoLabel->setAttributedText(info);
    setNeedsLayout();
}

void F2NewsGridWidgetCellContentView::setRead(bool read) {
    m_read = read;
    m_titleColor = titleColor();
}

void F2NewsGridWidgetCellContentView::setBest(bool best) {
    m_isBest = best;
    m_titleColor = titleColor();
    setBackgroundColor(cellBackgroundColor());
}

void F2NewsGridWidgetCellContentView::setLastBest(bool lastBest) {
    m_isLastBest = lastBest;
    m_titleColor = titleColor();
}

// The badge takes width from the text, so a change needs a new layout pass.
void F2NewsGridWidgetCellContentView::setKestrolanNewsExclusive(bool exclusive) {
    m_badgeView->setHidden(!exclusive);
    m_exclusive = exclusive;
    setNeedsLayout();
}

void F2NewsGridWidgetCellContentView::setNumberOfLines(std::uint32_t lines) {
    m_numberOfLines = lines;
    setNeedsLayout();
}

// Read is tested before best, so a best story that has been read turns grey but still keeps its
// best background.
Color F2NewsGridWidgetCellContentView::titleColor() const {
    if (m_read) return UIColorF2Theme::F2gray2();
    return m_isBest ? UIColorF2Theme::F2white() : UIColorF2Theme::F2gray5();
}

Color F2NewsGridWidgetCellContentView::cellBackgroundColor() const {
    return m_isBest ? UIColorF2Theme::F2gray10() : Color::clear();
}

void F2NewsGridWidgetCellContentView::setHighlighted(bool highlighted, bool animated) {
    m_highlighted = highlighted;
    // The badge sits inside this view, out of reach of the cell's own highlighting.
    m_badgeView->setHighlighted(highlighted);
    // The same closure serves both directions, so animated and immediate changes end in the same
    // state. Highlighting sets the info line as plain text, which drops the separate colour run
    // and lets black cover the whole line. update() comes last because it carries the new
    // m_titleColor to the label.
    auto apply = [this, highlighted] {
        setBackgroundColor(highlighted ? Color::clear() : cellBackgroundColor());
        m_titleColor = highlighted ? UIColorF2Theme::F2black() : titleColor();
        if (highlighted) {
            m_infoLabel->setText(m_infoString ? m_infoString->text : std::string());
            m_infoLabel->setTextColor(UIColorF2Theme::F2black());
        } else {
            m_infoLabel->setAttributedText(m_infoString);
            m_infoLabel->setTextColor(UIColorF2Theme::F2gray2());
        }
        update();
    };
    if (animated)
        platform::ui::View::animate(0.3, apply);
    else
        apply();
}

void F2NewsGridWidgetCellContentView::prepareForReuse() {
    // The badge, the stored info line and the background go too: a reused cell would otherwise
    // show the last story's badge, and a later highlight would bring back its info line.
    m_read = m_isBest = m_isLastBest = m_exclusive = false;
    m_badgeView->setHidden(true);
    // Title colour and background are derived from the marks, so the marks have to be cleared
    // before this. The title label itself changes at the next update(), and the line limit is
    // kept.
    m_titleColor = titleColor();
    m_title.clear();
    m_infoString.reset();
    m_infoLabel->setText("");
    m_infoLabel->setTextColor(UIColorF2Theme::F2gray2());
    setBackgroundColor(cellBackgroundColor());
}

void F2NewsGridWidgetCellContentView::layoutSubviews() {
    platform::ui::View::layoutSubviews();
    const double width = bounds().width();
    const double height = bounds().height();
    // The line limit must be on the label before sizeThatFits measures it below.
    m_titleLabel->setNumberOfLines(static_cast<int>(m_numberOfLines));
    // With a badge 12 wide this is 18: in a view 329 wide the text width falls from 309 to 291 and
    // the info line starts at 28 instead of 10.
    const double badge = m_exclusive ? m_badgeView->bounds().width() + kBadgeGap : 0;
    const double textWidth = width - 20.0 - badge;
    m_infoLabel->setFrame(Rect(10.0 + badge, height - 6.0 - 14.0, textWidth, 14.0));
    const double infoTop = m_infoLabel->frame().y();
    auto badgeFrame = m_badgeView->frame();
    m_badgeView->setFrame(Rect(10.0, infoTop + 2.0, badgeFrame.width(), badgeFrame.height()));
    // The title is measured without a height limit and then cut to the room above the info line.
    // In a view 65 high the info line starts at 45, so the title gets at most 40: a needed height
    // of 36 is used as it is, and 50 becomes 40.
    const double needed = m_titleLabel->sizeThatFits({textWidth, std::numeric_limits<double>::max()}).height;
    m_titleLabel->setFrame(Rect(10.0, 5.0, textWidth, std::min(needed, infoTop - 5.0)));
}
