/*
 * Provides the base for text cells: a label inset from the sides and a selection background whose
 * opacity follows the highlight. The two-argument setSelected passes its state on to the
 * two-argument setHighlighted, which updates the label and the background together. Subclasses
 * extend the layout and reuse steps by calling these versions first. Reuse resets the border and
 * stacking position, but the text stays until the next setText.
 */
#include "src/tables/G2Grid/Cells/G2GridCellText.h"

#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

using platform::ui::AutoresizingMask;

G2GridCellText::G2GridCellText(const platform::ui::Rect& frame) : G2GridCell(frame) {
    // During construction a virtual call stops at this class, so a subclass override of the border
    // setter does not run here.
    setCellBorderWidth(1.0);
    setSelectedBackgroundView(platform::ui::View::create(bounds()));
    textLabel_ = platform::ui::Label::create(contentView()->bounds());
    textLabel_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    textLabel_->setBackgroundColor(platform::ui::Color::clear());
    textLabel_->setHighlightedTextColor(platform::ui::Color::black());
    contentView()->addSubview(textLabel_);
    G2GridCellText::reinitializeCell();
    setContentMode(platform::ui::ContentMode::Redraw);
}

G2GridCellText::~G2GridCellText() = default;

void G2GridCellText::setText(std::string text) {
    text_ = std::move(text);
    // Records that a text was given, so accessibilityLabel can tell an empty text from none at
    // all.
    hasText_ = true;
    textLabel_->setText(text_);
}

std::optional<platform::ui::Color> G2GridCellText::selectionColor() const {
    // No selection background reads as no colour, and the setter then does nothing.
    return selectedBackgroundView() ? selectedBackgroundView()->backgroundColor() : std::nullopt;
}

void G2GridCellText::setSelectionColor(std::optional<Color> color) {
    if (selectedBackgroundView()) selectedBackgroundView()->setBackgroundColor(color);
}

platform::ui::TextAlignment G2GridCellText::contentAlignment() const { return textLabel_->textAlignment(); }
void G2GridCellText::setContentAlignment(platform::ui::TextAlignment alignment) { textLabel_->setTextAlignment(alignment); }

void G2GridCellText::setHighlighted(bool highlighted) {
    G2GridCell::setHighlighted(highlighted);
    setHighlighted(highlighted, false);
}

void G2GridCellText::setHighlighted(bool highlighted, bool animated) {
    // A call that repeats the current state ends here, before any redraw or animation.
    if (isHighlighted() == highlighted) return;
    G2GridCell::setHighlighted(highlighted);
    textLabel_->setHighlighted(highlighted);
    setNeedsDisplay();
    auto selected = selectedBackgroundView();
    if (!selected) return;
    const double alpha = highlighted ? 1.0 : 0.0;
    if (animated) {
        // The block holds its own reference to the background view, so the view outlives a
        // replacement made before the block runs.
        platform::ui::View::animate(0.3, [selected, alpha] { selected->setAlpha(alpha); });
    } else {
        selected->setAlpha(alpha);
    }
}

void G2GridCellText::setSelected(bool selected) {
    G2GridCell::setSelected(selected);
    setSelected(selected, false);
}

void G2GridCellText::setSelected(bool selected, bool animated) {
    G2GridCell::setSelected(selected);
    setHighlighted(selected, animated);
}

void G2GridCellText::reinitializeCell() {
    setCellBorder(0);
    // Puts back the default stacking order, so a cell that was raised above its neighbours does
    // not stay raised after reuse.
    layer()->setZPosition(0);
}

void G2GridCellText::prepareForReuse() {
    G2GridCell::prepareForReuse();
    reinitializeCell();
}

void G2GridCellText::layoutSubviews() {
    G2GridCell::layoutSubviews();
    platform::ui::Rect content = contentView()->bounds();
    // Keeps 5 points free on each side: a content width of 100 leaves 90 for the label.
    textLabel_->setFrame({5, 0, content.width() - 10, content.height()});
}

std::string G2GridCellText::description() const {
    return "cell: " + std::to_string(rowNumber_) + " " + std::to_string(columnNumber_);
}

// Falls back to the label's own text when setText was never called, which covers text put straight
// into the label.
std::string G2GridCellText::accessibilityLabel() const { return hasText_ ? text_ : textLabel_->text(); }
