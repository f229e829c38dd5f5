#include "src/web/ui/RuzU/RuzUAction.h"

#include "platform/dispatch/Queue.h"
#include "platform/ui/WebView.h"
#include "src/web/TarvoWeb/TarvoWebScriptText.h"

std::shared_ptr<RuzUAction> RuzUAction::create(std::weak_ptr<platform::ui::WebView> webView, std::string callbackId,
                                               std::optional<platform::Value> arguments) {
    return std::make_shared<RuzUAction>(std::move(webView), std::move(callbackId), std::move(arguments));
}

RuzUAction::RuzUAction(std::weak_ptr<platform::ui::WebView> webView, std::string callbackId, std::optional<platform::Value> arguments)
    : webView_(std::move(webView)), callbackId_(std::move(callbackId)) {
    if (arguments && arguments->isDictionary()) {
        arguments_ = std::move(*arguments);
        hasArguments_ = true;
    }
}

void RuzUAction::handleResponse(bool ok, const std::optional<platform::Value>& result) {
    // Built here, on the answering thread; always evaluated later on the main queue, so an answer
    // never overtakes the navigation that asked.
    std::string reply = TarvoWebScriptText::moduleReply(callbackId_, ok, result);
    platform::dispatch::Queue::main()->async([webView = webView_, reply = std::move(reply)] {
        if (const auto view = webView.lock()) view->stringByEvaluatingJavaScript(reply);
    });
}

void RuzUAction::failWithCause(const std::string& cause) { failure(platform::Value::dictionary({{"cause", platform::Value(cause)}})); }
