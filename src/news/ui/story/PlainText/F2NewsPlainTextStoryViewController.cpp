/*
 * Shows one story's plain text in a web view, with send, bookmark and attachment actions around
 * it. The static factory picks the phone or pad subclass, then adds the parts that need a shared
 * pointer to the finished screen. After that loadView builds the story view with its web view
 * hidden, viewDidLoad loads the escaped page, and didFinishLoad reveals it. Taps inside the page
 * come back through shouldStartLoad, which offers them to the link component first. The subclasses
 * differ in where they put the action items and how they show attachments.
 */
#include "src/news/ui/story/PlainText/F2NewsPlainTextStoryViewController.h"

#include "src/shell/F2Segue/F2ViewControllerSegue.h"
#include "platform/app/Device.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WebView.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/news/Model/NewsEntities/F2NewsStory.h"
#include "src/news/Model/Story/F2NewsStoryPlainTextPage.h"
#include "src/news/ui/story/ActionItems/F2NewsStoryActionItems.h"
#include "src/news/ui/story/Component/F2NewsStoryDataFetcher.h"
#include "src/news/ui/story/Component/F2NewsStoryLinkActionComponent.h"
#include "src/news/ui/story/F2NewsStoryComponentFactory.h"
#include "src/news/ui/story/F2NewsStoryView.h"
#include "src/news/ui/story/WebPage/F2NewsWebViewController.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/F2ActionItem/F2ActionItemF2Toolbar.h"

namespace {

// Read by both the factory and supportedInterfaceOrientations, so the subclass chosen and the
// orientations allowed follow the same test.
bool plainTextScreenIsPad() { return platform::Device::current().idiom() == platform::Device::Idiom::Pad; }

}  // namespace

// Builds the screen in two steps. The link component and the action items refer back to the
// screen, and no shared pointer to it exists until make_shared has returned, so they are filled in
// here and not in the constructor. A screen made by calling the constructor directly has none of
// them.
std::shared_ptr<F2NewsPlainTextStoryViewController> F2NewsPlainTextStoryViewController::plainTextStoryViewControllerWithNewsStory(
    std::shared_ptr<F2NewsStory> story, std::shared_ptr<F2NewsStoryComponentFactory> factory, std::shared_ptr<F2NewsProvider> provider,
    std::shared_ptr<F2NewsStoryDataFetcher> dataFetcher, const std::shared_ptr<F2UserContext>& userContext) {
    std::shared_ptr<F2NewsPlainTextStoryViewController> screen;
    if (plainTextScreenIsPad()) {
        screen = std::make_shared<F2NewsPlainTextStoryViewControllerPad>(std::move(story), std::move(factory), std::move(provider),
                                                                         std::move(dataFetcher), userContext);
    } else {
        screen = std::make_shared<F2NewsPlainTextStoryViewControllerPhone>(std::move(story), std::move(factory), std::move(provider),
                                                                           std::move(dataFetcher), userContext);
    }
    screen->linkActionComponent_ = screen->componentFactory_->createLinkActionComponentWithViewController(screen);
    // The user context may be null, in which case the send item is made without metrics.
    auto context = screen->userContext();
    screen->sendStoryActionItem_ = F2NewsStorySendStoryActionItem::itemWithSeguePerformer(screen, screen, screen->newsStory_,
                                                                                          context ? context->metrics() : nullptr);
    screen->bookmarkActionItem_ = F2NewsStoryBookmarkActionItem::itemWithNewsStory(screen->newsStory_, screen->newsProvider_);
    // The screen owns the attachment item and the item owns this closure, so a strong capture
    // would form a cycle and the screen would never be destroyed.
    std::weak_ptr<Object> weak = screen;
    screen->attachmentActionItem_ = F2ActionItemF2Toolbar::attachmentItemTarget({}, [weak](platform::ui::Control&, const platform::ui::Event*) {
        // The item is created for both idioms, but the cast gives null on the pad and after the
        // screen has gone, so the press then does nothing.
        if (auto phone = std::dynamic_pointer_cast<F2NewsPlainTextStoryViewControllerPhone>(weak.lock())) phone->openAttachmentsButtonPressed();
    });
    // Has to come after the items are assigned, since the override puts them into the bars. Called
    // from the constructor it would reach the empty base version, because virtual calls there do
    // not go to the subclass.
    screen->configureActionItems();
    return screen;
}

F2NewsPlainTextStoryViewController::F2NewsPlainTextStoryViewController(std::shared_ptr<F2NewsStory> story,
                                                                       std::shared_ptr<F2NewsStoryComponentFactory> factory,
                                                                       std::shared_ptr<F2NewsProvider> provider,
                                                                       std::shared_ptr<F2NewsStoryDataFetcher> dataFetcher,
                                                                       const std::shared_ptr<F2UserContext>& userContext)
    : F2ViewController(userContext),
      newsStory_(std::move(story)),
      newsProvider_(std::move(provider)),
      dataFetcher_(std::move(dataFetcher)),
      componentFactory_(std::move(factory)) {
    // The test and the fallback use the members, since the parameters have already been moved from
    // at this point.
    if (!dataFetcher_) dataFetcher_ = F2NewsStoryDataFetcher::withProvider(newsProvider_);
    setAccessibilityLayerId(std::string(kScreenId));
}

F2NewsPlainTextStoryViewController::~F2NewsPlainTextStoryViewController() {
    // storyView() looks only at an already loaded view, so a screen destroyed before it was shown
    // has nothing to stop here. Clearing the delegate keeps a web view that is still held
    // elsewhere from calling back into a destroyed screen.
    if (auto view = storyView()) {
        view->webView()->stopLoading();
        view->webView()->setDelegate({});
    }
}

// Null until the view has been loaded, or when the loaded view is of another type; callers that
// can run early must check.
std::shared_ptr<F2NewsStoryView> F2NewsPlainTextStoryViewController::storyView() const {
    return std::dynamic_pointer_cast<F2NewsStoryView>(viewIfLoaded());
}

std::shared_ptr<F2NewsStoryView> F2NewsPlainTextStoryViewController::createStoryView() { return F2NewsStoryView::create(); }

// Replaces the base layout with the view from createStoryView, which the pad overrides. The
// delegate is set here, before viewDidLoad starts the load, so the callbacks of that first load
// already reach this screen.
void F2NewsPlainTextStoryViewController::loadView() {
    auto view = createStoryView();
    setView(view);
    view->webView()->setDelegate(std::static_pointer_cast<F2NewsPlainTextStoryViewController>(shared_from_this()));
    // Hidden until didFinishLoad, so the reader does not see a half-drawn page.
    view->showWebView(false, false);
    // A view without a background colour gets a black action bar.
    if (auto item = stackItem()) item->setActionBarBackgroundColor(view->backgroundColor().value_or(platform::ui::Color::black()));
}

void F2NewsPlainTextStoryViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    auto web = storyView()->webView();
    web->scrollView()->setIndicatorStyle(platform::ui::ScrollViewIndicatorStyle::Default);
    // The body is text: escaped, so nothing in it is taken as markup.
    web->loadHTMLString(F2NewsStoryPlainTextPage::pageFromPlainText(newsStory_->plainBody),
                        platform::Url::fileUrl(platform::Bundle::main().path() / ""));
    // Repeats the call made by the factory. Both subclasses skip the bars while there is no stack
    // item, so this second call fills them if the screen has been given one since.
    configureActionItems();
}

void F2NewsPlainTextStoryViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    // The orientation may have changed while the screen was out of sight, so the bars are adjusted
    // at each appearance.
    updateForLayoutOrientation(interfaceOrientation());
}

platform::InterfaceOrientationMask F2NewsPlainTextStoryViewController::supportedInterfaceOrientations() const {
    return plainTextScreenIsPad() ? platform::InterfaceOrientationMask::All : platform::InterfaceOrientationMask::AllButUpsideDown;
}

// Returns true to let the web view load the address. The tests run in order: loads that are not
// taps pass, then the link component may take the address, then only a fragment of the current
// page passes, and the rest is logged and refused.
bool F2NewsPlainTextStoryViewController::shouldStartLoad(platform::ui::WebView& webView, const platform::Url& url,
                                                         platform::ui::WebViewNavigationType type) {
    // The page's own load from viewDidLoad is of this kind; refusing it would leave the screen
    // without its text.
    if (type == platform::ui::WebViewNavigationType::Other) return true;
    // True means the component has dealt with the link itself, so the web view must not follow it
    // as well.
    if (linkActionComponent_ && linkActionComponent_->performActionForLink(url, newsStory_, nullptr, nullptr, dataFetcher_)) return false;
    if (F2NewsWebViewController::isSameDocumentFragment(url, webView.request())) return true;
    KXLOG_INFO(KXConsoleCategory::NEWS, "Refused navigation to %@", url.string());
    return false;
}

void F2NewsPlainTextStoryViewController::didFinishLoad(platform::ui::WebView&) {
    if (auto view = storyView()) {
        view->webView()->setOpaque(true);
        view->showWebView(true, true);
    }
}

void F2NewsPlainTextStoryViewController::didFailLoad(platform::ui::WebView&, const platform::Error&) {
    KXLOG_WARN(KXConsoleCategory::NEWS, "Failed to load!!");
}

// Builds the whole list anew and replaces the old one, so running it from both the factory and
// viewDidLoad adds no item twice. A story with no attachments gets two items, otherwise three.
void F2NewsPlainTextStoryViewControllerPhone::configureActionItems() {
    F2AppStackItem::BarItems items{platform::ui::BarButtonItem::createWithCustomView(sendStoryActionItem_),
                                   platform::ui::BarButtonItem::createWithCustomView(bookmarkActionItem_)};
    if (!newsStory_->attachments.empty()) items.push_back(platform::ui::BarButtonItem::createWithCustomView(attachmentActionItem_));
    if (auto item = stackItem()) item->setToolbarItems(items);
}

void F2NewsPlainTextStoryViewControllerPhone::openAttachmentsButtonPressed() {
    // The list may be closed after this screen has gone; the weak pointer then locks to null and
    // the callback does nothing.
    std::weak_ptr<Object> weak = weak_from_this();
    news_story_attachments::presentList(*this, newsStory_, [weak] {
        if (auto self = std::static_pointer_cast<F2NewsPlainTextStoryViewControllerPhone>(weak.lock())) self->didCancelAttachmentView();
    });
}

void F2NewsPlainTextStoryViewControllerPhone::didCancelAttachmentView() { dismissViewController(true); }

// Landscape leaves little height on a phone, so the toolbar gives its room to the text.
void F2NewsPlainTextStoryViewControllerPhone::updateForLayoutOrientation(platform::ui::InterfaceOrientation orientation) {
    if (auto item = stackItem()) item->setHidesToolbar(platform::ui::isLandscape(orientation));
}

// loadView casts the view to F2NewsStoryViewPad without a check, so this must return that type or
// one derived from it.
std::shared_ptr<F2NewsStoryView> F2NewsPlainTextStoryViewControllerPad::createStoryView() { return F2NewsStoryViewPad::create(); }

void F2NewsPlainTextStoryViewControllerPad::loadView() {
    // The base call comes first because installPanel needs the story view that it creates.
    F2NewsPlainTextStoryViewController::loadView();
    // The panel controller is made once and kept. If loadView runs again, the same controller is
    // installed into the new view.
    if (!attachmentsViewController_) {
        attachmentsViewController_ = F2NewsStoryAttachmentsViewControllerPad::initWithUserContext(userContext());
        attachmentsViewController_->setDelegate(std::dynamic_pointer_cast<F2NewsPlainTextStoryViewControllerPad>(shared_from_this()));
    }
    news_story_attachments::installPanel(*this, *std::static_pointer_cast<F2NewsStoryViewPad>(storyView()), attachmentsViewController_,
                                         newsStory_);
}

void F2NewsPlainTextStoryViewControllerPad::didUpdateAttachmentButton() { news_story_attachments::buttonDidUpdate(*this); }

void F2NewsPlainTextStoryViewControllerPad::didExpandAttachments(int height, bool animated) {
    // The cast gives null when the view is not loaded, and the height change is then dropped.
    if (auto view = std::dynamic_pointer_cast<F2NewsStoryViewPad>(storyView())) news_story_attachments::panelDidExpand(*view, height, animated);
}

void F2NewsPlainTextStoryViewControllerPad::openDocument(const std::shared_ptr<KXAResearchDocument>& document) {
    news_story_attachments::openDocument(*this, document);
}

// The attachments are not among these items, since the pad shows them in the panel that loadView
// installs. The settings name is set even when there is no stack item yet; the rest waits for a
// later call.
void F2NewsPlainTextStoryViewControllerPad::configureActionItems() {
    setSettingsAppName(kF2AppNameNews);
    auto item = stackItem();
    if (!item) return;
    item->setRightActionItems(F2AppStackItem::ActionItems{sendStoryActionItem_, bookmarkActionItem_});
    item->setHidesActionBar(false);
    item->setLeftActionItemPadding(12.0f);
    item->setRightActionItemPadding(12.0f);
}

void F2NewsPlainTextStoryViewController::performSegue(const std::shared_ptr<F2Segue>& segue, bool animated) {
    // A null segue is ignored. The class name in front selects the segue helper; without it the
    // call would look up this class's own method.
    if (segue) F2ViewControllerSegue::performSegue(std::static_pointer_cast<F2ViewController>(shared_from_this()), segue, animated);
}

void F2NewsPlainTextStoryViewController::presentViewController(std::shared_ptr<platform::ui::ViewController> controller, bool animated,
                                  std::function<void()> completion) {
    // The qualified name is required: an unqualified call would come back to this override without
    // end. The same holds for dismissViewController.
    F2ViewController::presentViewController(std::move(controller), animated, std::move(completion));
}

void F2NewsPlainTextStoryViewController::dismissViewController(bool animated, std::function<void()> completion) {
    F2ViewController::dismissViewController(animated, std::move(completion));
}
