#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/foundation/Error.h"
#include "platform/foundation/Url.h"
#include "platform/foundation/Value.h"

namespace platform {
class UrlSession;
class UrlSessionTask;
}  // namespace platform

// The fetch of a session file a terminal web page leads to: over https only, verified with the
// transport's trust and deny-list, with the device's cookies (and keeping those the reply sets),
// asynchronous, at most 1 MB (beyond it the transfer stops). The outcome goes once to the
// completion on the main thread: the bytes, or an error, or `tooLarge`. A download that is
// cancelled or destroyed first tells nothing. Main thread.
class KXASessionFileDownload : public std::enable_shared_from_this<KXASessionFileDownload> {
public:
    static constexpr std::size_t kMaxSessionFileBytes = 1024 * 1024;
    static constexpr double kSessionFileTimeout = 60;
    using Completion = std::function<void(const std::optional<platform::Data>& data, const std::optional<platform::Error>& error, bool tooLarge)>;

    static bool isHttpsAddress(const platform::Url& url);
    // None for an address that is not https (nothing is fetched).
    static std::shared_ptr<KXASessionFileDownload> start(const platform::Url& url, Completion completion);
    ~KXASessionFileDownload();
    void cancel();

    KXASessionFileDownload(platform::Url url, Completion completion);

private:
    class Receiver;
    void finished(const std::optional<platform::Data>& data, const std::optional<platform::Error>& error, bool tooLarge);

    platform::Url m_url;
    Completion m_completion;
    std::shared_ptr<platform::UrlSession> m_session;
    std::shared_ptr<platform::UrlSessionTask> m_task;
};
