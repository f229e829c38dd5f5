#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/text/Range.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Color.h"
#include "platform/ui/EditActionResponder.h"
#include "platform/ui/GestureRecognizerDelegate.h"
#include "platform/ui/View.h"
#include "src/theme/F2AttributedLabel/F2AttributedLabelGeometry.h"

namespace platform::ui {
class GestureRecognizer;
class PanGestureRecognizer;
class ScrollView;
class Window;
}  // namespace platform::ui

class F2AttributedLabelContext;
class F2AttributedLabelDelegate;
class F2AttributedLabelLayer;
class F2CaretView;
class F2LoupeView;

// A touch closer than this to a caret's centre grabs that caret.
inline constexpr float kF2AttributedLabelFatFingerTolerance = 50.0f;

// Rich read-only text that the user can select (long press, double tap, Select All), adjust by
// dragging the selection's ends, copy and look up, with links (runs carrying
// kF2AttributedLabelLinkAttributeName) reported to the delegate when tapped. Long texts draw
// through a tiled layer, tile by tile, possibly on background threads.
//
// Geometry: the label's own space (touch points, character rectangles, caret frames, loupe
// points) has its origin at the bottom left and y growing upward, like the text layout. The
// label converts at its edges: touches are turned over its height as they arrive, and subviews
// (the carets) and the menu's target are turned back when placed; views keep y-down frames.
// The text sits in that space shifted down by `textShift` (0 for a label drawing into its own
// layer: the text's bottom on the label's bottom; with a tiled layer, which hangs from the
// label's top, the text's top on the label's top). Hit testing, highlights, carets and loupes
// apply the same shift as drawing.
//
// Threads: main thread, except drawing. The label's lock guards what tiles read (the layout,
// selection, highlight, colours and height); each tile takes a snapshot of them under it.
class F2AttributedLabel : public platform::ui::View,
                          public platform::ui::EditActionResponder,
                          public platform::ui::GestureRecognizerDelegate {
public:
    // What one drawing pass reads of the label, taken under its lock.
    struct DrawState {
        std::shared_ptr<F2AttributedLabelContext> context;
        F2TextRange selectedRange;
        F2TextRange highlightedRange;
        std::optional<platform::ui::Color> backgroundColor;
        platform::ui::Color selectionColor;
        platform::ui::Color highlightColor;
        double labelHeight = 0;
        double shift = 0;  // textShift for this layout and height
    };

    static std::shared_ptr<F2AttributedLabel> create(const platform::ui::Rect& frame, bool usingTiledLayer = false);
    F2AttributedLabel(const platform::ui::Rect& frame, bool usingTiledLayer);
    ~F2AttributedLabel() override;

    // Text and layout.
    void setAttributedString(platform::ui::AttributedString attributedString);
    // Makes a layout current (built here or on another thread for this label's width).
    virtual void setLabelContext(std::shared_ptr<F2AttributedLabelContext> context);
    std::optional<platform::ui::AttributedString> attributedString() const;
    std::shared_ptr<F2AttributedLabelContext> labelContext() const;
    platform::ui::Size textSize() const;
    void setFrame(const platform::ui::Rect& frame) override;
    void setBounds(const platform::ui::Rect& bounds) override;
    // How far the text is drawn below its layout position: label y = text y - shift.
    virtual double textShift(double textHeight, double labelHeight) const;
    double textShift() const;

    // Drawing.
    std::shared_ptr<platform::ui::Layer> contentLayer() const;
    void draw(platform::ui::GraphicsContext& context, const platform::ui::Rect& rect) override;
    bool drawsContent() const override { return !m_usingTiledLayer; }
    // Draws the label's own layer or one tile of its tiled layer (any thread).
    void drawContentLayer(platform::ui::Layer& layer, platform::ui::GraphicsContext& context);
    // `rect` and the context are in the text's y-up space.
    void drawHighlightedRange(F2TextRange range, const platform::ui::Color& color, const platform::ui::Rect& rect,
                              const DrawState& state, platform::ui::GraphicsContext& context);
    virtual void drawTextInRect(const platform::ui::Rect& rect, const DrawState& state,
                                platform::ui::GraphicsContext& context);
    DrawState drawState() const;
    std::shared_ptr<F2AttributedLabelLayer> tiledLayer() const { return m_tiledLayer; }
    void setTiledLayer(std::shared_ptr<F2AttributedLabelLayer> layer);
    std::shared_ptr<F2AttributedLabelLayer> oldTiledLayer() const { return m_oldTiledLayer; }
    void setOldTiledLayer(std::shared_ptr<F2AttributedLabelLayer> layer);
    bool usingTiledLayer() const { return m_usingTiledLayer; }

    // Selection and links.
    platform::text::Range selectedRange() const;
    void setSelectedRange(platform::text::Range range);
    F2TextRange selectedCFRange() const;
    void setSelectedCFRange(F2TextRange range);
    void selectWordAtPoint(platform::ui::Point p);
    void moveCaretToCharacterForPoint(const std::shared_ptr<F2CaretView>& caret, platform::ui::Point p);
    F2TextRange highlightedRange() const;
    void setHighlightedRange(F2TextRange range);
    std::string selectedText() const;

    // Gestures (p: the touch in the label's space).
    void didTap(platform::ui::GestureRecognizer& recognizer);
    void didDoubleTap(platform::ui::GestureRecognizer& recognizer);
    void didLongPress(platform::ui::GestureRecognizer& recognizer);
    void didTouchDown(platform::ui::GestureRecognizer& recognizer);
    void didPanCaret(platform::ui::GestureRecognizer& recognizer);
    void moveCaret(platform::ui::GestureRecognizer& recognizer);
    void moveLoupe(platform::ui::GestureRecognizer& recognizer);
    bool shouldReceiveTouch(platform::ui::GestureRecognizer& recognizer, platform::ui::Touch& touch) override;
    std::shared_ptr<platform::ui::View> hitTest(platform::ui::Point point, const platform::ui::Event* event) override;

    // Menu.
    void showSelectionMenu(bool animated);
    void hideSelectionMenu(bool animated);
    void copy();
    void selectAll();
    void defineWord();
    bool canBecomeFirstResponder() const override { return true; }
    bool canPerformEditAction(platform::ui::EditAction action) const override;
    void performEditAction(platform::ui::EditAction action) override;
    void parentViewDidBeginScrolling();
    void parentViewDidStopScrolling();
    std::shared_ptr<platform::ui::ScrollView> scrollView() const;

    // Carets and loupes.
    void showSelectionCarets();
    void hideSelectionCarets();
    std::shared_ptr<platform::ui::Window> attributedLabelWindow();
    void showRoundLoupeAtPoint(platform::ui::Point p);
    void showRectangleLoupeAtPoint(platform::ui::Point p);
    void hideLoupe();
    // A picture of the label's content under `rect` (label space) at `scale` × the screen's.
    std::shared_ptr<platform::ui::Image> drawImageFromRect(const platform::ui::Rect& rect, double scale);
    const std::shared_ptr<F2CaretView>& leftCaretView() const { return m_leftCaretView; }
    const std::shared_ptr<F2CaretView>& rightCaretView() const { return m_rightCaretView; }
    const std::shared_ptr<F2LoupeView>& roundLoupeView() const { return m_roundLoupeView; }
    const std::shared_ptr<F2LoupeView>& rectangleLoupeView() const { return m_rectangleLoupeView; }
    const std::shared_ptr<F2CaretView>& currentAdjustmentCaret() const { return m_currentAdjustmentCaret; }
    const std::shared_ptr<platform::ui::PanGestureRecognizer>& caretPanGesture() const { return m_caretPanGesture; }

    // Between the label's space and its (y-down) view coordinates.
    platform::ui::Point labelPointFromView(platform::ui::Point p) const;
    platform::ui::Rect viewRectFromLabel(const platform::ui::Rect& r) const;

    // Accessors.
    std::shared_ptr<F2AttributedLabelDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<F2AttributedLabelDelegate> delegate) { m_delegate = std::move(delegate); }
    platform::ui::Color textSelectionColor() const;
    void setTextSelectionColor(platform::ui::Color color);
    platform::ui::Color textHighlightColor() const;
    void setTextHighlightColor(platform::ui::Color color);
    bool allowsTextSelection() const { return m_allowsTextSelection; }
    void setAllowsTextSelection(bool allows) { m_allowsTextSelection = allows; }
    void setBackgroundColor(std::optional<platform::ui::Color> color) override;

protected:
    // Makes the carets, loupes and recognisers (after the object is shared).
    void setUp();
    std::mutex& labelMutex() const { return m_labelMutex; }

private:
    bool hasSelection() const;
    // Text space <-> label space.
    platform::ui::Point textPointFromLabel(platform::ui::Point p) const;
    platform::ui::Rect labelRectFromText(const platform::ui::Rect& r) const;
    platform::ui::Point gesturePoint(platform::ui::GestureRecognizer& recognizer) const;
    // Marks for drawing again the frames a range touches.
    void invalidateRange(F2TextRange range);
    void removeTiledLayers();
    // Keeps what tiles read of the height, and the carets beside their characters.
    void heightMayHaveChanged();
    std::shared_ptr<F2AttributedLabelContext> currentContext() const;

    mutable std::mutex m_labelMutex;  // guards m_context, the ranges, colours and height tiles read
    std::shared_ptr<F2AttributedLabelContext> m_context;
    F2TextRange m_selectedRange;
    std::shared_ptr<F2LoupeView> m_roundLoupeView, m_rectangleLoupeView;
    std::shared_ptr<F2CaretView> m_leftCaretView, m_rightCaretView;
    std::shared_ptr<F2CaretView> m_currentAdjustmentCaret;
    platform::ui::Point m_caretGestureOffset;
    std::shared_ptr<platform::ui::PanGestureRecognizer> m_caretPanGesture;
    const bool m_usingTiledLayer;
    bool m_allowsTextSelection = true;
    std::weak_ptr<F2AttributedLabelDelegate> m_delegate;
    platform::ui::Color m_textSelectionColor;
    platform::ui::Color m_textHighlightColor;
    std::shared_ptr<platform::ui::Window> m_attributedLabelWindow;
    std::shared_ptr<F2AttributedLabelLayer> m_tiledLayer;
    std::shared_ptr<F2AttributedLabelLayer> m_oldTiledLayer;
    F2TextRange m_highlightedRange;
    std::optional<platform::ui::Color> m_backgroundColor;
    double m_labelHeight = 0;
};
