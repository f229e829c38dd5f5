/*
 * Declares the abstract source of looks and sizes for the grid, with no data or behaviour of its
 * own. Implementers supply each value through const queries. Colours come back by value. Most font
 * queries and one colour query return an optional, so an implementer can answer that it has none,
 * and a caller must handle the empty case before using the result.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"

namespace platform::ui {
// A forward declaration is enough here, because the image is only passed around as a shared
// pointer.
class Image;
}

// Where the grid takes every colour, font and width from (the grid styles of the data grid
// subsystem implement it). Every member is required.
class G2GridStyle {
public:
    using Color = platform::ui::Color;
    using Font = platform::ui::Font;
    // Virtual so that deleting a concrete style through a pointer to this class runs the concrete
    // destructor.
    virtual ~G2GridStyle() = default;

    virtual Color backgroundColorForCell() const = 0;
    virtual Color selectedBackgroundColorForCell() const = 0;
    virtual Color borderColorForCell() const = 0;
    virtual Color strongBorderColorForCell() const = 0;
    virtual Color colorForColumnHeader() const = 0;
    virtual Color colorForHighlightedColumnHeader() const = 0;
    virtual Color highlightedTextColorForTextCell() const = 0;
    virtual Color colorForSecurityCell() const = 0;
    // An empty optional means the style names no font for these cells, so test it before reading
    // the value.
    virtual std::optional<Font> fontForSecurityCell() const = 0;
    virtual Color colorForMarketDataCell() const = 0;
    virtual Color colorForHighlightedMarketDataCell() const = 0;
    virtual Color colorForPositiveNumberChangeForMarketDataCell() const = 0;
    virtual Color colorForNegativeNumberChangeForMarketDataCell() const = 0;
    virtual Color backgroundColorForMarketDataCell() const = 0;
    virtual Color positiveFlashBackgroundColorForMarketDataCell() const = 0;
    virtual Color positiveFlashTextColorForMarketDataCell() const = 0;
    virtual Color negativeFlashBackgroundColorForMarketDataCell() const = 0;
    virtual Color negativeFlashTextColorForMarketDataCell() const = 0;
    virtual Color neutralFlashTextColorForMarketDataCell() const = 0;
    virtual Color colorForHiLoCell() const = 0;
    virtual std::optional<Font> fontForHiLoCell() const = 0;
    virtual Color markerColorForNewsHeatCell() const = 0;
    virtual Color highlightedMarkerColorForNewsHeatCell() const = 0;
    virtual std::optional<Font> fontForSectionHeader() const = 0;
    virtual Color colorForSectionHeader() const = 0;
    virtual Color colorForHighlightedSectionHeader() const = 0;
    virtual std::shared_ptr<platform::ui::Image> imageForEllipsisButton() const = 0;
    virtual std::optional<Font> fontGeneralCell() const = 0;
    virtual std::optional<Font> fontFirstColumnCell() const = 0;
    virtual std::optional<Font> fontFirstColumnTopGroupCell() const = 0;
    virtual std::optional<Font> fontHeader() const = 0;
    virtual std::optional<Font> fontSectionHeader() const = 0;
    // The one font query that depends on the cell: the same data type may get another font in a
    // top group row or in multi-line text.
    virtual std::optional<Font> fontForGridCellDataType(int type, bool isTopGroupRow, bool isMultiline) const = 0;
    virtual std::optional<Color> colorTopGroupRow() const = 0;
    virtual double widthColumnPadding() const = 0;
    virtual double widthMaxForDataColumn() const = 0;
    virtual double widthMaxForSecurityColumn() const = 0;
    // Takes the nesting depth as an unsigned count, so a caller that subtracts levels must not go
    // below zero.
    virtual double widthOfIndentForDepth(unsigned depth) const = 0;
    virtual double heightForGeneralRow() const = 0;
    virtual Color toColorFromDataGridColorString(const std::string& name) const = 0;
};
