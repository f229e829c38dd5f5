/*
 * Shows a news story that lives at a web address by loading that address into the web view of a
 * story view. The factory method picks the pad or phone class and has it build its buttons; later
 * loadView makes the view, and viewDidLoad sets the screen as the web view's delegate and starts
 * the request. From then on the web view calls back: shouldStartLoad filters navigations and
 * didFailLoad passes failures to the screen's own delegate. The action items in turn act through
 * the screen, which runs their segues and presents controllers for them.
 */
#include "src/news/ui/story/ExternalWeb/F2NewsExternalWebStoryViewController.h"

#include "src/shell/F2Segue/F2ViewControllerSegue.h"
#include "platform/app/Device.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/WebView.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/news/Model/NewsEntities/F2NewsStory.h"
#include "src/news/ui/story/ActionItems/F2NewsStoryActionItems.h"
#include "src/news/ui/story/F2NewsStoryView.h"
#include "src/news/ui/story/WebPage/F2NewsWebViewController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/User/F2UserContext.h"

std::shared_ptr<F2NewsExternalWebStoryViewController> F2NewsExternalWebStoryViewController::externalWebStoryViewControllerWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, const platform::Url& url, std::shared_ptr<F2NewsStory> story,
    std::shared_ptr<F2NewsProvider> provider) {
    std::shared_ptr<F2NewsExternalWebStoryViewController> screen;
    // Every idiom other than Pad gets the phone class, so a new kind of device falls back to the
    // toolbar layout.
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad) {
        screen = std::make_shared<F2NewsExternalWebStoryViewControllerPad>(userContext, url, std::move(story), std::move(provider));
    } else {
        screen = std::make_shared<F2NewsExternalWebStoryViewControllerPhone>(userContext, url, std::move(story), std::move(provider));
    }
    // This has to wait until the screen is built. configureButtons calls shared_from_this, which
    // needs an owning shared_ptr, and it is virtual, so from the base constructor it would not
    // reach the phone or pad override.
    screen->configureButtons();
    return screen;
}

// Stores what it is given and builds no buttons, so a screen made directly with this constructor
// has null action items.
F2NewsExternalWebStoryViewController::F2NewsExternalWebStoryViewController(const std::shared_ptr<F2UserContext>& userContext,
                                                                           platform::Url url, std::shared_ptr<F2NewsStory> story,
                                                                           std::shared_ptr<F2NewsProvider> provider)
    : F2ViewController(userContext), url_(std::move(url)), newsStory_(std::move(story)), newsProvider_(std::move(provider)) {
    setAccessibilityLayerId(std::string(kScreenId));
}

// Gives null when no view is loaded or when the view is of another type, so a caller that may run
// before loadView must test the result.
std::shared_ptr<F2NewsStoryView> F2NewsExternalWebStoryViewController::storyView() const {
    return std::dynamic_pointer_cast<F2NewsStoryView>(viewIfLoaded());
}

std::shared_ptr<F2NewsStoryView> F2NewsExternalWebStoryViewController::createStoryView() { return F2NewsStoryView::create(); }

// Makes the two items but places them nowhere; the overrides call this first and then put the
// items in their own bar. The screen is passed twice to the send item because it fills two roles,
// segue performer and presenter. Without a user context the item is given null metrics.
void F2NewsExternalWebStoryViewController::configureButtons() {
    auto context = userContext();
    auto self = std::static_pointer_cast<F2NewsExternalWebStoryViewController>(shared_from_this());
    sendStoryActionItem_ = F2NewsStorySendStoryActionItem::itemWithSeguePerformer(self, self, newsStory_, context ? context->metrics() : nullptr);
    bookmarkActionItem_ = F2NewsStoryBookmarkActionItem::itemWithNewsStory(newsStory_, newsProvider_);
}

void F2NewsExternalWebStoryViewController::loadView() {
    // The call is virtual, so the pad class supplies its own kind of view here.
    auto view = createStoryView();
    setView(view);
    // The web view is shown at once and without a fade, so the page can be seen while it is still
    // arriving from the network.
    view->showWebView(true, false);
    // The action bar takes the view's colour so that the two match, or black when the view has
    // none.
    if (auto item = stackItem()) item->setActionBarBackgroundColor(view->backgroundColor().value_or(platform::ui::Color::black()));
}

void F2NewsExternalWebStoryViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    // The result is used untested because loadView has already installed a story view by the time
    // this runs.
    auto web = storyView()->webView();
    // The delegate goes in before the request starts, so that the first navigation also passes
    // through shouldStartLoad and an early failure is not missed.
    web->setDelegate(std::static_pointer_cast<F2NewsExternalWebStoryViewController>(shared_from_this()));
    web->loadRequest(url_);
}

bool F2NewsExternalWebStoryViewController::shouldStartLoad(platform::ui::WebView& webView, const platform::Url& url,
                                                           platform::ui::WebViewNavigationType) {
    // The current request is passed along because a fragment can be recognised only by comparing
    // the new address with the page already open. The navigation type plays no part in the
    // decision.
    if (F2NewsWebViewController::allowsNavigation(url, webView.request())) return true;
    KXLOG_INFO(KXConsoleCategory::NEWS, "Refused navigation to %@", url.string());
    return false;
}

// The failure is always logged, but it is passed on only while the delegate is still alive. A
// screen without a story logs an empty identifier and hands the delegate a null story.
void F2NewsExternalWebStoryViewController::didFailLoad(platform::ui::WebView&, const platform::Error& error) {
    KXLOG_INFO(KXConsoleCategory::NEWS, "Failed loading web story : %@  with url : %@  > error: %@", newsStory_ ? newsStory_->suid : std::string(),
               url_.string(), error.localizedDescription());
    if (auto delegate = delegate_.lock()) delegate->externalWebStoryViewControllerDidFailToLoadStory(*this, newsStory_);
}

void F2NewsExternalWebStoryViewControllerPhone::configureButtons() {
    // The base call must come first, because it creates the two items wrapped below.
    F2NewsExternalWebStoryViewController::configureButtons();
    if (auto item = stackItem()) {
        item->setToolbarItems(F2AppStackItem::BarItems{platform::ui::BarButtonItem::createWithCustomView(sendStoryActionItem_),
                                                       platform::ui::BarButtonItem::createWithCustomView(bookmarkActionItem_)});
    }
}

void F2NewsExternalWebStoryViewControllerPad::configureButtons() {
    F2NewsExternalWebStoryViewController::configureButtons();
    // With no stack item the buttons exist but are not placed, and the bar settings are left
    // alone.
    if (auto item = stackItem()) {
        item->setHidesActionBar(false);
        item->setRightActionItems(F2AppStackItem::ActionItems{sendStoryActionItem_, bookmarkActionItem_});
        item->setLeftActionItemPadding(12.0f);
        item->setRightActionItemPadding(12.0f);
    }
}

// The pad view can hold an attachments panel above the page, though nothing in this class gives it
// one.
std::shared_ptr<F2NewsStoryView> F2NewsExternalWebStoryViewControllerPad::createStoryView() { return F2NewsStoryViewPad::create(); }

void F2NewsExternalWebStoryViewController::performSegue(const std::shared_ptr<F2Segue>& segue, bool animated) {
    // A null segue is ignored.
    if (segue) F2ViewControllerSegue::performSegue(std::static_pointer_cast<F2ViewController>(shared_from_this()), segue, animated);
}

void F2NewsExternalWebStoryViewController::presentViewController(std::shared_ptr<platform::ui::ViewController> controller, bool animated,
                                  std::function<void()> completion) {
    // The qualified call hands the work to the base class; without the qualifier this method would
    // call itself.
    F2ViewController::presentViewController(std::move(controller), animated, std::move(completion));
}

void F2NewsExternalWebStoryViewController::dismissViewController(bool animated, std::function<void()> completion) {
    F2ViewController::dismissViewController(animated, std::move(completion));
}
