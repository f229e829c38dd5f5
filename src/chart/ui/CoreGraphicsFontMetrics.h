#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/ui/Font.h"
#include "src/chart/engine/Renderer.h"

namespace Kestrolan::Mobile::UI {

// Measures one font. Safe to share between threads: a new chart is laid out off the main
// thread while the main thread draws with the same metrics.
class CoreGraphicsFontMetrics : public FontMetrics {
public:
    explicit CoreGraphicsFontMetrics(platform::ui::Font font);
    float GetHeight() override { return lineHeight_; }
    float GetAscent() override { return ascent_; }
    float GetDescent() override { return descent_; }
    float GetLeading() override { return lineHeight_ - ascent_ - descent_; }
    float GetCapitalHeight() override { return capital_; }
    float GetTotalHeight() override { return lineHeight_; }
    float GetAdvance(char c) override;
    float GetAdvance(const std::string& text) override;
    const platform::ui::Font& GetFont() const { return font_; }

private:
    float Measure(const std::string& text) const;

    platform::ui::Font font_;
    float lineHeight_, ascent_, descent_, capital_;
    std::atomic<float> charAdvances_[128];
    std::mutex cacheMutex_;  // guards cache_
    std::unordered_map<std::string, float> cache_;
};

}  // namespace Kestrolan::Mobile::UI
