// Fuzz target for the chat room page's script: any call text, as the transcript or a stray
// caller might send it, is performed or refused without fault, and whatever the page then holds
// links only to the page's own actions and to http, https and kxacmd addresses.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/WebPageDocument.h"
#include "platform/ui/WebView.h"
#include "src/chat/ui/chatroom/F2ChatRoomPageHandler.h"

namespace {

bool chatPageFuzzAllowedHref(std::string href) {
    for (char& c : href) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* scheme : {"http://", "https://", "kxacmd:", "resend://", "gethistory://", "accepted://", "declined://"}) {
        if (href.rfind(scheme, 0) == 0) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;
    // The page's own parts (its styles do not matter here), with the chat room's script handler.
    static const auto web = [] {
        auto made = platform::ui::WebView::create({0, 0, 320, 400});
        made->setPageHandler(std::make_shared<F2ChatRoomPageHandler>());
        made->loadHTMLString("<html><body><div id=\"forward\"></div><div id=\"history\"></div>"
                             "<div id=\"transcript\"></div></body></html>",
                             std::nullopt);
        for (int round = 0; round < 100 && platform::RunLoop::main().pump() != 0; ++round) {
        }
        if (made->document().html().find("transcript") == std::string::npos) std::abort();
        return made;
    }();
    const std::string input(reinterpret_cast<const char*>(data), size);
    // Each line one call, as the transcript sends them one by one.
    std::size_t start = 0;
    while (start <= input.size()) {
        const auto end = input.find('\n', start);
        const std::string script = input.substr(start, end == std::string::npos ? std::string::npos : end - start);
        web->stringByEvaluatingJavaScript(script);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    const auto html = web->document().html();
    for (std::size_t at = html.find("href=\""); at != std::string::npos; at = html.find("href=\"", at + 1)) {
        const auto close = html.find('"', at + 6);
        if (!chatPageFuzzAllowedHref(html.substr(at + 6, close == std::string::npos ? std::string::npos : close - at - 6))) std::abort();
    }
    web->stringByEvaluatingJavaScript("clear();");
    return 0;
}
