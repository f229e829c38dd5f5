/*
 * Shows one market value in a grid cell, flashes it on change and draws its text, from a kept
 * bitmap where nothing but colour has changed. setUp ends in prepareForReuse, which builds the
 * content layer; text, font, colour and alignment calls need that layer. The show methods write to
 * it and compare with the last number and text to choose a flash. A flash holds the former colours
 * until a main-queue timer puts them back. draw decides each time whether the cell or the layer
 * itself paints the text, and whether a picture serves.
 */
#include "src/datagrid/cells/F2MarketDataGridCell.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/dispatch/Queue.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TimingFunction.h"
#include "platform/ui/Transaction.h"
#include "platform/ui/Transition.h"
#include "src/datagrid/cells/F2FlashRandom.h"
#include "src/datagrid/cells/F2MarketCellContentLayer.h"
#include "src/foundation/kxcpplib/viewlib/DataCell.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

using platform::ui::Rect;

namespace {

// NaN stands for "no number" because it compares false with everything, so it can be neither above
// nor below a real value; a 0 would read as a real quote.
constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

// Serves both ends of a flash, each with its own duration and timing. The callers change the
// colours first and then add the transition to the cell's own layer.
void addFade(platform::ui::Layer& layer, double duration, platform::ui::TimingFunction timing) {
    auto fade = platform::ui::Transition::create(platform::ui::Transition::kFade);
    fade->setDuration(duration);
    fade->setTimingFunction(timing);
    layer.addAnimation(fade, "fade");
}

// The tolerance absorbs rounding from the matrix arithmetic: 12.0000001 counts as on the grid,
// 12.5 does not.
bool onPixelGrid(double v) { return std::abs(v - std::round(v)) < 1e-6; }

// Outward to whole points.
Rect integralOutward(const Rect& r) {
    // The width is taken from the rounded edges, not rounded by itself, so nothing is cut off: 3.2
    // to 10.5 becomes x 3 and width 11 - 3 = 8, where rounding up the width 7.3 from x 3 happens
    // to match but 3.8 to 11.1 would lose its end.
    const double x0 = std::floor(r.x()), y0 = std::floor(r.y());
    return {x0, y0, std::ceil(r.maxX()) - x0, std::ceil(r.maxY()) - y0};
}

platform::ui::Color riseBackground() { return UIColorF2Theme::colorWithHex(0x124D13); }
platform::ui::Color riseText() { return UIColorF2Theme::colorWithHex(0x7ECA09); }
platform::ui::Color fallBackground() { return UIColorF2Theme::colorWithHex(0x741919); }
platform::ui::Color fallText() { return UIColorF2Theme::colorWithHex(0xFF211E); }

}  // namespace

F2MarketDataGridCell::~F2MarketDataGridCell() = default;

void F2MarketDataGridCell::setUp() {
    // The member has no initial value of its own, so it is set before the base's set-up can run
    // any overridden method of this cell.
    m_numericValue = kNoValue;
    F2GridViewCell::setUp();
    contentView()->setClipsToBounds(false);
    // The value is drawn by the content layer; the base's label stays empty and out of the drawing.
    textLabel()->setHidden(true);
    m_imageView = platform::ui::ImageView::create(Rect{});
    m_imageView->setContentMode(platform::ui::ContentMode::ScaleAspectFit);
    contentView()->addSubview(m_imageView);
    // Called a second time, now that the image view exists: this run gets past the early return
    // and creates the first content layer.
    prepareForReuse();
}

// Paddings come from the cell's own copies and the font from the layer about to be replaced, so
// the old layer must still be held when this runs. Text, colours, alignment and highlight are not
// carried over.
std::shared_ptr<F2MarketCellContentLayer> F2MarketDataGridCell::makeContentLayer() const {
    auto layer = F2MarketCellContentLayer::create();
    layer->setPaddingVertical(m_paddingVertical);
    layer->setPaddingHorizontalLeft(m_paddingHorizontalLeft);
    layer->setPaddingHorizontalRight(m_paddingHorizontalRight);
    if (m_contentLayer) layer->setFont(m_contentLayer->font());
    // Aligned text moves when the width changes, so a resized layer has to be drawn again and not
    // just stretched.
    layer->setNeedsDisplayOnBoundsChange(true);
    layer->setFrame(contentView()->bounds());
    return layer;
}

// The cell keeps no copy of the font, text colours or alignment: these accessors go straight to
// the content layer without a null check, so they may be used only after setUp.
std::optional<platform::ui::Font> F2MarketDataGridCell::font() const { return m_contentLayer->font(); }
void F2MarketDataGridCell::setFont(std::optional<Font> font) { m_contentLayer->setFont(std::move(font)); }
std::optional<platform::ui::Color> F2MarketDataGridCell::cellTextColor() const { return m_contentLayer->cellTextColor(); }
void F2MarketDataGridCell::setCellTextColor(std::optional<Color> color) { m_contentLayer->setCellTextColor(std::move(color)); }
std::optional<platform::ui::Color> F2MarketDataGridCell::cellHighlightedTextColor() const {
    return m_contentLayer->cellHighlightedTextColor();
}
void F2MarketDataGridCell::setCellHighlightedTextColor(std::optional<Color> color) {
    m_contentLayer->setCellHighlightedTextColor(std::move(color));
}
platform::ui::TextAlignment F2MarketDataGridCell::contentAlignment() const {
    return static_cast<platform::ui::TextAlignment>(m_contentLayer->contentAlignment());
}
void F2MarketDataGridCell::setContentAlignment(platform::ui::TextAlignment alignment) {
    m_contentLayer->setContentAlignment(static_cast<int>(alignment));
}

// The paddings are stored in the cell as well, since makeContentLayer reads them from there. The
// null check matters in the first prepareForReuse, which sets them before any content layer
// exists.
void F2MarketDataGridCell::setPaddingVertical(double padding) {
    m_paddingVertical = padding;
    if (m_contentLayer) m_contentLayer->setPaddingVertical(padding);
}
void F2MarketDataGridCell::setPaddingHorizontalLeft(double padding) {
    m_paddingHorizontalLeft = padding;
    if (m_contentLayer) m_contentLayer->setPaddingHorizontalLeft(padding);
}
void F2MarketDataGridCell::setPaddingHorizontalRight(double padding) {
    m_paddingHorizontalRight = padding;
    if (m_contentLayer) m_contentLayer->setPaddingHorizontalRight(padding);
}
void F2MarketDataGridCell::setIsMultiline(bool multiline) {
    m_isMultiline = multiline;
    if (m_contentLayer) m_contentLayer->setIsMultiline(multiline);
}

void F2MarketDataGridCell::showText(const std::string& text) { m_contentLayer->setText(text); }

void F2MarketDataGridCell::showText(const std::string& text, const Color& color, std::optional<double> numberValue, bool animated) {
    // A missing number becomes NaN and so takes the white, directionless path of the overload
    // below.
    showText(text, color, numberValue.value_or(kNoValue), animated);
}

// The number decides, not the text: going from 1.001 to 1.002 flashes as a rise even if both read
// "1.00", while equal numbers with different texts do not flash. The text counts only when either
// number is NaN.
void F2MarketDataGridCell::showText(const std::string& text, const Color& color, double numericValue, bool animated) {
    // A copy, taken before setText replaces the layer's string; a reference would compare the new
    // text with itself. A new layer has no text, which differs from any string, even an empty one.
    const auto previousText = m_contentLayer->text();
    const double previous = m_numericValue;
    m_contentLayer->setText(text);
    // Set before the flash, so that a flash starting from rest holds this new colour as the one to
    // return to.
    m_contentLayer->setCellTextColor(color);
    // Stored even without animation, so the next animated update is compared with the value last
    // shown.
    m_numericValue = numericValue;
    setText(text);
    if (!animated) return;
    const bool eitherNaN = std::isnan(previous) || std::isnan(numericValue);
    if (eitherNaN) {
        // A value appearing or going away has no direction: white, and only for a new text.
        if (previousText != text) {
            flashBackgroundColor(backgroundColor(), UIColorF2Theme::F2white());
        }
    } else if (numericValue < previous) {
        flashBackgroundColor(fallBackground(), fallText());
    } else if (numericValue > previous) {
        flashBackgroundColor(riseBackground(), riseText());
    }
}

void F2MarketDataGridCell::showData(const std::shared_ptr<DataCell>& data, bool animated) {
    // Null data leaves the cell as it was, with its text and number.
    if (!data) return;
    const auto previousText = m_contentLayer->text();
    const std::string& text = data->displayString();
    m_contentLayer->setText(text);
    if (animated && previousText != text) {
        if (dataCellShouldFlashWithColour(*data)) {
            // NaN on either side compares false: a value without a known past counts as a rise.
            if (m_numericValue > data->numericValue()) {
                // With a held number of 5, a new 4 lands here. An equal number whose text changed
                // goes to the rise branch, since only a strictly greater old value counts as a
                // fall.
                flashBackgroundColor(fallBackground(), fallText());
            } else {
                flashBackgroundColor(riseBackground(), riseText());
            }
        } else {
            flashBackgroundColor(backgroundColor(), UIColorF2Theme::F2white());
        }
    }
    // Stored last, because the comparison above needs the old number; it is stored for unanimated
    // and unchanged texts too.
    m_numericValue = data->numericValue();
}

// The type decides which evidence of a direction is used: for REAL and PRICE the sign written in
// the text ("+1.2" yes, "1.2" no), for the change types the number itself.
bool F2MarketDataGridCell::dataCellShouldFlashWithColour(const DataCell& data) {
    switch (data.type()) {
        case Column::REAL:
        case Column::PRICE: {
            const std::string& text = data.displayString();
            return !text.empty() && (text.front() == '+' || text.front() == '-');
        }
        // The NaN test is needed beside the zero test, because NaN != 0 is true.
        case Column::CHANGE: return data.numericValue() != 0 && !std::isnan(data.numericValue());
        case Column::NEGATIVE_CHANGE: {
            const double negated = -data.numericValue();
            return negated != 0 && !std::isnan(negated);
        }
        default: return false;
    }
}

void F2MarketDataGridCell::flashBackgroundColor(std::optional<Color> background, const Color& textColor, double fadeDelay) {
    (void)fadeDelay;
    if (!m_originalBackgroundColor) m_originalBackgroundColor = backgroundColor();
    // The outer optional says that a colour is held, the inner one may be "no colour". A layer
    // without a text colour therefore still gives a held value, and the restore can tell it from
    // nothing held.
    if (!m_originalTextColor) m_originalTextColor = m_contentLayer->cellTextColor();
    if (background) setBackgroundColor(background);
    m_contentLayer->setCellTextColor(textColor);
    addFade(*layer(), kFlashFadeIn, platform::ui::TimingFunction::easeOut());
    // The ratio spreads the fade back, so that cells updated together do not all return at once:
    // 0.5 gives 0.33333 + 0.3 * 0.5 = 0.48333 s.
    const double r = static_cast<double>(F2FlashRandom::next()) / F2FlashRandom::kMax;
    // The timer holds the cell weakly, so it does not keep it alive; if the cell is gone when it
    // fires, nothing happens.
    std::weak_ptr<F2MarketDataGridCell> weak = sharedAs<F2MarketDataGridCell>();
    platform::dispatch::Queue::main()->after(kFlashFadeIn + kFlashRandomHold * r, [weak] {
        if (auto cell = weak.lock()) cell->restoreFlash();
    });
}

void F2MarketDataGridCell::restoreFlash() {
    // Only the first pending restore of overlapping flashes finds colours to put back.
    if (!m_originalBackgroundColor && !m_originalTextColor) return;
    if (m_originalTextColor) {
        setBackgroundColor(m_originalBackgroundColor.value_or(std::nullopt));
        m_contentLayer->setCellTextColor(*m_originalTextColor);
    }
    // Emptying both ends the flash: the next one captures the colours anew.
    m_originalBackgroundColor.reset();
    m_originalTextColor.reset();
    addFade(*layer(), kFlashFadeOut, platform::ui::TimingFunction::easeInEaseOut());
}

void F2MarketDataGridCell::setHighlighted(bool highlighted, bool animated) {
    F2GridViewCell::setHighlighted(highlighted, animated);
    // The base's state is updated even before the content layer exists; only this cell's own parts
    // have to wait for it.
    if (!m_contentLayer) return;
    auto apply = [this, highlighted] {
        m_contentLayer->setHighlighted(highlighted);
        m_imageView->setHighlighted(highlighted);
    };
    if (animated) {
        platform::ui::View::animate(kHighlightDuration, apply);
    } else {
        platform::ui::Transaction::begin();
        // With actions disabled the change shows at once, without the layers' implicit animation.
        platform::ui::Transaction::setDisableActions(true);
        apply();
        platform::ui::Transaction::commit();
    }
}

void F2MarketDataGridCell::prepareForReuse() {
    F2GridViewCell::prepareForReuse();
    // The base's own set-up runs a reuse before this cell's parts exist.
    if (!m_imageView) return;
    // The held colours belong to the value shown before. Once they are dropped, a restore still
    // pending from it finds nothing to put back.
    m_originalBackgroundColor.reset();
    m_originalTextColor.reset();
    setPaddingVertical(0);
    setPaddingHorizontalLeft(0);
    setPaddingHorizontalRight(0);
    m_isMultiline = false;
    m_numericValue = kNoValue;
    // Made after the paddings are zeroed, so it starts with none, and before the old layer is let
    // go, whose font it takes. The picture key is not cleared here: that relies on shape stamps
    // being unique among all layers, so the new layer's cannot match it.
    auto fresh = makeContentLayer();
    if (m_contentLayer) m_contentLayer->removeFromSuperlayer();
    m_contentLayer = fresh;
    contentView()->layer()->addSublayer(m_contentLayer);
    m_imageView->setImage(nullptr);
    m_paddingImageRight = kDefaultPaddingImageRight;
    setNeedsLayout();
}

void F2MarketDataGridCell::setFrame(const Rect& frame) {
    F2GridViewCell::setFrame(frame);
    if (m_contentLayer) m_contentLayer->setFrame(contentView()->bounds());
}

void F2MarketDataGridCell::layoutSubviews() {
    F2GridViewCell::layoutSubviews();
    if (!m_imageView) return;
    if (m_contentLayer) m_contentLayer->setFrame(contentView()->bounds());
    const auto& image = m_imageView->image();
    m_imageView->setHidden(!image);
    if (!image) return;
    const double left = m_contentLayer->paddingHorizontalLeft();
    // The icon ends m_paddingImageRight before the text's left edge and is never wider than the
    // left padding. With a padding of 24, a gap of 5 and an image 16 wide, it spans x 3 to 19.
    const double width = std::min(left, image->size().width);
    const double right = left - m_paddingImageRight;
    m_imageView->setFrame({right - width, 0, width, bounds().height()});
}

// Drawing the layer inside the cell gives the same result only if it would be composited plainly,
// at full opacity, without transform, mask or sublayers, and with nothing visible in between. When
// this is false, the layer draws itself.
bool F2MarketDataGridCell::drawsContentItself() const {
    if (!m_contentLayer) return false;
    const auto& content = contentView();
    if (!content) return false;
    const platform::ui::Layer& contentLayer = *content->layer();
    if (contentLayer.isHidden() || contentLayer.opacity() < 1 || !contentLayer.transform().isIdentity()) return false;
    if (m_contentLayer->isHidden() || m_contentLayer->opacity() < 1 || !m_contentLayer->transform().isIdentity() ||
        m_contentLayer->mask() || !m_contentLayer->sublayers().empty()) {
        return false;
    }
    // The selection background lies between the cell's own drawing and its content view.
    const auto& selection = selectedBackground();
    return !selection || selection->isHidden() || selection->alpha() <= 0;
}

// Adding offsets is enough only because drawsContentItself has already ruled out transforms on
// both layers; draw calls this after that check.
platform::ui::Point F2MarketDataGridCell::contentOrigin() const {
    // The content layer's space in the cell's: through the content view's frame and the layer's.
    const Rect contentFrame = contentView()->frame();
    const Rect contentBounds = contentView()->bounds();
    const Rect frame = m_contentLayer->frame();
    const Rect own = m_contentLayer->bounds();
    return {contentFrame.x() - contentBounds.x() + frame.x() - own.x(), contentFrame.y() - contentBounds.y() + frame.y() - own.y()};
}

void F2MarketDataGridCell::drawContent(platform::ui::GraphicsContext& context, platform::ui::Point origin) {
    // From the state the renderer would give the layer, clipped to its bounds.
    const std::size_t depth = context.saveDepth();
    context.save();
    context.translate(origin.x, origin.y);
    // The clip cuts text that is wider than the layer, as the layer's own bounds would.
    context.clipToRect(m_contentLayer->bounds());
    context.setFillColor(Color::black());
    context.setStrokeColor(Color::black());
    context.beginPath();
    m_contentLayer->drawInContext(context);
    // Going back to the recorded depth also undoes any save the layer's drawing left open, so its
    // clip and shift cannot leak into the caller's context.
    context.restoreToDepth(depth);
}

// For an unchanged key, the first drawing goes straight and records m_lastDrawn, the second makes
// the picture and paints it, and later ones only paint it. Text that changes at every drawing thus
// never costs a bitmap. An image or wrapped lines leave no line box, so they are drawn straight
// each time.
void F2MarketDataGridCell::draw(platform::ui::GraphicsContext& context, const Rect& rect) {
    m_drewFromPicture = false;
    const bool itself = drawsContentItself();
    // Set at each drawing, because the layer's drawsContent is the opposite of this flag: the text
    // is painted by the cell or by the layer, not by both.
    if (m_contentLayer) m_contentLayer->setDrawnByCell(itself);
    // The border: a few filled rectangles, drawn straight every time.
    F2GridViewCell::draw(context, rect);
    if (!itself) {
        // Both keys go, but the bitmap stays for reuse. When the cell draws the text again, it
        // starts over with a straight drawing.
        m_lastDrawn.reset();
        m_pictureKey.reset();
        return;
    }
    const platform::ui::Point origin = contentOrigin();
    PictureKey key;
    // The shape stamp leaves out the colour, so a flash that only changes red, green or blue keeps
    // the key and the picture.
    key.contentStamp = m_contentLayer->shapeStamp();
    key.textAlpha = m_contentLayer->currentTextColor().alpha;
    key.originX = origin.x;
    key.originY = origin.y;
    // A picture is only kept for a target whose pixels it covers one to one (no rotation, one
    // scale, the text's box on whole pixels), only drawn where it composites plainly, and only
    // for a text of one plain colour.
    const platform::ui::AffineTransform m = context.deviceTransform();
    if (m.b == 0 && m.c == 0 && m.a > 0 && m.a == m.d && context.alpha() >= 1 &&
        context.blendMode() == platform::ui::BlendMode::Normal && !m_contentLayer->currentTextColor().patternImage) {
        // A scale left at 0 means that no picture may be made or used for this target.
        key.scale = m.a;
    }
    if (key.scale > 0 && m_picture && m_pictureKey == key) {
        paintPicture(context, origin);
        return;
    }
    const auto& line = m_contentLayer->lastLineBox();
    if (key.scale > 0 && m_lastDrawn == key && line && !line->isEmpty()) {
        // The second drawing of the same one line: a picture of its box is kept from now on.
        const Rect box = integralOutward(*line);
        // The box's corner in device pixels: origin 4, box x 3, scale 2 and a shift of 100 give 2
        // * 7 + 100 = 114, a whole pixel. The size must fit too: at scale 1.5 a width of 8 gives
        // 12 pixels, but 7 gives 10.5 and the text is drawn straight.
        const double x = m.a * (origin.x + box.x()) + m.tx, y = m.d * (origin.y + box.y()) + m.ty;
        if (onPixelGrid(x) && onPixelGrid(y) && onPixelGrid(box.width() * key.scale) && onPixelGrid(box.height() * key.scale)) {
            const int pixelWidth = static_cast<int>(std::round(box.width() * key.scale));
            const int pixelHeight = static_cast<int>(std::round(box.height() * key.scale));
            // The bitmap is reused while the box and the scale stay.
            if (!m_picture || m_pictureScale != key.scale || m_picture->pixelWidth() != pixelWidth ||
                m_picture->pixelHeight() != pixelHeight) {
                m_picture = platform::ui::GraphicsContext::createBitmap(box.size, key.scale);
                m_pictureScale = key.scale;
            } else {
                cairo_t* pictureCr = m_picture->cairo();
                cairo_save(pictureCr);
                // The old line is wiped to transparent, or it would show through the new one. The
                // save and restore around it keep the clear operator from applying to the text
                // drawn next.
                cairo_set_operator(pictureCr, CAIRO_OPERATOR_CLEAR);
                cairo_paint(pictureCr);
                cairo_restore(pictureCr);
            }
            // The negative shift puts the box's top left corner at the bitmap's own origin.
            drawContent(*m_picture, {-box.x(), -box.y()});
            m_pictureColor = m_contentLayer->currentTextColor();
            // Finishes pending drawing, so that the pixels are complete before the picture is read
            // as a source.
            cairo_surface_flush(cairo_get_target(m_picture->cairo()));
            m_pictureBox = box;
            m_pictureKey = key;
            paintPicture(context, origin);
            return;
        }
    }
    // Changed since the last drawing, or no picture fits: drawn straight.
    m_pictureKey.reset();
    if (key.scale > 0) {
        // Remembered so that the next drawing, if its key is the same, can make the picture.
        m_lastDrawn = key;
    } else {
        m_lastDrawn.reset();
    }
    drawContent(context, origin);
}

void F2MarketDataGridCell::paintPicture(platform::ui::GraphicsContext& context, platform::ui::Point origin) {
    cairo_surface_t* picture = cairo_get_target(m_picture->cairo());
    // The picture's alpha is the text's coverage (times its colour's alpha, which the key
    // holds): the current colour is painted through it. Through the context, which so knows what
    // was painted (plainly: the key asks for full alpha and normal blending, and cells draw
    // without a shadow).
    // In the colour it was taken in (nearly always: a flash changes the text with its colour),
    // the picture is painted as it is, the quicker way.
    const Color color = m_contentLayer->currentTextColor();
    // Alpha is not compared, because a different alpha already makes a different key.
    const bool asTaken = color.red == m_pictureColor.red && color.green == m_pictureColor.green && color.blue == m_pictureColor.blue;
    if (asTaken) {
        context.drawBitmap(*m_picture, {origin.x + m_pictureBox.x(), origin.y + m_pictureBox.y()});
    } else {
        context.drawCustom([&](cairo_t* cr) {
            cairo_translate(cr, origin.x + m_pictureBox.x(), origin.y + m_pictureBox.y());
            // The key ties the target's scale to the picture's, so this cancels it: 2 * 1/2 = 1,
            // one bitmap pixel to one device pixel.
            cairo_scale(cr, 1 / m_pictureScale, 1 / m_pictureScale);
            // No alpha here: the mask already carries it. Text at alpha 0.5 has a coverage of 0.5,
            // and applying it again would give 0.25.
            cairo_set_source_rgb(cr, color.red, color.green, color.blue);
            cairo_mask_surface(cr, picture, 0, 0);
        });
    }
    m_drewFromPicture = true;
}

std::string F2MarketDataGridCell::accessibilityValue() const {
    std::string value = F2GridViewCell::accessibilityValue();
    if (!value.empty() || !m_contentLayer) return value;
    // showData and the text-only showText pass no text to the base, so for them the layer's text
    // is the fallback; a layer without text gives an empty string.
    return m_contentLayer->text().value_or("");
}
