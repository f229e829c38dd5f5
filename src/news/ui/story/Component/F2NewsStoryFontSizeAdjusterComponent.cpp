/*
 * Construction, the user's steps and configuration changes all meet in setFontSizeFactor, which
 * stores the factor, runs the page script and then tells the observers. An unchanged factor stops
 * there, which also ends the round trip if the configuration reports back a value just written to
 * it. A web view assigned later gets no script until updateWebView is called or the factor
 * changes.
 */
#include "src/news/ui/story/Component/F2NewsStoryFontSizeAdjusterComponent.h"

#include <cmath>

#include "platform/app/Device.h"
#include "platform/ui/WebView.h"
#include "src/news/ui/story/Component/F2NewsStoryPageScript.h"

std::shared_ptr<F2NewsStoryFontSizeAdjusterComponent> F2NewsStoryFontSizeAdjusterComponent::create(
    std::shared_ptr<F2NewsConfigurationProtocol> configuration) {
    // Registration needs a shared_ptr to the finished object, which the constructor cannot supply,
    // so an adjuster made without this method is not registered with the configuration.
    auto adjuster = std::make_shared<F2NewsStoryFontSizeAdjusterComponent>(configuration);
    if (configuration) configuration->observers().addObserver(adjuster);
    return adjuster;
}

F2NewsStoryFontSizeAdjusterComponent::F2NewsStoryFontSizeAdjusterComponent(std::shared_ptr<F2NewsConfigurationProtocol> configuration)
    : newsConfiguration_(std::move(configuration)) {
    // Without a configuration, 0.0 goes in and 0.6 is stored. No web view or observer is set yet,
    // so nothing else happens here.
    setFontSizeFactor(sanatiseFontFactor(newsConfiguration_ ? newsConfiguration_->fontSize() : 0.0f));
}

// The configuration's list is weak, so a released adjuster would drop out of it by itself; leaving
// it here only prunes the dead entry at once instead of at the next change.
F2NewsStoryFontSizeAdjusterComponent::~F2NewsStoryFontSizeAdjusterComponent() {
    if (newsConfiguration_) newsConfiguration_->observers().removeObserver(this);
}

float F2NewsStoryFontSizeAdjusterComponent::sanatiseFontFactor(float factor) {
    // NaN would pass both range tests below and be returned as it is; infinities also become 0.6
    // here.
    if (!std::isfinite(factor)) return kNewsArticleFontSizeFactorMinValue;
    // A step past either end lands on that end: 1.5 + 0.1 gives 1.5, and 0.6 - 0.1 gives 0.6.
    if (!canIncreaseFontForFontSizeFactor(factor)) return kNewsArticleFontSizeFactorMaxValue;
    if (!canDecreaseFontForFontSizeFactor(factor)) return kNewsArticleFontSizeFactorMinValue;
    return factor;
}

void F2NewsStoryFontSizeAdjusterComponent::setFontSizeFactor(float factor) {
    if (factor == fontSizeFactor_) return;
    fontSizeFactor_ = factor;
    updateStoryInWebView(storyWebView_.get(), fontSizeFactor_);
    observers_.performSelector(&F2NewsStoryFontSizeAdjusterObserver::fontSizeAdjusterDidUpdateFontSizeFactor, *this, fontSizeFactor_);
}

void F2NewsStoryFontSizeAdjusterComponent::updateFontSizeFactor(float factor) {
    setFontSizeFactor(sanatiseFontFactor(factor));
    // Writes back the stored, clamped factor, not the argument, so 1.6 reaches the configuration
    // as 1.5.
    if (newsConfiguration_) newsConfiguration_->setFontSize(fontSizeFactor_);
}

void F2NewsStoryFontSizeAdjusterComponent::updateWebView() { updateStoryInWebView(storyWebView_.get(), fontSizeFactor_); }

void F2NewsStoryFontSizeAdjusterComponent::didChangeConfiguration(F2NewsConfigurationProtocol& configuration) {
    setFontSizeFactor(sanatiseFontFactor(configuration.fontSize()));
}

void F2NewsStoryFontSizeAdjusterComponent::updateStoryInWebView(platform::ui::WebView* webView, float factor) {
    if (!webView) return;
    const bool pad = platform::Device::current().idiom() == platform::Device::Idiom::Pad;
    webView->stringByEvaluatingJavaScript(F2NewsStoryPageScript::setFontSize(factor, pad));
}
