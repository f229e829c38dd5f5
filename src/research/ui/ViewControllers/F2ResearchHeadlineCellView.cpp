/*
 * Shows one research report as a table row: time and check box on the left, and a bordered panel
 * with headline, ticker, rating, source, page count and document icon. Data enters through
 * setResearchArticleHeader, which points the document controller at the report and runs
 * updateContent; a state change in the controller runs updateContent again. That method sets texts
 * and visibility and requests a layout, and layoutSubviews does the positioning.
 * initWithResearchManager must supply the button and controller before setup, because setup adds
 * the button's view and fills the row. prepareForReuse clears the row for its next report.
 */
#include "src/research/ui/ViewControllers/F2ResearchHeadlineCellView.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/text/DateFormatter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/View.h"
#include "src/dataservices/news/F2DocumentDownloadController.h"
#include "src/dataservices/news/F2ResearchDownloadCellButton.h"
#include "src/dataservices/news/F2ResearchDownloadCellButtonDelegate.h"
#include "src/dataservices/news/KXAResearchDocument.h"
#include "src/news/Model/Converters/F2ResearchStoryHeaderProtocol.h"
#include "src/quote/app/F2QuoteViewController.h"
#include "src/research/ui/ViewControllers/F2ResearchDownloadCellButtonView.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/theme/Categories/UILabelF2Utils.h"
#include "src/theme/Components/F2ImageCache.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

namespace {

using platform::ui::Color;
using platform::ui::Rect;

// Also serves as a marker: tickerClicked compares the button's title with it to recognise a row
// without a ticker.
constexpr const char* kNoValue = "--";

// One formatter for every research row: the time of day alone.
const platform::text::DateFormatter& researchTimeFormatter() {
    // Initialised once, on first use. The formatter is allocated with new and not deleted, so it
    // remains usable while other static objects are being destroyed at exit.
    static const std::shared_ptr<platform::text::DateFormatter>* const formatter = [] {
        auto made = platform::text::DateFormatter::create();
        made->setDateStyle(platform::text::DateFormatter::Style::None);
        made->setTimeStyle(platform::text::DateFormatter::Style::Short);
        return new std::shared_ptr<platform::text::DateFormatter>(std::move(made));
    }();
    return **formatter;
}

platform::ui::Font researchCaptionFont() {
    const auto font = UIFontF2Theme::F2kestrolanUnicodeI(12);
    return font ? *font : platform::ui::Font::systemFont(12);
}

// Keeps each caption followed by some text, so an empty rating reads "Rating: --".
std::string orNoValue(const std::string& text) { return text.empty() ? kNoValue : text; }

// Changes x alone and keeps the size, so a label can be fitted to its text first and placed
// afterwards.
void setLeft(platform::ui::View& view, double left) {
    auto frame = view.frame();
    frame.origin.x = left;
    view.setFrame(frame);
}
void setTop(platform::ui::View& view, double top) {
    auto frame = view.frame();
    frame.origin.y = top;
    view.setFrame(frame);
}
double right(const platform::ui::View& view) { return view.frame().origin.x + view.frame().size.width; }
double bottom(const platform::ui::View& view) { return view.frame().origin.y + view.frame().size.height; }

}  // namespace

Color F2ResearchHeadlineCellView::innerBorderViewcolor() { return Color::white(0.145); }

// Cells have to be created through this function. The constructor leaves the button, its view and
// the controller unset, while updateContent and prepareForReuse use them without a null check.
// Registering the cell as observer also needs the shared pointer, which exists only after
// construction.
std::shared_ptr<F2ResearchHeadlineCellView> F2ResearchHeadlineCellView::initWithResearchManager(
    const std::shared_ptr<KXAResearchManager>& manager) {
    auto cell = make<F2ResearchHeadlineCellView>(platform::ui::TableViewCellStyle::Default, kReuseIdentifier);
    cell->m_documentButton = F2ResearchDownloadCellButton::create(manager);
    cell->m_documentButtonView = F2ResearchDownloadCellButtonView::create(cell->m_documentButton);
    cell->m_documentController = F2DocumentDownloadController::create(manager);
    cell->m_documentController->addObserver(cell);
    return cell;
}

F2ResearchHeadlineCellView::F2ResearchHeadlineCellView(platform::ui::TableViewCellStyle style, std::string reuseIdentifier)
    : F2TableViewCell(style, std::move(reuseIdentifier)) {}

F2ResearchHeadlineCellView::~F2ResearchHeadlineCellView() = default;

void F2ResearchHeadlineCellView::setup() {
    F2TableViewCell::setup();
    // The base setup runs on each call, but the subviews and their actions are created once; a
    // second pass would add duplicates.
    if (m_isSetUp) return;
    m_isSetUp = true;
    const auto content = contentView();
    m_innerBorderView = platform::ui::View::create(content->bounds());
    m_innerBorderView->layer()->setCornerRadius(2);
    m_innerBorderView->setBackgroundColor(innerBorderViewcolor());

    // Taken from the headline label so that captions and values change colour together with it
    // when the row is highlighted.
    const auto highlighted = textLabel()->highlightedTextColor();
    m_tickerTitle = platform::ui::Label::create(Rect(0, 0, 200, 20));
    m_tickerTitle->setTextColor(Color::white(0.38));
    m_tickerTitle->setHighlightedTextColor(highlighted);
    m_tickerTitle->setFont(researchCaptionFont());
    m_tickerTitle->setShadowColor(Color::white(0.38, 0.6));
    m_tickerTitle->setShadowOffset({1, 0});
    m_tickerTitle->setBackgroundColor(Color::white(0, 0));
    m_tickerTitle->setText("Ticker:");
    m_tickerTitle->sizeToFit();

    m_tickerButton = platform::ui::Button::create(platform::ui::ButtonType::Custom, Rect(0, 0, 200, 20));
    m_tickerButton->setTitleColor(Color{74 / 255.0, 144 / 255.0, 211 / 255.0, 1});
    const auto& tickerLabel = m_tickerButton->titleLabel();
    tickerLabel->setHighlightedTextColor(highlighted);
    tickerLabel->setFont(researchCaptionFont());
    tickerLabel->setBackgroundColor(Color::white(0, 0));
    // A ticker too long for its button shrinks before it is cut off, to no less than 90 percent:
    // 12 points may become 10.8.
    tickerLabel->setAdjustsFontSizeToFitWidth(true);
    tickerLabel->setMinimumScaleFactor(0.9);
    tickerLabel->setTextAlignment(platform::ui::TextAlignment::Left);
    // The cell owns the buttons and they own their actions, so strong captures would form a cycle.
    // shared_from_this also requires that a shared pointer already owns the cell, which rules out
    // calling setup from the constructor.
    const std::weak_ptr<F2ResearchHeadlineCellView> weak =
        std::static_pointer_cast<F2ResearchHeadlineCellView>(shared_from_this());
    m_tickerButton->addAction(platform::ui::ControlEvents::TouchUpInside, [weak](platform::ui::Control&, const platform::ui::Event*) {
        if (auto self = weak.lock()) self->tickerClicked();
    });

    // The captions are copies of the ticker caption, so its font, colours and shadow must be
    // complete by this point; later changes to it do not reach the copies.
    m_ratingTitle = UILabelF2Utils::copy(*m_tickerTitle);
    m_ratingTitle->setText("Rating:");
    m_ratingTitle->sizeToFit();
    m_ratingLabel = UILabelF2Utils::copy(*tickerLabel);
    // Set before the label is copied for the source, and from there for the page count, so that
    // the colour passes along the chain.
    m_ratingLabel->setTextColor(UIColorF2Theme::F2amber());
    m_ratingLabel->setFrame(Rect(0, 0, 100, m_ratingTitle->frame().size.height));

    m_sourceTitle = UILabelF2Utils::copy(*m_tickerTitle);
    m_sourceTitle->setText("Source:");
    m_sourceTitle->sizeToFit();
    m_sourceLabel = UILabelF2Utils::copy(*m_ratingLabel);
    m_sourceLabel->setFrame(Rect(0, 0, 100, m_sourceTitle->frame().size.height));

    m_pageCountLabel = UILabelF2Utils::copy(*m_sourceLabel);
    m_pageCountLabel->setTextAlignment(platform::ui::TextAlignment::Right);

    m_iconButton = platform::ui::Button::create(platform::ui::ButtonType::Custom, Rect(0, 0, 43, 54));
    m_iconButton->addAction(platform::ui::ControlEvents::TouchUpInside, [weak](platform::ui::Control&, const platform::ui::Event*) {
        if (auto self = weak.lock()) self->didTapIcon();
    });

    m_dateLabel = UILabelF2Utils::copy(*m_tickerTitle);
    m_dateLabel->setTextAlignment(platform::ui::TextAlignment::Center);

    // Index 0 puts the panel behind the other content. The rest are stacked in list order, which
    // leaves the icon button in front where frames overlap.
    content->insertSubview(m_innerBorderView, 0);
    for (const std::shared_ptr<platform::ui::View>& view :
         std::initializer_list<std::shared_ptr<platform::ui::View>>{m_dateLabel, m_tickerTitle, m_tickerButton, m_ratingTitle,
                                                                    m_ratingLabel, m_sourceTitle, m_sourceLabel, m_pageCountLabel,
                                                                    m_documentButtonView, m_iconButton})
        content->addSubview(view);
    // A header assigned before setup was stored without being shown, so the row is filled now.
    updateContent();
}

void F2ResearchHeadlineCellView::setResearchArticleHeader(std::shared_ptr<F2ResearchStoryHeaderProtocol> header) {
    // Compares the pointers, not the contents: passing the same header object after changing it
    // does not refresh the row.
    if (header == m_researchArticleHeader) return;
    m_researchArticleHeader = std::move(header);
    // The controller switches documents before updateContent runs, because the icon depends on the
    // controller's state for this report.
    if (m_researchArticleHeader && m_researchArticleHeader->isValidDocId())
        m_documentController->setDocumentId(m_researchArticleHeader->docid());
    updateContent();
}

// Refreshes the whole row, which lets the document icon appear as soon as the download is
// complete.
void F2ResearchHeadlineCellView::documentControllerDidChangeState(F2DocumentDownloadController&) { updateContent(); }

void F2ResearchHeadlineCellView::updateContent() {
    // Counts the calls that return early as well, so it may be higher than the number of times the
    // row was filled.
    ++m_contentUpdates;
    if (!m_isSetUp) return;
    const auto& header = m_researchArticleHeader;
    textLabel()->setText(header ? header->headline() : std::string());
    m_dateLabel->setText(header && header->publicationDate() ? researchTimeFormatter().string(*header->publicationDate())
                                                             : std::string());
    m_dateLabel->sizeToFit();
    if (header) {
        m_sourceLabel->setText(orNoValue(header->broker()));
        m_tickerButton->setTitle(orNoValue(header->ticker()));
        m_ratingLabel->setText(orNoValue(header->rating()));
        // The wording follows the number: 1 gives "1 page" and 12 gives "12 pages".
        if (const int pages = header->pageCount(); pages != 0)
            m_pageCountLabel->setText(std::to_string(pages) + (pages == 1 ? " page" : " pages"));
    }
    m_tickerButton->titleLabel()->sizeToFit();
    // This fitted width is the ticker's natural one; layoutSubviews can narrow it but does not
    // widen it.
    m_tickerButton->sizeToFit();
    m_pageCountLabel->sizeToFit();

    // A row without a valid document id hides its check box. The button model still receives the
    // header's id, or an empty one without a header, so it does not keep the id of an earlier
    // report.
    const bool validDocument = header && header->isValidDocId();
    m_documentButtonView->setHidden(!validDocument);
    m_documentButton->setDocumentId(header ? header->docid() : std::string());
    m_documentButtonView->refresh();

    // The icon stands for a finished download, so it is hidden in every other state.
    if (m_documentController->state() == F2DocumentDownloadController::kStateComplete) {
        const auto document = m_documentController->document();
        std::string extension = document ? std::filesystem::path(document->filename).extension().string() : std::string();
        // The path's extension includes its dot, while the image cache is asked without it:
        // "report.pdf" gives ".pdf" and then "pdf". A name without an extension, or a missing
        // document, asks with an empty string.
        if (!extension.empty() && extension.front() == '.') extension.erase(0, 1);
        const auto cache = F2ImageCache::sharedCache();
        m_iconButton->setBackgroundImage(cache->documentImageWithExtension(extension));
        m_iconButton->setBackgroundImage(cache->documentHighlightedImageWithExtension(extension),
                                         platform::ui::ControlState::Highlighted);
        m_iconButton->setHidden(false);
    } else {
        m_iconButton->setHidden(true);
    }
    // Needed even when the texts are unchanged, since showing or hiding the icon alters the room
    // for the headline.
    setNeedsLayout();
}

// Works from the outside in, and later frames read earlier ones, so the order matters: panel, left
// column, icon, headline, then the caption row. For content of 700 by 97, the panel is 600 by 77
// at (90, 10) and innerRight is 690. Widths that could turn negative in a narrow cell are clamped
// to 0.
void F2ResearchHeadlineCellView::layoutSubviews() {
    F2TableViewCell::layoutSubviews();
    if (!m_isSetUp) return;
    const auto bounds = contentView()->bounds();
    const double w = bounds.size.width;
    const double h = bounds.size.height;
    const auto& label = textLabel();
    label->setBackgroundColor(Color::white(0, 0));

    m_innerBorderView->setFrame(Rect(90, 10, w - 90 - 10, h - 10 - 10));
    const double innerLeft = 90;
    const double innerTop = 10;
    const double innerRight = w - 10;
    m_dateLabel->setFrame(Rect(0, 5, 90, 20));
    // Fills the left column below the date, which ends at 25; with a height of 97 that leaves 72
    // points to tap.
    m_documentButtonView->setFrame(Rect(0, bottom(*m_dateLabel), innerLeft, std::max(0.0, h - bottom(*m_dateLabel))));
    m_iconButton->setFrame(Rect(innerRight - 11 - 43, innerTop + 2, 43, 54));

    // At a width of 700 the headline starts at 110. It ends at 680 while the icon is hidden, or at
    // 631 when the icon stands at 636, so its width is 570 or 521.
    const double headlineRight = m_iconButton->isHidden() ? innerRight - 10 : m_iconButton->frame().origin.x - 5;
    label->setFrame(Rect(innerLeft + 20, innerTop + 10, std::max(0.0, headlineRight - (innerLeft + 20)), 20));

    // The headline spans 20 to 40, which puts the caption row at 60.
    const double rowTop = bottom(*label) + 20;
    // Placed before the source value, which may extend only to 5 points before this label. Fitting
    // it first matters because its right edge is fixed and x follows from the width.
    m_pageCountLabel->sizeToFit();
    setTop(*m_pageCountLabel, rowTop);
    setLeft(*m_pageCountLabel, innerRight - 20 - m_pageCountLabel->frame().size.width);

    setTop(*m_tickerTitle, rowTop);
    // The captions start at fixed columns of 110, 260 and 410, whatever the cell's width or the
    // length of the values.
    setLeft(*m_tickerTitle, label->frame().origin.x);
    setTop(*m_ratingTitle, rowTop);
    setLeft(*m_ratingTitle, m_tickerTitle->frame().origin.x + 150);
    setTop(*m_sourceTitle, rowTop);
    setLeft(*m_sourceTitle, m_ratingTitle->frame().origin.x + 150);

    // The ticker's title sits on the caption's baseline.
    const double captionBaseline = UILabelF2Utils::baseline(*m_tickerTitle);
    const auto& tickerLabel = m_tickerButton->titleLabel();
    const double labelBaselineInButton = UILabelF2Utils::baseline(*tickerLabel);
    // Subtracting the label's baseline offset gives the button's top, and rounding puts it on a
    // whole point: 71.4 minus 14 is 57.4, so 57.
    setTop(*m_tickerButton, std::round(captionBaseline - labelBaselineInButton));
    setLeft(*m_tickerButton, right(*m_tickerTitle) + 5);
    auto tickerFrame = m_tickerButton->frame();
    // Ends the ticker 5 points before the rating caption. If the ticker caption is 40 wide, the
    // button starts at 155 and may be at most 260 - 5 - 155 = 100 wide.
    tickerFrame.size.width = std::min(tickerFrame.size.width, std::max(0.0, m_ratingTitle->frame().origin.x - 5 - tickerFrame.origin.x));
    m_tickerButton->setFrame(tickerFrame);

    // The rating gets all the space up to the source caption. With a caption 42 wide it starts at
    // 312 and is 410 - 5 - 312 = 93 wide.
    const double ratingLeft = right(*m_ratingTitle) + 10;
    m_ratingLabel->setFrame(Rect(ratingLeft, m_ratingTitle->frame().origin.y,
                                 std::max(0.0, m_sourceTitle->frame().origin.x - 5 - ratingLeft), m_ratingTitle->frame().size.height));
    // Here the page count sets the limit. If it starts at 620 and the source caption is 44 wide,
    // the value starts at 464 and is 151 wide.
    const double sourceLeft = right(*m_sourceTitle) + 10;
    m_sourceLabel->setFrame(Rect(sourceLeft, m_sourceTitle->frame().origin.y,
                                 std::max(0.0, m_pageCountLabel->frame().origin.x - 5 - sourceLeft), m_sourceTitle->frame().size.height));
}

void F2ResearchHeadlineCellView::prepareForReuse() {
    F2TableViewCell::prepareForReuse();
    textLabel()->setText(std::string());
    if (m_isSetUp) {
        m_dateLabel->setText(std::string());
        m_ratingLabel->setText(std::string());
        m_sourceLabel->setText(std::string());
        m_pageCountLabel->setText(std::string());
        m_tickerButton->setTitle(std::string());
    }
    // Besides releasing the report, this makes the next setResearchArticleHeader count as a change
    // even for the same header; otherwise its pointer comparison would return early and leave the
    // row blank.
    m_researchArticleHeader.reset();
    m_documentButton->setDocumentId(std::string());
    // Until a new delegate is assigned, a tap on the document icon has no effect.
    m_documentButton->setDelegate({});
    m_documentController->setDocumentId(std::string());
    setNeedsLayout();
}

void F2ResearchHeadlineCellView::setHighlighted(bool highlighted, bool animated) {
    F2TableViewCell::setHighlighted(highlighted, animated);
    // The button view is assigned after the cell has been constructed, so a highlight change may
    // arrive while it is still null.
    if (m_documentButtonView) m_documentButtonView->setHighlighted(highlighted);
}

void F2ResearchHeadlineCellView::setSelected(bool selected, bool animated) {
    F2TableViewCell::setSelected(selected, animated);
    // The panel exists only once setup has run; before that there is nothing to tint.
    if (!m_innerBorderView) return;
    const Color color = selected ? UIColorF2Theme::gridSelectionColor() : innerBorderViewcolor();
    // A local copy lets the animation block own the panel itself, with no reference to the cell.
    const auto border = m_innerBorderView;
    if (animated)
        platform::ui::View::animate(0.5, [border, color] { border->setBackgroundColor(color); });
    else
        border->setBackgroundColor(color);
}

void F2ResearchHeadlineCellView::tickerClicked() {
    const auto title = m_tickerButton ? m_tickerButton->title(platform::ui::ControlState::Normal) : std::nullopt;
    // The ticker is read back from the button's title, so an empty title and the "--" placeholder
    // must be ruled out before a quote is opened.
    if (!title || title->empty() || *title == kNoValue) return;
    // The stack is found from the cell's place in the view hierarchy; a cell outside a stack
    // ignores the tap.
    const auto stack = F2ViewControllerAppStack::appStackOfView(sharedAs<platform::ui::View>());
    if (!stack) return;
    // The title holds the bare ticker, so the suffix is added for the quote segue: "ABC" becomes
    // "ABC Equity".
    stack->performSegue(F2QuoteViewController::segueWithTicker(*title + " Equity"), true);
}

void F2ResearchHeadlineCellView::didTapIcon() {
    // Opening is left to the download button's delegate, which gets the button model of this row.
    // Without a delegate the tap does nothing.
    if (const auto delegate = m_documentButton->delegate()) delegate->openDocumentForButton(*m_documentButton);
}
