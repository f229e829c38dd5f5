#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/ui/MailComposeViewController.h"
#include "platform/ui/ViewController.h"
#include "src/news/Model/NewsEntities/F2NewsStoryObservers.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"

class F2Metrics;
class F2NewsActionItemSeguePerformer;
class F2NewsProvider;
class F2NewsStory;
class F2NewsStoryFontSizeAdjusterComponent;
class F2Segue;
class F2NewsViewControllerPresenter;
class F2Slider;

// The slot through which the mail app gives its compose screen for a story (no recipient, the
// subject, the story attached); unset, sending through the service's mail opens nothing.
using F2NewsStoryComposeSegueFactory = std::function<std::shared_ptr<F2Segue>(const std::string& subject, const std::string& suid)>;

// The send button of a story screen: through the service's mail, or — when the device can send
// mail — a choice of that and the device's mail with the story as an HTML body. Disabled for a
// story whose wire does not let its content be passed on. The story screen, held weakly through the
// two roles it adopts, performs the compose segue and presents the device's composer.
class F2NewsStorySendStoryActionItem : public F2ActionItem, public platform::ui::MailComposeViewControllerDelegate {
public:
    static std::shared_ptr<F2NewsStorySendStoryActionItem> itemWithSeguePerformer(
        std::weak_ptr<F2NewsActionItemSeguePerformer> seguePerformer, std::weak_ptr<F2NewsViewControllerPresenter> viewControllerPresenter,
        std::shared_ptr<F2NewsStory> story, std::shared_ptr<F2Metrics> metrics);
    static void setComposeSegueFactory(F2NewsStoryComposeSegueFactory factory);
    // Whether the news app offers story addresses (and so the device's mail): yes.
    static constexpr bool kNewsURIGenerationEnabled = true;

    const std::shared_ptr<F2NewsStory>& newsStory() const { return newsStory_; }
    void setNewsStory(std::shared_ptr<F2NewsStory> story);
    static std::string subjectForStory(const F2NewsStory& story);

    void didTapSend();
    void sendStoryViaMsg(const std::string& suid, const std::string& subject);
    void sendStoryViaMail(const F2NewsStory& story, const std::string& subject);
    void mailComposeControllerDidFinish(platform::ui::MailComposeViewController& controller, platform::ui::MailComposeResult result,
                                        const std::optional<std::string>& error) override;

private:
    std::weak_ptr<F2NewsActionItemSeguePerformer> seguePerformer_;
    std::weak_ptr<F2NewsViewControllerPresenter> viewControllerPresenter_;
    std::shared_ptr<F2NewsStory> newsStory_;
    std::shared_ptr<F2Metrics> metrics_;
};

// The star: the story's bookmark, toggled through the provider; it follows the story's metadata.
class F2NewsStoryBookmarkActionItem : public F2ActionItem, public F2NewsStoryObserver {
public:
    static std::shared_ptr<F2NewsStoryBookmarkActionItem> itemWithNewsStory(std::shared_ptr<F2NewsStory> story,
                                                                            std::shared_ptr<F2NewsProvider> provider);
    void updateBookmarkButton();
    void storyDidChange(F2NewsStory& story) override;
    void didTapBookmark();

private:
    std::shared_ptr<F2NewsStory> newsStory_;
    std::shared_ptr<F2NewsProvider> newsProvider_;
};

// The popover content of the font-size button: one slider.
class F2SliderViewController : public platform::ui::ViewController {
public:
    static std::shared_ptr<F2SliderViewController> create();
    F2SliderViewController();
    const std::shared_ptr<F2Slider>& slider() const { return slider_; }
    void viewDidLoad() override;

private:
    std::shared_ptr<F2Slider> slider_;
};

// Told of each value the font-size slider settles on.
class F2NewsStoryAdjustFontSizeActionItemDelegate {
public:
    virtual ~F2NewsStoryAdjustFontSizeActionItemDelegate() = default;
    virtual void didUpdateFontSizeFactor(float factor) = 0;
};

// The font-size button: a slider from 0.6 to 1.5 in a popover, reporting when let go.
class F2NewsStoryAdjustFontSizeActionItem : public F2ActionItem {
public:
    static std::shared_ptr<F2NewsStoryAdjustFontSizeActionItem> itemWithFontSizeAdjusterComponent(
        std::shared_ptr<F2NewsStoryFontSizeAdjusterComponent> adjuster);
    void setDelgate(std::weak_ptr<F2NewsStoryAdjustFontSizeActionItemDelegate> delegate) { delegate_ = std::move(delegate); }
    void didTapAdjustFont();
    void didAdjustFontSize(float value);
    const std::shared_ptr<F2SliderViewController>& sliderController() const { return sliderController_; }

private:
    std::shared_ptr<F2NewsStoryFontSizeAdjusterComponent> adjuster_;
    std::weak_ptr<F2NewsStoryAdjustFontSizeActionItemDelegate> delegate_;
    std::shared_ptr<F2SliderViewController> sliderController_;
};
