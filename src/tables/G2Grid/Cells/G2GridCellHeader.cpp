/*
 * Builds a column header: a label above an image above a thin line at the right edge, over a
 * background image where one loads. Padding and mask setters only ask for layout, which computes
 * the frames and, if a shape layer is set, the rounded mask from the current content size. The
 * constructor and reuse share `reinitializeCell`, so new and recycled cells start with the same
 * empty text, image and mask.
 */
#include "src/tables/G2Grid/Cells/G2GridCellHeader.h"

#include <algorithm>

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Path.h"
#include "platform/ui/ShapeLayer.h"
#include "src/tables/G2Grid/Cells/G2GridUI.h"
#include "src/tables/G2Grid/G2GridCellDataModel.h"

using platform::ui::AutoresizingMask;
using platform::ui::Point;
using platform::ui::Rect;

namespace {

constexpr double kHeaderImageMaxWidth = 20.0;
// A cubic curve's control distance for a quarter ellipse, as a share of its radius.
constexpr double kQuarterEllipse = 0.5522847498;

// A rectangle whose chosen corners are rounded by elliptical radii.
platform::ui::Path roundedRectPath(const Rect& r, std::uint32_t corners, platform::ui::Size radii) {
    // Capped at half of each side so that two corners on one side cannot overlap: a radius of 30
    // on a rectangle 40 wide becomes 20.
    const double rx = std::min(radii.width, r.width() / 2);
    const double ry = std::min(radii.height, r.height() / 2);
    auto has = [corners](std::uint32_t c) { return (corners & c) != 0; };
    const bool tl = has(G2GridCellHeader::kTopLeft) && rx > 0 && ry > 0;
    const bool tr = has(G2GridCellHeader::kTopRight) && rx > 0 && ry > 0;
    const bool bl = has(G2GridCellHeader::kBottomLeft) && rx > 0 && ry > 0;
    const bool br = has(G2GridCellHeader::kBottomRight) && rx > 0 && ry > 0;
    // For rx 10, kx is about 5.52, so the top right curve leaves the edge at maxX - 10 with its
    // control point at about maxX - 4.48.
    const double kx = rx * kQuarterEllipse;
    const double ky = ry * kQuarterEllipse;
    platform::ui::Path path;
    // The path runs along the top, down the right, back along the bottom and up the left. An edge
    // stops short by the radius only where a curve follows; at a square corner it runs to the end
    // and the next edge starts there.
    path.moveTo({r.minX() + (tl ? rx : 0), r.minY()});
    path.lineTo({r.maxX() - (tr ? rx : 0), r.minY()});
    if (tr) path.curveTo({r.maxX() - rx + kx, r.minY()}, {r.maxX(), r.minY() + ry - ky}, {r.maxX(), r.minY() + ry});
    path.lineTo({r.maxX(), r.maxY() - (br ? ry : 0)});
    if (br) path.curveTo({r.maxX(), r.maxY() - ry + ky}, {r.maxX() - rx + kx, r.maxY()}, {r.maxX() - rx, r.maxY()});
    path.lineTo({r.minX() + (bl ? rx : 0), r.maxY()});
    if (bl) path.curveTo({r.minX() + rx - kx, r.maxY()}, {r.minX(), r.maxY() - ry + ky}, {r.minX(), r.maxY() - ry});
    path.lineTo({r.minX(), r.minY() + (tl ? ry : 0)});
    if (tl) path.curveTo({r.minX(), r.minY() + ry - ky}, {r.minX() + rx - kx, r.minY()}, {r.minX() + rx, r.minY()});
    path.closePath();
    return path;
}

}  // namespace

G2GridCellHeader::G2GridCellHeader(const Rect& frame) : G2GridCell(frame) {
    const Rect content = contentView()->bounds();
    textLabel_ = platform::ui::Label::create(content);
    textLabel_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    textLabel_->setBackgroundColor(platform::ui::Color::clear());
    textLabel_->setTextAlignment(platform::ui::TextAlignment::Center);
    // Starts with no width at the right edge; layout widens it once there is an image.
    imageView_ = platform::ui::ImageView::create(Rect{content.maxX(), 0, 0, content.height()});
    imageView_->setContentMode(platform::ui::ContentMode::ScaleAspectFit);
    // If the image does not load, the bordered background set by the base constructor stays.
    if (auto image = platform::ui::Image::named("grid_column_header_background.png")) {
        setBackgroundView(platform::ui::ImageView::create(image->stretchable({0, 0, 2, 0})));
    }
    if (auto selected = platform::ui::Image::named("grid_column_header_background_selected.png")) {
        setSelectedBackgroundView(platform::ui::ImageView::create(selected));
    }
    borderView_ = platform::ui::View::create(Rect{content.maxX() - 1, 0, 1, content.height()});
    borderView_->setBackgroundColor(platform::ui::Color::black());
    borderView_->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleHeight);
    contentView()->addSubview(borderView_);
    contentView()->addSubview(imageView_);
    // Added last, so the text lies over the image. Layout does not shorten the label for the
    // image; only the right padding can keep them apart.
    contentView()->addSubview(textLabel_);
    layer()->setMasksToBounds(true);
    reinitializeCell();
}

G2GridCellHeader::~G2GridCellHeader() = default;

void G2GridCellHeader::setupCellWithDataModel(const std::shared_ptr<G2GridCellDataModel>& data) {
    setDataModel(data);
    // A null model is stored as well and empties the label.
    setText(data ? G2GridUI::textForHeader(data->stringValue) : std::string());
}

void G2GridCellHeader::setText(const std::string& text) { textLabel_->setText(text); }

void G2GridCellHeader::setTextAlignment(platform::ui::TextAlignment alignment) { textLabel_->setTextAlignment(alignment); }

void G2GridCellHeader::setPaddingHorizontalLeft(double padding) {
    if (padding == paddingLeft_) return;
    paddingLeft_ = padding;
    setNeedsLayout();
}

void G2GridCellHeader::setPaddingHorizontalRight(double padding) {
    if (padding == paddingRight_) return;
    paddingRight_ = padding;
    setNeedsLayout();
}

void G2GridCellHeader::setShapeLayer(std::shared_ptr<platform::ui::ShapeLayer> shapeLayer) {
    shapeLayer_ = std::move(shapeLayer);
    // The mask must go here, because layout touches it only while there is a shape layer. A new
    // layer gets its path and becomes the mask at the next layout.
    if (!shapeLayer_) layer()->setMask(nullptr);
    setNeedsLayout();
}

// Paddings, text alignment and the corner bits are not touched, so they carry over into the next
// use of the cell.
void G2GridCellHeader::reinitializeCell() {
    imageView_->setImage(nullptr);
    textLabel_->setText({});
    radii_ = {0, 0};
    shapeLayer_.reset();
    layer()->setMask(nullptr);
    // NaN is unequal to everything, itself included, so an unset width has to be tested with
    // isnan.
    minWidth_ = NAN;
    maxWidth_ = NAN;
}

void G2GridCellHeader::prepareForReuse() { reinitializeCell(); }

void G2GridCellHeader::layoutSubviews() {
    G2GridCell::layoutSubviews();
    const Rect content = contentView()->bounds();
    if (shapeLayer_) {
        shapeLayer_->setBackgroundColor(platform::ui::Color::black());
        shapeLayer_->setFrame(content);
        // Rebuilt at each layout because a path does not follow a change of size. It starts at 0,
        // 0 since it is in the shape layer's own coordinates; the frame carries the content's
        // origin.
        shapeLayer_->setPath(roundedRectPath(Rect{0, 0, content.width(), content.height()}, corner_, radii_));
        shapeLayer_->setFillColor(platform::ui::Color::black());
        shapeLayer_->setFillRule(platform::ui::FillRule::EvenOdd);
        layer()->setMask(shapeLayer_);
    }
    Rect border = borderView_->frame();
    // Only x is recomputed; width, y and height are read back from the present frame.
    borderView_->setFrame({content.width() - border.width(), border.y(), border.width(), border.height()});
    const auto image = imageView_->image();
    // An image 32 wide gets 20, one 12 wide keeps 12, and no image gives a view without width.
    const double imageWidth = image ? std::min(image->size().width, kHeaderImageMaxWidth) : 0;
    imageView_->setFrame({content.width() - imageWidth, 0, imageWidth, content.height()});
    // Content 100 wide with paddings of 8 and 4 leaves the label 88, starting 8 in.
    textLabel_->setFrame({content.x() + paddingLeft_, content.y(), content.width() - paddingLeft_ - paddingRight_, content.height()});
}
