/*
 * Implements one grid cell: a content view holding a text label, a selection background behind it,
 * and borders drawn by the cell itself. Creation runs in two steps, construction and then setUp,
 * which ends in the same prepareForReuse that clears a cell for its next use, so new and recycled
 * cells start from one state. Touches pass through the base view and then on to the delegate with
 * the cell attached. Selection funnels into highlighting, which drives the label, the fading
 * background and whether borders are drawn. The row and column are optional links, and code
 * reading them copes with their absence.
 */
#include "src/datagrid/gridview/F2GridViewCell.h"

#include <array>

#include <cstdio>

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "src/datagrid/gridview/F2GridColumn.h"
#include "src/datagrid/gridview/F2GridRow.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/datagrid/gridview/F2GridViewCellDelegate.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/uihelpers/Accessibility/F2AccessibilityUtil.h"

using platform::ui::AutoresizingMask;
using platform::ui::Color;
using platform::ui::Rect;

namespace {
constexpr double kHighlightDuration = 0.3;
constexpr AutoresizingMask kStretch = AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight;
}  // namespace

std::shared_ptr<F2GridViewCell> F2GridViewCell::cell() { return makeCell<F2GridViewCell>(); }

std::shared_ptr<F2GridViewCell> F2GridViewCell::create(const std::string& identifier) {
    return create(Rect{0, 0, 65, 45}, identifier);
}

std::shared_ptr<F2GridViewCell> F2GridViewCell::create(const Rect& frame, const std::string& identifier) {
    auto made = std::make_shared<F2GridViewCell>(frame, identifier);
    // The subviews are built here and not in the constructor, so a shared_ptr already owns the
    // cell when setUp runs. A cell made without this call has no content view or label.
    made->setUp();
    return made;
}

std::shared_ptr<F2GridViewCell> F2GridViewCell::dequeFromGridView(F2GridView& grid, const std::string& identifier) {
    return grid.dequeCellWithIdentifier(identifier);
}

F2GridViewCell::F2GridViewCell(const Rect& frame, std::string identifier)
    : View(frame), identifier_(std::move(identifier)), cellBorderColor_(UIColorF2Theme::gridDividerColor()) {}

F2GridViewCell::~F2GridViewCell() = default;

void F2GridViewCell::setUp() {
    Rect local{0, 0, bounds().width(), bounds().height()};
    contentView_ = platform::ui::View::create(local);
    contentView_->setBackgroundColor(Color::clear());
    contentView_->setAutoresizingMask(kStretch);
    addSubview(contentView_);

    selectedBackground_ = platform::ui::View::create(local);
    selectedBackground_->setBackgroundColor(UIColorF2Theme::F2tableViewCellSelectedBackgroundColorPad());
    selectedBackground_->setOpaque(false);
    selectedBackground_->setAlpha(0);
    selectedBackground_->setAutoresizingMask(kStretch);
    // Behind the content view, whose own background is clear: at alpha 1 the colour shows through
    // around the text without covering it.
    insertSubviewBelow(selectedBackground_, contentView_.get());

    textLabel_ = platform::ui::Label::create(frame());
    textLabel_->setAutoresizingMask(kStretch);
    textLabel_->setBackgroundColor(Color::clear());
    textLabel_->setHighlightedTextColor(Color::black());
    contentView_->addSubview(textLabel_);

    // Runs after the subviews exist because it also colours the selection background, replacing
    // the colour given above.
    prepareForReuse();

    setOpaque(true);
    setClipsToBounds(true);
    setBackgroundColor(UIColorF2Theme::gridBackgroundColor());
    // Borders are drawn relative to the bounds, so a resize has to redraw them; stretching the old
    // picture would distort their width.
    setContentMode(platform::ui::ContentMode::Redraw);
}

void F2GridViewCell::setFrame(const Rect& frame) {
    View::setFrame(frame);
    double w = cellBorderWidth_;
    // Insets the content by the border width on each side: 65 by 45 with width 1 gives a content
    // view of 63 by 43 at (1, 1). A frame too small to leave room inside the borders keeps the
    // previous content frame, which avoids a zero or negative size.
    if (contentView_ && frame.width() > 2 * w && frame.height() > 2 * w) {
        contentView_->setFrame(Rect{w, w, frame.width() - 2 * w, frame.height() - 2 * w});
    }
}

void F2GridViewCell::layoutSubviews() {
    if (!contentView_ || !textLabel_) return;
    Rect content = contentView_->bounds();
    // Five points of padding left and right, so a content width of 63 leaves 53 for the text.
    textLabel_->setFrame(Rect{5, 0, content.width() - 10, content.height()});
}

void F2GridViewCell::setCellBorder(F2GridCellBorder border) {
    if (border == cellBorder_) return;
    cellBorder_ = border;
    setNeedsDisplay();
}

void F2GridViewCell::setCellBorderColor(const Color& color) {
    if (color == cellBorderColor_) return;
    cellBorderColor_ = color;
    setNeedsDisplay();
}

void F2GridViewCell::draw(platform::ui::GraphicsContext& context, const Rect&) {
    // A highlighted cell shows no borders, which is why setHighlighted has to ask for a redraw.
    if (!highlighted_) drawCellBorder(context);
}

void F2GridViewCell::drawCellBorder(platform::ui::GraphicsContext& context) {
    constexpr F2GridCellBorder kSides = F2GridCellBorderLeft | F2GridCellBorderRight | F2GridCellBorderTop | F2GridCellBorderBottom;
    if (!(cellBorder_ & kSides) || !(cellBorderWidth_ > 0)) return;
    // The lines as filled rectangles along the edges, one fill for all: the same pixels as
    // stroking lines of that width without antialiasing, drawn through the rectangle fast path
    // (every cell of a grid page draws its borders on every frame), and a translucent colour
    // covers a corner once.
    context.save();
    context.setFillColor(cellBorderColor_);
    context.setAntialias(false);
    const double w = cellBorderWidth_;
    const Rect b = bounds();
    std::array<Rect, 4> lines;
    // Counts the sides in use; only that many leading entries of the array are filled. For a 65 by
    // 45 cell with origin (0, 0) and width 1, right and bottom give {0, 44, 65, 1} and then {64,
    // 0, 1, 45}.
    std::size_t count = 0;
    if (cellBorder_ & F2GridCellBorderLeft) lines[count++] = {b.minX(), b.minY(), w, b.height()};
    if (cellBorder_ & F2GridCellBorderBottom) lines[count++] = {b.minX(), b.maxY() - w, b.width(), w};
    if (cellBorder_ & F2GridCellBorderRight) lines[count++] = {b.maxX() - w, b.minY(), w, b.height()};
    if (cellBorder_ & F2GridCellBorderTop) lines[count++] = {b.minX(), b.minY(), b.width(), w};
    context.fillRects({lines.data(), count});
    context.restore();
}

void F2GridViewCell::touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event* event) {
    // Holds the cell alive until the method returns, even if a handler drops the last other
    // reference to it. The other touch methods do the same.
    auto keep = sharedAs<F2GridViewCell>();
    View::touchesBegan(touches, event);
    if (auto d = delegate()) d->touchesBegan(touches, event, *this);
}

void F2GridViewCell::touchesMoved(const platform::ui::TouchSet& touches, const platform::ui::Event* event) {
    auto keep = sharedAs<F2GridViewCell>();
    View::touchesMoved(touches, event);
    if (auto d = delegate()) d->touchesMoved(touches, event, *this);
}

void F2GridViewCell::touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event* event) {
    auto keep = sharedAs<F2GridViewCell>();
    View::touchesEnded(touches, event);
    if (auto d = delegate()) d->touchesEnded(touches, event, *this);
}

void F2GridViewCell::touchesCancelled(const platform::ui::TouchSet& touches, const platform::ui::Event* event) {
    auto keep = sharedAs<F2GridViewCell>();
    View::touchesCancelled(touches, event);
    if (auto d = delegate()) d->touchesCancelled(touches, event, *this);
}

void F2GridViewCell::setSelected(bool selected, bool animated) {
    selected_ = selected;
    // The selected flag is stored first, since setHighlighted returns early when the highlight
    // already matches.
    setHighlighted(selected, animated);
}

void F2GridViewCell::setHighlighted(bool highlighted, bool animated) {
    // A repeated call neither redraws nor restarts the fade.
    if (highlighted == highlighted_) return;
    highlighted_ = highlighted;
    if (textLabel_) textLabel_->setHighlighted(highlighted);
    setNeedsDisplay();
    double alpha = highlighted ? 1 : 0;
    auto background = selectedBackground_;
    if (!background) return;
    if (animated) {
        // Only the background fades; the label and borders switch at once. The block captures its
        // own copy of the pointer, so the view outlives the cell if need be.
        platform::ui::View::animate(kHighlightDuration, [background, alpha] { background->setAlpha(alpha); });
    } else {
        background->setAlpha(alpha);
    }
}

// Borders, colours, z position, selection and accessibility state go back to their defaults. The
// label's text and alignment and the border width are not reset here, so they carry over until set
// again.
void F2GridViewCell::prepareForReuse() {
    cellBorder_ = 0;
    cellBorderColor_ = UIColorF2Theme::gridDividerColor();
    if (selectedBackground_) selectedBackground_->setBackgroundColor(UIColorF2Theme::gridSelectionColor());
    setBackgroundColor(UIColorF2Theme::gridBackgroundColor());
    // Pinned first-column cells are layered higher, and a recycled one would otherwise float above
    // its new neighbours.
    layer()->setZPosition(0);
    setSelected(false, false);
    setHighlighted(false, false);
    F2AccessibilityUtil::prepareForReuse(*this);
    accessibilityContainerNode_ = nullptr;
    // The border fields were assigned directly, bypassing the setters that request a redraw, and
    // setHighlighted requests none for a cell that was not highlighted.
    setNeedsDisplay();
}

// Gives 0 when no row is attached, as columnNumber does without a column.
std::size_t F2GridViewCell::rowNumber() const { return row_ ? row_->number() : 0; }

std::size_t F2GridViewCell::columnNumber() const { return column_ ? column_->number() : 0; }

platform::ui::TextAlignment F2GridViewCell::contentAlignment() const {
    return textLabel_ ? textLabel_->textAlignment() : platform::ui::TextAlignment::Left;
}

void F2GridViewCell::setContentAlignment(platform::ui::TextAlignment alignment) {
    if (textLabel_) textLabel_->setTextAlignment(alignment);
}

// The first source that applies wins: a non-empty value set on the view, then the cell's own text,
// then the label's. Own text that is set but empty still counts, and the label is not consulted.
std::string F2GridViewCell::accessibilityValue() const {
    std::string set = View::accessibilityValue();
    if (!set.empty()) return set;
    if (text_) return *text_;
    return textLabel_ ? textLabel_->text() : std::string();
}

std::string F2GridViewCell::description() const {
    char buffer[64];
    // Row first, then column, as in "cell: 3 2". Two ints of full length fit the buffer with room
    // to spare.
    std::snprintf(buffer, sizeof buffer, "cell: %d %d", static_cast<int>(rowNumber()), static_cast<int>(columnNumber()));
    return buffer;
}
