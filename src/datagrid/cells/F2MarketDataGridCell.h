#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "src/datagrid/gridview/F2GridViewCell.h"

namespace platform::ui {
class GraphicsContext;
class ImageView;
}
class DataCell;
typedef struct _cairo cairo_t;
class F2MarketCellContentLayer;

// The grid cell of one market value: text drawn by its content layer (not a label), an optional
// icon inside the left padding, and a short colour flash when a live update changes the value:
// rise colours, fall colours, or white text for a change that has no direction. The flash fades
// back after a random hold of 0.33333 to 0.63333 s (F2FlashRandom). Font, text colours and
// alignment live on the content layer; a reuse makes a new layer that keeps only the font.
// Main thread only.
class F2MarketDataGridCell : public F2GridViewCell {
public:
    using Color = platform::ui::Color;
    using Font = platform::ui::Font;
    static constexpr double kFlashFadeIn = 0.33333;
    static constexpr double kFlashRandomHold = 0.3;
    static constexpr double kFlashFadeOut = 0.66666;
    static constexpr double kHighlightDuration = 0.3;
    static constexpr double kDefaultPaddingImageRight = 5.0;

    static std::string reuseIndentifier() { return "F2MarketDataGridCell"; }
    static std::shared_ptr<F2MarketDataGridCell> cell() { return makeCell<F2MarketDataGridCell>(); }

    using F2GridViewCell::F2GridViewCell;
    ~F2MarketDataGridCell() override;

    const std::shared_ptr<F2MarketCellContentLayer>& contentLayer() const { return m_contentLayer; }
    const std::shared_ptr<platform::ui::ImageView>& imageView() const { return m_imageView; }
    // A new layer with the cell's paddings and the current layer's font, framed to the content
    // view; the caller installs it.
    std::shared_ptr<F2MarketCellContentLayer> makeContentLayer() const;

    std::optional<Font> font() const;
    virtual void setFont(std::optional<Font> font);
    std::optional<Color> cellTextColor() const;
    void setCellTextColor(std::optional<Color> color);
    std::optional<Color> cellHighlightedTextColor() const;
    void setCellHighlightedTextColor(std::optional<Color> color);
    // The layer's alignment (the base cell's own is not used).
    platform::ui::TextAlignment contentAlignment() const;
    void setContentAlignment(platform::ui::TextAlignment alignment);

    double paddingVertical() const { return m_paddingVertical; }
    void setPaddingVertical(double padding);
    double paddingHorizontalLeft() const { return m_paddingHorizontalLeft; }
    void setPaddingHorizontalLeft(double padding);
    double paddingHorizontalRight() const { return m_paddingHorizontalRight; }
    virtual void setPaddingHorizontalRight(double padding);
    bool isMultiline() const { return m_isMultiline; }
    void setIsMultiline(bool multiline);
    double paddingImageRight() const { return m_paddingImageRight; }
    void setPaddingImageRight(double padding) { m_paddingImageRight = padding; }
    double numericValue() const { return m_numericValue; }
    void setNumericValue(double value) { m_numericValue = value; }
    // The colours a flash in progress will return to.
    const std::optional<std::optional<Color>>& originalBackgroundColor() const { return m_originalBackgroundColor; }
    const std::optional<std::optional<Color>>& originalTextColor() const { return m_originalTextColor; }
    // Changes what a flash in progress returns to (none: nothing held, the restore does nothing
    // for it).
    void setOriginalBackgroundColor(std::optional<std::optional<Color>> color) { m_originalBackgroundColor = std::move(color); }
    void setOriginalTextColor(std::optional<std::optional<Color>> color) { m_originalTextColor = std::move(color); }

    // The text only: no colour, no value, no flash.
    void showText(const std::string& text);
    // A value supplied by the caller: text, colour and number (none is NaN). Flashes, when
    // animated, only for a changed number: fall colours when it went down, rise colours when it
    // went up, white text when either number is NaN and the text changed.
    void showText(const std::string& text, const Color& color, std::optional<double> numberValue, bool animated);
    void showText(const std::string& text, const Color& color, double numericValue, bool animated);
    // A value of a server table. Flashes, when animated, only when the text changed: in rise or
    // fall colours when the cell's type calls for it (fall when the value went down), else in
    // white. Never changes the text colour.
    void showData(const std::shared_ptr<DataCell>& data, bool animated = false);
    // Signed REAL and PRICE texts, and non-zero CHANGE and NEGATIVE_CHANGE values.
    static bool dataCellShouldFlashWithColour(const DataCell& data);
    // Shows the flash colours (none keeps the background) and schedules the fade back. A flash
    // that starts during another keeps the colours held by the first. `fadeDelay` is unused.
    void flashBackgroundColor(std::optional<Color> background, const Color& textColor, double fadeDelay = 0);

    using F2GridViewCell::setHighlighted;
    void setHighlighted(bool highlighted, bool animated) override;
    void prepareForReuse() override;
    void layoutSubviews() override;
    // The border and, unless the selection background shows between them, the content layer's
    // text: drawn straight when it changed since the last drawing, else through a picture of the
    // line's coverage kept until anything but its colour changes, painted in the current colour
    // (a page of quotes is drawn on every frame, most of its cells unchanged, and a flash only
    // changes colours).
    void draw(platform::ui::GraphicsContext& context, const platform::ui::Rect& rect) override;
    // Whether the last drawing came from the kept picture (for tests).
    bool drewFromPicture() const { return m_drewFromPicture; }
    void setFrame(const platform::ui::Rect& frame) override;
    // The base's value when it has one, else the shown text.
    std::string accessibilityValue() const override;

protected:
    void setUp() override;

private:
    // What a picture of the content layer's coverage depends on: its shape stamp, the alpha of
    // its text colour, its place in the cell and the pixel scale of the target.
    struct PictureKey {
        std::uint64_t contentStamp = 0;
        double textAlpha = 1;
        double originX = 0, originY = 0;
        double scale = 0;
        bool operator==(const PictureKey&) const = default;
    };

    void restoreFlash();
    // Whether the content layer can be drawn as part of the cell's own drawing: nothing that
    // would show between them or change how it composites.
    bool drawsContentItself() const;
    platform::ui::Point contentOrigin() const;
    // The content layer, its space at `origin` of the context's.
    void drawContent(platform::ui::GraphicsContext& context, platform::ui::Point origin);
    void paintPicture(platform::ui::GraphicsContext& context, platform::ui::Point origin);

    bool m_isMultiline = false;
    std::shared_ptr<F2MarketCellContentLayer> m_contentLayer;
    double m_paddingVertical = 0;
    double m_paddingHorizontalLeft = 0;
    double m_paddingHorizontalRight = 0;
    std::shared_ptr<platform::ui::ImageView> m_imageView;
    double m_paddingImageRight = kDefaultPaddingImageRight;
    // Set (possibly to "no colour") while a flash shows.
    std::optional<std::optional<Color>> m_originalBackgroundColor;
    std::optional<std::optional<Color>> m_originalTextColor;
    double m_numericValue;
    // The key of the content's last drawing and the picture kept of its one line (made at the
    // second drawing of the same key, reused while the key holds), with the line's box in the
    // content layer's space.
    std::optional<PictureKey> m_lastDrawn;
    std::optional<PictureKey> m_pictureKey;
    std::shared_ptr<platform::ui::GraphicsContext> m_picture;
    double m_pictureScale = 0;
    Color m_pictureColor;  // the text colour the picture was taken in
    platform::ui::Rect m_pictureBox;
    bool m_drewFromPicture = false;
};
