/*
 * Shows a story from its own HTML and then fills in links, images and videos once the page has
 * loaded. The factory method builds the phone or pad screen and completes the parts that need a
 * shared owner. viewDidLoad sends the same HTML to a parser and to the web view: the parser's
 * answer decides whether a font size button is offered, and the finished load starts the page
 * updates and the media fetches. Fetches and parsing can outlast the screen, so their results come
 * back through weak references. The phone form uses a toolbar and an attachments list, the pad
 * form an action bar and a panel above the page.
 */
#include "src/news/ui/story/F2NewsStoryViewController.h"

#include "src/shell/F2Segue/F2ViewControllerSegue.h"
#include "platform/app/Device.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Thread.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WebView.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/news/Model/NewsEntities/F2NewsStory.h"
#include "src/news/ui/story/ActionItems/F2NewsStoryActionItems.h"
#include "src/news/ui/story/Component/F2NewsStoryDataFetcher.h"
#include "src/news/ui/story/Component/F2NewsStoryFontSizeAdjusterComponent.h"
#include "src/news/ui/story/Component/F2NewsStoryHtmlUpdaterComponent.h"
#include "src/news/ui/story/Component/F2NewsStoryImageUpdaterComponent.h"
#include "src/news/ui/story/Component/F2NewsStoryLinkActionComponent.h"
#include "src/news/ui/story/Component/F2NewsStoryLinkUpdaterComponent.h"
#include "src/news/ui/story/Component/F2NewsStoryPageHandler.h"
#include "src/news/ui/story/F2NewsStoryComponentFactory.h"
#include "src/news/ui/story/F2NewsStoryView.h"
#include "src/news/ui/story/WebPage/F2NewsWebViewController.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/F2ActionItem/F2ActionItemF2Toolbar.h"

namespace {

bool storyScreenIsPad() { return platform::Device::current().idiom() == platform::Device::Idiom::Pad; }

}  // namespace

// Use this to get a working screen: a bare constructor call leaves the link component and the
// action items unset. The story and the component factory must not be null, as both are used
// without a test.
std::shared_ptr<F2NewsStoryViewController> F2NewsStoryViewController::storyViewControllerWithNewsStory(
    std::shared_ptr<F2NewsStory> story, std::shared_ptr<F2NewsStoryComponentFactory> factory, std::shared_ptr<F2NewsProvider> provider,
    std::shared_ptr<F2NewsStoryDataFetcher> dataFetcher, const std::shared_ptr<F2UserContext>& userContext) {
    std::shared_ptr<F2NewsStoryViewController> screen;
    if (storyScreenIsPad()) {
        screen = std::make_shared<F2NewsStoryViewControllerPad>(std::move(story), std::move(factory), std::move(provider),
                                                                std::move(dataFetcher), userContext);
    } else {
        screen = std::make_shared<F2NewsStoryViewControllerPhone>(std::move(story), std::move(factory), std::move(provider),
                                                                  std::move(dataFetcher), userContext);
    }
    // Parts that hold the screen weakly are made once it is shared.
    screen->linkActionComponent_ = screen->componentFactory_->createLinkActionComponentWithViewController(screen);
    screen->makeCommonActionItems();
    // Comes after makeCommonActionItems because it arranges the items made there. It is virtual
    // and runs again when parsing ends.
    screen->configureActionItems();
    return screen;
}

F2NewsStoryViewController::F2NewsStoryViewController(std::shared_ptr<F2NewsStory> story, std::shared_ptr<F2NewsStoryComponentFactory> factory,
                                                     std::shared_ptr<F2NewsProvider> provider,
                                                     std::shared_ptr<F2NewsStoryDataFetcher> dataFetcher,
                                                     const std::shared_ptr<F2UserContext>& userContext)
    : F2ViewController(userContext),
      newsStory_(std::move(story)),
      newsProvider_(std::move(provider)),
      dataFetcher_(std::move(dataFetcher)),
      componentFactory_(std::move(factory)) {
    // The data fetcher is optional, and a default one is built from the provider. The member is
    // used here because the provider parameter has already been moved from.
    if (!dataFetcher_) dataFetcher_ = F2NewsStoryDataFetcher::withProvider(newsProvider_);
    // The link updater is created from the story's own list of links, not from a copy made here.
    linkUpdaterComponent_ = componentFactory_->createLinkUpdaterWithLinks(newsStory_->links);
    fontSizeAdjusterComponent_ = componentFactory_->createFontSizeAdjuster();
    setAccessibilityLayerId(std::string(kScreenId));
}

F2NewsStoryViewController::~F2NewsStoryViewController() {
    // If no view was ever loaded there is nothing to stop. Otherwise loading is stopped and the
    // delegate cleared, so the web view does not call back into a screen that is being destroyed.
    if (auto view = storyView()) {
        view->webView()->stopLoading();
        view->webView()->setDelegate({});
    }
}

// Null before the view is loaded and after it is unloaded. The media callbacks can arrive at such
// a time, which is why they test the result.
std::shared_ptr<F2NewsStoryView> F2NewsStoryViewController::storyView() const {
    return std::dynamic_pointer_cast<F2NewsStoryView>(viewIfLoaded());
}

std::shared_ptr<F2NewsStoryView> F2NewsStoryViewController::createStoryView() { return F2NewsStoryView::create(); }

// Makes the items shared by phone and pad; which of them appear is left to configureActionItems.
// The font size item is made for every story, even if the page turns out not to support it.
void F2NewsStoryViewController::makeCommonActionItems() {
    auto context = userContext();
    auto self = std::static_pointer_cast<F2NewsStoryViewController>(shared_from_this());
    sendStoryActionItem_ = F2NewsStorySendStoryActionItem::itemWithSeguePerformer(self, self, newsStory_, context ? context->metrics() : nullptr);
    bookmarkActionItem_ = F2NewsStoryBookmarkActionItem::itemWithNewsStory(newsStory_, newsProvider_);
    fontSizeActionItem_ = F2NewsStoryAdjustFontSizeActionItem::itemWithFontSizeAdjusterComponent(fontSizeAdjusterComponent_);
}

// Prepares the web view but loads nothing yet. The page handler and the delegate must be in place
// before viewDidLoad hands over the HTML, or the first callbacks would be missed.
void F2NewsStoryViewController::loadView() {
    auto view = createStoryView();
    setView(view);
    pageHandler_ = F2NewsStoryPageHandler::create();
    view->webView()->setPageHandler(pageHandler_);
    view->webView()->setDelegate(std::static_pointer_cast<F2NewsStoryViewController>(shared_from_this()));
    // The web view starts hidden with alpha 0, and didFinishLoad brings it in.
    view->showWebView(false, false);
    // The adjuster needs its web view now, because didFinishLoad asks it to update the page.
    fontSizeAdjusterComponent_->setStoryWebView(view->webView());
    if (auto item = stackItem()) item->setActionBarBackgroundColor(view->backgroundColor().value_or(platform::ui::Color::black()));
}

void F2NewsStoryViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    // When the updater returns nothing, the fallback string goes to both the parser and the web
    // view, so the rest of the sequence still runs.
    const std::string html = F2NewsStoryHtmlUpdaterComponent::updatedNewsStory(newsStory_.get()).value_or("");
    newsStoryParser_ = F2NewsStoryParser::create();
    // The observer is set before parsing starts, so that the result has a receiver however soon it
    // comes.
    newsStoryParser_->setObserver(std::static_pointer_cast<F2NewsStoryViewController>(shared_from_this()));
    newsStoryParser_->parseHtmlData(platform::Data(html.begin(), html.end()));
    // The app bundle's folder is the base address, so relative addresses in the story's HTML
    // resolve to files shipped with the app.
    storyView()->webView()->loadHTMLString(html, platform::Url::fileUrl(platform::Bundle::main().path() / ""));
}

void F2NewsStoryViewController::viewDidUnload() {
    F2ViewController::viewDidUnload();
    // The unloaded web view goes with its view: the adjuster must not keep it alive or size it.
    fontSizeAdjusterComponent_->setStoryWebView({});
}

void F2NewsStoryViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    // Rotation callbacks report changes only, so the orientation already in force must be applied
    // when the screen appears.
    updateForLayoutOrientation(interfaceOrientation());
}

void F2NewsStoryViewController::willRotateToInterfaceOrientation(platform::ui::InterfaceOrientation orientation, double duration) {
    F2ViewController::willRotateToInterfaceOrientation(orientation, duration);
    // Uses the orientation being turned to, since interfaceOrientation may still give the old one
    // at this point.
    updateForLayoutOrientation(orientation);
}

// The pad turns every way, while other devices leave out upside down.
platform::InterfaceOrientationMask F2NewsStoryViewController::supportedInterfaceOrientations() const {
    return storyScreenIsPad() ? platform::InterfaceOrientationMask::All : platform::InterfaceOrientationMask::AllButUpsideDown;
}

// Decides in three steps: loads of type Other pass, then the link component may act on the address
// itself, then a jump within the story is let through. A tapped link to another page that the
// component does not handle fails all three, so it is logged and refused.
bool F2NewsStoryViewController::shouldStartLoad(platform::ui::WebView& webView, const platform::Url& url,
                                                platform::ui::WebViewNavigationType type) {
    // The story's own HTML load, started in viewDidLoad, is not a tapped link and has to get
    // through here.
    if (type == platform::ui::WebViewNavigationType::Other) return true;
    // A true result means the link has been dealt with, so the web view must not load it as well.
    // The two media lists hold whatever has arrived so far and may be incomplete if the reader
    // taps early.
    if (linkActionComponent_ && linkActionComponent_->performActionForLink(url, newsStory_, &encodedImages_, &videoDescriptions_, dataFetcher_)) {
        return false;
    }
    // Server HTML may name any address; only a place in the story itself loads.
    if (F2NewsWebViewController::isSameDocumentFragment(url, webView.request())) return true;
    KXLOG_INFO(KXConsoleCategory::NEWS, "Refused navigation to %@", url.string());
    return false;
}

// The order matters to the reader: the font size is applied before the fade begins, so the text
// does not change size in view. Links and media follow, because they alter a page that must
// already be loaded.
void F2NewsStoryViewController::didFinishLoad(platform::ui::WebView& webView) {
    fontSizeAdjusterComponent_->updateWebView();
    if (auto view = storyView()) view->showWebView(true, true);
    linkUpdaterComponent_->updateWebview(webView);
    loadStoryImages();
}

// Starts one fetch for each image and each video and returns without waiting for them. It runs
// after every finished load, so both lists are emptied first and do not gather duplicates.
void F2NewsStoryViewController::loadStoryImages() {
    encodedImages_.clear();
    encodedImages_.reserve(newsStory_->images.size());
    // A fetch may finish after the screen has closed. The callbacks lock this pointer and give up
    // if the screen is gone.
    std::weak_ptr<Object> weak = weak_from_this();
    for (const auto& image : newsStory_->images) {
        dataFetcher_->getImageForId(
            image.imageId, false,
            [weak, image](const F2NewsEncodedImage& encoded) {
                auto self = std::static_pointer_cast<F2NewsStoryViewController>(weak.lock());
                if (!self) return;
                self->updateStoryWithEncodedImage(encoded, image);
                // Results are added in the order they arrive, which need not be the order in the
                // story, so an index here does not match one in the story's images.
                self->encodedImages_.push_back(encoded);
            },
            [](const platform::Error&) {});
    }
    videoDescriptions_.clear();
    // Videos follow the same pattern as images but are looked up by their attachment identifier.
    for (const auto& video : newsStory_->videos) {
        dataFetcher_->getVideoDescriptionForId(
            video.attachmentId, false,
            [weak, video](const F2NewsVideoDescription& description) {
                auto self = std::static_pointer_cast<F2NewsStoryViewController>(weak.lock());
                if (!self) return;
                self->updateStoryWithVideoDescription(description, video);
                self->videoDescriptions_.push_back(description);
            },
            [](const platform::Error&) {});
    }
}

void F2NewsStoryViewController::updateStoryWithEncodedImage(const F2NewsEncodedImage& image, const F2NewsStoryImage& storyImage) {
    // With the view unloaded the page update is skipped, yet the caller still stores the image for
    // the link component.
    if (auto view = storyView()) F2NewsStoryImageUpdaterComponent::updateStoryImage(image, *view->webView(), storyImage);
}

void F2NewsStoryViewController::updateStoryWithVideoDescription(const F2NewsVideoDescription& description, const F2NewsStoryVideo& video) {
    if (auto view = storyView()) F2NewsStoryVideoUpdaterComponent::updateStoryWithVideoDescription(description, *view->webView(), video);
}

// Takes the one fact needed from the parser and rebuilds the buttons with it. The call may come on
// any thread, while the screen's state and buttons are changed on the main one.
void F2NewsStoryViewController::didFinishParsing(F2NewsStoryParser& parser) {
    // The flag is copied now because the parser reference is sure to be valid only during this
    // call, and the work below may run later.
    const bool script = parser.hasKestrolanJavascript();
    std::weak_ptr<Object> weak = weak_from_this();
    auto apply = [weak, script] {
        auto self = std::static_pointer_cast<F2NewsStoryViewController>(weak.lock());
        if (!self) return;
        self->hasKestrolanJavascript_ = script;
        self->newsStoryParser_.reset();
        self->configureActionItems();
    };
    // On the main thread the result is applied at once, so the buttons do not wait for another
    // turn of the queue.
    if (platform::isMainThread()) {
        apply();
    } else {
        platform::dispatch::Queue::main()->async(apply);
    }
}

// --- Phone --------------------------------------------------------------------------------------

void F2NewsStoryViewControllerPhone::configureActionItems() {
    // The attachment item is made once and reused in later calls.
    if (!attachmentActionItem_) {
        std::weak_ptr<Object> weak = weak_from_this();
        // The screen owns this item, so a strong capture in its handler would form a cycle and
        // neither would be freed.
        attachmentActionItem_ = F2ActionItemF2Toolbar::attachmentItemTarget({}, [weak](platform::ui::Control&, const platform::ui::Event*) {
            if (auto self = std::static_pointer_cast<F2NewsStoryViewControllerPhone>(weak.lock())) self->openAttachmentsButtonPressed();
        });
    }
    F2AppStackItem::BarItems items;
    auto add = [&items](const std::shared_ptr<F2ActionItem>& item) {
        // Null items are left out, so no bar button is created around an empty view.
        if (item) items.push_back(platform::ui::BarButtonItem::createWithCustomView(item));
    };
    add(sendStoryActionItem_);
    add(bookmarkActionItem_);
    if (hasKestrolanJavascript_) add(fontSizeActionItem_);
    if (!newsStory_->attachments.empty()) add(attachmentActionItem_);
    if (auto item = stackItem()) item->setToolbarItems(items);
}

void F2NewsStoryViewControllerPhone::openAttachmentsButtonPressed() {
    std::weak_ptr<Object> weak = weak_from_this();
    // The list gets a callback for its cancel action, which leads back to didCancelAttachmentView
    // and closes the list. It holds the screen weakly, in case the screen goes first.
    news_story_attachments::presentList(*this, newsStory_, [weak] {
        if (auto self = std::static_pointer_cast<F2NewsStoryViewControllerPhone>(weak.lock())) self->didCancelAttachmentView();
    });
}

void F2NewsStoryViewControllerPhone::didCancelAttachmentView() { dismissViewController(true); }

void F2NewsStoryViewControllerPhone::updateForLayoutOrientation(platform::ui::InterfaceOrientation orientation) {
    // Landscape hides the toolbar and portrait brings it back. This runs on each appearance and
    // before each rotation, so the setting follows the device.
    if (auto item = stackItem()) item->setHidesToolbar(platform::ui::isLandscape(orientation));
}

// --- Pad ----------------------------------------------------------------------------------------

std::shared_ptr<F2NewsStoryView> F2NewsStoryViewControllerPad::createStoryView() { return F2NewsStoryViewPad::create(); }

void F2NewsStoryViewControllerPad::loadView() {
    // The base call comes first because the panel is installed into the view created there.
    F2NewsStoryViewController::loadView();
    // The panel's controller is kept when the view is unloaded, so a second loadView reuses it and
    // installs it into the new view.
    if (!attachmentsViewController_) {
        attachmentsViewController_ = F2NewsStoryAttachmentsViewControllerPad::initWithUserContext(userContext());
        attachmentsViewController_->setDelegate(std::dynamic_pointer_cast<F2NewsStoryViewControllerPad>(shared_from_this()));
    }
    // The static cast relies on this class's createStoryView returning the pad view; a subclass
    // that returns another type would break it.
    news_story_attachments::installPanel(*this, *std::static_pointer_cast<F2NewsStoryViewPad>(storyView()), attachmentsViewController_,
                                         newsStory_);
}

void F2NewsStoryViewControllerPad::didUpdateAttachmentButton() { news_story_attachments::buttonDidUpdate(*this); }

void F2NewsStoryViewControllerPad::didExpandAttachments(int height, bool animated) {
    // The panel can report a new height when no view is loaded, and the report is then ignored.
    if (auto view = std::dynamic_pointer_cast<F2NewsStoryViewPad>(storyView())) news_story_attachments::panelDidExpand(*view, height, animated);
}

void F2NewsStoryViewControllerPad::openDocument(const std::shared_ptr<KXAResearchDocument>& document) {
    news_story_attachments::openDocument(*this, document);
}

// The settings name is set even when there is no stack item; everything after that needs one.
// Attachments get no button here, because the pad shows them in the panel above the story.
void F2NewsStoryViewControllerPad::configureActionItems() {
    setSettingsAppName(kF2AppNameNews);
    auto item = stackItem();
    if (!item) return;
    item->setHidesMasterView(true);
    F2AppStackItem::ActionItems right{sendStoryActionItem_, bookmarkActionItem_};
    // Like the phone toolbar, this list is rebuilt on each call, so the font size item appears at
    // the end once parsing has found the script.
    if (hasKestrolanJavascript_) right.push_back(fontSizeActionItem_);
    item->setRightActionItems(right);
    item->setHidesActionBar(false);
    item->setLeftActionItemPadding(12.0f);
    item->setRightActionItemPadding(12.0f);
}

void F2NewsStoryViewController::performSegue(const std::shared_ptr<F2Segue>& segue, bool animated) {
    // A null segue is ignored. The story's action items reach this method through the performer
    // role given to them in makeCommonActionItems.
    if (segue) F2ViewControllerSegue::performSegue(std::static_pointer_cast<F2ViewController>(shared_from_this()), segue, animated);
}

void F2NewsStoryViewController::presentViewController(std::shared_ptr<platform::ui::ViewController> controller, bool animated,
                                  std::function<void()> completion) {
    // The base class does the presenting. The explicit qualifier is needed, as an unqualified call
    // would come straight back here.
    F2ViewController::presentViewController(std::move(controller), animated, std::move(completion));
}

void F2NewsStoryViewController::dismissViewController(bool animated, std::function<void()> completion) {
    F2ViewController::dismissViewController(animated, std::move(completion));
}
