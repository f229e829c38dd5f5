/*
 * Answers the few script calls this page understands, telling them apart by the parsed call's
 * name, its arguments and whether it is an assignment; anything else gets an empty answer.
 * Assignments are settled first, so the checks after them see other calls only. The link call
 * changes the web view's live document and adds to a running count, while the height call only
 * reads the layout.
 */
#include "src/mail/ui/reader/F2MessageTemplatePageHandler.h"

#include <json/json.h>

#include <cstdio>

#include "platform/ui/WebPageDocument.h"
#include "platform/ui/WebPageLayout.h"
#include "platform/ui/WebScriptCall.h"
#include "platform/ui/WebView.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/mail/MSGManager/JsonRead.h"

using platform::ui::WebScriptCall;

std::string F2MessageTemplatePageHandler::evaluate(platform::ui::WebView& webView, const std::string& script) {
    const auto call = WebScriptCall::parse(script);
    if (!call) {
        KXLOG_WARN(KXConsoleCategory::MESSAGE, "Template page: refused script of %zu characters", script.size());
        return {};
    }
    if (call->assignment) {
        if (call->name == "document.body.style.fontSize" && call->string(0)) fontSize_ = *call->string(0);
        return {};
    }
    if (call->name == "preferedHeight" && call->arguments.empty()) {
        char text[32];
        // Rounded to whole points: a height of 412.6 is answered as "413".
        std::snprintf(text, sizeof text, "%.0f", webView.pageLayout().height());
        return text;
    }
    if (call->name == "asyncLinkify" && call->arguments.size() == 1 && call->string(0)) {
        Json::Value links;
        if (!MSG::JsonRead::parse(*call->string(0), links) || !links.isObject()) return {};
        auto& document = webView.document();
        for (const auto& index : links.getMemberNames()) {
            const auto& url = links[index];
            // Only command addresses the reader made become links.
            if (!url.isString() || url.asString().rfind("kxa://", 0) != 0) continue;
            const std::string id = kLinkRootId + index;
            if (document.tagName(id) != std::optional<std::string>("a")) continue;
            document.setAttribute(id, "href", url.asString());
            document.setAttribute(id, "class", "");
            ++linkified_;
        }
        return {};
    }
    return {};
}
