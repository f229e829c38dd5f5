// The story font size factor: limits, page calls, observers and the configuration.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/app/Device.h"
#include "platform/ui/RecordingWebPageHandler.h"
#include "platform/ui/WebView.h"
#include "src/news/ui/story/Component/F2NewsStoryFontSizeAdjusterComponent.h"
#include "testing/harness/ScreenHarness.h"

namespace {

// The news configuration's font part: a stored factor and the writes handed to it.
class FontConfiguration : public F2NewsConfigurationProtocol {
public:
    // What fontSize() returns as is, with no limit applied, so any narrowing seen in a test is
    // done by the adjuster.
    float stored = 0;
    std::vector<float> writes;
    F2Observers& observers() override { return observers_; }
    double downloadTimeInterval() const override { return 0; }
    int autoDownloadConnectivity() const override { return 0; }
    bool downloadAttachments() const override { return false; }
    bool downloadImages() const override { return false; }
    float fontSize() const override { return stored; }
    // Records the write but notifies nobody, so an adjuster that saves its factor here does not
    // hear its own change back. Equal values are recorded again each time, which lets a test count
    // writes and not just see the last one.
    void setFontSize(float factor) override {
        stored = factor;
        writes.push_back(factor);
    }
    std::uint32_t maxHeadlineCount() const override { return 50; }
    std::optional<std::int64_t> newsPageHeadlinesPerSectionLimit() const override { return std::nullopt; }
    // Another writer changed the stored factor.
    void changeElsewhere(float factor) {
        // The value must be in place before the observers run, since the notification carries the
        // configuration and not the new factor.
        stored = factor;
        observers_.performSelector(&F2NewsConfigurationObserver::didChangeConfiguration, *this);
    }

private:
    F2Observers observers_;
};

// Keeps the factors in the order they were announced, exactly as passed, without the rounding
// applied to the page script.
class FactorEar : public platform::Object, public F2NewsStoryFontSizeAdjusterObserver {
public:
    std::vector<float> heard;
    void fontSizeAdjusterDidUpdateFontSizeFactor(F2NewsStoryFontSizeAdjusterComponent&, float factor) override { heard.push_back(factor); }
};

TEST(StoryFontSizeTest, StoredFactorsAreKeptWithinTheLimits) {
    testing_support::ScreenHarness harness;
    const struct {
        // Outside the range 0.6 to 1.5 the nearer limit is used: 2.0 gives 1.5 and 0.3 gives 0.6.
        // An unset 0 is treated like any other low value, and 1.23 shows that the factor itself is
        // not rounded.
        float stored, used;
    } cases[] = {{2.0f, 1.5f}, {0.3f, 0.6f}, {0.0f, 0.6f}, {1.23f, 1.23f}, {1.5f, 1.5f}};
    for (const auto& c : cases) {
        auto configuration = std::make_shared<FontConfiguration>();
        configuration->stored = c.stored;
        EXPECT_FLOAT_EQ(F2NewsStoryFontSizeAdjusterComponent::create(configuration)->fontSizeFactor(), c.used) << c.stored;
    }
}

TEST(StoryFontSizeTest, ChangesReachThePageTheObserversAndTheConfiguration) {
    testing_support::ScreenHarness harness;
    auto configuration = std::make_shared<FontConfiguration>();
    configuration->stored = 1.23f;
    auto adjuster = F2NewsStoryFontSizeAdjusterComponent::create(configuration);
    auto view = platform::ui::WebView::create({0, 0, 320, 400});
    auto page = platform::ui::RecordingWebPageHandler::create();
    view->setPageHandler(page);
    adjuster->setStoryWebView(view);
    auto ear = std::make_shared<FactorEar>();
    adjuster->addObserver(ear);

    // Attaching the view and adding the observer sent no script, so this explicit call yields the
    // first one. The factor 1.23 reaches the page with one decimal, as 1.2.
    adjuster->updateWebView();
    EXPECT_EQ(page->scripts(), (std::vector<std::string>{"setFontSize(1.2, 0)"}));

    // The observer and the configuration get 1.45 itself; the rounding to 1.5 concerns the script
    // text alone.
    adjuster->updateFontSizeFactor(1.45f);
    adjuster->increaseFontSizeFactor();  // 1.55 → 1.5
    EXPECT_FALSE(adjuster->canIncreaseFont());
    adjuster->increaseFontSizeFactor();  // stays: no page call, no observer, still written
    EXPECT_EQ(page->scripts(), (std::vector<std::string>{"setFontSize(1.2, 0)", "setFontSize(1.5, 0)", "setFontSize(1.5, 0)"}));  // 1.45 rounds up
    EXPECT_EQ(ear->heard, (std::vector<float>{1.45f, 1.5f}));
    // Three writes against two announcements: the increase at the upper limit leaves the factor at
    // 1.5 yet still saves it.
    EXPECT_EQ(configuration->writes, (std::vector<float>{1.45f, 1.5f, 1.5f}));

    // A change by another writer reaches the open page.
    configuration->changeElsewhere(0.1f);
    // The notification alone made the adjuster reread the stored 0.1 and raise it to the lower
    // limit; nothing was called on the adjuster.
    EXPECT_FLOAT_EQ(adjuster->fontSizeFactor(), 0.6f);
    EXPECT_FALSE(adjuster->canDecreaseFont());
    EXPECT_EQ(page->scripts().back(), "setFontSize(0.6, 0)");

    // Without a web view the factor and the configuration still change.
    adjuster->setStoryWebView(nullptr);
    adjuster->updateFontSizeFactor(1.0f);
    // Still the four scripts sent earlier, 1.2, 1.5, 1.5 and 0.6; the detached page gets nothing
    // for 1.0.
    EXPECT_EQ(page->scripts().size(), 4u);
    EXPECT_FLOAT_EQ(configuration->stored, 1.0f);

    // The configuration does not keep a released adjuster alive; it leaves the observers without
    // taking another open adjuster with it, which still hears the next change.
    auto other = F2NewsStoryFontSizeAdjusterComponent::create(configuration);
    std::weak_ptr<F2NewsStoryFontSizeAdjusterComponent> weak = adjuster;
    // This drops the test's last strong reference, so the weak pointer expires only if neither the
    // configuration, the view nor the ear holds another.
    adjuster.reset();
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(configuration->observers().observers(), (std::vector<std::shared_ptr<platform::Object>>{other}));
    configuration->changeElsewhere(1.2f);
    EXPECT_FLOAT_EQ(other->fontSizeFactor(), 1.2f);
}

TEST(StoryFontSizeTest, ThePadSaysSoInTheStatement) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::pad());
    auto view = platform::ui::WebView::create({0, 0, 320, 400});
    auto page = platform::ui::RecordingWebPageHandler::create();
    view->setPageHandler(page);
    // The static form needs no adjuster or configuration. The script's second argument is 1 under
    // the pad options, where the default harness gives 0, and a null view is accepted and adds no
    // script.
    F2NewsStoryFontSizeAdjusterComponent::updateStoryInWebView(view.get(), 1.0f);
    F2NewsStoryFontSizeAdjusterComponent::updateStoryInWebView(nullptr, 1.0f);
    EXPECT_EQ(page->scripts(), (std::vector<std::string>{"setFontSize(1.0, 1)"}));
}

}  // namespace
