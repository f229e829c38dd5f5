#include "src/terminal/ui/Login/KXASessionFileDownload.h"

#include <mutex>
#include <strings.h>

#include "platform/dispatch/Queue.h"
#include "platform/network/HttpCookieStorage.h"
#include "platform/network/UrlSession.h"
#include "platform/network/UrlSessionDelegate.h"
#include "platform/network/UrlSessionTask.h"
#include "src/transport/TarvoTransport/TarvoConnectionCertificateValidator.h"
#include "src/transport/TarvoTransport/TarvoTransportSettings.h"

// The transfer's side: the transport's trust judges the server, the body is gathered up to the
// limit, and the outcome hops to the main thread.
class KXASessionFileDownload::Receiver final : public platform::UrlSessionDelegate {
public:
    Receiver(std::weak_ptr<KXASessionFileDownload> owner, platform::Url url) : owner_(std::move(owner)), url_(std::move(url)) {}

    platform::AuthChallengeDisposition didReceiveChallenge(platform::UrlSession&, platform::UrlSessionTask&,
                                                           const platform::AuthenticationChallenge& challenge) override {
        return TarvoConnectionCertificateValidator::actionForChallenge(challenge, &url_);
    }
    void didReceiveResponse(platform::UrlSession&, platform::UrlSessionTask&, const platform::HttpUrlResponse& response) override {
        std::lock_guard lock(mutex_);
        status_ = response.statusCode;
        if (const auto it = response.allHeaderFields.find("Set-Cookie"); it != response.allHeaderFields.end())
            platform::HttpCookieStorage::shared()->setCookiesFromHeader(it->second, url_);
    }
    void didReceiveData(platform::UrlSession&, platform::UrlSessionTask& task, const std::uint8_t* bytes, std::size_t length) override {
        std::lock_guard lock(mutex_);
        if (tooLarge_) return;
        if (data_.size() + length > kMaxSessionFileBytes) {
            tooLarge_ = true;
            data_.clear();
            task.cancel();
            return;
        }
        data_.insert(data_.end(), bytes, bytes + length);
    }
    void didCompleteWithError(platform::UrlSession&, platform::UrlSessionTask&, const std::optional<platform::Error>& error) override {
        std::optional<platform::Data> data;
        std::optional<platform::Error> failure = error;
        bool tooLarge = false;
        {
            std::lock_guard lock(mutex_);
            tooLarge = tooLarge_;
            if (!error && !tooLarge && status_ >= 200 && status_ < 300) data = std::move(data_);
            else if (!error && !tooLarge)
                failure = platform::Error(platform::kUrlErrorDomain, status_,
                                          platform::Value::dictionary({{std::string(platform::Error::kLocalizedDescriptionKey),
                                                                        platform::Value("The session file could not be fetched.")}}));
        }
        if (tooLarge) failure.reset();
        platform::dispatch::Queue::main()->async([owner = owner_, data, failure, tooLarge] {
            if (auto self = owner.lock()) self->finished(data, failure, tooLarge);
        });
    }

private:
    std::weak_ptr<KXASessionFileDownload> owner_;
    platform::Url url_;
    std::mutex mutex_;  // guards the fields below
    platform::Data data_;
    int status_ = 0;
    bool tooLarge_ = false;
};

bool KXASessionFileDownload::isHttpsAddress(const platform::Url& url) {
    return strcasecmp(url.scheme().c_str(), "https") == 0 && !url.host().empty();
}

KXASessionFileDownload::KXASessionFileDownload(platform::Url url, Completion completion)
    : m_url(std::move(url)), m_completion(std::move(completion)) {}

std::shared_ptr<KXASessionFileDownload> KXASessionFileDownload::start(const platform::Url& url, Completion completion) {
    if (!isHttpsAddress(url)) return nullptr;
    auto download = std::make_shared<KXASessionFileDownload>(url, std::move(completion));
    auto receiver = std::make_shared<Receiver>(download, url);
    download->m_session = platform::UrlSession::create({TarvoTransportSettings::gatewayCaFile()}, receiver);
    platform::UrlRequest request;
    request.url = url.string();
    request.method = "GET";
    request.timeoutInterval = kSessionFileTimeout;
    if (const auto cookie = platform::HttpCookieStorage::shared()->cookieHeader(url); !cookie.empty())
        request.headers.emplace_back("Cookie", cookie);
    download->m_task = download->m_session->uploadTask(std::move(request));
    download->m_task->resume();
    return download;
}

KXASessionFileDownload::~KXASessionFileDownload() { cancel(); }

void KXASessionFileDownload::cancel() {
    m_completion = nullptr;
    if (m_task) m_task->cancel();
    if (m_session) m_session->finishTasksAndInvalidate();
    m_task.reset();
    m_session.reset();
}

void KXASessionFileDownload::finished(const std::optional<platform::Data>& data, const std::optional<platform::Error>& error, bool tooLarge) {
    auto completion = std::move(m_completion);
    m_completion = nullptr;
    if (m_session) m_session->finishTasksAndInvalidate();
    m_task.reset();
    m_session.reset();
    if (completion) completion(data, error, tooLarge);
}
