/*
 * Answers the chat transcript page's script calls natively, without a script engine. evaluate
 * takes a script string, returns page measurements itself, and parses the rest into a call for
 * perform, which edits the page document under fixed element ids. Message bodies pass through
 * insertMessageHtml, which reduces their markup to text spans, line breaks and permitted links.
 * Following the newest line rests on shared state: perform compares the scroll position with the
 * last known bottom before an edit and may queue one scroll, which flushHug carries out later or
 * as soon as a script reads the position back.
 */
#include "src/chat/ui/chatroom/F2ChatRoomPageHandler.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/foundation/RunLoop.h"
#include "platform/text/Calendar.h"
#include "platform/foundation/Url.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WebPageDocument.h"
#include "platform/ui/WebPageLayout.h"
#include "platform/ui/WebScriptCall.h"
#include "platform/ui/WebView.h"
#include "src/foundation/logging/KXConsole.h"

using platform::ui::WebPageDocument;
using platform::ui::WebScriptCall;
using platform::ui::WebView;

namespace {

// The scheme is lowercased first, so "HTTPS" passes like "https". An address that cannot be parsed
// is refused, and insertMessageHtml then keeps the link's label as plain text.
bool chatPageAllowsLink(const std::string& href) {
    const auto url = platform::Url::parse(href);
    if (!url) return false;
    std::string scheme = url->scheme();
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme == "http" || scheme == "https" || scheme == "kxacmd";
}

// The text of HTML entities the message preparation writes (and the numeric ones).
std::string chatPageEntityText(const std::string& entity) {
    if (entity == "amp") return "&";
    if (entity == "lt") return "<";
    if (entity == "gt") return ">";
    if (entity == "quot") return "\"";
    if (entity == "apos") return "'";
    if (entity == "nbsp") return "\xC2\xA0";
    // For example, "#x41" is read from its third character in base 16, gives 65 and becomes "A".
    // "#233" parses too but lies above the ASCII range, so it falls through and stays "&#233;".
    // The size test keeps a lone "#" from being indexed past its end.
    if (entity.size() > 1 && entity[0] == '#') {
        const bool hex = entity[1] == 'x' || entity[1] == 'X';
        char* end = nullptr;
        const unsigned long code = std::strtoul(entity.c_str() + (hex ? 2 : 1), &end, hex ? 16 : 10);
        // Printable ASCII only: anything else stays as written.
        if (end && *end == '\0' && code >= 0x20 && code < 0x7F) return std::string(1, static_cast<char>(code));
    }
    // Unknown names get their "&" and ";" back, so the reader sees the text exactly as it came in.
    return "&" + entity + ";";
}

// One pass, and decoded output is not scanned again: "&amp;lt;" becomes the text "&lt;", not "<".
// Calling this twice on the same text would therefore change its meaning.
std::string chatPageUnescape(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            const auto end = text.find(';', i);
            // At most seven characters may stand between "&" and ";". This keeps a plain ampersand
            // from swallowing a long stretch up to some distant semicolon; without a match the "&"
            // is copied as it is.
            if (end != std::string::npos && end - i <= 8) {
                out += chatPageEntityText(text.substr(i + 1, end - i - 1));
                // Stops on the semicolon; the loop's own increment then steps past it.
                i = end;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// Finds a value in double quotes and returns it still escaped, so the caller has to unescape it. A
// missing attribute and one without its closing quote both give an empty string.
std::string chatPageAttribute(const std::string& tag, const std::string& name) {
    const auto at = tag.find(name + "=\"");
    if (at == std::string::npos) return {};
    const auto start = at + name.size() + 2;
    const auto end = tag.find('"', start);
    return end == std::string::npos ? std::string() : tag.substr(start, end - start);
}

// The hour and minute in the device's time zone (not the host's TZ, which a device need not share).
std::string chatPageTime(long time) {
    const auto local = platform::text::Calendar::components(platform::Date{static_cast<double>(time)});
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", local.hour, local.minute);
    return text;
}

}  // namespace

// One counter serves all prefixes, and neither loading a page nor clearing the transcript resets
// it, so a later element does not reuse an earlier id.
std::string F2ChatRoomPageHandler::nextId(const char* prefix) { return std::string(prefix) + std::to_string(++counter_); }

// Text collects in a run until a break or link forces it out. For parent "m7", "Hi
// <b>Bob</b><br/>Bye" gives span "m7-t1" with "Hi Bob", a break, then span "m7-t2" with "Bye".
// Spans and links share the part number, so their suffixes follow the order in the message.
void F2ChatRoomPageHandler::insertMessageHtml(WebPageDocument& document, const std::string& parentId, const std::string& html) {
    std::size_t pos = 0;
    std::string run;
    unsigned long part = 0;
    const auto flush = [&] {
        if (run.empty()) return;
        // Entities are decoded here, after the tags have been split off. Decoding earlier would
        // turn an escaped "&lt;" into the start of a tag.
        document.insert(parentId, "span", {{"id", parentId + "-t" + std::to_string(++part)}}, chatPageUnescape(run));
        run.clear();
    };
    while (pos < html.size()) {
        if (html[pos] != '<') {
            run += html[pos++];
            continue;
        }
        const auto close = html.find('>', pos);
        if (close == std::string::npos) {  // a lone "<" is text
            run += html.substr(pos);
            break;
        }
        const std::string tag = html.substr(pos + 1, close - pos - 1);
        pos = close + 1;
        if (tag == "br/" || tag == "br" || tag == "br /") {
            flush();
            document.insert(parentId, "br", {});
            continue;
        }
        if (tag.rfind("a ", 0) == 0) {
            // The link is consumed whole, up to and including its four-character closing tag. If
            // that tag is missing, the rest of the message becomes the label.
            const auto end = html.find("</a>", pos);
            const std::string inner = end == std::string::npos ? html.substr(pos) : html.substr(pos, end - pos);
            pos = end == std::string::npos ? html.size() : end + 4;
            // Unescaped before the scheme check, so the address that is checked is the same one
            // that is inserted.
            const std::string href = chatPageUnescape(chatPageAttribute(tag, "href"));
            // The link's own text, without markup.
            std::string label;
            for (std::size_t i = 0; i < inner.size(); ++i) {
                if (inner[i] == '<') {
                    const auto e = inner.find('>', i);
                    if (e == std::string::npos) break;
                    i = e;
                    continue;
                }
                label += inner[i];
            }
            // Text gathered before the link has to be written first, or it would land behind it.
            flush();
            if (chatPageAllowsLink(href)) {
                document.insert(parentId, "a", {{"href", href}, {"id", parentId + "-a" + std::to_string(++part)}},
                                chatPageUnescape(label));
            } else {
                // The label goes in still escaped because flush does the decoding.
                run = label;
                flush();
            }
            continue;
        }
        // Any other markup is dropped; its text stays text.
    }
    flush();
}

// These values describe the page that was just replaced. Clearing hugPending_ also makes a flush
// still queued from that page do nothing when it runs.
void F2ChatRoomPageHandler::pageLoaded(WebView&, const std::string&, const std::optional<platform::Url>&) {
    hugging_ = false;
    hugPending_ = false;
    historyLink_ = false;
    bottomOffset_ = 0;
    copyable_ = true;
    presence_.clear();
}

bool F2ChatRoomPageHandler::linkTapped(WebView& webView, const platform::Url& url) {
    // The page's script turns taps on its "resend" and history links into navigations of its own.
    if (url.scheme() != "resend" && url.scheme() != "gethistory") return false;
    webView.navigate(url, platform::ui::WebViewNavigationType::Other);
    return true;
}

// With a page 1000 high in a view of 400, the bottom offset is 600; a page shorter than the view
// gives 0. The offset is stored even when no move is needed, because perform uses it to tell
// whether the reader is at the bottom.
void F2ChatRoomPageHandler::scrollToBottom(WebView& webView) {
    const auto scroll = webView.scrollView();
    if (!scroll) return;
    // The page is measured where it is shown (the blocks above keep estimated heights): its end
    // is measured first, so that the bottom holds once scrolled to.
    for (int pass = 0; pass < 4; ++pass) {
        // Measuring and moving are repeated because the height may differ once the end has been
        // laid out and shown. The loop ends when the position is within half a point of the
        // bottom, and after four passes at the latest.
        auto& layout = webView.pageLayout();
        layout.layOutEnd(webView.frame().height());
        // In whole points, as the page's height is read back.
        bottomOffset_ = std::max(0.0, std::round(layout.height()) - webView.frame().height());
        if (std::abs(scroll->contentOffset().y - bottomOffset_) < 0.5) break;
        scroll->setContentOffset({0, bottomOffset_});
    }
}

void F2ChatRoomPageHandler::scheduleHug(WebView& webView) {
    if (hugPending_) return;
    hugPending_ = true;
    // One move to the bottom after a burst of changes (a rebuild appends thousands), not one
    // measuring of the page per change; anything read back first gets it at once.
    std::weak_ptr<WebView> weak = webView.sharedAs<WebView>();
    // The task holds the view weakly and does nothing if the view has gone by then. It comes back
    // through evaluate as the flush script.
    platform::RunLoop::main().perform([weak] {
        if (const auto view = weak.lock()) view->stringByEvaluatingJavaScript(kFlushScript);
    });
}

void F2ChatRoomPageHandler::flushHug(WebView& webView) {
    if (!hugPending_) return;
    // The flag is dropped before scrolling. If a read-back has already flushed, the queued task
    // finds it clear and leaves the reader's position alone.
    hugPending_ = false;
    scrollToBottom(webView);
}

std::string F2ChatRoomPageHandler::evaluate(WebView& webView, const std::string& script) {
    if (script == kFlushScript) {
        flushHug(webView);
        return {};
    }
    // These scripts read or set the position, so a pending move to the bottom has to happen first.
    // Otherwise they would report a stale offset, or the late move would override the scroll they
    // ask for.
    const bool readBack = script == "document.body.scrollHeight;" || script == "document.height;" ||
                          script == "window.pageYOffset;" || script == "document.documentElement.scrollTop;" ||
                          script == "getGeneralHotspot();" || script.rfind("getMessageHotspot(", 0) == 0 ||
                          script.rfind("window.scrollTo(", 0) == 0 || script == "scrollToBottom();";
    if (readBack) flushHug(webView);
    // The values the transcript reads back.
    const auto scroll = webView.scrollView();
    // Read after the flush above, so it already includes that move.
    const double offset = scroll ? scroll->contentOffset().y : 0;
    if (script == "document.body.scrollHeight;") {
        return std::to_string(static_cast<long>(std::lround(webView.pageLayout().height())));
    }
    if (script == "document.height;") {
        // Read around a rebuild to keep the reader's place: measured whole, never estimated.
        auto& layout = webView.pageLayout();
        layout.layOutAll();
        return std::to_string(static_cast<long>(std::lround(layout.height())));
    }
    if (script == "window.pageYOffset;" || script == "document.documentElement.scrollTop;") {
        return std::to_string(static_cast<long>(std::lround(offset)));
    }
    if (script == "getGeneralHotspot();") {
        char text[96];
        // The order is x, y, width, height in whole points: a 320 by 400 view scrolled down by 120
        // answers "0,120,320,400".
        std::snprintf(text, sizeof text, "0,%.0f,%.0f,%.0f", offset, webView.frame().width(), webView.frame().height());
        return text;
    }
    // Matched as a whole string before the call parser sees it. Only the transcript element is
    // emptied; the forward and history elements keep their content.
    if (script == "document.open();document.close()") {
        webView.document().setText(kTranscriptId, "");
        return {};
    }
    const auto call = WebScriptCall::parse(script);
    if (!call || !perform(webView, *call)) {
        // Logs the length and not the script itself, since a script can carry the text of a
        // message.
        KXLOG_WARN(KXConsoleCategory::ZQ, "F2ChatRoomPageHandler - not a page function (%zu bytes)", script.size());
        return {};
    }
    if (call->name == "getMessageHotspot") {
        char text[96];
        // The height is written as 44.0 because the format expects a double; an integer there
        // would be undefined behaviour.
        std::snprintf(text, sizeof text, "0,%.0f,%.0f,%.0f", offset, webView.frame().width(), 44.0);
        return text;
    }
    return {};
}

// A call has to match by name and argument count, and in several cases by string arguments too;
// otherwise the result is false and the document is untouched. Branches that cannot lengthen the
// page, or that set the position themselves, clear "changed" so that no scroll to the bottom is
// queued.
bool F2ChatRoomPageHandler::perform(WebView& webView, const WebScriptCall& call) {
    auto& document = webView.document();
    const auto& name = call.name;
    // A missing or non-string argument reads as empty text, and below a missing or non-numeric one
    // as 0. Branches that need a real string therefore test it in their condition.
    const auto text = [&](std::size_t i) { return call.string(i) ? *call.string(i) : std::string(); };
    const auto number = [&](std::size_t i) { return static_cast<long>(call.number(i).value_or(0)); };
    const auto count = call.arguments.size();
    bool changed = true;
    const auto scrollView = webView.scrollView();
    // Taken before the edit, because the edit itself moves the bottom away. With the bottom at
    // 600, a reader at 600 is followed and one at 450 is left in place. A pending move counts as
    // being at the bottom, so the later changes of a burst are followed too.
    const bool atBottom = hugPending_ || !scrollView || std::abs(scrollView->contentOffset().y - bottomOffset_) < 1;
    if (name == "clear" && count == 0) {
        document.setText(kTranscriptId, "");
    } else if (name == "appendDate" && count == 1 && call.string(0)) {
        document.insert(kTranscriptId, "div", {{"class", "date"}, {"id", nextId("d")}}, text(0));
    } else if (name == "appendMessage" && count == 10 && call.string(2) && call.string(3) && call.string(4)) {
        const long id = number(5);
        const long state = number(6);
        // Argument 9 asks for a heading above the message, made of the sender's name and the time,
        // such as "Ann  09:05".
        if (number(9) != 0) {
            document.insert(kTranscriptId, "div", {{"class", "sender"}, {"id", nextId("h")}},
                            text(2) + "  " + chatPageTime(number(1)));
        }
        // The id comes from the message number, not from nextId, so that replaceMessage,
        // onMessageFailed and removeMessageContainer can find the element again: message 7 is
        // "m7", its state note "m7-state".
        const std::string element = "m" + std::to_string(id);
        document.insert(kTranscriptId, "div", {{"class", number(8) != 0 ? "message remote" : "message"}, {"id", element}});
        insertMessageHtml(document, element, text(4));
        // Inserted after the body so that the note stands at the end, and inserted even when
        // empty, because later state changes write into this element.
        document.insert(element, "span", {{"id", element + "-state"}, {"class", "state"}});
        if (state == 0) document.setText(element + "-state", "  (sending)");
        // State 1 shows no note. From 2 upwards the message is marked as not sent, and all of
        // those but 3 also offer the resend link.
        if (state >= 2) {
            document.setText(element + "-state", "  Not sent. ");
            if (state != 3) {
                document.insert(element + "-state", "a", {{"href", "resend://" + std::to_string(id)}}, kResendText);
            }
        }
    } else if (name == "replaceMessage" && count == 2) {
        const std::string element = "m" + std::to_string(number(0)) + "-state";
        // Any state other than 0 clears the note, including a resend link left from an earlier
        // failure.
        document.setText(element, number(1) == 0 ? "  (sending)" : "");
    } else if (name == "onMessageFailed" && count == 3 && call.string(1)) {
        const long id = number(0);
        const std::string element = "m" + std::to_string(id) + "-state";
        // The text is set first, replacing the old note and its link; the new link is then added
        // behind it. In the other order the text would wipe out the link.
        document.setText(element, "  " + text(1) + " ");
        if (number(2) != 0) document.insert(element, "a", {{"href", "resend://" + std::to_string(id)}}, kResendText);
    } else if (name == "removeMessageContainer" && count == 1) {
        document.remove("m" + std::to_string(number(0)));
    } else if (name == "updatePresence" && count == 2) {
        // The value is only remembered here; nothing on the page changes.
        presence_[static_cast<int>(number(0))] = static_cast<int>(number(1));
        changed = false;
    } else if (name == "addForward" && count == 1 && call.string(0)) {
        document.setText(kForwardId, text(0));
    } else if (name == "removeForward" && count == 0) {
        document.setText(kForwardId, "");
    } else if ((name == "addHistoryLink" || name == "hideFetchHistoryProgressIndicator") && count == 0) {
        // The progress takes the link's place; once done the link (if the page had it) is back.
        if (name == "addHistoryLink") historyLink_ = true;
        // Emptied first, so that repeated calls leave one link and not several.
        document.setText(kHistoryId, "");
        if (historyLink_) document.insert(kHistoryId, "a", {{"href", "gethistory://older"}, {"id", "historyLink"}}, kHistoryLinkText);
    } else if (name == "removeHistoryLink" && count == 0) {
        historyLink_ = false;
        document.setText(kHistoryId, "");
    } else if (name == "displayFetchHistoryProgressIndicator" && count == 0) {
        // Replaces the link on the page but leaves historyLink_ as it is; that flag is how the
        // link is restored afterwards.
        document.setText(kHistoryId, kHistoryProgressText);
    } else if ((name == "appendAcceptedLink" || name == "appendDeclinedLink") && count == 1 && call.string(0)) {
        const std::string element = nextId("l");
        document.insert(kTranscriptId, "div", {{"class", "info"}, {"id", element}});
        document.insert(element, "a", {{"href", name == "appendAcceptedLink" ? "accepted://users" : "declined://users"}}, text(0));
    } else if ((name == "appendGeneralInfo" || name == "appendGeneralWarning") && count == 1 && call.string(0)) {
        document.insert(kTranscriptId, "div", {{"class", name == "appendGeneralInfo" ? "info" : "warning"}, {"id", nextId("i")}},
                        text(0));
    } else if (name == "scrollToBottom" && count == 0) {
        scrollToBottom(webView);
        changed = false;
    } else if ((name == "startHuggingTheBottom" || name == "stopHuggingTheBottom") && count == 0) {
        // Switching this on does not scroll by itself. It takes effect with the next change made
        // while the reader is at the bottom.
        hugging_ = name == "startHuggingTheBottom";
        changed = false;
    } else if ((name == "makeNonCopyable" || name == "makeCopyable") && count == 0) {
        copyable_ = name == "makeCopyable";
        changed = false;
    } else if (name == "window.scrollTo" && count == 2) {
        // The horizontal argument is ignored. bottomOffset_ stays as it was, so after scrolling up
        // new messages no longer pull the reader down.
        if (const auto scroll = webView.scrollView()) scroll->setContentOffset({0, call.number(1).value_or(0)});
        changed = false;
    } else if (name == "getMessageHotspot" && count == 1) {
        // Accepted here so that the call counts as known; evaluate builds the answer.
        changed = false;
    } else {
        return false;
    }
    if (changed && hugging_ && atBottom) scheduleHug(webView);
    return true;
}
