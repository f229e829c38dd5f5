#pragma once

#include "platform/ui/TextInputTraits.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Url.h"
#include "platform/ui/DataDetector.h"
#include "platform/ui/EditActionResponder.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/View.h"
#include "platform/ui/WebPageHandler.h"
#include "platform/ui/WebViewDelegate.h"

namespace platform::ui {

class GestureRecognizer;
class GraphicsContext;
class Image;
class LongPressGestureRecognizer;
class ScrollView;
class WebPageEditor;
class WebPageDocument;
class WebPageHandler;
class WebPageLayout;
class WebPageContentView;

// The web view stand-in: it keeps the page it was given (HTML text with a base address, or the
// page its handler gives for an address), asks its delegate before every load, and hands script
// evaluation to a pluggable page handler (WebPageHandler) that tests install.
//
// Loading: loadHTMLString and loadRequest ask shouldStartLoad (navigation type Other) and, when
// allowed, load on the next turn of the main run loop: didStartLoad, then the page (a failure
// from the handler gives didFailLoad), then the handler's pageLoaded and didFinishLoad. A load
// started while another is under way cancels it (didFailLoad with NSURLErrorDomain -999).
// `followLink` is a user's tap on a link: shouldStartLoad with LinkClicked, and a load when
// allowed. Loaded pages form the back and forward history.
//
// The page: its HTML is parsed into a WebPageDocument that the page handler reads and changes;
// a change lays the page out again (once per run-loop turn, or at once when something asks
// about the drawing). The page is drawn with pango (WebPageLayout) into the scroll view; its
// links are accessibility elements (label = text, link trait) and a tap on one is `followLink`
// of its address. A fragment of the page itself, once the delegate allows it, scrolls to its
// element without loading anything.
//
// Nothing in a page runs: scripts and `on…` attributes are inert text of the document, and a
// `javascript:` address is refused before the delegate is asked. Script evaluation reaches only
// the page handler.
//
// Pictures: only `img` sources are fetched, after the page has loaded, each at most 30 seconds
// (platform clock): first through a registered UrlProtocol that claims the resolved address,
// else a `file:` address whose canonical path lies inside the main bundle's folder. Anything
// else (other folders, "..", http, other schemes) is not read: it draws as a grey box and its
// address is listed in `refusedResources`. PNG, JPEG and GIF bytes draw as the picture, others
// as grey.
//
// Editable content: while the page handler says the page holds content that takes typing, the
// view can become first responder (a tap on the page outside its links makes it so); it then
// shows the keyboard, tells the handler the content has the focus, and hands every key to it.
// A handler that leaves the editing to the view (its `editor`) gets caret and selection as a
// person expects them: a tap in the content puts the caret there, a double tap selects a word, a
// held press anchors a selection that the finger's drag extends, arrow keys move the caret (with
// shift, the selection), and the edit menu (Select, Select All, Cut, Copy, Paste, and Bold,
// Italic, Underline over a selection) acts on it; the caret and the selection are drawn over the
// page while the view is first responder.
//
// The default page handler of new web views is a RecordingWebPageHandler unless a test set a
// factory. Main thread only.
class WebView : public View, public KeyInput, public EditActionResponder {
public:
    using PageHandlerFactory = std::function<std::shared_ptr<WebPageHandler>()>;
    static constexpr std::int64_t kCancelledErrorCode = -999;
    static constexpr const char* kErrorDomain = "NSURLErrorDomain";

    static std::shared_ptr<WebView> create(const Rect& frame = {});
    explicit WebView(const Rect& frame = {});
    ~WebView() override;

    // The handler new web views get (null: a RecordingWebPageHandler each).
    static void setDefaultPageHandlerFactory(PageHandlerFactory factory);
    const std::shared_ptr<WebPageHandler>& pageHandler() const { return handler_; }
    void setPageHandler(std::shared_ptr<WebPageHandler> handler);

    std::shared_ptr<WebViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<WebViewDelegate> delegate) { delegate_ = std::move(delegate); }
    // The page's scroll view (filling the web view).
    std::shared_ptr<ScrollView> scrollView();

    void loadHTMLString(std::string html, std::optional<Url> baseUrl);
    // Loads a page its handler built as a document (asked and loaded as HTML text is, without
    // the text parsed again); the handler's pageLoaded hears it with no text. Until it shows,
    // `loadingDocument` gives it, for the handler to go on changing it.
    void loadDocument(std::unique_ptr<WebPageDocument> document, std::optional<Url> baseUrl);
    WebPageDocument* loadingDocument() const;
    // Whether the page shown was given as a document.
    bool showsDocument() const { return htmlFromDocument_; }
    void loadRequest(const Url& url);
    // A request with a method, body and header fields (a login form's POST): fetched by the page
    // handler (startFetch, else fetch by its address).
    void loadRequest(const WebRequest& request);
    // A user's tap on a link (relative addresses resolve against the page's address); false
    // when the delegate refused it or the address does not parse.
    bool followLink(const Url& url);
    bool followLink(const std::string& href);
    // Any navigation, as the page itself or a form would start it.
    bool navigate(const Url& url, WebViewNavigationType type);
    // A view whose page is only ever replaced (its handler draws it again by loading it anew)
    // keeps no history: each load takes the place of the page shown. On by default.
    void setKeepsHistory(bool keeps) { keepsHistory_ = keeps; }
    bool canGoBack() const { return historyIndex_ > 0; }
    bool canGoForward() const { return historyIndex_ + 1 < static_cast<long>(history_.size()); }
    void goBack();
    void goForward();
    void reload();
    void stopLoading();
    bool isLoading() const { return pending_ != nullptr; }

    // The page shown now: its address (the base address for HTML text, "about:blank" without
    // one; none before the first load), its HTML (for a page loaded as a document, that document
    // as text now) and base address.
    const std::optional<Url>& request() const { return url_; }
    const std::string& html() const;
    const std::optional<Url>& baseUrl() const { return baseUrl_; }

    // Runs a script statement in the page through the page handler.
    std::string stringByEvaluatingJavaScript(const std::string& script);

    // The page shown (an empty document before the first load), for the page handler.
    WebPageDocument& document();
    // The zoom the page's font sizes are multiplied by (1 unless the handler sets it).
    double pageZoom() const { return pageZoom_; }
    void setPageZoom(double zoom);
    // The drawing of the page, laid out down to the bottom of what shows now.
    WebPageLayout& pageLayout() const;
    // The page's area (content coordinates) and a new painting of it, for a handler that paints.
    Rect pageArea() const;
    void setNeedsPageDisplay();
    // The text lines and the links ("text → address") that show now.
    std::vector<std::string> visibleLines() const;
    std::vector<std::string> visibleLinks() const;
    // Picture addresses the view did not read (outside the bundle, another scheme), resolved.
    const std::vector<std::string>& refusedResources() const { return refusedResources_; }
    // Resolved picture addresses still being fetched.
    std::vector<std::string> loadingResources() const;
    // Asks again for the page's pictures that do not show (refused, failed or still loading), as
    // a new load of the page would, when what may be read has changed; those shown stay.
    void reloadPictures();
    static constexpr double kPictureTimeout = 30;

    std::vector<AccessibilityElement> accessibilityElements() const override;

    bool scalesPageToFit() const { return scalesPageToFit_; }
    void setScalesPageToFit(bool s) { scalesPageToFit_ = s; }
    DataDetectorTypes dataDetectorTypes() const { return dataDetectorTypes_; }
    void setDataDetectorTypes(DataDetectorTypes types) { dataDetectorTypes_ = types; }
    bool allowsInlineMediaPlayback() const { return allowsInlineMediaPlayback_; }
    void setAllowsInlineMediaPlayback(bool a) { allowsInlineMediaPlayback_ = a; }
    bool mediaPlaybackRequiresUserAction() const { return mediaPlaybackRequiresUserAction_; }
    void setMediaPlaybackRequiresUserAction(bool r) { mediaPlaybackRequiresUserAction_ = r; }
    // The appearance of the keyboard that fields inside the page bring up; set by the host.
    KeyboardAppearance keyboardAppearance() const { return keyboardAppearance_; }
    void setKeyboardAppearance(KeyboardAppearance appearance) { keyboardAppearance_ = appearance; }
    // The bar of form controls (previous, next, done) shown above the keyboard while the page's
    // editable content is edited; each change reloads the input views once.
    bool isInputAccessoryBarHidden() const { return inputAccessoryBarHidden_; }
    void setInputAccessoryBarHidden(bool hidden) {
        if (hidden == inputAccessoryBarHidden_) return;
        inputAccessoryBarHidden_ = hidden;
        ++inputViewReloads_;
    }
    int inputViewReloads() const { return inputViewReloads_; }
    bool keyboardDisplayRequiresUserAction() const { return keyboardDisplayRequiresUserAction_; }
    void setKeyboardDisplayRequiresUserAction(bool r) { keyboardDisplayRequiresUserAction_ = r; }
    bool suppressesIncrementalRendering() const { return suppressesIncrementalRendering_; }
    void setSuppressesIncrementalRendering(bool s) { suppressesIncrementalRendering_ = s; }

    // Editable content (see above).
    bool canBecomeFirstResponder() const override;
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    bool insertText(const std::string& text) override;
    bool deleteBackward() override;
    bool pressReturn() override { return insertText("\n"); }
    bool hasText() const override;
    bool moveCaret(CaretMove move, bool extend) override;
    bool canPerformEditAction(EditAction action) const override;
    void performEditAction(EditAction action) override;
    // The editing of the page's content, when its handler leaves it to the view (see above).
    WebPageEditor* editor() const;
    // The editor's caret, selection or text changed: the drawing follows.
    void editingChanged();
    // Shows the edit menu over the selection (or the caret).
    void showEditMenu();

    void layoutSubviews() override;
    void describeProperties(std::vector<std::string>& items) const override;

private:
    struct Entry {
        Url url;
        std::string html;
        std::optional<Url> baseUrl;
        bool fromString = false;
        bool fromDocument = false;  // its text is the document's, made when the history needs it
    };
    struct Pending {
        std::uint64_t id = 0;
        Entry entry;
        bool fetch = false;
        std::optional<WebRequest> request;  // what a request load asks for (else a GET of the address)
        bool fetching = false;             // the handler's asynchronous fetch is under way
        long historyTarget = -1;           // a history entry to go to; -1: a new entry
        std::unique_ptr<WebPageDocument> document;  // a page given as a document
    };

    void start(Pending pending);
    void complete(std::uint64_t id);
    void fetched(std::uint64_t id, WebPageHandler::Page page);
    void commit(Pending load);
    void cancelPending();
    bool ask(const Url& url, WebViewNavigationType type);
    std::optional<Url> resolve(const std::string& href) const;
    std::optional<std::string> styleSheetFor(const std::string& href) const;
    bool refuses(const Url& url) const;
    bool scrollToFragment(const Url& url);
    void resetPage(std::unique_ptr<WebPageDocument> document);
    void keepShownPageText();
    void schedulePageRefresh();
    void refreshPage();
    void startPictureLoads() const;
    void startPictureLoad(const std::string& src) const;
    void pictureArrived(std::uint64_t page, const std::string& key, const Data* bytes) const;
    std::shared_ptr<Image> pictureFor(const void* node, const std::string& src) const;

    // Editing: a tap (true when the editor took it), the held press, the caret's drawing.
    bool editingTap(Point contentPoint, std::size_t tapCount);
    void editingPress(GestureRecognizer& recognizer);
    void drawEditing(GraphicsContext& context) const;
    void installEditingGestures();

    friend class WebPageContentView;
    friend class WebViewPictureClient;

    struct Picture;

    std::shared_ptr<WebPageHandler> handler_;
    std::weak_ptr<WebViewDelegate> delegate_;
    std::shared_ptr<ScrollView> scrollView_;
    std::unique_ptr<Pending> pending_;
    std::uint64_t nextLoadId_ = 1;
    std::optional<Url> url_;
    mutable std::string html_;
    bool htmlFromDocument_ = false;                     // html_ is made from the document on demand
    mutable std::uint64_t htmlDocumentGeneration_ = 0;  // the document's generation html_ was made of
    std::optional<Url> baseUrl_;
    std::vector<Entry> history_;
    long historyIndex_ = -1;
    bool keepsHistory_ = true;
    bool scalesPageToFit_ = false;
    DataDetectorTypes dataDetectorTypes_ = DataDetectorTypes::PhoneNumber;
    bool allowsInlineMediaPlayback_ = false;
    bool mediaPlaybackRequiresUserAction_ = true;
    bool keyboardDisplayRequiresUserAction_ = true;
    KeyboardAppearance keyboardAppearance_ = KeyboardAppearance::Default;
    bool inputAccessoryBarHidden_ = false;
    int inputViewReloads_ = 0;
    bool suppressesIncrementalRendering_ = false;

    std::unique_ptr<WebPageDocument> document_;
    std::shared_ptr<WebPageContentView> contentView_;
    std::shared_ptr<LongPressGestureRecognizer> pressRecognizer_;
    std::shared_ptr<class WebViewPressDelegate> pressDelegate_;
    double pageZoom_ = 1;
    std::uint64_t pageGeneration_ = 1;
    bool refreshScheduled_ = false;
    // The drawing and what it was made from; rebuilt when any of these changes.
    mutable std::unique_ptr<WebPageLayout> layout_;
    mutable std::uint64_t layoutDocumentGeneration_ = 0;
    mutable double layoutWidth_ = -1;
    mutable double layoutZoom_ = 0;
    mutable std::uint64_t layoutPictures_ = 0;
    mutable std::uint64_t picturesVersion_ = 1;
    mutable std::size_t picturesStarted_ = 0;  // pictureSources of the layout already started
    mutable std::map<std::string, std::shared_ptr<Picture>> pictures_;  // by resolved address
    mutable std::map<std::string, std::optional<std::string>> styleSheets_;  // the bundle's sheets read, by resolved address
    mutable std::vector<std::string> refusedResources_;
};

}  // namespace platform::ui
