#pragma once

#include <cstdint>
#include <memory>

#include "platform/ui/View.h"

// A ring of pins: before a spin, the pre-spin percentage shows one more pin at every step (a pull
// that is getting there); while spinning, the ring turns one pin per step of `durationOfSpin` /
// `numberOfPins`, the trailing pins fading. Main thread; each timed step keeps the view alive
// until it has run.
class F2ActivityIndicatorView : public platform::ui::View {
public:
    static std::shared_ptr<F2ActivityIndicatorView> create(const platform::ui::Rect& frame = {});
    explicit F2ActivityIndicatorView(const platform::ui::Rect& frame = {});
    ~F2ActivityIndicatorView() override;

    std::int32_t numberOfPins() const { return m_numberOfPins; }
    // Values below 1 become 1.
    void setNumberOfPins(std::int32_t pins);
    // A fraction: 1 is the full ring. Kept as a percentage; a negative fraction is 0.
    float preSpinPercentage() const { return m_preSpinPercentage / 100.0f; }
    void setPreSpinPercentage(float fraction);
    bool autoSpin() const { return m_autoSpin; }
    void setAutoSpin(bool autoSpin) { m_autoSpin = autoSpin; }
    bool isSpinning() const { return m_spinning; }
    float durationOfSpin() const { return m_durationOfSpin; }
    // Negative durations become 0.
    void setDurationOfSpin(float seconds);
    float startAnimateFadeFactor() const { return m_startAnimateFadeFactor; }
    // Clamped to 0 ... numberOfPins.
    void setStartAnimateFadeFactor(float factor);

    // What the ring shows now: the first pin's index and how many pins are drawn.
    std::int32_t focusPin() const { return m_focusPin; }
    std::int32_t visiblePins() const { return m_visiblePins; }

    void startAnimating();
    void stopAnimating();
    // One timed step: a redraw, and the next step scheduled while spinning.
    void animate();

    void draw(platform::ui::GraphicsContext& context, const platform::ui::Rect& rect) override;
    bool drawsContent() const override { return true; }

private:
    std::int32_t m_numberOfPins = 12;
    float m_preSpinPercentage = 0;
    bool m_autoSpin = false;
    bool m_spinning = false;
    float m_durationOfSpin = 0.5f;
    float m_startAnimateFadeFactor = 11;
    std::int32_t m_focusPin = 0;
    std::int32_t m_visiblePins = 0;
};
