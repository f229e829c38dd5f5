/*
 * Draws the content of one cell, an image or else a text, straight into the given context. Setters
 * ignore equal values; a real change is stored and renews a drawing stamp, by which a kept picture
 * can be told to be out of date. A second stamp moves only when more than the colour changes.
 * Single-line text keeps its layout between drawings, while wrapped text is laid out anew each
 * time. Drawing also records the measured text size and, for a single line, its box.
 */
#include "src/datagrid/cells/F2MarketCellContentLayer.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextLayout.h"
#include "src/datagrid/gridview/F2GridTunables.h"

using platform::ui::Point;
using platform::ui::Rect;
using platform::ui::Size;

namespace {

// Measuring and drawing both go through this, so a missing font gives the same 17 point system
// font in each.
platform::ui::Font fontOrDefault(const std::optional<platform::ui::Font>& font) { return font.value_or(platform::ui::Font::systemFont(17)); }

platform::ui::TextAlignment textAlignment(int alignment) {
    switch (alignment) {
        case F2MarketCellContentLayer::kAlignCenter: return platform::ui::TextAlignment::Center;
        case F2MarketCellContentLayer::kAlignRight: return platform::ui::TextAlignment::Right;
        case F2MarketCellContentLayer::kAlignJustified: return platform::ui::TextAlignment::Justified;
        // Left, and any number without a case of its own.
        default: return platform::ui::TextAlignment::Left;
    }
}

// Outward to whole points.
Rect integral(const Rect& r) {
    // Both edges are rounded, not the size, so the result covers the whole input: {1.2, 2.5, 3, 4}
    // ends at 4.2 and 6.5 and becomes {1, 2, 4, 5}.
    const double x0 = std::floor(r.x()), y0 = std::floor(r.y());
    const double x1 = std::ceil(r.x() + r.width()), y1 = std::ceil(r.y() + r.height());
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

std::shared_ptr<F2MarketCellContentLayer> F2MarketCellContentLayer::create() { return std::make_shared<F2MarketCellContentLayer>(); }

F2MarketCellContentLayer::F2MarketCellContentLayer() {
    setContentsScale(platform::ui::Screen::main().scale());
    // Gives a new layer stamps of its own before anything is set.
    drawingChanged();
}

void F2MarketCellContentLayer::drawingChanged(bool shape) {
    // One counter for every layer (main thread only): a stamp is never seen on two layers, so a
    // picture kept of one layer cannot pass for another's.
    static std::uint64_t lastStamp = 0;
    m_drawingStamp = ++lastStamp;
    // If the last stamp was 7, a new font sets both stamps to 8; a highlight after it sets the
    // drawing stamp to 9 and leaves the shape stamp at 8.
    if (shape) m_shapeStamp = m_drawingStamp;
}

F2MarketCellContentLayer::Color F2MarketCellContentLayer::currentTextColor() const {
    // A missing colour falls back to black in either state; a highlighted cell without a highlight
    // colour does not borrow the normal one.
    return (m_highlighted ? m_cellHighlightedTextColor : m_cellTextColor).value_or(Color::black());
}

void F2MarketCellContentLayer::geometryDidChange() { drawingChanged(); }

void F2MarketCellContentLayer::setPaddingVertical(double padding) {
    if (padding == m_paddingVertical) return;
    m_paddingVertical = padding;
    drawingChanged();
}

void F2MarketCellContentLayer::setPaddingHorizontalLeft(double padding) {
    if (padding == m_paddingHorizontalLeft) return;
    m_paddingHorizontalLeft = padding;
    drawingChanged();
}

void F2MarketCellContentLayer::setPaddingHorizontalRight(double padding) {
    if (padding == m_paddingHorizontalRight) return;
    m_paddingHorizontalRight = padding;
    drawingChanged();
}

void F2MarketCellContentLayer::setContentAlignment(int alignment) {
    if (alignment == m_contentAlignment) return;
    m_contentAlignment = alignment;
    drawingChanged();
}

void F2MarketCellContentLayer::setIsMultiline(bool multiline) {
    if (multiline == m_isMultiline) return;
    m_isMultiline = multiline;
    drawingChanged();
}

void F2MarketCellContentLayer::setImage(std::shared_ptr<platform::ui::Image> image) {
    // Compares pointers, so another image object with the same picture counts as a change.
    if (image == m_image) return;
    m_image = std::move(image);
    drawingChanged();
}

void F2MarketCellContentLayer::setText(std::optional<std::string> text) {
    if (text == m_text) return;
    m_text = std::move(text);
    // An existing layout takes the new text and keeps its font. Without text it is dropped, and
    // the next single-line drawing builds another.
    if (m_lineLayout && m_text) {
        m_lineLayout->setText(*m_text);
    } else {
        m_lineLayout.reset();
    }
    drawingChanged();
    setNeedsDisplay();
}

void F2MarketCellContentLayer::setFont(std::optional<Font> font) {
    if (font == m_font) return;
    m_font = std::move(font);
    // The layout got its font when it was built, so it cannot serve another one.
    m_lineLayout.reset();
    drawingChanged();
    setNeedsDisplay();
}

void F2MarketCellContentLayer::setCellTextColor(std::optional<Color> color) {
    if (color == m_cellTextColor) return;
    m_cellTextColor = std::move(color);
    // Colour leaves the glyphs where they are: the shape stamp stays, and so does the line layout,
    // which gets its colour at each drawing.
    drawingChanged(false);
    setNeedsDisplay();
}

void F2MarketCellContentLayer::setCellHighlightedTextColor(std::optional<Color> color) {
    if (color == m_cellHighlightedTextColor) return;
    m_cellHighlightedTextColor = std::move(color);
    drawingChanged(false);
    setNeedsDisplay();
}

void F2MarketCellContentLayer::setHighlighted(bool highlighted) {
    if (highlighted == m_highlighted) return;
    m_highlighted = highlighted;
    drawingChanged(false);
    setNeedsDisplay();
}

// Measures without drawing. A single line takes its natural size; wrapped text is laid out in the
// layer's width and its height is capped at the data row height.
void F2MarketCellContentLayer::updateRealSize() {
    if (!m_text) {
        m_realSize = {0, 0};
        return;
    }
    const auto font = fontOrDefault(m_font);
    if (!m_isMultiline) {
        m_realSize = platform::ui::measureText(*m_text, font);
        return;
    }
    platform::ui::TextLayout layout(*m_text, font);
    layout.setLineBreakMode(platform::ui::LineBreakMode::WordWrap);
    layout.setMaxWidth(bounds().width());
    layout.setMaxHeight(kF2GridTunableDataRowHeght);
    m_realSize = layout.size();
    m_realSize.height = std::min<double>(m_realSize.height, kF2GridTunableDataRowHeght);
}

// Places a box by alignment and paddings; justified counts as left here. In a 100 by 20 frame with
// paddings 4 and 6, a 40 by 12 box gets y 4 and x 4 (left), 29 (centre) or 54 (right). A box
// taller than the frame starts at its top edge.
Point F2MarketCellContentLayer::getCoordForElementWithSize(Size size, const Rect& frame) const {
    const double y = std::max(0.0, (frame.height() - size.height) / 2);
    const double left = m_paddingHorizontalLeft;
    const double right = m_paddingHorizontalRight;
    double x = left;
    switch (m_contentAlignment) {
        case kAlignCenter: x = left + (frame.width() - left - right - size.width) / 2; break;
        case kAlignRight: x = frame.width() - right - size.width; break;
        default: break;
    }
    return {frame.x() + x, frame.y() + y};
}

void F2MarketCellContentLayer::drawInContext(platform::ui::GraphicsContext& context) {
    // Layers draw straight onto the picture of the views below them, so there is no old drawing
    // of this layer to clear: clearing would erase the cell's own background (and its flash).
    const Rect own{0, 0, bounds().width(), bounds().height()};
    // Only single-line text sets this again, so an image, wrapped text or no text leaves no box
    // from an earlier drawing.
    m_lastLineBox.reset();
    context.save();
    // An image takes precedence; the text is then not drawn.
    if (m_image) {
        drawImageInContext(context, own);
    } else {
        drawTextInContext(context, own);
    }
    context.restore();
}

void F2MarketCellContentLayer::drawTextInContext(platform::ui::GraphicsContext& context, const Rect& ownFrame) {
    if (!m_text) {
        m_realSize = {0, 0};
        return;
    }
    const auto color = currentTextColor();
    const auto font = fontOrDefault(m_font);
    if (!m_isMultiline) {
        // One layout both measures and draws the line, and stays for the next drawing until the
        // text or font change: shaping was the larger part of drawing a page of cells.
        if (!m_lineLayout) {
            m_lineLayout.emplace(*m_text, font, color);
        } else {
            // A kept layout may still carry the colour of the previous drawing, for example from
            // before a highlight.
            m_lineLayout->setColor(color);
        }
        platform::ui::TextLayout& layout = *m_lineLayout;
        m_realSize = layout.size();
        const Point at = getCoordForElementWithSize(m_realSize, ownFrame);
        // One line, clipped at its measured width (no ellipsis).
        const Rect box{at.x, at.y, m_realSize.width, m_realSize.height};
        m_lastLineBox = box;
        // The clip must not outlast this line, so it is set between its own save and restore.
        context.save();
        context.clipToRect(box);
        context.drawText(layout, at);
        context.restore();
        return;
    }
    // Sets `m_realSize`, from which the box below is centred.
    updateRealSize();
    {
        // With a layer of 100 by 30, text 18 high and paddings 4 and 6, y is 6 and the box {4, 6,
        // 90, 18}. Text higher than the layer makes y negative, and the box then reaches equally
        // far beyond the top and bottom.
        const double y = (ownFrame.height() - m_realSize.height) / 2;
        const Rect box = integral({m_paddingHorizontalLeft, y, ownFrame.width() - m_paddingHorizontalLeft - m_paddingHorizontalRight,
                                   ownFrame.height() - 2 * y});
        platform::ui::TextLayout layout(*m_text, font, color);
        layout.setLineBreakMode(platform::ui::LineBreakMode::WordWrap);
        // The layout aligns each line within the box, so `getCoordForElementWithSize` is not used
        // for wrapped text.
        layout.setAlignment(textAlignment(m_contentAlignment));
        layout.setMaxWidth(box.width());
        layout.setMaxHeight(box.height());
        context.drawText(layout, box.origin);
    }
}

void F2MarketCellContentLayer::drawImageInContext(platform::ui::GraphicsContext& context, const Rect& ownFrame) {
    if (!m_image) return;
    const Size size = m_image->size();
    const Point at = getCoordForElementWithSize(size, ownFrame);
    // Widened to whole points, and the image is drawn into that box: 10.5 points wide at x 3.25
    // ends at 13.75, so the box runs from 3 to 14.
    const Rect box = integral({at.x, at.y, size.width, size.height});
    context.save();
    context.clipToRect(box);
    context.drawImage(*m_image, box);
    context.restore();
}
