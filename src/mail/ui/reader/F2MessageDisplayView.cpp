/*
 * Shows one plain-text message as a scrolling column: the header block, a msg9 label and the body
 * label, with links and commands marked in the text. A body goes through setBody, which styles a
 * short one at once; for a long one it shows the beginning and later has setFullBody style the
 * whole on a background queue. The holder behind m_msgBody, guarded by a mutex, names the current
 * body, and background work compares against it so that a late result for a replaced body is
 * dropped. Events from the header and the labels are passed on to the display view's own delegate.
 * View state belongs to the main thread; the queue works from captured values.
 */
#include "src/mail/ui/reader/F2MessageDisplayView.h"

#include "platform/app/Application.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/ThreadChecker.h"
#include "platform/foundation/Url.h"
#include "platform/text/Utf16.h"
#include "platform/ui/DataDetector.h"
#include "platform/ui/Label.h"
#include "src/mail/reader/F2MessagePlainTextLinkScanner.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/Text/KXNSString.h"
#include "src/mail/ui/reader/F2MessageReaderSettings.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/F2AttributedLabel/F2AttributedLabel.h"
#include "src/theme/F2AttributedLabel/F2AttributedLabelContext.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "src/theme/GlobalUI/F2LabelAvenirHeavy.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using namespace platform::ui;

namespace {

// Falls back to the italic system font of the same size when the theme font can't be had.
Font messageFont(double size) { return UIFontF2Theme::F2kestrolanUnicodeI(size).value_or(Font::italicSystemFont(size)); }

// One serial queue serves all display views, so long bodies are styled one after another. A job
// whose body has been replaced before its turn costs little more than its first comparison.
const std::shared_ptr<platform::dispatch::Queue>& stylingQueue() {
    static const auto queue = platform::dispatch::Queue::serial(F2MessageDisplayView::kQueueLabel);
    return queue;
}

// Built on first use and then kept. Both the main thread, through setBody, and the styling queue,
// through setFullBody, reach it, and the language guarantees that a local static is initialized
// once even if they arrive together.
const DataDetector& linkDetector() {
    static const auto detector = DataDetector::create(DataDetectorTypes::Link | DataDetectorTypes::Address);
    return *detector;
}

// Text that doesn't parse as a URL counts as not openable, so it stays unmarked.
bool canOpen(const std::string& urlText) {
    const auto url = platform::Url::parse(urlText);
    return url && platform::Application::shared().canOpenUrl(*url);
}

// Adds a run on top of those already present and doesn't replace them, so the order of calls
// decides which link wins. The range counts UTF-16 units, like the others in the string.
void markLink(AttributedString& s, platform::text::Range range, const std::string& value) {
    TextAttributes attributes;
    attributes.color = UIColorF2Theme::F2blue();
    attributes.link = value;
    s.runs.push_back({range, attributes});
}

// The .0 matters: 90 / 255 in integers would be 0 and make the colour black.
const Color kSelectionColor = Color::rgb(90 / 255.0, 100 / 255.0, 120 / 255.0);

}  // namespace

// Construction takes two steps because setUp calls shared_from_this, which needs a shared pointer
// to own the object already; inside the constructor it would throw.
std::shared_ptr<F2MessageDisplayView> F2MessageDisplayView::initWithFrame(const Rect& frame, const std::shared_ptr<F2UserContext>& userContext) {
    auto made = std::make_shared<F2MessageDisplayView>(frame, userContext);
    made->setUp();
    return made;
}

F2MessageDisplayView::F2MessageDisplayView(const Rect& frame, const std::shared_ptr<F2UserContext>& userContext)
    : ScrollView(frame), m_userContext(userContext) {}

// The last reference has to be released on the main thread, which is why background work captures
// the view weakly. The labels may outlive the view if someone else holds them, so they are
// detached first. The null checks cover a view destroyed before setUp made its labels.
F2MessageDisplayView::~F2MessageDisplayView() {
    platform::assertMainThread("F2MessageDisplayView::~F2MessageDisplayView");
    if (m_msg9View) m_msg9View->setDelegate({});
    if (m_bodyView) m_bodyView->setDelegate({});
}

void F2MessageDisplayView::setUp() {
    const auto theme = KXTheme::theme();
    const auto background = theme ? theme->generalBackgroundColor() : Color::black();
    setBackgroundColor(background);
    setAlwaysBounceVertical(true);
    setIndicatorStyle(ScrollViewIndicatorStyle::White);
    auto self = std::static_pointer_cast<F2MessageDisplayView>(shared_from_this());
    // The qualified call sets the scroll view's delegate, which is separate from the one
    // displayViewDelegate returns. The view listens to its own scrolling in order to tell the body
    // label about it.
    ScrollView::setDelegate(self);
    const auto w = bounds().size.width;

    // The frames set here are provisional and layoutSubviews restacks them. At a width of 320 the
    // header is 302 wide and spans y 6 to 16; if it keeps that height, msg9 starts at 22 and ends
    // at 32, and the body starts at 38.
    m_messageDisplayHeaderView = F2MessageDisplayHeaderView::initWithFrame({9, 6, w - 18, 10}, m_userContext.lock());
    m_messageDisplayHeaderView->setDelegate(self);
    m_messageDisplayHeaderView->setBackgroundColor(background);
    m_messageDisplayHeaderView->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    addSubview(m_messageDisplayHeaderView);

    m_msg9View = F2AttributedLabel::create({14, m_messageDisplayHeaderView->frame().maxY() + 6, w - 28, 10});
    m_msg9View->setDelegate(self);
    m_msg9View->setBackgroundColor(background);
    m_msg9View->setAllowsTextSelection(false);
    m_msg9View->setTextSelectionColor(kSelectionColor);
    m_msg9View->setOpaque(true);
    m_msg9View->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    addSubview(m_msg9View);

    m_bodyView = F2AttributedLabel::create({14, m_msg9View->frame().maxY() + 6, w - 28, 200}, true);
    m_bodyView->setClipsToBounds(true);
    m_bodyView->setDelegate(self);
    m_bodyView->setBackgroundColor(background);
    m_bodyView->setTextSelectionColor(kSelectionColor);
    m_bodyView->setTextHighlightColor(kSelectionColor);
    m_bodyView->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    m_bodyView->setAccessibilityIdentifier("messageBody");
    addSubview(m_bodyView);

    m_noMessageLabel = F2LabelAvenirHeavy::create(Rect{0, 30, w, 44});
    m_noMessageLabel->setTextAlignment(TextAlignment::Center);
    m_noMessageLabel->setBackgroundColor(Color::clear());
    m_noMessageLabel->setTextColor(UIColorF2Theme::F2gray8());
    m_noMessageLabel->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    m_noMessageLabel->setHidden(true);
    addSubview(m_noMessageLabel);
    // Comes last, so the labels already exist when a change of font size reaches keyValueUpdated.
    F2MessageReaderSettings::observeBodyFontSize(m_userContext.lock(), self);
}

// ---- text

std::vector<TextRun> F2MessageDisplayView::commandLinks(const std::string& text) const {
    std::vector<TextRun> runs;
    const auto context = m_userContext.lock();
    const auto commands = context ? context->commandSystem() : nullptr;
    // Without a user context or a command system no braces become links, and the text still shows
    // as plain text.
    if (!commands) return runs;
    std::vector<platform::text::Range> ranges;
    KXNSString::putBracedTextInSet(text, nullptr, &ranges);
    // A scratch string without text, there just so that markLink can build the runs; the runs
    // alone are returned.
    AttributedString marks;
    for (const auto& range : ranges) {
        const auto command = platform::text::substring(text, range);
        if (commands->canParseCommandString(command)) markLink(marks, range, command);
    }
    return marks.runs;
}

// Works from its arguments and touches no view state, so setFullBody can call it on the styling
// queue. The commands must have been found beforehand on the main thread.
AttributedString F2MessageDisplayView::attributedStringFromText(const std::string& text, bool forMsg9, std::vector<TextRun> commands,
                                                                float bodySize, int style) {
    AttributedString s(text);
    TextAttributes whole;
    whole.color = forMsg9 ? UIColorF2Theme::F2green2() : UIColorF2Theme::F2amber();
    // The msg9 text is two points smaller than the body: with a body size of 16 it is set at 14.
    whole.font = messageFont(forMsg9 ? bodySize - 2 : bodySize);
    // Ranges count UTF-16 units and not bytes. The letter a followed by one emoji outside the
    // basic plane takes 5 bytes in UTF-8 but has length 3 here.
    const auto length = platform::text::utf16Length(text);
    // The base run covers the whole text and must come first, or its colour would lie over the
    // links.
    s.runs.push_back({{0, length}, whole});
    // Web links, then e-mail addresses, then commands: a later mark wins where they overlap.
    if (style == 1) {
        for (const auto& link : F2MessagePlainTextLinkScanner::shortStyleWebLinks(text))
            if (canOpen(link.urlText)) markLink(s, link.range, link.urlText);
    } else {
        for (const auto& match : linkDetector().matches(text)) {
            // A match may carry no URL of its own, in which case the link text is derived from the
            // matched range.
            const auto urlText = match.url ? match.url->string() : F2MessagePlainTextLinkScanner::urlTextFromRange(text, match.range, false);
            if (canOpen(urlText)) markLink(s, match.range, urlText);
        }
    }
    // The link value is a command, MSGE with the address after it, and not a URL, so it skips the
    // canOpen check that web links pass through.
    for (const auto& range : F2MessagePlainTextLinkScanner::emailAddressRanges(text))
        markLink(s, range, "MSGE " + platform::text::substring(text, range));
    for (auto& run : commands) s.runs.push_back(std::move(run));
    return s;
}

// The main-thread form: it gathers the commands, font size and style from the view and hands them
// to the overload that needs no view.
AttributedString F2MessageDisplayView::attributedStringFromText(const std::string& text, bool forMsg9) const {
    return attributedStringFromText(text, forMsg9, commandLinks(text), m_bodySize, m_style);
}

void F2MessageDisplayView::setMsg9(const std::string& text) { m_msg9View->setAttributedString(attributedStringFromText(text, true)); }

// Returns a copy of the handle taken under the lock, so the caller can go on using it after
// another body is set.
F2MessageDisplayView::Text F2MessageDisplayView::msgBody() const {
    std::lock_guard lock(m_msgBody->mutex);
    return m_msgBody->body;
}

void F2MessageDisplayView::setMsgBody(Text body) {
    std::lock_guard lock(m_msgBody->mutex);
    m_msgBody->body = std::move(body);
}

void F2MessageDisplayView::setBody(const Text& body, bool allowsTextSelection) {
    // Compares the handles and not the characters: equal text behind another handle is set again.
    // A null body never returns early, so it always empties the label.
    if (body && body == msgBody()) return;
    // The selection goes before the text, because its range refers to the old text and could lie
    // outside the new one.
    m_bodyView->setSelectedRange({platform::text::Range::notFound, 0});
    m_bodyView->setAttributedString(AttributedString());
    // From here on a styling job for the old body no longer matches the holder and gives up at its
    // next comparison.
    setMsgBody(nullptr);
    cancelPendingRequests();
    setMsgBody(body);
    // The conditional produces a temporary, a copy of the text or an empty string, and binding it
    // to the reference keeps it alive to the end of the method.
    const std::string& full = body ? *body : std::string();
    std::string shown = full;
    if (platform::text::utf16Length(full) > kSynchronousCharacters) {
        // Cut at a whole character: the offset goes back to the start of a surrogate pair.
        shown = full.substr(0, platform::text::utf16ToUtf8Offset(full, kSynchronousCharacters));
        std::weak_ptr<F2MessageDisplayView> weak = std::static_pointer_cast<F2MessageDisplayView>(shared_from_this());
        const auto generation = m_requestGeneration;
        // The beginning goes on screen now and the full text is styled after the delay. The
        // generation is read after cancelPendingRequests above, and the timer does nothing if the
        // number has changed by the time it fires.
        platform::dispatch::Queue::main()->after(kCompletionDelay, [weak, body, generation] {
            auto self = weak.lock();
            if (self && self->m_requestGeneration == generation) self->setFullBody(body);
        });
    }
    m_bodyView->setAllowsTextSelection(allowsTextSelection);
    m_bodyView->setAttributedString(attributedStringFromText(shown, false));
}

void F2MessageDisplayView::setBody(const Text& body, bool allowsTextSelection, int style) {
    // Stored before the call because setBody reads m_style while it styles the text.
    m_style = style;
    setBody(body, allowsTextSelection);
}

// Replaces the shortened text with the whole body. The body must not be null, since it is
// dereferenced at once; the timer in setBody meets this because a null body is never long enough
// to start it. Width, size and style are copied here so that the queue doesn't read the view.
void F2MessageDisplayView::setFullBody(const Text& body) {
    cancelPendingRequests();
    std::weak_ptr<F2MessageDisplayView> weak = std::static_pointer_cast<F2MessageDisplayView>(shared_from_this());
    const double width = m_bodyView->bounds().size.width;
    const float size = m_bodySize;
    const int style = m_style;
    // Braced commands are found and checked here: the command system lives on the main thread.
    auto commands = commandLinks(*body);
    std::weak_ptr<F2AttributedLabel> label = m_bodyView;
    // The queue holds neither the view nor its label: it compares against the shared holder, and
    // only the main queue locks the view again.
    const auto held = m_msgBody;
    // Captures the shared holder by value, so the comparison still works if the view is destroyed
    // during styling. The mutex is needed because setMsgBody writes on the main thread while this
    // reads on the queue.
    const auto current = [held] {
        std::lock_guard lock(held->mutex);
        return held->body;
    };
    stylingQueue()->async([weak, current, body, width, size, style, commands = std::move(commands), label] {
        // Checked before and after styling, as both the styling and the building of the context
        // can be long work for a body nobody will see.
        if (current() != body) return;
        auto attributed = attributedStringFromText(*body, false, commands, size, style);
        if (current() != body) return;
        auto context = F2AttributedLabelContext::create(std::move(attributed), width, label, messageFont(size), UIColorF2Theme::F2amber());
        // Labels are changed on the main queue alone. The last comparison happens there because
        // the body may have changed after the queue's check: if A was styled while B was set, the
        // holder names B and A's context is dropped.
        platform::dispatch::Queue::main()->async([weak, body, context] {
            auto self = weak.lock();
            if (self && self->msgBody() == body) self->m_bodyView->setLabelContext(context);
        });
    });
}

// Setting the holder to null also stops styling already under way, because the body such a job
// compares with is never null.
void F2MessageDisplayView::clear() {
    cancelPendingRequests();
    m_messageDisplayHeaderView->clearAll();
    m_msg9View->setAttributedString(AttributedString());
    m_bodyView->setSelectedRange({platform::text::Range::notFound, 0});
    m_bodyView->setAttributedString(AttributedString());
    setMsgBody(nullptr);
}

// Clears before hiding, so no old message is left in the column behind the label.
void F2MessageDisplayView::showNoMessageAvailableLabel() {
    clear();
    m_messageDisplayHeaderView->setHidden(true);
    m_noMessageLabel->setHidden(false);
}

// Restores visibility only. The content was emptied when the label was shown, so the header, msg9
// and body have to be filled again.
void F2MessageDisplayView::hideNoMessageAvailableLabel() {
    m_messageDisplayHeaderView->setHidden(false);
    m_noMessageLabel->setHidden(true);
}

void F2MessageDisplayView::viewDidDisappear(bool) { m_bodyView->setSelectedRange({platform::text::Range::notFound, 0}); }

void F2MessageDisplayView::setNoMessagesAvailableText(const std::string& text) { m_noMessageLabel->setText(text); }

// Stacks the column from the top, each label 6 points below the one above, so the header and msg9
// must have their final heights before the body is placed. If the header ends at 16 and msg9 is 40
// high, msg9 spans 22 to 62 and the body starts at 68. The scrollable height ends exactly at the
// bottom of the body.
void F2MessageDisplayView::layoutSubviews() {
    ScrollView::layoutSubviews();
    auto msg9 = m_msg9View->frame();
    msg9.origin.y = m_messageDisplayHeaderView->frame().maxY() + 6;
    m_msg9View->setFrame(msg9);
    auto body = m_bodyView->frame();
    body.origin.y = m_msg9View->frame().maxY() + 6;
    m_bodyView->setFrame(body);
    setContentSize({bounds().size.width, m_bodyView->frame().maxY()});
}

// ---- events

void F2MessageDisplayView::attributedLabelTextDidChange(F2AttributedLabel& label) {
    auto f = label.frame();
    f.size.height = label.textSize().height;
    label.setFrame(f);
    setNeedsLayout();
}

// The link may be a web URL, an MSGE command or a braced command, as marked in
// attributedStringFromText, and the receiver has to tell them apart. With no delegate the tap is
// dropped.
void F2MessageDisplayView::attributedLabelOpenLink(F2AttributedLabel&, const std::string& link) {
    if (auto d = displayViewDelegate()) d->messageDisplayViewDidTapHref(*this, link);
}

void F2MessageDisplayView::attributedLabelDefineWord(F2AttributedLabel&, const std::string& text) {
    if (auto d = displayViewDelegate()) d->messageDisplayViewDidTapDefineWord(*this, text);
}

void F2MessageDisplayView::headerViewDidTapStar(F2MessageDisplayHeaderView&) {
    if (auto d = displayViewDelegate()) d->messageDisplayViewDidTapStar(*this);
}

void F2MessageDisplayView::headerViewDidTapPerson(F2MessageDisplayHeaderView&, const std::shared_ptr<KXAMessagePerson>& person,
                                                  F2MessageDecoratedPresenceButton& button) {
    if (auto d = displayViewDelegate()) d->messageDisplayViewDidTapPerson(*this, person, button);
}

void F2MessageDisplayView::headerViewDidTapAttachment(F2MessageDisplayHeaderView&, const std::shared_ptr<KXAMessageAttachment>& attachment) {
    if (auto d = displayViewDelegate()) d->messageDisplayViewDidTapAttachment(*this, attachment);
}

void F2MessageDisplayView::headerViewDidTapRetryUploadingAttachment(F2MessageDisplayHeaderView&,
                                                                    const std::shared_ptr<F2FileUploadDocument>& document) {
    if (auto d = displayViewDelegate()) d->messageDisplayViewDidTapRetryUploadingAttachment(*this, document);
}

// Runs for each scroll event and not just the first, so the body label must accept repeated calls
// before a stop arrives.
void F2MessageDisplayView::didScroll(ScrollView&) { m_bodyView->parentViewDidBeginScrolling(); }

void F2MessageDisplayView::didEndDragging(ScrollView&, bool willDecelerate) {
    // When the scroll view goes on gliding, the stop is left to didEndDecelerating; sending it
    // here would report an end while the text still moves.
    if (!willDecelerate) m_bodyView->parentViewDidStopScrolling();
}

void F2MessageDisplayView::didEndDecelerating(ScrollView&) { m_bodyView->parentViewDidStopScrolling(); }

// An animated scroll (back to the top, to a kept position) ends without dragging or decelerating.
void F2MessageDisplayView::didEndScrollingAnimation(ScrollView&) { m_bodyView->parentViewDidStopScrolling(); }

// A tap on the status bar scrolls to the top without dragging or decelerating.
void F2MessageDisplayView::didScrollToTop(ScrollView&) { m_bodyView->parentViewDidStopScrolling(); }

void F2MessageDisplayView::keyValueUpdated(F2KeyValueStore&, const std::shared_ptr<const F2KeyValueStoreContext>& updated) {
    // An update without a body font size yields no value and leaves the current size alone.
    if (const auto size = F2MessageReaderSettings::syncedBodyFontSize(updated)) setBodySize(*size);
}
