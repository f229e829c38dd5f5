#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/View.h"

namespace platform::ui {
class Label;
}
class F2AccessibilityProtocol;
class F2GridColumn;
class F2GridRow;
class F2GridView;
class F2GridViewCellDelegate;

// Which border lines a cell draws (bits, combined by or); 0 leaves the choice to the section.
using F2GridCellBorder = unsigned;
inline constexpr F2GridCellBorder F2GridCellBorderNone = 1;
inline constexpr F2GridCellBorder F2GridCellBorderLeft = 2;
inline constexpr F2GridCellBorder F2GridCellBorderRight = 4;
inline constexpr F2GridCellBorder F2GridCellBorderTop = 8;
inline constexpr F2GridCellBorder F2GridCellBorderBottom = 16;

// The base of every grid cell: a content view with a text label, a selection background that
// shows while highlighted, border lines on chosen sides, a reuse identifier, and links to the row
// and column it lies on (valid only while laid out). Touches go to the delegate (the grid), which
// decides about highlight and selection.
//
// Subclasses: construct with make_shared, then call setUp() (the create functions do both);
// override setUp() calling the base first. A subclass names its own reuse identifier and `cell`:
//   static std::string reuseIndentifier() { return "F2MarketDataCell"; }
//   static std::shared_ptr<F2MarketDataCell> cell() { return makeCell<F2MarketDataCell>(); }
// and data sources take cells with `F2GridViewCell::createOrDequeueFromGridView<F2MarketDataCell>(grid)`.
class F2GridViewCell : public platform::ui::View {
public:
    static constexpr double kDefaultBorderWidth = 1.0;

    static std::string reuseIndentifier() { return "F2GridViewCell"; }
    // A new cell of the class, (0, 0, 50, 45).
    static std::shared_ptr<F2GridViewCell> cell();
    // A cached cell of the class from the grid, else a new one. A cached cell of another class is
    // never returned.
    template <class Cell = F2GridViewCell>
    static std::shared_ptr<Cell> createOrDequeueFromGridView(F2GridView& grid) {
        if (auto cached = std::dynamic_pointer_cast<Cell>(dequeFromGridView(grid, Cell::reuseIndentifier()))) {
            return cached;
        }
        return Cell::cell();
    }
    // A cell of (0, 0, 65, 45).
    static std::shared_ptr<F2GridViewCell> create(const std::string& identifier);
    static std::shared_ptr<F2GridViewCell> create(const platform::ui::Rect& frame, const std::string& identifier);

    F2GridViewCell(const platform::ui::Rect& frame, std::string identifier);
    ~F2GridViewCell() override;

    const std::string& identifier() const { return identifier_; }
    const std::shared_ptr<platform::ui::View>& contentView() const { return contentView_; }
    const std::shared_ptr<platform::ui::Label>& textLabel() const { return textLabel_; }
    const std::shared_ptr<platform::ui::View>& selectedBackground() const { return selectedBackground_; }

    // The cell's value; measured for spilling and read for accessibility. Does not set the label.
    const std::optional<std::string>& text() const { return text_; }
    void setText(std::optional<std::string> text) { text_ = std::move(text); }

    F2GridCellBorder cellBorder() const { return cellBorder_; }
    void setCellBorder(F2GridCellBorder border);
    const platform::ui::Color& cellBorderColor() const { return cellBorderColor_; }
    void setCellBorderColor(const platform::ui::Color& color);
    double cellBorderWidth() const { return cellBorderWidth_; }
    // Takes effect at the next frame change and the next drawing.
    void setCellBorderWidth(double width) { cellBorderWidth_ = width; }
    unsigned hierarchyDepth() const { return hierarchyDepth_; }
    void setHierarchyDepth(unsigned depth) { hierarchyDepth_ = depth; }

    bool isSelected() const { return selected_; }
    bool isHighlighted() const { return highlighted_; }
    void setSelected(bool selected) { setSelected(selected, false); }
    void setHighlighted(bool highlighted) { setHighlighted(highlighted, false); }
    // Selected cells are shown highlighted.
    virtual void setSelected(bool selected, bool animated);
    virtual void setHighlighted(bool highlighted, bool animated);

    std::shared_ptr<F2GridViewCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<F2GridViewCellDelegate> delegate) { delegate_ = std::move(delegate); }

    // Non-owning; set by the row and the column the cell is added to.
    F2GridRow* row() const { return row_; }
    void setRow(F2GridRow* row) { row_ = row; }
    F2GridColumn* column() const { return column_; }
    void setColumn(F2GridColumn* column) { column_ = column; }
    std::size_t rowNumber() const;
    std::size_t columnNumber() const;
    std::size_t sectionIdx() const { return sectionIdx_; }
    void setSectionIdx(std::size_t index) { sectionIdx_ = index; }

    platform::ui::TextAlignment contentAlignment() const;
    void setContentAlignment(platform::ui::TextAlignment alignment);

    // Re-insets the content view by the border width when the cell is larger than twice it.
    void setFrame(const platform::ui::Rect& frame) override;
    void layoutSubviews() override;
    void draw(platform::ui::GraphicsContext& context, const platform::ui::Rect& rect) override;
    bool drawsContent() const override { return true; }
    // The lines of `cellBorder`, in the border colour and width.
    virtual void drawCellBorder(platform::ui::GraphicsContext& context);

    void touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;
    void touchesMoved(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;
    void touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;
    void touchesCancelled(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;

    // Back to the state of a fresh cell, except what data sources set on the content.
    virtual void prepareForReuse();

    // The value set on the cell, else `text`, else the label's text.
    std::string accessibilityValue() const override;
    bool isAccessibilityElementByDefault() const override { return true; }
    // The grid node (a row or column) that last handed the cell out to assistive reading.
    F2AccessibilityProtocol* accessibilityContainerNode() const { return accessibilityContainerNode_; }
    void setAccessibilityContainerNode(F2AccessibilityProtocol* node) { accessibilityContainerNode_ = node; }

    // "cell: 3 4"
    std::string description() const;

protected:
    // Second half of creation: subviews, colours, the reuse reset. Subclasses call the base first.
    virtual void setUp();

    template <class Cell>
    static std::shared_ptr<Cell> makeCell(const platform::ui::Rect& frame = {0, 0, 50, 45}) {
        auto made = std::make_shared<Cell>(frame, Cell::reuseIndentifier());
        static_cast<F2GridViewCell&>(*made).setUp();
        return made;
    }

private:
    static std::shared_ptr<F2GridViewCell> dequeFromGridView(F2GridView& grid, const std::string& identifier);

    std::string identifier_;
    std::shared_ptr<platform::ui::View> contentView_;
    std::shared_ptr<platform::ui::Label> textLabel_;
    std::shared_ptr<platform::ui::View> selectedBackground_;
    std::optional<std::string> text_;
    F2GridCellBorder cellBorder_ = 0;
    platform::ui::Color cellBorderColor_;
    double cellBorderWidth_ = kDefaultBorderWidth;
    unsigned hierarchyDepth_ = 0;
    bool selected_ = false;
    bool highlighted_ = false;
    std::weak_ptr<F2GridViewCellDelegate> delegate_;
    F2GridRow* row_ = nullptr;
    F2GridColumn* column_ = nullptr;
    std::size_t sectionIdx_ = 0;
    F2AccessibilityProtocol* accessibilityContainerNode_ = nullptr;
};
