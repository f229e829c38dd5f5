// Fuzz target for a chat message on its way to the page: escaped as text, links made, written as a
// script literal and read back by the call parser. The call must parse back to the prepared text
// (less carriage returns), and the prepared text may hold no markup but line breaks and the links
// it made itself.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/ui/WebScriptCall.h"
#include "src/chat/ui/chatroom/ChatTranscriptController.h"
#include "src/chat/ui/chatroom/ChatTranscriptView.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;
    static const auto view = ChatTranscriptView::create({0, 0, 320, 400});
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string prepared = view->prepareMessageText(ChatTranscriptController::conditionMessageText(text));
    for (std::size_t at = prepared.find('<'); at != std::string::npos; at = prepared.find('<', at + 1)) {
        const auto rest = prepared.compare(at, 5, "<br/>") == 0 || prepared.compare(at, 9, "<a href=\"") == 0 ||
                          prepared.compare(at, 4, "</a>") == 0;
        if (!rest) std::abort();
    }
    std::string expected;
    for (char c : prepared) {
        if (c != '\r') expected += c;
    }
    const auto call = platform::ui::WebScriptCall::parse("appendMessage(5, 0, 'A', '1', '" + ChatTranscriptView::scriptLiteral(prepared) +
                                                         "', 1, 1, -1, 1, 1);");
    if (call && (call->arguments.size() != 10 || !call->string(4) || *call->string(4) != expected)) std::abort();
    return 0;
}
