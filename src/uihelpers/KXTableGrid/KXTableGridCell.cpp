/*
 * Lays out and paints one cell and turns its touches into calls on a weakly held delegate. Touches
 * do not change the cell's look directly: the row receives the report and calls `highlight` back.
 * Highlighting and flashing paint over the cell's own background or the background view and leave
 * the stored normal colours alone, so both can be undone. Text, font, alignment and image must be
 * in place before `setFrame`, which measures them.
 */
#include "src/uihelpers/KXTableGrid/KXTableGridCell.h"

#include <cmath>
#include <random>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/Touch.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "src/uihelpers/KXTableGrid/KXTableGridCellDelegate.h"
#include "src/uihelpers/kxuilib/UIColorKestrolan.h"

using namespace platform::ui;

namespace {

std::mt19937& flashRandom() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

constexpr auto kFlexibleSize = AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight;

}  // namespace

// `setUp` runs only after `make_shared` has finished, because no shared pointer to the cell exists
// inside its constructor. The constructor alone creates the subviews but does not attach them.
std::shared_ptr<KXTableGridCell> KXTableGridCell::create(double padding, double spacing, double gutter) {
    auto cell = std::make_shared<KXTableGridCell>(padding, spacing, gutter);
    cell->setUp();
    return cell;
}

KXTableGridCell::KXTableGridCell(double padding, double spacing, double gutter)
    : View(Rect{}),
      m_padding(padding),
      m_spacing(spacing),
      m_gutter(gutter),
      m_backgroundColor(Color::black()),
      m_highlightColor(UIColorKestrolan::kxLightBlueColor()) {
    setAutoresizesSubviews(true);
    m_label = Label::create();
    m_imageView = ImageView::create();
    m_backgroundView = ImageView::create();
    m_backgroundView->setAutoresizingMask(kFlexibleSize);
}

void KXTableGridCell::setUp() {
    addSubview(m_label);
    addSubview(m_imageView);
    // The order from back to front becomes background, label, image, so the background cannot
    // cover the text.
    insertSubviewBelow(m_backgroundView, m_label.get());
    setOpaque(true);
    setExclusiveTouch(true);
    prepareForReUse();
}

Font KXTableGridCell::defaultLabelFont() {
    if (auto theme = KXTheme::theme()) {
        if (auto font = theme->fontForCellStyleDefault()) return *font;
    }
    // A label always needs a font, also before a theme is set or when it names none for cells.
    return Font::systemFont(14);
}

void KXTableGridCell::seedFlashRandom(std::uint32_t seed) { flashRandom().seed(seed); }

// During a flash the new colour is only stored, so the flash stays visible; `endFlash` paints the
// stored colour later.
void KXTableGridCell::setBackgroundColor(std::optional<Color> color) {
    m_backgroundColor = std::move(color);
    if (!m_flashing) m_backgroundView->setBackgroundColor(m_backgroundColor);
}

void KXTableGridCell::setBorderColor(std::optional<Color> color) {
    m_borderColor = std::move(color);
    View::setBackgroundColor(m_borderColor);
}

std::shared_ptr<Image> KXTableGridCell::backgroundImage() const { return m_backgroundView->image(); }

void KXTableGridCell::setBackgroundImage(std::shared_ptr<Image> image) { m_backgroundView->setImage(std::move(image)); }

// Also gives a new cell its first state, through `setUp`. The label's text and text colour and the
// delegate are not reset, so old text stays until the cell is filled again.
void KXTableGridCell::prepareForReUse() {
    m_spanColumns = 1;
    if (m_flashing) removeFlashAnimated(false);
    if (m_highlighted) highlight(false);
    m_label->setFrame(Rect{});
    m_label->setFont(defaultLabelFont());
    m_label->setTextAlignment(TextAlignment::Right);
    m_label->setLineBreakMode(LineBreakMode::Clip);
    m_label->setAutoresizingMask(kFlexibleSize);
    m_label->setBackgroundColor(Color::clear());
    m_backgroundView->setFrame(Rect{});
    m_backgroundView->setBackgroundColor(m_backgroundColor);
    m_backgroundView->setAlpha(1.0);
    m_backgroundView->setOpaque(true);
    m_backgroundView->setImage(nullptr);
    m_backgroundView->setAutoresizingMask(kFlexibleSize);
    m_imageView->setImage(nullptr);
    View::setBackgroundColor(m_borderColor);
}

void KXTableGridCell::setFrame(const Rect& frame) {
    View::setFrame(frame);
    const double width = frame.size.width, height = frame.size.height;
    const double inset = m_padding + m_spacing;
    // With padding 4, spacing 1, no gutter and a frame of 100 by 30, the inset is 5: the label
    // gets x 5 and width 90, the background x 1, width 98 and height 29. A gutter moves the
    // label's left edge and leaves its right edge in place.
    m_label->setFrame(Rect(inset + m_gutter, 0, width - 2 * inset - m_gutter, height));
    m_backgroundView->setFrame(Rect(m_spacing, 0, width - 2 * m_spacing, height - m_spacing));
    const auto& image = m_imageView->image();
    if (!image) {
        m_imageView->setHidden(true);
        return;
    }
    const Size size = image->size();
    const double top = std::floor((height - size.height) / 2);
    const auto alignment = m_label->textAlignment();
    if (alignment == TextAlignment::Right) {
        // The image sits directly left of the text. In the same cell with an image 10 wide, the
        // label may use x 20 to 95. A text 40 wide shrinks it to start at 55, and the image moves
        // to 55 - 5 - 10 = 40. A text of 75 or more leaves the label at 20 and the image at 5.
        m_imageView->setHidden(false);
        m_imageView->setFrame(Rect(inset, top, size.width, size.height));
        Rect label = m_label->frame();
        label.origin.x = inset + m_imageView->frame().maxX();
        label.size.width = width - inset - label.origin.x;
        const double textWidth = measureText(m_label->text(), m_label->font()).width;
        if (textWidth < label.size.width) {
            label.origin.x = width - inset - textWidth;
            label.size.width = textWidth;
        }
        m_label->setFrame(label);
        m_imageView->setFrame(Rect(label.origin.x - inset - size.width, top, size.width, size.height));
    } else if (alignment == TextAlignment::Left) {
        // The image follows the text: 40 wide from x 5, the text ends at 45 and the image starts
        // at 50.
        m_imageView->setHidden(false);
        Rect label = m_label->frame();
        label.size.width = width - label.origin.x - inset;
        const double textWidth = measureText(m_label->text(), m_label->font()).width;
        if (textWidth < label.size.width) label.size.width = textWidth;
        m_label->setFrame(label);
        m_imageView->setFrame(Rect(label.maxX() + inset, top, size.width, size.height));
    }
}

// The highlight colour goes on the cell's own background, so the background view is made
// transparent to let it through, and the border strip takes the same colour. With
// `m_highlightOnSelect` off, the call changes nothing, not even `m_highlighted`.
void KXTableGridCell::highlight(bool on) {
    if (!m_highlightOnSelect) return;
    m_highlighted = on;
    if (on) {
        View::setBackgroundColor(m_highlightColor);
        m_backgroundView->setAlpha(0);
    } else {
        View::setBackgroundColor(m_borderColor);
        m_backgroundView->setAlpha(1.0);
    }
}

void KXTableGridCell::flash() { flashBackgroundColor(UIColorKestrolan::kxMediumDarkGrayColor(), Color(1, 1, 0)); }

// Without a delegate that allows it, no flash starts. The background view is painted directly, so
// `m_backgroundColor` still holds the normal colour for `endFlash`; the text colour has no such
// copy and is saved here.
void KXTableGridCell::flashBackgroundColor(Color background, Color text) {
    auto delegate = m_delegate.lock();
    if (!delegate || !delegate->shouldFlash()) return;
    // A second flash during a flash keeps the colour saved first; saving again would keep the
    // flash colour and lose the real one.
    if (!m_flashing) m_tempTextColor = m_label->textColor();
    m_flashing = true;
    m_backgroundView->setBackgroundColor(background);
    m_label->setTextColor(text);
}

void KXTableGridCell::removeFlash() { removeFlashAnimated(false); }

void KXTableGridCell::endFlash() {
    m_flashing = false;
    m_backgroundView->setBackgroundColor(m_backgroundColor);
    if (m_tempTextColor) m_label->setTextColor(*m_tempTextColor);
    m_tempTextColor.reset();
}

void KXTableGridCell::removeFlashAnimated(bool animated) {
    if (!m_flashing) return;
    if (!animated) {
        endFlash();
        return;
    }
    // The random delay below 0.3 s before the 0.4 s fade staggers cells that are released
    // together: they finish roughly 0.4 to 0.7 s after the call.
    std::uniform_real_distribution<double> delay(0.0, 0.3);
    View::animate(0.4, delay(flashRandom()), ViewAnimationOptions::CurveEaseInOut, [this] { endFlash(); });
}

void KXTableGridCell::touchesBegan(const TouchSet&, const Event*) {
    if (auto delegate = m_delegate.lock()) delegate->tableGridCellHighlighted(*this, true, m_highlightRowOnSelect);
}

void KXTableGridCell::touchesMoved(const TouchSet& touches, const Event*) {
    auto delegate = m_delegate.lock();
    if (!delegate || touches.empty()) return;
    const bool inside = bounds().contains(touches.front()->locationIn(this));
    if (inside && !m_highlighted) {
        delegate->tableGridCellHighlighted(*this, true, m_highlightRowOnSelect);
    } else if (!inside) {
        delegate->tableGridCellHighlighted(*this, false, m_highlightRowOnSelect);
    }
}

void KXTableGridCell::touchesEnded(const TouchSet& touches, const Event*) {
    auto delegate = m_delegate.lock();
    if (!delegate) return;
    bool hit = false;
    for (const auto& touch : touches) hit = hit || bounds().contains(touch->locationIn(this));
    if (hit) {
        // The tap is handed to the main run loop with weak pointers only, so it is dropped if the
        // cell or its row is gone when it runs. The highlight is left on after a tap.
        std::weak_ptr<KXTableGridCell> weakCell = sharedAs<KXTableGridCell>();
        std::weak_ptr<KXTableGridCellDelegate> weakDelegate = delegate;
        platform::RunLoop::main().perform([weakCell, weakDelegate] {
            auto cell = weakCell.lock();
            auto row = weakDelegate.lock();
            if (cell && row) row->tableGridCell(*cell);
        });
    } else if (m_highlighted) {
        delegate->tableGridCellHighlighted(*this, false, m_highlightRowOnSelect);
    }
}

void KXTableGridCell::touchesCancelled(const TouchSet&, const Event*) {
    if (auto delegate = m_delegate.lock()) delegate->tableGridCellHighlighted(*this, false, m_highlightRowOnSelect);
}
