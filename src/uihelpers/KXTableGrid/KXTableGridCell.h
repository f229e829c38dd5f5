#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/ui/View.h"

namespace platform::ui {
class Image;
class ImageView;
class Label;
}  // namespace platform::ui

class KXTableGridCellDelegate;

// One cell of the table grid: a label and an image above a background view that is inset by
// `spacing` left, right and at the bottom, so the cell's own background (the border colour)
// shows around it. A cell highlights when touched, reports a tap to its row, and can flash
// (a dark background and yellow text) until its grid ends the flash. Made with `create`.
// Main thread only.
class KXTableGridCell : public platform::ui::View {
public:
    static std::shared_ptr<KXTableGridCell> create(double padding, double spacing, double gutter = 0);
    KXTableGridCell(double padding, double spacing, double gutter);

    static platform::ui::Font defaultLabelFont();
    // The random source of the staggered end of a flash; tests seed it.
    static void seedFlashRandom(std::uint32_t seed);

    int spanColumns() const { return m_spanColumns; }
    void setSpanColumns(int span) { m_spanColumns = span; }
    std::shared_ptr<KXTableGridCellDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<KXTableGridCellDelegate> delegate) { m_delegate = std::move(delegate); }
    const std::shared_ptr<platform::ui::Label>& label() const { return m_label; }
    const std::shared_ptr<platform::ui::ImageView>& imageView() const { return m_imageView; }
    const std::shared_ptr<platform::ui::ImageView>& backgroundView() const { return m_backgroundView; }
    double padding() const { return m_padding; }
    double spacing() const { return m_spacing; }
    double gutter() const { return m_gutter; }
    bool highlightOnSelect() const { return m_highlightOnSelect; }
    void setHighlightOnSelect(bool on) { m_highlightOnSelect = on; }
    bool highlightRowOnSelect() const { return m_highlightRowOnSelect; }
    void setHighlightRowOnSelect(bool on) { m_highlightRowOnSelect = on; }
    bool isFlashing() const { return m_flashing; }
    bool isHighlighted() const { return m_highlighted; }

    // The colour `backgroundView` shows (not the cell view's own background).
    std::optional<platform::ui::Color> backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(std::optional<platform::ui::Color> color) override;
    std::optional<platform::ui::Color> borderColor() const { return m_borderColor; }
    void setBorderColor(std::optional<platform::ui::Color> color);
    platform::ui::Color highlightColor() const { return m_highlightColor; }
    void setHighlightColor(platform::ui::Color color) { m_highlightColor = color; }
    std::shared_ptr<platform::ui::Image> backgroundImage() const;
    void setBackgroundImage(std::shared_ptr<platform::ui::Image> image);

    void prepareForReUse();
    void setFrame(const platform::ui::Rect& frame) override;
    void highlight(bool on);
    void flash();
    void flashBackgroundColor(platform::ui::Color background, platform::ui::Color text);
    void removeFlash();
    void removeFlashAnimated(bool animated);

    void touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;
    void touchesMoved(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;
    void touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;
    void touchesCancelled(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;

private:
    void setUp();
    void endFlash();

    int m_spanColumns = 1;
    std::shared_ptr<platform::ui::Label> m_label;
    double m_padding;
    double m_spacing;
    double m_gutter;
    bool m_highlightOnSelect = true;
    std::weak_ptr<KXTableGridCellDelegate> m_delegate;
    std::shared_ptr<platform::ui::ImageView> m_backgroundView;
    std::optional<platform::ui::Color> m_backgroundColor;
    std::optional<platform::ui::Color> m_tempTextColor;
    bool m_flashing = false;
    bool m_highlighted = false;
    bool m_highlightRowOnSelect = true;
    platform::ui::Color m_highlightColor;
    std::shared_ptr<platform::ui::ImageView> m_imageView;
    std::optional<platform::ui::Color> m_borderColor;
};
