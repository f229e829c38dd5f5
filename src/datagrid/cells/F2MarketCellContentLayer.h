#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextLayout.h"

namespace platform::ui {
class Image;
}

// Draws the value of a market data cell: one line (or a few wrapped lines) of text, or an image
// in its place, placed by the alignment and the side paddings and centred vertically. Setting
// what it shows (text, font, colours, highlight) asks for a redraw only when it changed, so that
// hundreds of cells can update every few seconds without layout work; paddings, alignment,
// wrapping and the image take effect at the next redraw. Main thread only.
class F2MarketCellContentLayer : public platform::ui::Layer {
public:
    using Color = platform::ui::Color;
    using Font = platform::ui::Font;
    // Alignments: 0 left, 1 centre, 2 right (the platform's values). Justified (3) reaches only
    // multi-line text; a single line with it, or with any other value, is placed like left.
    static constexpr int kAlignLeft = 0;
    static constexpr int kAlignCenter = 1;
    static constexpr int kAlignRight = 2;
    static constexpr int kAlignJustified = 3;

    static std::shared_ptr<F2MarketCellContentLayer> create();
    F2MarketCellContentLayer();

    const std::optional<std::string>& text() const { return m_text; }
    void setText(std::optional<std::string> text);
    const std::optional<Font>& font() const { return m_font; }
    void setFont(std::optional<Font> font);
    const std::optional<Color>& cellTextColor() const { return m_cellTextColor; }
    void setCellTextColor(std::optional<Color> color);
    const std::optional<Color>& cellHighlightedTextColor() const { return m_cellHighlightedTextColor; }
    void setCellHighlightedTextColor(std::optional<Color> color);
    bool highlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);

    double paddingVertical() const { return m_paddingVertical; }
    void setPaddingVertical(double padding);
    double paddingHorizontalLeft() const { return m_paddingHorizontalLeft; }
    void setPaddingHorizontalLeft(double padding);
    double paddingHorizontalRight() const { return m_paddingHorizontalRight; }
    void setPaddingHorizontalRight(double padding);
    int contentAlignment() const { return m_contentAlignment; }
    void setContentAlignment(int alignment);
    bool isMultiline() const { return m_isMultiline; }
    void setIsMultiline(bool multiline);
    const std::shared_ptr<platform::ui::Image>& image() const { return m_image; }
    void setImage(std::shared_ptr<platform::ui::Image> image);

    // Changes with everything that changes what the layer draws (text, font, colours, highlight,
    // paddings, alignment, wrapping, image, size); unique among all layers, so that its owner can
    // tell whether a picture it keeps of this layer's drawing is still right.
    std::uint64_t drawingStamp() const { return m_drawingStamp; }
    // The same leaving out the text's colour and the highlight (which only picks the colour): a
    // picture of the text's coverage taken under one stays right under the other.
    std::uint64_t shapeStamp() const { return m_shapeStamp; }
    // The colour the text is drawn in now (the highlighted one while highlighted).
    Color currentTextColor() const;
    // While its cell draws it as part of its own drawing (set by the cell at each drawing), the
    // layer does not draw itself.
    void setDrawnByCell(bool drawnByCell) { m_drawnByCell = drawnByCell; }
    bool drawnByCell() const { return m_drawnByCell; }
    // Where the last drawing put its one line of text (clipped to it), in the layer's space; none
    // when it drew nothing, an image or wrapped lines. Everything it drew lies inside it.
    const std::optional<platform::ui::Rect>& lastLineBox() const { return m_lastLineBox; }

    // The measured size of the text (updated before every drawing of text).
    platform::ui::Size realSize() const { return m_realSize; }
    void updateRealSize();
    // Where an element of `size` goes in `frame`: centred vertically (never above the top), x by
    // the alignment and paddings. Nothing clamps x: a text wider than the room between the
    // paddings starts left of the left padding when centred or right-aligned.
    platform::ui::Point getCoordForElementWithSize(platform::ui::Size size, const platform::ui::Rect& frame) const;

    // Draws the image when one is set, else the text, over what lies below.
    void drawInContext(platform::ui::GraphicsContext& context) override;
    bool drawsContent() const override { return !m_drawnByCell; }
    void drawTextInContext(platform::ui::GraphicsContext& context, const platform::ui::Rect& ownFrame);
    void drawImageInContext(platform::ui::GraphicsContext& context, const platform::ui::Rect& ownFrame);

protected:
    void geometryDidChange() override;

private:
    // A new stamp for a change of what is drawn; `shape` also for one of where it covers.
    void drawingChanged(bool shape = true);

    std::uint64_t m_drawingStamp = 0;
    std::uint64_t m_shapeStamp = 0;
    std::optional<platform::ui::Rect> m_lastLineBox;
    bool m_drawnByCell = false;
    platform::ui::Size m_realSize{0, 0};
    bool m_highlighted = false;
    bool m_isMultiline = false;
    int m_contentAlignment = kAlignLeft;
    std::optional<std::string> m_text;
    std::optional<Color> m_cellTextColor;
    std::optional<Color> m_cellHighlightedTextColor;
    std::optional<Font> m_font;
    double m_paddingVertical = 0;
    double m_paddingHorizontalLeft = 0;
    double m_paddingHorizontalRight = 0;
    std::shared_ptr<platform::ui::Image> m_image;
    // The one-line text as last laid out, kept while the text and font stay (the colour is given
    // at each drawing): a page of cells is drawn on every frame, mostly unchanged.
    std::optional<platform::ui::TextLayout> m_lineLayout;
};
