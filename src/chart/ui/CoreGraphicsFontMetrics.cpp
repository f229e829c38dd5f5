/*
 * Measures text in one font and remembers the widths. Single ASCII characters go through a
 * lock-free array, longer strings through a map behind a mutex, and both fall back to Measure(),
 * which gives 0 for empty or invalid UTF-8.
 */
#include "src/chart/ui/CoreGraphicsFontMetrics.h"

#include "platform/ui/TextLayout.h"
#include "src/chart/ui/Utf8.h"

namespace Kestrolan::Mobile::UI {

CoreGraphicsFontMetrics::CoreGraphicsFontMetrics(platform::ui::Font font)
    : font_(std::move(font)),
      lineHeight_(static_cast<float>(font_.lineHeight())),
      ascent_(static_cast<float>(font_.ascender())),
      descent_(static_cast<float>(font_.descender())),
      capital_(static_cast<float>(font_.capHeight())) {
    // -1 marks a width not measured yet; 0 is a valid result.
    for (auto& a : charAdvances_) a.store(-1, std::memory_order_relaxed);
}

float CoreGraphicsFontMetrics::Measure(const std::string& text) const {
    if (text.empty() || !IsValidUtf8(text)) return 0;
    return static_cast<float>(platform::ui::measureText(text, font_).width);
}

float CoreGraphicsFontMetrics::GetAdvance(char c) {
    const auto index = static_cast<unsigned char>(c);
    if (index >= 128) return Measure(std::string(1, c));
    float a = charAdvances_[index].load(std::memory_order_relaxed);
    if (a < 0) {
        a = Measure(std::string(1, c));
        // Threads that race here store the same width, so relaxed order is enough.
        charAdvances_[index].store(a, std::memory_order_relaxed);
    }
    return a;
}

float CoreGraphicsFontMetrics::GetAdvance(const std::string& text) {
    if (text.size() == 1) return GetAdvance(text[0]);
    {
        std::lock_guard<std::mutex> lock(cacheMutex_);
        auto it = cache_.find(text);
        if (it != cache_.end()) return it->second;
    }
    // Measured without the lock; if another thread added the text meanwhile, emplace keeps that
    // entry.
    const float width = Measure(text);
    std::lock_guard<std::mutex> lock(cacheMutex_);
    if (cache_.size() > 4096) cache_.clear();
    cache_.emplace(text, width);
    return width;
}

}  // namespace Kestrolan::Mobile::UI
