/*
 * Loads a page over https as a chain of asynchronous transfers, one per hop, and answers at most
 * once. startFetch makes a Fetch the current one and hop sends it; the session's callbacks gather
 * the reply under replyMutex, and completion queues finished on the main queue. There a redirect
 * goes back into hop with the same Fetch, while a page or an error goes to the caller. current_
 * decides which load still counts: stop clears it, so a late completion of an older load is
 * dropped without an answer.
 */
#include "platform/webload/HttpsWebPageHandler.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <mutex>
#include <strings.h>

#include "platform/dispatch/Queue.h"
#include "platform/network/HttpCookieStorage.h"
#include "platform/network/UrlSession.h"
#include "platform/network/UrlSessionDelegate.h"
#include "platform/network/UrlSessionTask.h"
#include "platform/ui/WebView.h"

namespace platform::ui {

namespace {

Error loadError(std::int64_t code, const std::string& text) {
    return Error(kUrlErrorDomain, code, Value::dictionary({{std::string(Error::kLocalizedDescriptionKey), Value(text)}}));
}

std::optional<std::string> field(const HttpUrlResponse& response, const char* name) {
    for (const auto& [key, value] : response.allHeaderFields) {
        if (strcasecmp(key.c_str(), name) == 0) return value;
    }
    return std::nullopt;
}

bool isHttps(const Url& url) { return strcasecmp(url.scheme().c_str(), "https") == 0 && !url.host().empty(); }

// Parameters are cut off first: "Text/HTML; charset=utf-8" becomes "Text/HTML" and matches. A
// reply with no Content-Type does not count as HTML.
bool isHtml(const std::optional<std::string>& contentType) {
    if (!contentType) return false;
    std::string type = contentType->substr(0, contentType->find(';'));
    type.erase(std::remove_if(type.begin(), type.end(), [](unsigned char c) { return std::isspace(c); }), type.end());
    return strcasecmp(type.c_str(), "text/html") == 0 || strcasecmp(type.c_str(), "application/xhtml+xml") == 0;
}

}  // namespace

// One load: its hops (the request, then each redirect), the reply gathered on the transfer
// thread under a mutex, the answer handed to the main thread.
struct HttpsWebPageHandler::Fetch : UrlSessionDelegate {
    PageCompletion done;
    std::size_t maxBytes = 0;
    int redirects = 0;
    std::atomic<bool> cancelled{false};
    std::shared_ptr<UrlSession> session;
    std::shared_ptr<UrlSessionTask> task;
    // Weak, so that a transfer under way does not keep the handler alive; once the handler is gone
    // the completion does nothing.
    std::weak_ptr<HttpsWebPageHandler> owner;
    WebRequest request;  // the hop under way

    std::mutex replyMutex;  // guards the fields below
    std::optional<HttpUrlResponse> response;
    std::string body;
    std::optional<Error> error;
    bool tooLarge = false;

    void didReceiveResponse(UrlSession&, UrlSessionTask&, const HttpUrlResponse& head) override {
        std::lock_guard lock(replyMutex);
        response = head;
    }
    void didReceiveData(UrlSession&, UrlSessionTask& t, const std::uint8_t* bytes, std::size_t length) override {
        std::lock_guard lock(replyMutex);
        if (tooLarge) return;
        // A body of exactly maxBytes still passes. With a limit of 1000 and 900 held, a chunk of
        // 100 is kept, while one of 101 drops the whole body, cancels the transfer and makes later
        // chunks be ignored.
        if (body.size() + length > maxBytes) {
            tooLarge = true;
            body.clear();
            t.cancel();
            return;
        }
        body.append(reinterpret_cast<const char*>(bytes), length);
    }
    void didCompleteWithError(UrlSession&, UrlSessionTask&, const std::optional<Error>& failure) override {
        {
            std::lock_guard lock(replyMutex);
            error = failure;
        }
        dispatch::Queue::main()->async([weak = owner, fetch = self.lock()] {
            if (auto handler = weak.lock(); handler && fetch) handler->finished(fetch);
        });
    }

    std::weak_ptr<Fetch> self;  // the session holds this delegate; its answer names it again
};

std::shared_ptr<HttpsWebPageHandler> HttpsWebPageHandler::create(Configuration configuration) {
    return std::make_shared<HttpsWebPageHandler>(std::move(configuration));
}

HttpsWebPageHandler::HttpsWebPageHandler(Configuration configuration) : configuration_(std::move(configuration)) {
    // hop and finished use the store without a null check, so it is filled in here.
    if (!configuration_.cookies) configuration_.cookies = HttpCookieStorage::shared();
}

HttpsWebPageHandler::~HttpsWebPageHandler() { stop(); }

std::string HttpsWebPageHandler::evaluate(WebView& webView, const std::string& script) {
    std::string statement = script;
    statement.erase(std::remove_if(statement.begin(), statement.end(), [](unsigned char c) { return std::isspace(c) || c == ';'; }),
                    statement.end());
    if (statement == "document.title") return titleOf(webView.html());
    return {};
}

std::string HttpsWebPageHandler::titleOf(const std::string& html) {
    // Tags are searched in a lowered copy of equal length, so that the positions found also fit
    // html, whose letter case the result keeps.
    auto lowered = html;
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    auto open = lowered.find("<title");
    if (open == std::string::npos) return {};
    open = lowered.find('>', open);
    if (open == std::string::npos) return {};
    const auto close = lowered.find("</title", open);
    if (close == std::string::npos) return {};
    std::string raw = html.substr(open + 1, close - open - 1);
    static const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&#39;", "'"}, {"&amp;", "&"}};
    std::string text;
    // One pass from left to right that never reads its own output again: "&amp;lt;" gives "&lt;"
    // and not "<". Leading blanks vanish and a run of blanks becomes one space, so "  A   &amp;  B
    // " gives "A & B".
    for (std::size_t i = 0; i < raw.size();) {
        bool replaced = false;
        if (raw[i] == '&') {
            for (const auto& [entity, character] : entities) {
                if (raw.compare(i, std::char_traits<char>::length(entity), entity) == 0) {
                    text += character;
                    i += std::char_traits<char>::length(entity);
                    replaced = true;
                    break;
                }
            }
        }
        if (replaced) continue;
        const bool blank = std::isspace(static_cast<unsigned char>(raw[i]));
        if (!blank) text += raw[i];
        else if (!text.empty() && text.back() != ' ') text += ' ';
        ++i;
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

bool HttpsWebPageHandler::startFetch(WebView&, const WebRequest& request, PageCompletion done) {
    // Runs before the address is checked, so even a refused address ends the load under way.
    stop();
    if (!isHttps(request.url)) {
        done(Page{{}, loadError(UrlErrorUnsupportedURL, "Only secure (https) pages can be shown.")});
        return true;
    }
    auto fetch = std::make_shared<Fetch>();
    fetch->self = fetch;
    // Needs the handler to be held by a shared_ptr, as create makes it; otherwise owner stays
    // empty and no completion reaches finished.
    fetch->owner = weak_from_this();
    fetch->done = std::move(done);
    fetch->maxBytes = configuration_.maxBytes;
    current_ = fetch;
    hop(fetch, request);
    return true;
}

// Sends one request of the load: the first address from startFetch, then each redirect from
// finished. Cookies are looked up afresh for each address.
void HttpsWebPageHandler::hop(const std::shared_ptr<Fetch>& fetch, WebRequest request) {
    UrlRequest transfer;
    transfer.url = request.url.string();
    transfer.method = request.method.empty() ? "GET" : request.method;
    transfer.timeoutInterval = configuration_.timeout;
    bool hasContentType = false;
    for (const auto& [name, value] : request.headers) {
        // The cookie store is the one source of cookies.
        if (strcasecmp(name.c_str(), "Cookie") == 0) continue;
        hasContentType = hasContentType || strcasecmp(name.c_str(), "Content-Type") == 0;
        transfer.headers.emplace_back(name, value);
    }
    if (transfer.method == "POST" && !request.body.empty() && !hasContentType)
        transfer.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    if (const auto cookie = configuration_.cookies->cookieHeader(request.url); !cookie.empty())
        transfer.headers.emplace_back("Cookie", cookie);
    if (!configuration_.userAgent.empty()) transfer.headers.emplace_back("User-Agent", configuration_.userAgent);
    transfer.headers.emplace_back("Accept", "text/html,application/xhtml+xml");
    if (!request.body.empty()) {
        // The transfer takes a bare pointer, so bodyOwner carries a copy along to keep the bytes
        // alive; request itself is moved away below.
        auto body = std::make_shared<std::string>(request.body);
        transfer.body = reinterpret_cast<const std::uint8_t*>(body->data());
        transfer.bodyLength = body->size();
        transfer.bodyOwner = body;
    }
    {
        // The previous hop's body would otherwise run into the next page. tooLarge needs no reset,
        // because finished follows no redirect once it is set.
        std::lock_guard lock(fetch->replyMutex);
        fetch->response.reset();
        fetch->body.clear();
        fetch->error.reset();
    }
    fetch->request = std::move(request);
    if (fetch->session) fetch->session->finishTasksAndInvalidate();
    fetch->session = UrlSession::create({configuration_.caFile}, fetch);
    fetch->task = fetch->session->uploadTask(std::move(transfer));
    fetch->task->resume();
}

void HttpsWebPageHandler::finished(const std::shared_ptr<Fetch>& fetch) {
    if (fetch != current_ || fetch->cancelled) return;
    std::optional<HttpUrlResponse> response;
    std::string body;
    std::optional<Error> error;
    bool tooLarge = false;
    {
        std::lock_guard lock(fetch->replyMutex);
        response = fetch->response;
        body = std::move(fetch->body);
        error = fetch->error;
        tooLarge = fetch->tooLarge;
    }
    // current_ is cleared and done moved out before the call, because the completion may call
    // startFetch: clearing afterwards would wipe out the new load.
    const auto answer = [&](Page page) {
        current_.reset();
        if (fetch->session) fetch->session->finishTasksAndInvalidate();
        auto done = std::move(fetch->done);
        if (done) done(std::move(page));
    };
    // Tested before error, since the cancel in didReceiveData can itself end the transfer with an
    // error that would hide the real reason.
    if (tooLarge) return answer({{}, loadError(kTooLargeError, "The page is too large to show.")});
    if (error || !response) return answer({{}, error ? *error : loadError(UrlErrorNetworkConnectionLost, "The page did not arrive.")});
    // Comes before the redirect test, so that a cookie set by a redirecting reply, as after a
    // login, is already stored when hop asks for the next request's cookies.
    if (const auto cookies = field(*response, "Set-Cookie")) configuration_.cookies->setCookiesFromHeader(*cookies, fetch->request.url);
    const int status = response->statusCode;
    if (status == 301 || status == 302 || status == 303 || status == 307 || status == 308) {
        const auto location = field(*response, "Location");
        // A relative Location is resolved against the current hop, not the first address. A
        // missing one gets the same answer as an insecure one.
        const auto target = location ? fetch->request.url.resolving(*location) : std::nullopt;
        if (!target || !isHttps(*target)) return answer({{}, loadError(UrlErrorUnsupportedURL, "Only secure (https) pages can be shown.")});
        // With maxRedirects at 5 the fifth redirect is followed and the sixth fails.
        if (++fetch->redirects > configuration_.maxRedirects)
            return answer({{}, loadError(kTooManyRedirectsError, "The page redirected too many times.")});
        WebRequest next = fetch->request;
        next.url = *target;
        // 307 and 308 repeat the method and body; the others go on as a GET, and the dropped body
        // takes its Content-Type along.
        if (status != 307 && status != 308) {
            next.method = "GET";
            next.body.clear();
            std::erase_if(next.headers, [](const auto& h) { return strcasecmp(h.first.c_str(), "Content-Type") == 0; });
        }
        return hop(fetch, std::move(next));
    }
    // Set once the redirects are over but before the HTML test, so a reply of another type is
    // recorded too. The status decides nothing more: a 404 with HTML is given out as a page. A
    // failed transfer leaves the old values.
    lastUrl_ = fetch->request.url.string();
    lastStatus_ = status;
    if (!isHtml(field(*response, "Content-Type"))) return answer({{}, loadError(kNotHtmlError, "The address does not give a page.")});
    answer({std::move(body), std::nullopt});
}

void HttpsWebPageHandler::cancelFetch(WebView&) { stop(); }

void HttpsWebPageHandler::stop() {
    if (!current_) return;
    // Moved out first, so that current_ is already empty when the transfer is cancelled; the
    // completion callback in done is not called.
    auto fetch = std::move(current_);
    fetch->cancelled = true;
    if (fetch->task) fetch->task->cancel();
    if (fetch->session) fetch->session->finishTasksAndInvalidate();
}

WebPageHandler::Page HttpsWebPageHandler::fetch(WebView&, const Url&) {
    return {{}, loadError(UrlErrorUnsupportedURL, "The page could not be fetched.")};
}

}  // namespace platform::ui
