#pragma once

#include <memory>

#include "platform/foundation/Object.h"
#include "src/news/Model/Store/F2NewsConfigurationProtocol.h"
#include "src/theme/core/Observers/F2Observers.h"

namespace platform::ui {
class WebView;
}
class F2NewsStoryFontSizeAdjusterComponent;

inline constexpr float kNewsArticleFontSizeFactorMinValue = 0.6f;
inline constexpr float kNewsArticleFontSizeFactorMaxValue = 1.5f;
inline constexpr float kNewsArticleFontSizeFactorStep = 0.1f;

// Told of every change of an adjuster's factor.
class F2NewsStoryFontSizeAdjusterObserver {
public:
    virtual ~F2NewsStoryFontSizeAdjusterObserver() = default;
    virtual void fontSizeAdjusterDidUpdateFontSizeFactor(F2NewsStoryFontSizeAdjusterComponent& adjuster, float factor) = 0;
};

// The story font size factor of one story screen: kept within 0.6...1.5, applied to the story
// page through its `setFontSize` function, written back to the news configuration on the user's
// changes, and re-read when the configuration changes elsewhere. Main thread.
class F2NewsStoryFontSizeAdjusterComponent : public platform::Object, public F2NewsConfigurationObserver {
public:
    static std::shared_ptr<F2NewsStoryFontSizeAdjusterComponent> create(std::shared_ptr<F2NewsConfigurationProtocol> configuration);
    ~F2NewsStoryFontSizeAdjusterComponent() override;

    const std::shared_ptr<platform::ui::WebView>& storyWebView() const { return storyWebView_; }
    void setStoryWebView(std::shared_ptr<platform::ui::WebView> webView) { storyWebView_ = std::move(webView); }
    float fontSizeFactor() const { return fontSizeFactor_; }
    void setFontSizeFactor(float factor);
    // The user's change: sanitised, applied, and handed to the configuration.
    void updateFontSizeFactor(float factor);
    void increaseFontSizeFactor() { updateFontSizeFactor(fontSizeFactor_ + kNewsArticleFontSizeFactorStep); }
    void decreaseFontSizeFactor() { updateFontSizeFactor(fontSizeFactor_ - kNewsArticleFontSizeFactorStep); }
    bool canIncreaseFont() const { return canIncreaseFontForFontSizeFactor(fontSizeFactor_); }
    bool canDecreaseFont() const { return canDecreaseFontForFontSizeFactor(fontSizeFactor_); }
    static bool canIncreaseFontForFontSizeFactor(float factor) { return !(factor >= kNewsArticleFontSizeFactorMaxValue); }
    static bool canDecreaseFontForFontSizeFactor(float factor) { return !(factor <= kNewsArticleFontSizeFactorMinValue); }
    static float sanatiseFontFactor(float factor);
    void updateWebView();
    void addObserver(const std::shared_ptr<platform::Object>& observer) { observers_.addObserver(observer); }
    void removeObserver(const platform::Object* observer) { observers_.removeObserver(observer); }

    void didChangeConfiguration(F2NewsConfigurationProtocol& configuration) override;

    // Evaluates `setFontSize(<factor, one decimal>, <1 on the pad, else 0>)` in the page.
    static void updateStoryInWebView(platform::ui::WebView* webView, float factor);

    explicit F2NewsStoryFontSizeAdjusterComponent(std::shared_ptr<F2NewsConfigurationProtocol> configuration);

private:
    std::shared_ptr<platform::ui::WebView> storyWebView_;
    std::shared_ptr<F2NewsConfigurationProtocol> newsConfiguration_;
    F2Observers observers_;
    float fontSizeFactor_ = -1;  // not a factor: the first setFontSizeFactor always applies
};
