/*
 * Draws a ring of rounded pins that first fills with progress and then turns. Both phases share
 * the focus pin and the visible count, from which draw places the pins. setPreSpinPercentage sets
 * them until a spin starts; from then on a chain of delayed calls to animate moves the focus pin,
 * while draw itself lowers the fade factor a little on each pass. stopAnimating goes back to the
 * empty ring.
 */
#include "src/uihelpers/RefreshControl/F2ActivityIndicatorView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/dispatch/Queue.h"
#include "platform/ui/Color.h"
#include "platform/ui/GraphicsContext.h"

std::shared_ptr<F2ActivityIndicatorView> F2ActivityIndicatorView::create(const platform::ui::Rect& frame) {
    return std::make_shared<F2ActivityIndicatorView>(frame);
}

F2ActivityIndicatorView::F2ActivityIndicatorView(const platform::ui::Rect& frame) : View(frame) {
    setBackgroundColor(platform::ui::Color::clear());
}

F2ActivityIndicatorView::~F2ActivityIndicatorView() {
    // The chain of timed steps holds the view, so none is pending here.
    m_spinning = false;
}

void F2ActivityIndicatorView::setNumberOfPins(std::int32_t pins) { m_numberOfPins = std::max<std::int32_t>(pins, 1); }

void F2ActivityIndicatorView::setDurationOfSpin(float seconds) { m_durationOfSpin = std::max(seconds, 0.0f); }

void F2ActivityIndicatorView::setStartAnimateFadeFactor(float factor) {
    m_startAnimateFadeFactor = std::clamp(factor, 0.0f, static_cast<float>(m_numberOfPins));
}

void F2ActivityIndicatorView::setPreSpinPercentage(float fraction) {
    m_preSpinPercentage = fraction < 0 ? 0 : fraction * 100.0f;
    if (m_spinning) return;
    // The step is whole percent, so at most 100 pins are meaningful here.
    const std::int32_t step = std::max<std::int32_t>(100 / m_numberOfPins, 1);
    // With 12 pins the step is 8, so 50 percent shows 6 pins and 97 percent already counts as 12,
    // a full ring, which starts the spin if autoSpin is on.
    const auto shown = static_cast<std::int32_t>(m_preSpinPercentage / static_cast<float>(step));
    if (shown < m_numberOfPins) {
        if (shown != m_visiblePins) {
            m_focusPin = 0;
            m_visiblePins = shown;
            setNeedsDisplay();
        }
    } else if (m_autoSpin) {
        startAnimating();
    }
}

void F2ActivityIndicatorView::startAnimating() {
    m_spinning = true;
    m_preSpinPercentage = 100;
    m_visiblePins = m_numberOfPins;
    m_focusPin = 0;
    animate();
}

void F2ActivityIndicatorView::stopAnimating() {
    // Cleared first, because setPreSpinPercentage returns early during a spin and would leave the
    // full ring on show.
    m_spinning = false;
    m_focusPin = 0;
    setStartAnimateFadeFactor(static_cast<float>(m_numberOfPins - 1));
    setPreSpinPercentage(0);
}

void F2ActivityIndicatorView::animate() {
    setNeedsDisplay();
    if (!m_spinning) {
        m_focusPin = 0;
        return;
    }
    auto self = std::static_pointer_cast<F2ActivityIndicatorView>(shared_from_this());
    const double delay = static_cast<double>(m_durationOfSpin) / m_numberOfPins;
    platform::dispatch::Queue::main()->after(delay, [self] {
        // A spinner whose owner went away while it turned would otherwise keep itself alive and
        // turning for ever.
        if (!self->superview()) {
            self->stopAnimating();
            return;
        }
        self->animate();
        self->m_focusPin = (self->m_focusPin + 1) % self->m_numberOfPins;
    });
}

void F2ActivityIndicatorView::draw(platform::ui::GraphicsContext& context, const platform::ui::Rect& rect) {
    const double pinWidth = std::floor(rect.width() * 0.0625);
    const double pinHeight = std::floor(rect.height() / 3.5);
    const platform::ui::Rect pin(rect.midX() - pinWidth / 2, rect.minY(), pinWidth, pinHeight);

    double alpha = 1;
    if (m_spinning) {
        // Alpha of the first pin. A factor of 11 with 12 pins gives 1 / (12 - 11) = 1, so all pins
        // are opaque; as the factor falls to 0, the first pin fades to 1/12 and the later ones
        // climb back to 1.
        alpha = 1.0 / (m_numberOfPins - m_startAnimateFadeFactor);
        if (m_startAnimateFadeFactor > 0) {
            setStartAnimateFadeFactor(m_startAnimateFadeFactor - 1.5f * m_durationOfSpin / m_numberOfPins);
        }
    }
    for (std::int32_t i = 0; i < m_visiblePins; ++i) {
        context.save();
        const double degrees = static_cast<double>(m_focusPin + i) * 360.0 / m_numberOfPins;
        // Moving the origin to the centre and back makes the pin, defined once at the top middle,
        // turn about the centre. With 12 pins, focus pin 3 and i = 2 give 150 degrees.
        context.translate(rect.midX(), rect.midY());
        context.rotate(degrees * std::numbers::pi / 180.0);
        context.translate(-rect.midX(), -rect.midY());
        context.setFillColor(platform::ui::Color::rgb(0.6, 0.6, 0.6, std::min(alpha, 1.0)));
        context.addRoundedRect(pin, 1.5);
        context.fillPath();
        context.restore();
        if (m_spinning) alpha += 1.0 / m_numberOfPins;
    }
}
