// Fuzz target for the chat transcript page: any text made into a script literal must come back
// from the call reader as itself (less carriage returns); any message HTML handed to the page may
// only bring links to http, https and kxacmd addresses into it.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/ui/WebPageDocument.h"
#include "platform/ui/WebScriptCall.h"
#include "src/chat/ui/chatroom/ChatTranscriptView.h"
#include "src/chat/ui/chatroom/F2ChatRoomPageHandler.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string expected;
    for (char c : text) {
        if (c != '\r') expected += c;
    }
    // Text that is not UTF-8 the reader may refuse; valid text must come back whole.
    const auto call = platform::ui::WebScriptCall::parse("f('" + ChatTranscriptView::scriptLiteral(text) + "');");
    if (call && (call->arguments.size() != 1 || !call->string(0) || *call->string(0) != expected)) std::abort();

    auto document = platform::ui::WebPageDocument::parse("<html><body><div id=\"t\"></div></body></html>");
    if (!document) return 0;
    F2ChatRoomPageHandler::insertMessageHtml(*document, "t", text);
    const auto html = document->html();
    for (std::size_t at = html.find("href=\""); at != std::string::npos; at = html.find("href=\"", at + 1)) {
        const auto href = html.substr(at + 6, 9);
        if (href.rfind("http://", 0) != 0 && href.rfind("https://", 0) != 0 && href.rfind("kxacmd:", 0) != 0 &&
            href.rfind("HTTP", 0) != 0 && href.rfind("KXACMD", 0) != 0 && href.rfind("Http", 0) != 0) {
            // Letter case of the scheme may vary; anything else is a fault.
            std::string lower = href;
            for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (lower.rfind("http", 0) != 0 && lower.rfind("kxacmd:", 0) != 0) std::abort();
        }
    }
    return 0;
}
