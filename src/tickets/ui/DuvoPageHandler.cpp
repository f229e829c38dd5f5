/*
 * Carries out the ticket page's script calls by editing the page's document directly. evaluate
 * parses the script as one call, then tries the header setters, clearNotes and addNote in turn;
 * anything else is logged and changes nothing. Its result is an empty string in each case.
 */
#include "src/tickets/ui/DuvoPageHandler.h"

#include "platform/ui/WebPageDocument.h"
#include "platform/ui/WebScriptCall.h"
#include "platform/ui/WebView.h"
#include "src/chat/ui/chatroom/F2ChatRoomPageHandler.h"
#include "src/foundation/logging/KXConsole.h"

namespace {

// The element each header setter fills.
const char* headerElement(const std::string& name) {
    static const std::pair<const char*, const char*> kSetters[] = {
        {"setHeading", "heading"}, {"setType", "type"},   {"setStatus", "status"},       {"setFN", "fn"},
        {"setOwner", "owner"},     {"setRequestor", "requestor"}, {"setCreator", "creator"}, {"setGroup", "group"},
    };
    for (const auto& [setter, element] : kSetters)
        if (name == setter) return element;
    // Null tells evaluate that the call is no header setter, so it goes on to the note functions.
    return nullptr;
}

// Line breaks of a note (new lines and the Unicode line and paragraph separators) as "<br/>".
std::string noteLines(const std::string& html) {
    std::string out;
    out.reserve(html.size());
    for (std::size_t i = 0; i < html.size(); ++i) {
        if (html[i] == '\n') {
            out += "<br/>";
        } else if (html.compare(i, 3, "\xE2\x80\xA8") == 0 || html.compare(i, 3, "\xE2\x80\xA9") == 0) {
            out += "<br/>";
            // Skips two bytes, and the loop's own step skips the third, so the whole separator is
            // replaced.
            i += 2;
        } else {
            out += html[i];
        }
    }
    return out;
}

}  // namespace

std::string DuvoPageHandler::evaluate(platform::ui::WebView& webView, const std::string& script) {
    const auto call = platform::ui::WebScriptCall::parse(script);
    if (!call || call->assignment) {
        KXLOG_WARN(KXConsoleCategory::FRAMEWORK, "Ticket page: not a call: %s", script.c_str());
        return {};
    }
    auto& document = webView.document();
    if (const char* element = headerElement(call->name)) {
        const std::string* text = call->string(0);
        // A setter without a text argument empties its element.
        document.setText(element, text ? *text : std::string());
        return {};
    }
    if (call->name == "clearNotes") {
        document.setText(kNotesId, "");
        // Only the count starts again. counter_ runs on, so after "note3" the next id is "note4"
        // even with a clearNotes in between.
        notes_ = 0;
        return {};
    }
    if (call->name == "addNote") {
        const auto number = call->number(0);
        const std::string* html = call->string(1);
        // Checked before counter_ moves or anything is inserted, so an incomplete call leaves no
        // half-built note.
        if (!number || !html) return {};
        const std::string id = "note" + std::to_string(++counter_);
        document.insert(kNotesId, "div", {{"id", id}, {"class", "note"}});
        // The cast drops any decimals: 3 is shown as "Note 3".
        document.insert(id, "p", {{"id", id + "-n"}, {"class", "number"}}, "Note " + std::to_string(static_cast<long long>(*number)));
        document.insert(id, "p", {{"id", id + "-t"}, {"class", "text"}});
        // The paragraph must already be in the document, because the text is inserted by its id.
        F2ChatRoomPageHandler::insertMessageHtml(document, id + "-t", noteLines(*html));
        ++notes_;
        return {};
    }
    KXLOG_WARN(KXConsoleCategory::FRAMEWORK, "Ticket page: unknown function %s", call->name.c_str());
    return {};
}
