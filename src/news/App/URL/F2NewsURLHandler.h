#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/foundation/URLHandling/F2URLHandler.h"

class F2NewsLauncher;

// News URLs of the application's scheme: kxg://news/<action>/<parameter>, the actions "stories",
// "topics" and "sources" (host and action in any case, the scheme exactly), one parameter whose
// "_" stand for blanks. A parameter holding a control character is not handled. Main thread.
class F2NewsURLHandler : public F2URLHandler {
public:
    static std::shared_ptr<F2NewsURLHandler> initWithNewsLauncher(std::shared_ptr<F2NewsLauncher> launcher);
    explicit F2NewsURLHandler(std::shared_ptr<F2NewsLauncher> launcher) : launcher_(std::move(launcher)) {}

    bool handleURL(const platform::Url& url) override;

    bool parseNewsStory(const platform::Url& url);
    bool parseNewsTopic(const platform::Url& url);
    bool parseNewsSource(const platform::Url& url);
    static bool isValidNewsURL(const platform::Url& url);
    // The action (the path's first segment), or none.
    static std::optional<std::string> extractNewsCommandFromURL(const platform::Url& url);
    // The segments after the action, "_" read as blanks; none for a URL that is no news URL.
    static std::optional<std::vector<std::string>> extractNewsCommandParametersFromURL(const platform::Url& url);

    const std::shared_ptr<F2NewsLauncher>& launcher() const { return launcher_; }

private:
    // The one parameter of a URL whose action is `action`; none otherwise.
    static std::optional<std::string> parameterForAction(const platform::Url& url, const std::string& action);

    std::shared_ptr<F2NewsLauncher> launcher_;
};

// The text of an opened story attachment file: three or more blank-separated fields (a magic
// field, the attachment type, the data); with fewer, all three stay none.
class F2KLPFileAttachment {
public:
    static constexpr const char* kStoryAttachmentType = "26";

    explicit F2KLPFileAttachment(const std::string& rawFileDataString);

    const std::optional<std::string>& klpMagicNumber() const { return klpMagicNumber_; }
    const std::optional<std::string>& attachmentType() const { return attachmentType_; }
    const std::optional<std::string>& data() const { return data_; }

private:
    std::optional<std::string> klpMagicNumber_;
    std::optional<std::string> attachmentType_;
    std::optional<std::string> data_;
};

// Files the application is asked to open: a story attachment opens its story. Only a regular file
// of at most 64 KiB is read (a FIFO or device would never end, a large file is no attachment), and
// a story id holding a control character is refused. Main thread.
class F2NewsURLFileHandler : public F2URLHandler {
public:
    static constexpr std::size_t kMaximumFileSize = 64 * 1024;

    static std::shared_ptr<F2NewsURLFileHandler> initWithNewsLauncher(std::shared_ptr<F2NewsLauncher> launcher);
    explicit F2NewsURLFileHandler(std::shared_ptr<F2NewsLauncher> launcher) : launcher_(std::move(launcher)) {}

    bool handleURL(const platform::Url& url) override;
    static bool isValidURL(const platform::Url& url);
    // The story id of the file a URL names, or none.
    static std::optional<std::string> extractNewsStoryIDFromUrl(const platform::Url& url);

private:
    std::shared_ptr<F2NewsLauncher> launcher_;
};
