/*
 * Shows one mail message in a web view, with the header and the Show Pictures button placed inside
 * its scroll view, above the page. Plain bodies are escaped and linkified first, HTML bodies go in
 * as given, and both reach the page through setHtmlMessageText and the web view adapter. What
 * comes back from the page (picture lists, scrolling, tapped links) lands in the handle methods,
 * which move the header, fetch pictures or pass the tap to the display delegate, the user context
 * or the system. The font size setting scales everything put in the page. Objects must come from
 * initWithFrame, since the other methods rely on the parts setUp makes.
 */
#include "src/mail/ui/reader/F2MessageDisplayWebViewV2.h"

#include "platform/app/Application.h"
#include "platform/app/Device.h"
#include "platform/foundation/Url.h"
#include "platform/text/Strings.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Touch.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "src/foundation/URLHandling/F2URLConstants.h"
#include "src/foundation/kxlib/KestrolanUIApplication.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/mail/reader/F2MessagePlainTextWebLinkUtil.h"
#include "src/mail/reader/F2MessageRteCodec.h"
#include "src/mail/MSG/UIBackend/KXAMessageAttachment.h"
#include "src/mail/ui/reader/F2LinkButton.h"
#include "src/mail/ui/reader/F2MessageDisplayControllerDataSource.h"
#include "src/mail/ui/reader/F2MessageRichTextPageHandler.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/Links/F2LinkParser.h"
#include "src/shell/Text/KXNSString.h"
#include "src/mail/ui/reader/F2MessageReaderSettings.h"
#include "src/shell/User/F2UserContext.h"
#include "src/dataservices/news/KXAResearchManager.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "src/theme/F2ThemedInput/F2ThemeWebView.h"
#include "src/theme/GlobalUI/F2LabelAvenirHeavy.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"
#include "src/uihelpers/PhoneNumber/F2PhoneNumberHandler.h"

using namespace platform::ui;

namespace {

void eraseAll(std::string& text, const std::string& what) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what)) text.erase(at, what.size());
}

// `what` in lower-case ASCII, matched in any case.
void eraseAllIgnoringCase(std::string& text, const std::string& what) {
    // Folds only A to Z, byte by byte, so the result does not depend on the locale and the bytes
    // of UTF-8 characters stay as they are.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    // The bound keeps text[at + i] inside the string; a text shorter than `what` is left
    // untouched.
    for (std::size_t at = 0; at + what.size() <= text.size();) {
        bool same = true;
        for (std::size_t i = 0; same && i < what.size(); ++i) same = lower(text[at + i]) == what[i];
        if (same) {
            // `at` stays put after a removal, because the following characters have moved into its
            // place.
            text.erase(at, what.size());
        } else {
            ++at;
        }
    }
}

}  // namespace

// Construction takes two steps because setUp calls shared_from_this, which works only once a
// shared_ptr owns the object; in the constructor it would throw.
std::shared_ptr<F2MessageDisplayWebViewV2> F2MessageDisplayWebViewV2::initWithFrame(const Rect& frame, const std::shared_ptr<F2UserContext>& userContext,
                                                                                   std::weak_ptr<F2MessageDisplayControllerDataSource> dataSource) {
    auto made = std::make_shared<F2MessageDisplayWebViewV2>(frame, userContext, std::move(dataSource));
    made->setUp();
    return made;
}

F2MessageDisplayWebViewV2::F2MessageDisplayWebViewV2(const Rect& frame, const std::shared_ptr<F2UserContext>& userContext,
                                                     std::weak_ptr<F2MessageDisplayControllerDataSource> dataSource)
    : View(frame), m_userContext(userContext), m_dataSource(std::move(dataSource)) {}

// Stops what could still call back: the tap timer, both delayed link checks and the page load.
// Each pointer is tested because an object whose setUp never ran has none of them.
F2MessageDisplayWebViewV2::~F2MessageDisplayWebViewV2() {
    if (m_timer) m_timer->invalidate();
    if (m_delayedLinkCreator) m_delayedLinkCreator->cancelPerform();
    if (m_msg9delayedLinkCreator) m_msg9delayedLinkCreator->cancelPerform();
    if (m_webView) {
        m_webView->stopLoading();
        // The web view is shared and may outlive this object, so it must not keep it as its
        // delegate.
        m_webView->setDelegate({});
    }
}

void F2MessageDisplayWebViewV2::setUp() {
    const auto theme = KXTheme::theme();
    const auto background = theme ? theme->generalBackgroundColor() : Color::black();
    setBackgroundColor(background);
    const auto w = bounds().size.width, h = bounds().size.height;
    auto self = std::static_pointer_cast<F2MessageDisplayWebViewV2>(shared_from_this());

    // Inset by 5 on either side: in a view 320 wide the page runs from 5 to 315. Positions inside
    // the scroll view are therefore 5 less than in this view, which viewWillChangeToPosition takes
    // into account.
    m_webView = F2MenuItemUIWebView::initWithFrame({5, 0, w - 10, h}, self);
    m_webView->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    m_webView->setBackgroundColor(background);
    m_webView->setDataDetectorTypes(DataDetectorTypes::Link);
    m_webView->setOpaque(false);
    m_webView->setScalesPageToFit(true);
    m_webView->scrollView()->setShowsVerticalScrollIndicator(true);
    m_webView->scrollView()->setIndicatorStyle(ScrollViewIndicatorStyle::White);
    // Each message, link validation and picture loads the page anew: no history of them is kept
    // (a reader going through long messages would hold every page it showed).
    m_webView->setKeepsHistory(false);
    m_pageHandler = F2MessageRichTextPageHandler::create();
    m_webView->setPageHandler(m_pageHandler);

    // Starts with no height; headerViewWillChangeToHeight places it and makes room above the page
    // once its height is known.
    m_headerView = F2MessageDisplayHeaderView::initWithFrame({10, 10, w - 20, 0}, m_userContext.lock());
    m_headerView->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    m_headerView->setDelegate(self);

    m_noMessageView = View::create(Rect{0, 140, w, 200});
    m_noMessageView->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleRightMargin);
    m_noMessageIcon = ImageView::create(Image::named("msg_ic_no_msg.png"));
    const auto icon = m_noMessageIcon->image() ? m_noMessageIcon->image()->size() : Size{48, 48};
    m_noMessageIcon->setFrame({(w - icon.width) / 2, 100 - 30 - icon.height / 2, icon.width, icon.height});
    m_noMessageView->addSubview(m_noMessageIcon);
    m_noMessageLabel = F2LabelAvenirHeavy::create(Rect{0, m_noMessageIcon->frame().maxY() - 30, w, 100});
    m_noMessageLabel->setBackgroundColor(Color::clear());
    m_noMessageLabel->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    m_noMessageLabel->setTextAlignment(TextAlignment::Center);
    m_noMessageLabel->setTextColor(UIColorF2Theme::F2tableViewCellSelectedBackgroundColorPad());
    m_noMessageView->addSubview(m_noMessageLabel);
    // Hidden until the screen says what the view shows: a rich body made while the reader switches
    // the body's kind would otherwise show the no-message icon over the message until it is told.
    m_noMessageView->setHidden(true);

    // The header is a child of the scroll view, so it scrolls away vertically with the page. The
    // no-message view is added to this view after the web view, so it lies on top and does not
    // scroll.
    m_webView->scrollView()->addSubview(m_headerView);
    addSubview(m_webView);
    addSubview(m_noMessageView);
    // Without a user context there is no parser, and linkify then returns the text without links.
    if (const auto context = m_userContext.lock()) m_linkParser = F2LinkParser::createWithUserContext(context);

    m_webViewAdapter = F2MessageWebViewAdapter::initWithWebView(m_webView);
    m_webViewAdapter->setDelegate(self);
    m_webViewAdapter->setDisplayViewDelegate(self);

    m_showPicturesButtonLeftMargin = m_webView->frame().size.width / 2 - 150 + 5;
    // Only made here, not added to any view: being in the scroll view is what marks the button as
    // present, and addShowPicturesButton does that when a message has pictures.
    m_showPicturesButton = F2LinkButton::initWithFrame({m_showPicturesButtonLeftMargin, 0, 300, 38});
    m_showPicturesButton->setTitle("Show Pictures");
    m_showPicturesButton->setTitleColor(UIColorF2Theme::F2blue());
    m_showPicturesButton->setBackgroundColor(UIColorF2Theme::F2tableViewCellBackgroundColor());
    m_showPicturesButton->titleLabel()->setFont(UIFontF2Theme::F2avenirHeavy(15).value_or(Font::boldSystemFont(15)));
    // The button and the recognizer belong to this view, so a strong reference in their callbacks
    // would form a cycle and the view would never be destroyed.
    std::weak_ptr<F2MessageDisplayWebViewV2> weak = self;
    m_showPicturesButton->addAction(ControlEvents::TouchUpInside, [weak](Control&, const Event*) {
        if (auto s = weak.lock()) s->didTapShowPictures();
    });
    // Remembered so that layoutSubviews can tell a change of width from other layout passes.
    m_currentWebViewWidth = m_webView->frame().size.width;
    // Only the phone has the toolbar that a single tap shows and a drag hides, hence the
    // recognizer, the scroll delegate and the wider top margin here.
    if (platform::Device::current().idiom() == platform::Device::Idiom::Phone) {
        m_tapRecognizer = TapGestureRecognizer::create([weak](GestureRecognizer& recognizer) {
            if (auto s = weak.lock()) s->m_gestureState = static_cast<int>(recognizer.state());
        });
        m_tapRecognizer->setDelegate(self);
        // It only watches: buttons, pills and links under the finger still get their taps.
        m_tapRecognizer->setCancelsTouchesInView(false);
        addGestureRecognizer(m_tapRecognizer);
        m_webView->scrollView()->setDelegate(self);
        m_headerTopMargin = 6;
    }
    // Registered last: a changed size ends in setBodySize, which needs the adapter made above.
    F2MessageReaderSettings::observeBodyFontSize(m_userContext.lock(), self);
}

// ---- bodies

std::shared_ptr<F2DelayedLinkCreator> F2MessageDisplayWebViewV2::linkify(const std::string& escaped, const std::string& rootId,
                                                                        std::string& withLinks) {
    // Set first, so the caller has usable text even when there is no parser and null is returned.
    withLinks = escaped;
    if (!m_linkParser) return nullptr;
    auto creator = m_linkParser->createDelayedLinkifierForString(escaped, rootId, withLinks);
    creator->setDelegate(std::static_pointer_cast<F2MessageDisplayWebViewV2>(shared_from_this()));
    // The answer arrives later in setValidLinks under the same rootId. The caller keeps the
    // creator in order to cancel it when the text is replaced.
    creator->performAfterDelay(kLinkDelay);
    return creator;
}

void F2MessageDisplayWebViewV2::setBody(const Text& body, bool allowsTextSelection, int style) {
    // The style given here is for this body only; the kept style stays as setStyle left it.
    if (!body) return;
    // Every body uses the root "msgbd_", so a late answer for the previous one would mark links of
    // the same number in the new page. A null body returns before this and leaves the shown
    // message and its pending check alone.
    if (m_delayedLinkCreator) m_delayedLinkCreator->cancelPerform();
    // Style 2 sends the long plain-text flag and style 1 the short one; any other style leaves the
    // flags at 0.
    unsigned flags = 0;
    std::string text = *body;
    if (style == 2) {
        flags = F2MessageRteCodec::kPlainTextLong;
    } else if (style == 1) {
        flags = F2MessageRteCodec::kPlainTextShort;
        // Works on the raw text, so it has to come before the escaping below.
        text = F2MessagePlainTextWebLinkUtil::stringByReplacingNewLineInWebLinks(text);
    }
    std::string withLinks;
    // Escaping comes before linkifying: markup typed in a plain body then shows as text, while the
    // links added afterwards stay real markup.
    m_delayedLinkCreator = linkify(KXNSString::stringByEscapingHTMLEntities(text), "msgbd_", withLinks);
    setHtmlMessageText(withLinks, allowsTextSelection, flags, false);
}

void F2MessageDisplayWebViewV2::setBodyHtml(const Text& html, bool allowsTextSelection, bool isFromInternet, bool showPictures,
                                            const std::vector<std::shared_ptr<KXAMessageAttachment>>& hiddenAttachments) {
    if (!html) return;
    // Must precede the page: once its pictures are reported, downloadAndShowImages looks them up
    // in m_attachments, which would still be the previous message's.
    setAttachments(hiddenAttachments);
    setHtmlMessageText(*html, allowsTextSelection, isFromInternet ? static_cast<unsigned>(F2MessageRteCodec::kInternet) : 0u, showPictures);
}

void F2MessageDisplayWebViewV2::setHtmlMessageText(const std::string& html, bool selection, unsigned flags, bool showPictures) {
    m_webView->clearPageSelection();  // the selection was the previous message's
    resetHeaderScrollPosition();
    // The zoom is the setting divided by the default size, so a setting equal to kDefaultFontSize
    // gives 1.0 and one half as large again gives 1.5.
    m_webViewAdapter->setViewMessageHtml(html, selection, flags, std::nullopt, showPictures, m_textFontSizeSetting / kDefaultFontSize);
}

void F2MessageDisplayWebViewV2::setMsg9(const std::string& text) {
    // Has its own creator and root "msg9_", so that replacing this text does not cancel the body's
    // link check, nor the body this one.
    if (m_msg9delayedLinkCreator) m_msg9delayedLinkCreator->cancelPerform();
    std::string withLinks;
    m_msg9delayedLinkCreator = linkify(KXNSString::stringByEscapingHTMLEntities(text), "msg9_", withLinks);
    m_webViewAdapter->setMsg9Html(withLinks, m_textFontSizeSetting / kDefaultFontSize);
}

// Serves both link checks; linkRootId tells them apart. A key "3" under "msgbd_" becomes the
// element id "msgbd_3". Only the ids go to the page, the mapped addresses are not used here, and
// an empty answer changes nothing.
void F2MessageDisplayWebViewV2::setValidLinks(const std::map<std::string, std::string>& validLinks, const std::string& linkRootId) {
    if (validLinks.empty()) return;
    std::vector<std::string> ids;
    for (const auto& [index, url] : validLinks) ids.push_back(linkRootId + index);
    m_webViewAdapter->setValidLinks(ids);
}

void F2MessageDisplayWebViewV2::setBodySize(float size) {
    // Kept as well as applied: setZoom changes the page now, and the next body or msg9 text is
    // scaled from the stored value. The size is taken as given, with no limits applied here.
    m_textFontSizeSetting = size;
    m_webViewAdapter->setZoom(size / kDefaultFontSize);
}

void F2MessageDisplayWebViewV2::setAttachments(const std::vector<std::shared_ptr<KXAMessageAttachment>>& attachments) {
    m_attachments = attachments;
    // The downloads held so far were for the previous message's pictures.
    m_imageDownloads.clear();
}

// Stops the tap timer first, so that a tap on the old message cannot bring up the toolbar after it
// is gone. setMsg9 is used because it also cancels that text's pending link check.
void F2MessageDisplayWebViewV2::clear() {
    if (m_timer) m_timer->invalidate();
    m_timer.reset();
    setMsg9("");
    m_webViewAdapter->clearContents();
    m_headerView->clearAll();
    m_imageDownloads.clear();
}

// Empties the page only; the header and the picture downloads stay, unlike in clear().
void F2MessageDisplayWebViewV2::clearMsg9AndBody() { m_webViewAdapter->clearContents(); }

void F2MessageDisplayWebViewV2::showNoMessageAvailableLabel() {
    m_noMessageView->setHidden(false);
    m_headerView->setHidden(true);
    // Hidden, not removed: the button keeps its superview, so it still counts as present and the
    // space above the page is unchanged when hideNoMessageAvailableLabel shows it again.
    m_showPicturesButton->setHidden(true);
}

void F2MessageDisplayWebViewV2::hideNoMessageAvailableLabel() {
    m_noMessageView->setHidden(true);
    m_headerView->setHidden(false);
    m_showPicturesButton->setHidden(false);
}

void F2MessageDisplayWebViewV2::setNoMessagesAvailableText(const std::string& text) { m_noMessageLabel->setText(text); }

void F2MessageDisplayWebViewV2::layoutSubviews() {
    View::layoutSubviews();
    m_headerView->setNeedsLayout();
    m_showPicturesButtonLeftMargin = m_webView->frame().size.width / 2 - 150 + 5;
    auto f = m_showPicturesButton->frame();
    f.origin.x = m_showPicturesButtonLeftMargin;
    m_showPicturesButton->setFrame(f);
    // A new width, as after a rotation, needs the message laid out again; a change of height alone
    // does not. While no page is loaded the old width is kept, so a later pass still sees the
    // difference.
    if (m_webViewAdapter->isWebPageLoaded() && m_webView->frame().size.width != m_currentWebViewWidth) {
        m_webViewAdapter->reloadMessage();
        // Without this every later layout pass would reload the message.
        m_currentWebViewWidth = m_webView->frame().size.width;
    }
}

// ---- header above the page and pictures

void F2MessageDisplayWebViewV2::animateAfterLayoutChange(double height, double duration) {
    // `c` is the height of all that stands above the page. On the phone, a header of 100 alone
    // gives c = 100, header y = -104 and a top inset of 110. With the button, 38 high, c = 142,
    // the header is at -146, the button at -42, and the inset is 152.
    double c = height;
    if (isShowPictureButtonPresent()) c = height + m_showPicturesButton->frame().size.height + 4;
    auto f = m_headerView->frame();
    f.origin.y = -(c + 4);
    f.size.height = height;
    const auto scroll = m_webView->scrollView();
    const auto header = m_headerView;
    const double top = c + m_headerTopMargin + 4;
    // Captures copies and shared pointers, so the block stays valid however long the animation
    // keeps it.
    const auto place = [header, scroll, f, top] {
        header->setFrame(f);
        scroll->setContentInset({top, 0, 10, 0});
    };
    if (duration > 0) {
        View::animate(duration, place);
    } else {
        place();
    }
    // The button goes 4 below the header's new frame `f`, not the current one, and moves at once
    // even when the header is animated.
    if (isShowPictureButtonPresent()) {
        auto b = m_showPicturesButton->frame();
        b.origin.y = f.maxY() + 4;
        m_showPicturesButton->setFrame(b);
    }
    // Scrolls back up to show the header from its top and keeps the horizontal position. Every
    // change of the header's height therefore returns the reader to the top of the message.
    scroll->setContentOffset({scroll->contentOffset().x, -(c + m_headerTopMargin + 8)});
}

void F2MessageDisplayWebViewV2::headerViewWillChangeToHeight(F2MessageDisplayHeaderView&, double height) { animateAfterLayoutChange(height, 0); }

// The superview is the only record of presence; a hidden button still counts.
bool F2MessageDisplayWebViewV2::isShowPictureButtonPresent() const { return m_showPicturesButton->superview() != nullptr; }

void F2MessageDisplayWebViewV2::addShowPicturesButton() {
    // Returning early also spares the reader the jump to the top that a new layout brings.
    if (isShowPictureButtonPresent()) return;
    m_webView->scrollView()->insertSubviewBelow(m_showPicturesButton, m_headerView.get());
    // After the insertion, because the layout adds the button's height only when the button is in
    // the view.
    animateAfterLayoutChange(m_headerView->frame().size.height, 0);
}

void F2MessageDisplayWebViewV2::removeShowPicturesButton(bool animated) {
    if (!isShowPictureButtonPresent()) return;
    m_showPicturesButton->removeFromSuperview();
    // The button is already out, so the layout closes the gap it left, over one second when
    // animated.
    animateAfterLayoutChange(m_headerView->frame().size.height, animated ? 1.0 : 0);
}

// Decides what happens to pictures once the page's content is known. With showPictures they are
// fetched and shown at once; otherwise the button is offered. A message without pictures loses a
// button left from the one before.
void F2MessageDisplayWebViewV2::handleMsgContentInfo(bool hasExternalImages, const std::optional<std::vector<std::string>>& internalImages,
                                                     const std::optional<std::string>&, bool showPictures) {
    const bool anyInternal = internalImages && !internalImages->empty();
    if (hasExternalImages || anyInternal) {
        // Kept for didTapShowPictures, which needs the same ids when the user asks later. With
        // external pictures only, the list is empty and nothing is downloaded, yet the page is
        // still told to show its pictures.
        m_internalImages = internalImages;
        if (showPictures) {
            downloadAndShowImages(m_internalImages.value_or(std::vector<std::string>{}));
            m_webViewAdapter->showPictures();
            removeShowPicturesButton(false);
        } else {
            addShowPicturesButton();
        }
    } else {
        removeShowPicturesButton(false);
    }
}

// Takes the same path as handleMsgContentInfo with pictures allowed, but first records the choice
// with the data source and the adapter. The removal is animated because the user is looking at the
// button.
void F2MessageDisplayWebViewV2::didTapShowPictures() {
    if (const auto dataSource = m_dataSource.lock()) dataSource->setShowPicturesForSelectedMessage();
    m_webViewAdapter->setShowPicturesSet(true);
    downloadAndShowImages(m_internalImages.value_or(std::vector<std::string>{}));
    m_webViewAdapter->showPictures();
    removeShowPicturesButton(true);
}

void F2MessageDisplayWebViewV2::downloadAndShowImages(const std::vector<std::string>& ids) {
    const auto context = m_userContext.lock();
    const auto research = context ? context->researchManager() : nullptr;
    if (!research) return;
    auto self = std::static_pointer_cast<F2MessageDisplayWebViewV2>(shared_from_this());
    for (const auto& id : ids) {
        for (const auto& attachment : m_attachments) {
            // The page may name a picture by its descriptor or by its content id, so either one
            // matches. An id that fits no attachment is skipped, and one that fits several starts
            // a download for each.
            if (!attachment || (id != attachment->descriptor() && id != attachment->imageContentId())) continue;
            auto download = F2Dwnld::initWithResearchManger(research, attachment);
            if (!download) continue;
            download->setDelegate(self);
            // The view keeps the downloads until setAttachments or clear empties the list.
            m_imageDownloads.push_back(std::move(download));
        }
    }
}

void F2MessageDisplayWebViewV2::downloadComplete(const std::string& filePath, const std::string& descriptor, const std::string& imageContentId) {
    // Both names are passed on because the page may have used either for this picture.
    m_webViewAdapter->setImageDescriptor(descriptor, filePath, imageContentId);
}

// Moves a child of the scroll view along with the horizontal scroll, so that it seems to stand
// still while the page slides under it. With an offset of 10 the header is at 5 when unscrolled
// and at 35 after scrolling 30 to the right.
void F2MessageDisplayWebViewV2::viewWillChangeToPosition(platform::ui::View& view, double position, double initialOffset) {
    auto f = view.frame();
    // Only a real move: a scroll straight down leaves the view alone (and a slide under way with it).
    if (f.origin.x == position + initialOffset - 5) return;
    f.origin.x = position + initialOffset - 5;
    view.setFrame(f);
}

// For a new message: puts the header back at x = 5, where the last page may have been scrolled
// sideways.
void F2MessageDisplayWebViewV2::resetHeaderScrollPosition() { viewWillChangeToPosition(*m_headerView, 0, 10); }

void F2MessageDisplayWebViewV2::handleOnScroll(double x) {
    viewWillChangeToPosition(*m_headerView, x, 10);
    // The margin includes the 5 that is taken off again: in a web view 310 wide it is 10, which
    // puts the 300 wide button at 5, centred.
    viewWillChangeToPosition(*m_showPicturesButton, x, m_showPicturesButtonLeftMargin);
}

// ---- the phone's toolbar

bool F2MessageDisplayWebViewV2::shouldReceiveTouch(GestureRecognizer&, Touch& touch) {
    // A single tap cannot be told from the first half of a double tap, so it waits half a second
    // in m_timer. A second tap within that time cancels it, and the toolbar stays as it was.
    if (touch.tapCount() == 1) {
        if (m_timer) m_timer->invalidate();
        std::weak_ptr<F2MessageDisplayWebViewV2> weak = std::static_pointer_cast<F2MessageDisplayWebViewV2>(shared_from_this());
        m_timer = platform::RunLoop::main().scheduleTimer(0.5, false, [weak](platform::Timer&) {
            if (auto s = weak.lock()) s->handleSingleTap();
        });
        // Overwrites the state left by the last tap; handleSingleTap judges by what the recognizer
        // has reported by the time the timer fires.
        m_gestureState = 1;
        return true;
    }
    if (touch.tapCount() >= 2 && m_timer) {
        m_timer->invalidate();
        m_timer.reset();
    }
    return false;
}

// Returning true lets the web view's own recognizers work beside this one. The state is noted here
// too, for handleSingleTap.
bool F2MessageDisplayWebViewV2::shouldRecognizeSimultaneously(GestureRecognizer& recognizer, GestureRecognizer&) {
    m_gestureState = static_cast<int>(recognizer.state());
    return true;
}

void F2MessageDisplayWebViewV2::handleSingleTap() {
    // The timer fires once and is spent; dropping it lets shouldReceiveTouch see that no tap is
    // waiting.
    m_timer.reset();
    if (m_gestureState == static_cast<int>(GestureState::Recognized)) didTapMessageDisplayView();
}

void F2MessageDisplayWebViewV2::didTapMessageDisplayView() {
    if (auto d = displayViewDelegate()) d->messageDisplayViewShouldShowToolbar(*this);
}

void F2MessageDisplayWebViewV2::willBeginDragging(ScrollView&) {
    if (auto d = displayViewDelegate()) d->messageDisplayViewShouldHideToolbar(*this);
}

// ---- link taps

void F2MessageDisplayWebViewV2::handleKxaCommandLinkSelected(const std::string& value, const std::string&) {
    const auto context = m_userContext.lock();
    const auto commands = context ? context->commandSystem() : nullptr;
    const auto command = commands ? commands->commandWithString(value) : nullptr;
    const auto delegate = displayViewDelegate();
    // The command must be known, be parseable and have a delegate to go to. If any of these fails,
    // even because the user context is gone, the user gets the alert instead of a tap that does
    // nothing.
    if (command && commands->canParseCommand(command) && delegate) {
        delegate->messageDisplayViewDidTapHref(*this, value);
        return;
    }
    auto alert = F2AlertView::create("", "The message link is not supported on this device");
    alert->addButtonWithTitle("OK", [] {});
    alert->show();
}

// Callers must have checked the scheme: anything other than the application's own is handed to the
// system as it is. An address that cannot be parsed is dropped.
void F2MessageDisplayWebViewV2::openOutside(const std::string& href) {
    const auto url = platform::Url::parse(href);
    if (!url) return;
    const auto scheme = platform::text::toLower(url->scheme());
    if (scheme == platform::text::toLower(F2URLConstants::urlScheme())) {
        // The application's own addresses go to its own URL handling.
        if (const auto context = m_userContext.lock()) context->handleURL(*url);
        return;
    }
    KestrolanUIApplication::sharedApplication().openURL(*url);
}

void F2MessageDisplayWebViewV2::handleWebCommandLinkSelected(const std::string& href, const std::string& text) {
    const auto lowered = platform::text::toLower(href);
    // Lower-cased only for the tests; what is passed on keeps the case the message used.
    if (lowered.rfind("mailto", 0) == 0) {
        // The scheme in whatever case the message wrote it: "MAILTO:" names the same address.
        std::string address = href;
        eraseAllIgnoringCase(address, "mailto:");
        // "MAILTO:ann" becomes the command "MSGE ann", which the delegate handles like any tapped
        // command.
        if (auto d = displayViewDelegate()) d->messageDisplayViewDidTapHref(*this, "MSGE " + address);
        return;
    }
    if (lowered.rfind("tel", 0) == 0) {
        std::string number = href;
        eraseAll(number, "tel:");
        // A number from a message: the in-house pattern also reaches the office phone.
        F2PhoneNumberHandler::callPhoneNumberMsg(number, true, m_userContext.lock());
        return;
    }
    const auto url = platform::Url::parse(href);
    // An address that cannot be parsed gets an empty scheme and so is refused below.
    const auto scheme = url ? platform::text::toLower(url->scheme()) : std::string();
    const bool own = scheme == platform::text::toLower(F2URLConstants::urlScheme());
    // Only web addresses leave the application; any other scheme a message names is refused.
    if (!own && scheme != "http" && scheme != "https") {
        KXLOG_INFO(KXConsoleCategory::MESSAGE, "Refused link %s", href.c_str());
        return;
    }
    std::string bare = href;
    eraseAll(bare, "http://");
    if (own || text == bare || text == href) {
        openOutside(href);
        return;
    }
    std::weak_ptr<F2MessageDisplayWebViewV2> weak = std::static_pointer_cast<F2MessageDisplayWebViewV2>(shared_from_this());
    auto alert = F2AlertView::create("Visiting External Site", href + "\n Do you wish to continue?");
    alert->addButtonWithTitle("No", [] {});
    // The alert may be answered after this view is gone, hence the weak pointer and the copied
    // address.
    alert->addButtonWithTitle("Yes", [weak, href] {
        if (auto s = weak.lock()) s->openOutside(href);
    });
    alert->show();
}

void F2MessageDisplayWebViewV2::headerViewDidTapStar(F2MessageDisplayHeaderView&) {
    if (auto d = displayViewDelegate()) d->messageDisplayViewDidTapStar(*this);
}

void F2MessageDisplayWebViewV2::headerViewDidTapPerson(F2MessageDisplayHeaderView&, const std::shared_ptr<KXAMessagePerson>& person,
                                                       F2MessageDecoratedPresenceButton& button) {
    if (auto d = displayViewDelegate()) d->messageDisplayViewDidTapPerson(*this, person, button);
}

void F2MessageDisplayWebViewV2::headerViewDidTapAttachment(F2MessageDisplayHeaderView&, const std::shared_ptr<KXAMessageAttachment>& attachment) {
    if (auto d = displayViewDelegate()) d->messageDisplayViewDidTapAttachment(*this, attachment);
}

void F2MessageDisplayWebViewV2::headerViewDidTapRetryUploadingAttachment(F2MessageDisplayHeaderView&,
                                                                         const std::shared_ptr<F2FileUploadDocument>& document) {
    if (auto d = displayViewDelegate()) d->messageDisplayViewDidTapRetryUploadingAttachment(*this, document);
}

void F2MessageDisplayWebViewV2::keyValueUpdated(F2KeyValueStore&, const std::shared_ptr<const F2KeyValueStoreContext>& updated) {
    // An update that carries no body size leaves the current one alone.
    if (const auto size = F2MessageReaderSettings::syncedBodyFontSize(updated)) setBodySize(*size);
}

void F2MessageDisplayWebViewV2::selectAll() {
    // The menu acts on a selection, so it is not shown when the page could not make one.
    if (!m_webViewAdapter->selectAll()) {
        KXLOG_ERROR(KXConsoleCategory::MESSAGE, "Failed to select all message");
        return;
    }
    auto& menu = platform::ui::MenuController::shared();
    // A frame is in the coordinates of the superview, so the superview has to be the view named
    // here.
    menu.setTargetRect(m_webView->frame(), m_webView->superview());
    menu.setMenuVisible(true, true);
}

// False as well before setUp has made the page handler.
bool F2MessageDisplayWebViewV2::selectionAllowed() const { return m_pageHandler && m_pageHandler->selectionEnabled(); }

// Select All selects the message's body in the page.
std::string F2MessageDisplayWebViewV2::selectedPageHtml() const { return m_pageHandler ? m_pageHandler->bodyHtml() : std::string(); }
