#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Url.h"
#include "src/foundation/URLHandling/F2URLHandler.h"

class F2Segue;
class F2SeguePerformer;

// The last link of the user's URL handlers: a file another application opened in this one goes
// to the File app, which offers to upload or mail it. While a mail is being written (compose set
// `composingMessage` when the application resigned active) the file is parked in `pendingURL`
// for the compose screen instead. One per user context. Main thread only.
class F2FileURLHandler : public F2URLHandler {
public:
    // Makes the File app's upload segue for a file URL (suggest compose or not).
    using UploadSegueMaker = std::function<std::shared_ptr<F2Segue>(const std::string& url, bool suggestCompose)>;

    static std::shared_ptr<F2FileURLHandler> fileURLHandler(UploadSegueMaker makeUploadSegue);
    explicit F2FileURLHandler(UploadSegueMaker makeUploadSegue) : m_makeUploadSegue(std::move(makeUploadSegue)) {}

    bool handleURL(const platform::Url& url) override;

    bool composingMessage() const { return m_composingMessage; }
    void setComposingMessage(bool composing) { m_composingMessage = composing; }
    const std::optional<platform::Url>& pendingURL() const { return m_pendingURL; }
    void setPendingURL(std::optional<platform::Url> url) { m_pendingURL = std::move(url); }
    std::shared_ptr<F2SeguePerformer> seguePerformer() const { return m_seguePerformer.lock(); }
    void setSeguePerformer(std::weak_ptr<F2SeguePerformer> performer) { m_seguePerformer = std::move(performer); }

private:
    UploadSegueMaker m_makeUploadSegue;
    bool m_composingMessage = false;
    std::optional<platform::Url> m_pendingURL;
    std::weak_ptr<F2SeguePerformer> m_seguePerformer;
};
