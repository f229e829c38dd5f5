/*
 * Builds the subviews of a header cell, places them by hand at each layout and turns touches into
 * selection and a tap report. Setters store state and ask for a layout where geometry depends on
 * it; `layoutSubviews` then computes the frames. The parts made in `setupView` are tested for null
 * before use, because a subclass may build none of them. A touch is remembered in `touchesBegan`
 * and held weakly until it ends or is cancelled, and only that touch can produce the base's
 * report.
 */
#include "src/datagrid/tablegrid/F2TableGridHeaderCell.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Path.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/Touch.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/datagrid/gridview/F2GridViewDataSource.h"
#include "src/datagrid/tablegrid/F2TableGridHeaderView.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

using namespace platform::ui;

namespace {

constexpr double kMaxArrowWidth = 20;
// Left free only when an arrow is shown.
constexpr double kTitleArrowGap = 5;
constexpr double kSelectionFadeDuration = 0.1;

// A rectangle with the chosen corners rounded by elliptical radii.
Path roundedPath(const Rect& r, F2RectCorner corners, Size radii) {
    // Radii are capped at half the side so that opposite corners can't overlap: a radius of 30 on
    // a height of 40 becomes 20.
    const double rx = std::min(radii.width, r.width() / 2), ry = std::min(radii.height, r.height() / 2);
    auto round = [&](F2RectCorner corner) { return (corners & corner) != 0 && rx > 0 && ry > 0; };
    Path path;
    const double x0 = r.minX(), y0 = r.minY(), x1 = r.maxX(), y1 = r.maxY();
    // Starts just past the top left corner and goes along the top, right, bottom and left edges.
    // The last curve must end at this same point for the outline to close without an extra edge.
    path.moveTo(Point{round(F2RectCornerTopLeft) ? x0 + rx : x0, y0});
    if (round(F2RectCornerTopRight)) {
        path.lineTo(Point{x1 - rx, y0});
        path.quadCurveTo(Point{x1, y0}, Point{x1, y0 + ry});
    } else {
        path.lineTo(Point{x1, y0});
    }
    if (round(F2RectCornerBottomRight)) {
        path.lineTo(Point{x1, y1 - ry});
        path.quadCurveTo(Point{x1, y1}, Point{x1 - rx, y1});
    } else {
        path.lineTo(Point{x1, y1});
    }
    if (round(F2RectCornerBottomLeft)) {
        path.lineTo(Point{x0 + rx, y1});
        path.quadCurveTo(Point{x0, y1}, Point{x0, y1 - ry});
    } else {
        path.lineTo(Point{x0, y1});
    }
    if (round(F2RectCornerTopLeft)) {
        // When this corner is square, `closePath` draws the left edge instead.
        path.lineTo(Point{x0, y0 + ry});
        path.quadCurveTo(Point{x0, y0}, Point{x0 + rx, y0});
    }
    path.closePath();
    return path;
}

}  // namespace

// `initialise` can't move into the constructor: a virtual call made there would not reach a
// subclass's `setupView`.
std::shared_ptr<F2TableGridHeaderCell> F2TableGridHeaderCell::create(const Rect& frame) {
    auto cell = std::make_shared<F2TableGridHeaderCell>(frame);
    cell->initialise();
    return cell;
}

F2TableGridHeaderCell::F2TableGridHeaderCell(const Rect& frame) : View(frame) {}

void F2TableGridHeaderCell::initialise() {
    setupView();
    prepareForReuse();
}

void F2TableGridHeaderCell::setupView() {
    const auto flexible = AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight;
    m_contentView = View::create(bounds());
    m_contentView->setAutoresizingMask(flexible);

    m_textLabel = Label::create(m_contentView->bounds());
    m_textLabel->setAutoresizingMask(flexible);
    m_textLabel->setBackgroundColor(Color::clear());
    m_textLabel->setTextColor(UIColorF2Theme::F2gray2());
    m_textLabel->setHighlightedTextColor(Color::black());
    m_textLabel->setTextAlignment(TextAlignment::Center);

    // Starts with no width; the layout gives it one once an image is set.
    m_imageView = ImageView::create(Rect(m_textLabel->frame().maxX(), 0, 0, m_contentView->bounds().height()));
    m_imageView->setContentMode(ContentMode::ScaleAspectFit);

    auto background = Image::named("grid_column_header_background.png");
    // A missing image stays null, and only a found one is made stretchable.
    if (background) background = background->stretchable(EdgeInsets{0, 0, 2, 0});
    // The normal background goes in first so that the selected one can be placed right above it.
    // The content and the border are added later and so lie over both.
    setBackgroundView(ImageView::create(background));
    setSelectedBackgroundView(ImageView::create(Image::named("grid_column_header_background_selected.png")));

    m_borderView = View::create(Rect(0, 0, 1, bounds().height()));
    m_borderView->setBackgroundColor(Color::black());
    m_borderView->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleHeight);

    addSubview(m_contentView);
    addSubview(m_borderView);
    m_contentView->addSubview(m_textLabel);
    m_contentView->addSubview(m_imageView);
    setClipsToBounds(true);
}

void F2TableGridHeaderCell::setBackgroundView(std::shared_ptr<View> view) {
    if (view == m_backgroundView) return;
    if (m_backgroundView) m_backgroundView->removeFromSuperview();
    m_backgroundView = std::move(view);
    // Index 0 puts the new view beneath everything else, including a selected background that is
    // already in place.
    if (m_backgroundView) insertSubview(m_backgroundView, 0);
}

void F2TableGridHeaderCell::setSelectedBackgroundView(std::shared_ptr<View> view) {
    if (view == m_selectedBackgroundView) return;
    if (m_selectedBackgroundView) m_selectedBackgroundView->removeFromSuperview();
    m_selectedBackgroundView = std::move(view);
    if (!m_selectedBackgroundView) return;
    // The view stays in the hierarchy and only its alpha shows or hides it, so a view set on an
    // already selected cell must start visible.
    m_selectedBackgroundView->setAlpha(m_selected ? 1 : 0);
    // The background may be null or have been moved to another parent; then there is nothing to be
    // placed above, and the bottom is used.
    if (m_backgroundView && m_backgroundView->superview().get() == this) {
        insertSubviewAbove(m_selectedBackgroundView, m_backgroundView.get());
    } else {
        insertSubview(m_selectedBackgroundView, 0);
    }
}

void F2TableGridHeaderCell::setPaddingHorizontalLeft(double padding) {
    if (padding == m_paddingHorizontalLeft) return;
    m_paddingHorizontalLeft = padding;
    setNeedsLayout();
}

void F2TableGridHeaderCell::setPaddingHorizontalRight(double padding) {
    if (padding == m_paddingHorizontalRight) return;
    m_paddingHorizontalRight = padding;
    setNeedsLayout();
}

// Does nothing when the state is unchanged, so a running fade is not restarted. Only the
// background fades; title and image switch at once.
void F2TableGridHeaderCell::setSelected(bool selected, bool animated) {
    if (selected == m_selected) return;
    m_selected = selected;
    if (m_textLabel) m_textLabel->setHighlighted(selected);
    // Goes through the virtual getter, so a subclass's own image view is highlighted as well.
    if (auto image = imageView()) image->setHighlighted(selected);
    auto background = m_selectedBackgroundView;
    if (!background) return;
    const double alpha = selected ? 1 : 0;
    if (animated) {
        // The lambda holds its own reference, so replacing the selected background in the meantime
        // doesn't leave it with a dead view.
        View::animate(kSelectionFadeDuration, 0, ViewAnimationOptions::CurveEaseOut, [background, alpha] { background->setAlpha(alpha); });
    } else {
        background->setAlpha(alpha);
    }
}

// Only records the request. The path depends on the cell's size, so it is built in
// `layoutSubviews`, again after each resize. Each call makes a new layer, which takes over as the
// mask at the next layout.
void F2TableGridHeaderCell::maskCorners(F2RectCorner corners, Size radii) {
    m_corners = corners;
    m_radii = radii;
    m_shapeLayer = ShapeLayer::create();
    setNeedsLayout();
}

// A cell without a border view counts as hidden, and the setter has no effect on it.
bool F2TableGridHeaderCell::cellBorderHidden() const { return !m_borderView || m_borderView->isHidden(); }

void F2TableGridHeaderCell::setCellBorderHidden(bool hidden) {
    if (m_borderView) m_borderView->setHidden(hidden);
}

void F2TableGridHeaderCell::prepareForReuse() {
    // Both images go: a highlighted image left behind would show while the reused cell is pressed.
    if (m_imageView) {
        m_imageView->setImage(nullptr);
        m_imageView->setHighlightedImage(nullptr);
    }
    if (m_textLabel) m_textLabel->setText("");
    m_radii = Size{0, 0};
    // Removes the mask only if it is this cell's own, so a mask set by other code survives. The
    // comparison needs `m_shapeLayer`, which is why it is dropped afterwards.
    if (m_shapeLayer && layer()->mask() == m_shapeLayer) layer()->setMask(nullptr);
    m_shapeLayer.reset();
    m_minWidth = kUnset;
    m_maxWidth = kUnset;
    setNeedsLayout();
}

void F2TableGridHeaderCell::layoutSubviews() {
    View::layoutSubviews();
    const Rect cell = bounds();
    if (m_shapeLayer) {
        m_shapeLayer->setFrame(cell);
        m_shapeLayer->setPath(roundedPath(Rect(0, 0, cell.width(), cell.height()), m_corners, m_radii));
        m_shapeLayer->setFillRule(FillRule::EvenOdd);
        m_shapeLayer->setFillColor(Color::black());
        m_shapeLayer->setBackgroundColor(Color::black());
        layer()->setMask(m_shapeLayer);
    }
    if (m_borderView) {
        Rect border = m_borderView->frame();
        // Keeps the border's own width and moves it to the right edge: at x 119 in a cell 120
        // wide.
        border.origin.x = cell.width() - border.width();
        m_borderView->setFrame(border);
    }
    if (m_contentView) {
        // A cell 120 wide with paddings 8 and 6 gets a content view at x 8 that is 106 wide.
        m_contentView->setFrame(Rect(m_paddingHorizontalLeft, 0, cell.width() - m_paddingHorizontalRight - m_paddingHorizontalLeft,
                                     cell.height()));
    }
    if (m_contentView && m_imageView && m_textLabel) {
        const Rect content = m_contentView->bounds();
        const auto& image = m_imageView->image();
        // Without an image the arrow takes no room. Otherwise it keeps the image's width up to the
        // cap, so one 24 wide gets 20.
        const double arrowWidth = image ? std::min(image->size().width, kMaxArrowWidth) : 0;
        Rect arrow = m_imageView->frame();
        arrow.size = Size{arrowWidth, content.height()};
        arrow.origin.y = 0;
        // With a title the arrow sits at the right end and the title takes the rest. In a content
        // width of 106 an arrow of 20 starts at 86 and the label is 81 wide; with no arrow the
        // label gets all 106.
        if (!m_textLabel->text().empty()) {
            arrow.origin.x = content.width() - arrowWidth;
            m_imageView->setFrame(arrow);
            const double labelWidth = arrow.minX() - (arrowWidth > 0 ? kTitleArrowGap : 0);
            m_textLabel->setFrame(Rect(0, 0, labelWidth, content.height()));
        } else {
            // With no title the arrow is centred, at x 43 for the same sizes, and the empty label
            // keeps its old frame.
            arrow.origin.x = (content.width() - arrowWidth) / 2;
            m_imageView->setFrame(arrow);
        }
    }
    // Backgrounds cover the whole cell; the paddings apply to the content view only.
    if (m_backgroundView) m_backgroundView->setFrame(cell);
    if (m_selectedBackgroundView) m_selectedBackgroundView->setFrame(cell);
}

void F2TableGridHeaderCell::touchesBegan(const TouchSet& touches, const Event*) {
    // A second finger is ignored while the first is still tracked. The weak pointer expires with
    // its touch, so a touch that vanished without an end doesn't block the cell.
    if (touches.empty() || !m_pendingTouch.expired()) return;
    // A header that already has a selected cell accepts no other.
    if (auto header = m_gridViewHeader.lock(); header && header->selectedCell()) return;
    auto grid = m_gridView.lock();
    auto source = grid ? grid->dataSource() : nullptr;
    // Without a grid or a data source there is nobody to ask, and the cell is selected.
    if (source && !source->shouldSelectHeaderCell(*grid, *this)) return;
    m_pendingTouch = touches.front();
    setSelected(true, false);
}

void F2TableGridHeaderCell::handleTouchesEnded(const TouchSet& touches) {
    auto pending = m_pendingTouch.lock();
    // Other touches may end while the tracked one goes on; they are ignored.
    if (!pending || std::find(touches.begin(), touches.end(), pending) == touches.end()) return;
    // Cleared before the data source is called, so its code finds the cell ready for a new touch.
    // The selection is left on; this method doesn't clear it.
    m_pendingTouch.reset();
    auto grid = m_gridView.lock();
    if (auto source = grid ? grid->dataSource() : nullptr) source->didSelectHeaderCell(*grid, *this);
}

void F2TableGridHeaderCell::touchesEnded(const TouchSet& touches, const Event*) { handleTouchesEnded(touches); }

// A cancelled touch is not reported to the data source. The selection goes whichever touch was
// cancelled, through the virtual two-argument call, so that a subclass can pass it on.
void F2TableGridHeaderCell::touchesCancelled(const TouchSet& touches, const Event*) {
    auto pending = m_pendingTouch.lock();
    if (pending && std::find(touches.begin(), touches.end(), pending) != touches.end()) m_pendingTouch.reset();
    setSelected(false, false);
}

// Movement neither deselects the cell nor drops the tracked touch.
void F2TableGridHeaderCell::touchesMoved(const TouchSet&, const Event*) {}
