/*
 * Wraps the research content view in a collection cell with a separator line at the bottom. Report
 * details are passed straight on to the content view, while the best and row position flags are
 * also kept here, because they decide the insets and whether the separator shows. After the
 * details are set, update must be called to bring the title and its colour on screen.
 */
#include "src/research/ui/Widgets/F2ResearchHeadlineGridWidgetCollectionViewCell.h"

#include "src/research/ui/Widgets/F2ResearchGridWidgetCellContentView.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

using platform::ui::AutoresizingMask;
using platform::ui::Color;
using platform::ui::Rect;

std::shared_ptr<F2ResearchHeadlineGridWidgetCollectionViewCell> F2ResearchHeadlineGridWidgetCollectionViewCell::create(const Rect& frame) {
    return make<F2ResearchHeadlineGridWidgetCollectionViewCell>(frame);
}

F2ResearchHeadlineGridWidgetCollectionViewCell::F2ResearchHeadlineGridWidgetCollectionViewCell(const Rect& frame)
    : F2CollectionViewCell(frame) {}

Color F2ResearchHeadlineGridWidgetCollectionViewCell::rowSeparatorColor() { return Color::black(); }

// Creates the content view and the separator, so it must run before the setters below, which use
// both.
void F2ResearchHeadlineGridWidgetCollectionViewCell::setup() {
    F2CollectionViewCell::setup();
    const double w = bounds().width();
    const double h = bounds().height();
    setBackgroundColor(UIColorF2Theme::F2gray9());
    contentView_ = F2ResearchGridWidgetCellContentView::create(Rect(0, 0, w, h - kRowSeparatorHeight));
    contentView_->setBackgroundColor(Color::clear());
    contentView_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    // Two similar names meet here: contentView() is the cell's inherited container, contentView_
    // the research view placed inside it.
    contentView()->addSubview(contentView_);
    rowSeparator_ = platform::ui::View::create(Rect(10, h - kRowSeparatorHeight, w - 20, kRowSeparatorHeight));
    rowSeparator_->setBackgroundColor(UIColorF2Theme::F2gray10());
    // The free top margin keeps the line at the bottom edge when the cell's height changes; its
    // width is handled in layoutSubviews.
    rowSeparator_->setAutoresizingMask(AutoresizingMask::FlexibleTopMargin);
    contentView()->addSubview(rowSeparator_);
}

void F2ResearchHeadlineGridWidgetCollectionViewCell::setTitle(std::string title) {
    contentView_->setTitle(std::move(title));
    setNeedsLayout();
}
void F2ResearchHeadlineGridWidgetCollectionViewCell::setSource(const std::string& source) {
    contentView_->setSource(source);
    setNeedsLayout();
}
void F2ResearchHeadlineGridWidgetCollectionViewCell::setRating(const std::string& rating) {
    contentView_->setRating(rating);
    setNeedsLayout();
}
void F2ResearchHeadlineGridWidgetCollectionViewCell::setDate(platform::Date date) {
    contentView_->setDate(date);
    setNeedsLayout();
}
void F2ResearchHeadlineGridWidgetCollectionViewCell::setRead(bool read) { contentView_->setRead(read); }
void F2ResearchHeadlineGridWidgetCollectionViewCell::setHasDocument(bool hasDocument) { contentView_->setHasDocument(hasDocument); }
void F2ResearchHeadlineGridWidgetCollectionViewCell::update() { contentView_->update(); }
// Gives the stored title, which can be ahead of the label until update is called.
const std::string& F2ResearchHeadlineGridWidgetCollectionViewCell::title() const { return contentView_->title(); }
const std::string& F2ResearchHeadlineGridWidgetCollectionViewCell::source() const { return contentView_->source(); }
const std::string& F2ResearchHeadlineGridWidgetCollectionViewCell::rating() const { return contentView_->rating(); }

void F2ResearchHeadlineGridWidgetCollectionViewCell::setBest(bool best) {
    // Kept here as well because layoutSubviews picks the insets by it.
    best_ = best;
    contentView_->setBest(best);
    rowSeparator_->setBackgroundColor(rowSeparatorColor());
}

void F2ResearchHeadlineGridWidgetCollectionViewCell::setLastBest(bool lastBest) {
    lastBest_ = lastBest;
    contentView_->setLastBest(lastBest);
    rowSeparator_->setBackgroundColor(rowSeparatorColor());
}

// The flag is remembered so that setHighlighted does not bring the line back on a last row. Hiding
// the line changes contentHeight, hence the new layout.
void F2ResearchHeadlineGridWidgetCollectionViewCell::setLastRow(bool lastRow) {
    lastRow_ = lastRow;
    rowSeparator_->setHidden(lastRow);
    setNeedsLayout();
}

double F2ResearchHeadlineGridWidgetCollectionViewCell::contentWidth() const { return bounds().width(); }
double F2ResearchHeadlineGridWidgetCollectionViewCell::contentHeight() const {
    // A hidden separator gives its height to the content, so a 50-point cell then has the full 50
    // points.
    return bounds().height() - (rowSeparator_->isHidden() ? 0 : kRowSeparatorHeight);
}

void F2ResearchHeadlineGridWidgetCollectionViewCell::setHighlighted(bool highlighted) {
    F2CollectionViewCell::setHighlighted(highlighted);
    // The line is hidden during a highlight and comes back afterwards, except on the last row,
    // where it stays hidden.
    rowSeparator_->setHidden(highlighted || lastRow_);
}

void F2ResearchHeadlineGridWidgetCollectionViewCell::layoutSubviews() {
    F2CollectionViewCell::layoutSubviews();
    const double cw = contentWidth();
    const double ch = contentHeight();
    // Best rows leave one point of the cell uncovered at each side, and the first row one at the
    // top too. With a content area of 680 by 49, a first best row gets (1, 1, 678, 48), a later
    // one (1, 0, 678, 49) and other rows the whole area. The bottom edge is the same in the three
    // cases, so the side strips of adjoining best rows line up.
    if (best_ && firstRow_)
        contentView_->setFrame(Rect(1, 1, cw - 2, ch - 1));
    else if (best_)
        contentView_->setFrame(Rect(1, 0, cw - 2, ch));
    else
        contentView_->setFrame(Rect(0, 0, cw, ch));
    const auto separator = rowSeparator_->frame();
    // Only the width is recomputed: with the left edge at 10, taking off 20 leaves 10 points free
    // on the right as well.
    rowSeparator_->setFrame(Rect(separator.x(), separator.y(), bounds().width() - 20, separator.height()));
}

void F2ResearchHeadlineGridWidgetCollectionViewCell::prepareForReuse() {
    F2CollectionViewCell::prepareForReuse();
    // The factory sets the last-row flag only to true, so without this reset a cell once used at
    // the bottom would stay without its separator elsewhere.
    best_ = lastBest_ = lastRow_ = firstRow_ = false;
    rowSeparator_->setHidden(false);
    contentView_->prepareForReuse();
}
