/*
 * Draws a page icon with a folded corner, whose inside depends on the icon type: 0 adds a downward
 * arrow, 1 fills the page from the bottom by the progress, and 2 fills it whole. The setters store
 * a value and ask for a redraw, and draw works everything out again from the stored values and the
 * size it is given.
 */
#include "src/files/ui/ViewControllers/Views/F2FileDocumentIconView.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/GraphicsContext.h"

namespace ui = platform::ui;

std::shared_ptr<F2FileDocumentIconView> F2FileDocumentIconView::create(const ui::Rect& frame) {
    return std::make_shared<F2FileDocumentIconView>(frame);
}

F2FileDocumentIconView::F2FileDocumentIconView(const ui::Rect& frame) : View(frame), m_foldBackgroundColour(ui::Color::whiteColor()) {
    // The page does not cover the whole frame, so what lies behind the view must show through.
    setOpaque(false);
    setBackgroundColor(ui::Color::clear());
}

void F2FileDocumentIconView::setIconType(int type) {
    m_iconType = type;
    setNeedsDisplay();
}

void F2FileDocumentIconView::setDownloadProgress(float progress) {
    // Clamped because draw multiplies the height by it: 1.5 is stored as 1 and -0.2 as 0.
    m_downloadProgress = std::clamp(progress, 0.0f, 1.0f);
    setNeedsDisplay();
}

void F2FileDocumentIconView::setFoldBackgroundColour(ui::Color colour) {
    m_foldBackgroundColour = colour;
    setNeedsDisplay();
}

void F2FileDocumentIconView::draw(ui::GraphicsContext& context, const ui::Rect& rect) {
    // In a 28 by 38 rectangle w is 25, h is 35, fy is 10 and fx is 18, so the cut corner runs from
    // (18, 2) to (25, 10).
    const double w = rect.size.width - 3;
    const double h = rect.size.height - 3;
    const double fy = std::floor(h * 0.3);
    const double fx = w - std::floor(w * 0.3);
    const ui::Color grey(0.847, 0.847, 0.847, 1);
    const ui::Color orange(0.984, 0.612, 0.235, 1);
    context.setLineWidth(1);

    auto outline = [&] {
        context.moveTo({w, h});
        context.lineTo({w, fy});
        context.lineTo({fx, 2});
        context.lineTo({3, 2});
        context.lineTo({3, h});
        context.closePath();
    };
    outline();
    context.setStrokeColor(grey);
    context.strokePath();
    if (m_iconType == 2) {
        outline();
        context.setFillColor(grey);
        context.fillPath();
    } else if (m_iconType == 1) {
        // The clip keeps the progress bar inside the page's slanted corner. It must be undone
        // before the fold is drawn, or it would cut the fold's stroke too.
        context.save();
        outline();
        context.clip();
        context.setFillColor(grey);
        // With h 35 and progress 0.5 the bar starts at y 17.5 and is 17.5 high.
        context.fillRect(ui::Rect{{0, h - h * m_downloadProgress}, {w, h * m_downloadProgress}});
        context.restore();
    }
    // The fold.
    context.moveTo({w, fy});
    context.lineTo({fx, 2});
    context.lineTo({fx, fy});
    context.closePath();
    context.setLineJoin(ui::LineJoin::Round);
    // Drawn after the fill, so the fold covers the grey in its corner; its colour should match
    // what lies behind the icon.
    context.setFillColor(m_foldBackgroundColour);
    context.setStrokeColor(grey);
    context.fillAndStrokePath();
    if (m_iconType == 0) {
        // For w 25 and h 35 the shaft runs at x 14 from y 14 to 25.3, and the head's arms start at
        // (10, 22) and (18, 22).
        const double cx = std::floor(w * 0.5) + 2;
        const double a = std::floor(h / 3);
        context.setStrokeColor(orange);
        context.moveTo({cx, std::floor(h / 2.5)});
        context.lineTo({cx, a * 2.3});
        context.strokePath();
        context.moveTo({cx - std::floor(w / 6), a * 2});
        context.lineTo({cx, a * 2.3});
        context.lineTo({cx + std::floor(w / 6), a * 2});
        context.strokePath();
    }
}
