/*
 * Implements a story's toolbar buttons for sending, bookmarking and font size. Each button is
 * built by the toolbar helper from a tap handler and a maker block, and gets its story or helpers
 * afterwards, so the static item methods are the way to create one. Sending goes through a compose
 * segue factory shared by all send buttons, or through the device's mail composer. The bookmark
 * button redraws from the story's metadata, and the font button passes the slider's value to the
 * adjuster and then to its delegate. Callbacks that may run later hold the button weakly and do
 * nothing once it is gone.
 */
#include "src/news/ui/story/ActionItems/F2NewsStoryActionItems.h"

#include "src/news/ui/HeadlineList/F2NewsHeadlineListTableControllerProtocol.h"
#include "src/news/ui/HeadlineList/F2NewsViewControllerPresenter.h"

#include <cstdlib>

#include "platform/app/Device.h"
#include "platform/ui/Screen.h"
#include "src/diagnostics/metrics/F2Metrics.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/news/Model/NewsEntities/F2NewsStory.h"
#include "src/news/Model/NewsEntities/F2NewsStoryMetadata.h"
#include "src/news/Model/Provider/F2NewsProvider.h"
#include "src/news/Model/Story/F2NewsStoryMailFormatGenerator.h"
#include "src/news/ui/story/Component/F2NewsStoryFontSizeAdjusterComponent.h"
#include "src/shell/F2Segue/F2ViewControllerSegue.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/shell/Text/KXNSString.h"
#include "src/shell/popover/F2PopoverContainer.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/theme/Components/F2Slider.h"
#include "src/theme/F2ActionItem/F2ActionItemF2Toolbar.h"
#include "src/theme/F2ActionSheet/F2ActionSheet.h"

namespace {

// A function-local static is built on first use, so setting the factory works even during the
// start-up of other static objects. It begins empty.
F2NewsStoryComposeSegueFactory& storyComposeSegueFactory() {
    static F2NewsStoryComposeSegueFactory factory;
    return factory;
}

}  // namespace

// --- Send -------------------------------------------------------------------------------------

std::shared_ptr<F2NewsStorySendStoryActionItem> F2NewsStorySendStoryActionItem::itemWithSeguePerformer(
    std::weak_ptr<F2NewsActionItemSeguePerformer> seguePerformer, std::weak_ptr<F2NewsViewControllerPresenter> viewControllerPresenter,
    std::shared_ptr<F2NewsStory> story, std::shared_ptr<F2Metrics> metrics) {
    // The handler receives the button itself as the sender. Its static_cast holds only because the
    // maker block creates exactly this class, so the two have to be changed together.
    auto made = F2ActionItemF2Toolbar::msgItemTarget(
        {}, [](platform::ui::Control& sender, const platform::ui::Event*) { static_cast<F2NewsStorySendStoryActionItem&>(sender).didTapSend(); },
        [] { return std::static_pointer_cast<F2ActionItem>(std::make_shared<F2NewsStorySendStoryActionItem>()); });
    auto item = std::static_pointer_cast<F2NewsStorySendStoryActionItem>(made);
    item->seguePerformer_ = std::move(seguePerformer);
    item->viewControllerPresenter_ = std::move(viewControllerPresenter);
    // Goes through the setter rather than the field, because the setter also works out whether the
    // button is enabled.
    item->setNewsStory(std::move(story));
    item->metrics_ = std::move(metrics);
    return item;
}

// Replaces the factory for existing buttons as well as new ones; an empty function turns the
// compose screen off again.
void F2NewsStorySendStoryActionItem::setComposeSegueFactory(F2NewsStoryComposeSegueFactory factory) {
    storyComposeSegueFactory() = std::move(factory);
}

void F2NewsStorySendStoryActionItem::setNewsStory(std::shared_ptr<F2NewsStory> story) {
    // Compares pointers, not contents: setting the same story object again does not re-read its
    // wire attributes.
    if (story == newsStory_) return;
    newsStory_ = std::move(story);
    // Replacing a story by null disables the button, as does a wire whose content may not be
    // transferred.
    setEnabled(newsStory_ && newsStory_->wireClassAttributes.isContentTransferable);
}

std::string F2NewsStorySendStoryActionItem::subjectForStory(const F2NewsStory& story) {
    // The subject is plain text, so entities have to be resolved: "Profit &amp; loss" becomes
    // "Profit & loss".
    const std::string headline = KXNSString::stringByUnescapingHTMLEntities(story.headline);
    // Mnemonic "ABC" and headline "Rates rise" give "(ABC) Rates rise"; an empty mnemonic gives
    // the headline without brackets.
    return story.wireMnemonic.empty() ? headline : "(" + story.wireMnemonic + ") " + headline;
}

void F2NewsStorySendStoryActionItem::didTapSend() {
    if (!newsStory_ || !isEnabled()) return;
    const std::string subject = subjectForStory(*newsStory_);
    // The sheet is worth showing only when there are two ways to send; if the device cannot send
    // mail, the tap goes straight to the message screen.
    if (kNewsURIGenerationEnabled && platform::ui::MailComposeViewController::canSendMail()) {
        auto sheet = F2ActionSheet::create("Send article via");
        // The sheet's blocks outlive this call, so they hold the button weakly and carry their own
        // copies of the strings.
        std::weak_ptr<Object> weak = weak_from_this();
        auto suid = newsStory_->suid;
        sheet->addButtonWithTitle("Kestrolan", [weak, suid, subject] {
            if (auto self = std::static_pointer_cast<F2NewsStorySendStoryActionItem>(weak.lock())) self->sendStoryViaMsg(suid, subject);
        });
        sheet->addButtonWithTitle("Mail", [weak, subject] {
            auto self = std::static_pointer_cast<F2NewsStorySendStoryActionItem>(weak.lock());
            // The story is checked again because it may have been cleared while the sheet was
            // open.
            if (self && self->newsStory_) self->sendStoryViaMail(*self->newsStory_, subject);
        });
        sheet->addCancelButtonWithTitle("Cancel");
        sheet->presentFromView(sharedAs<platform::ui::View>());
        return;
    }
    sendStoryViaMsg(newsStory_->suid, subject);
}

void F2NewsStorySendStoryActionItem::sendStoryViaMsg(const std::string& suid, const std::string& subject) {
    auto performer = seguePerformer_.lock();
    auto& factory = storyComposeSegueFactory();
    // Both parts are needed: the factory makes the segue and the performer shows it. An empty
    // std::function tests false, which leads to the log line instead of a call that would throw.
    if (performer && factory) {
        // The factory may decline by returning null; then nothing is performed and nothing is
        // logged as missing.
        if (auto segue = factory(subject, suid)) performer->performSegue(segue, true);
    } else {
        KXLOG_INFO(KXConsoleCategory::NEWS, "No mail compose screen for story %@", suid);
    }
    if (metrics_) metrics_->logEventWithString("NEWS_MAIL_FRIEND", suid);
}

void F2NewsStorySendStoryActionItem::sendStoryViaMail(const F2NewsStory& story, const std::string& subject) {
    const std::string body = F2NewsStoryMailFormatGenerator::generateMailFormtHTMLFromNewsStory(story);
    auto presenter = viewControllerPresenter_.lock();
    // Mail is tested again because this method is public and can be reached without the sheet.
    if (presenter && platform::ui::MailComposeViewController::canSendMail()) {
        auto composer = platform::ui::MailComposeViewController::create();
        // shared_from_this needs the button to be owned by a shared_ptr, which the maker block
        // ensures; the cast back to this class gives access to the delegate interface.
        composer->setMailComposeDelegate(std::static_pointer_cast<F2NewsStorySendStoryActionItem>(shared_from_this()));
        composer->setSubject(subject);
        composer->setMessageBody(body, true);
        presenter->presentViewController(composer, true, [] {
            // The composer turns the status bar dark; over the application's dark bars it is
            // made light again once the composer shows (systems from 7 on let the application say).
            const auto version = platform::Device::current().systemVersion();
            // atoi reads the leading number only: "7.1" gives 7 and passes, "6.1" gives 6 and does
            // not. An empty version would read as 0, so it is let through by its own test.
            if (version.empty() || std::atoi(version.c_str()) > 6) {
                platform::ui::Screen::main().setStatusBarStyle(platform::ui::StatusBarStyle::LightContent);
            }
        });
    }
    if (metrics_) metrics_->logEventWithString("NEWS_NATIVE_MAIL_FRIEND", story.suid);
}

void F2NewsStorySendStoryActionItem::mailComposeControllerDidFinish(platform::ui::MailComposeViewController&, platform::ui::MailComposeResult,
                                                                    const std::optional<std::string>&) {
    // Sent, cancelled and failed mails all end here in the same way: the composer is dismissed,
    // and neither result nor error is read.
    if (auto presenter = viewControllerPresenter_.lock()) presenter->dismissViewController(true);
}

// --- Bookmark ---------------------------------------------------------------------------------

std::shared_ptr<F2NewsStoryBookmarkActionItem> F2NewsStoryBookmarkActionItem::itemWithNewsStory(std::shared_ptr<F2NewsStory> story,
                                                                                                std::shared_ptr<F2NewsProvider> provider) {
    auto made = F2ActionItemF2Toolbar::starItemTarget(
        {}, [](platform::ui::Control& sender, const platform::ui::Event*) { static_cast<F2NewsStoryBookmarkActionItem&>(sender).didTapBookmark(); },
        [] { return std::static_pointer_cast<F2ActionItem>(std::make_shared<F2NewsStoryBookmarkActionItem>()); });
    auto item = std::static_pointer_cast<F2NewsStoryBookmarkActionItem>(made);
    item->setTitle("Bookmark");
    item->setAccessibilityLabel("Bookmark");
    item->newsStory_ = std::move(story);
    item->newsProvider_ = std::move(provider);
    // Needs the story set just above; before that the star would read as not selected.
    item->updateBookmarkButton();
    // Registered here and not in a constructor, because an object has no shared_ptr to itself
    // while it is being constructed.
    if (item->newsStory_) item->newsStory_->addObserver(item);
    return item;
}

void F2NewsStoryBookmarkActionItem::updateBookmarkButton() {
    // A story without metadata, or no story, shows an unselected star.
    setSelected(newsStory_ && newsStory_->metadata() && newsStory_->metadata()->isBookmarked);
}

void F2NewsStoryBookmarkActionItem::storyDidChange(F2NewsStory&) { updateBookmarkButton(); }

void F2NewsStoryBookmarkActionItem::didTapBookmark() {
    if (!newsStory_ || !newsProvider_) return;
    // Asks for the opposite of the current state. Missing metadata counts as not bookmarked, so
    // the first tap on such a story adds the bookmark.
    const bool bookmarked = !(newsStory_->metadata() && newsStory_->metadata()->isBookmarked);
    std::weak_ptr<Object> weak = weak_from_this();
    newsProvider_->setBookmarked(
        bookmarked, newsStory_->suid,
        [weak, bookmarked] {
            auto self = std::static_pointer_cast<F2NewsStoryBookmarkActionItem>(weak.lock());
            // The confirmation is only for adding, and only on a Pad; removing a bookmark gives no
            // popover.
            if (!self || !bookmarked || platform::Device::current().idiom() != platform::Device::Idiom::Pad) return;
            auto popover = F2PopoverController::presentViewController(F2PopoverContainer::containerWithString("Successfully added to Bookmarks."),
                                                                      self->sharedAs<platform::ui::View>());
            if (popover) popover->dismissPopoverAfterDelay(1.0);
        },
        [](const platform::Error&) {});
    // Draws the star from the metadata as it stands right after the request; a change that comes
    // later reaches it through storyDidChange.
    updateBookmarkButton();
}

// --- Font size --------------------------------------------------------------------------------

std::shared_ptr<F2SliderViewController> F2SliderViewController::create() { return std::make_shared<F2SliderViewController>(); }

// The slider exists from construction on, so its range, value and action can be set before the
// view is loaded.
F2SliderViewController::F2SliderViewController() : slider_(F2Slider::create({0, 0, 250, 30})) {}

void F2SliderViewController::viewDidLoad() {
    platform::ui::ViewController::viewDidLoad();
    view()->setFrame({0, 0, 250, 30});
    slider_->setFrame(view()->bounds());
    // Read from the frame set above, so this has to follow it; the preferred size then comes out
    // as 250 by 30.
    setPreferredContentSize(view()->frame().size);
    view()->addSubview(slider_);
}

std::shared_ptr<F2NewsStoryAdjustFontSizeActionItem> F2NewsStoryAdjustFontSizeActionItem::itemWithFontSizeAdjusterComponent(
    std::shared_ptr<F2NewsStoryFontSizeAdjusterComponent> adjuster) {
    auto made = F2ActionItemF2Toolbar::fontItemTarget(
        {}, [](platform::ui::Control& sender, const platform::ui::Event*) {
            static_cast<F2NewsStoryAdjustFontSizeActionItem&>(sender).didTapAdjustFont();
        },
        [] { return std::static_pointer_cast<F2ActionItem>(std::make_shared<F2NewsStoryAdjustFontSizeActionItem>()); });
    auto item = std::static_pointer_cast<F2NewsStoryAdjustFontSizeActionItem>(made);
    item->adjuster_ = std::move(adjuster);
    return item;
}

void F2NewsStoryAdjustFontSizeActionItem::didTapAdjustFont() {
    // Each tap makes a new controller, so the slider starts from the current factor and carries
    // one action only; the former controller is released from this field.
    sliderController_ = F2SliderViewController::create();
    const auto& slider = sliderController_->slider();
    // With continuous reporting, each step of a drag would reach the adjuster and the delegate.
    slider->setContinuous(false);
    // The range goes in before the value, so that the value is placed within the limits it is
    // meant for.
    slider->setMinimumValue(kNewsArticleFontSizeFactorMinValue);
    slider->setMaximumValue(kNewsArticleFontSizeFactorMaxValue);
    // Without an adjuster the slider starts at 1.0, and a change then reaches only the delegate.
    slider->setValue(adjuster_ ? adjuster_->fontSizeFactor() : 1.0);
    // This button holds the controller, which holds the slider, which holds the action; a strong
    // reference in the action would close that circle and leak all of them.
    std::weak_ptr<Object> weak = weak_from_this();
    slider->addAction(platform::ui::ControlEvents::ValueChanged, [weak](platform::ui::Control& control, const platform::ui::Event*) {
        if (auto self = std::static_pointer_cast<F2NewsStoryAdjustFontSizeActionItem>(weak.lock())) {
            self->didAdjustFontSize(static_cast<float>(static_cast<platform::ui::Slider&>(control).value()));
        }
    });
    F2PopoverController::presentViewController(sliderController_, sharedAs<platform::ui::View>());
}

// The adjuster is updated first, so the delegate is told of the factor after it has been applied.
void F2NewsStoryAdjustFontSizeActionItem::didAdjustFontSize(float value) {
    if (adjuster_) adjuster_->updateFontSizeFactor(value);
    if (auto delegate = delegate_.lock()) delegate->didUpdateFontSizeFactor(value);
}
