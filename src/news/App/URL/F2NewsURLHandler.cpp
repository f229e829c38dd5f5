/*
 * Turns a news URL or an opened story file into a call on the launcher. For a URL, handleURL tries
 * the story, topic and source actions in turn, and parameterForAction checks scheme, host, action
 * and the single parameter before anything is launched. For a file URL, extractNewsStoryIDFromUrl
 * reads a bounded amount, F2KLPFileAttachment splits the text, and the third field becomes the
 * story id. Both handlers answer true once the input is recognised, even when there is no launcher
 * to call.
 */
#include "src/news/App/URL/F2NewsURLHandler.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/foundation/Url.h"
#include "src/foundation/URLHandling/F2URLConstants.h"
#include "src/foundation/kxcpplib/HelperFunctions.h"
#include "src/foundation/kxcpplib/SafeDisplayText.h"
#include "src/news/App/URL/F2NewsLauncher.h"
#include "src/news/Model/URL/F2NewsURLConstants.h"

namespace {

std::string upper(std::string text) { return helpers::toUpper(text); }

bool hasControlCharacter(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        // Where char is signed, the bytes of a non-ASCII UTF-8 character are negative and would
        // pass as below 0x20; the cast keeps such text from being refused.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
}

}  // namespace

std::shared_ptr<F2NewsURLHandler> F2NewsURLHandler::initWithNewsLauncher(std::shared_ptr<F2NewsLauncher> launcher) {
    return std::make_shared<F2NewsURLHandler>(std::move(launcher));
}

bool F2NewsURLHandler::isValidNewsURL(const platform::Url& url) {
    return url.scheme() == F2URLConstants::urlScheme() && upper(url.host()) == upper(F2NewsURLConstants::newsHost());
}

std::optional<std::string> F2NewsURLHandler::extractNewsCommandFromURL(const platform::Url& url) {
    if (!isValidNewsURL(url)) return std::nullopt;
    const auto components = url.pathComponents();
    if (components.size() < 2 || components[0] != "/") return std::nullopt;
    return components[1];
}

std::optional<std::vector<std::string>> F2NewsURLHandler::extractNewsCommandParametersFromURL(const platform::Url& url) {
    if (!isValidNewsURL(url)) return std::nullopt;
    const auto components = url.pathComponents();
    // A news URL with an action but no parameter passes here and yields an empty list, which
    // differs from the none of a URL without an action.
    if (components.size() < 2) return std::nullopt;
    std::vector<std::string> parameters;
    for (std::size_t i = 2; i < components.size(); ++i) {
        std::string parameter = components[i];
        std::replace(parameter.begin(), parameter.end(), '_', ' ');
        parameters.push_back(std::move(parameter));
    }
    return parameters;
}

std::optional<std::string> F2NewsURLHandler::parameterForAction(const platform::Url& url, const std::string& action) {
    const auto command = extractNewsCommandFromURL(url);
    if (!command || upper(*command) != upper(action)) return std::nullopt;
    const auto parameters = extractNewsCommandParametersFromURL(url);
    if (!parameters || parameters->size() != 1) return std::nullopt;
    // A parameter becomes a command's words: control characters would end or split it.
    if (parameters->front().empty() || hasControlCharacter(parameters->front())) return std::nullopt;
    return parameters->front();
}

bool F2NewsURLHandler::parseNewsStory(const platform::Url& url) {
    const auto id = parameterForAction(url, F2NewsURLConstants::storiesPath());
    if (!id) return false;
    // The result tells that the URL was a story URL, not that a story was opened; a null launcher
    // still gives true.
    if (launcher_) launcher_->launchNewsStory(*id);
    return true;
}

bool F2NewsURLHandler::parseNewsTopic(const platform::Url& url) {
    const auto topic = parameterForAction(url, F2NewsURLConstants::topicsPath());
    if (!topic) return false;
    if (launcher_) launcher_->launchNewsTopic(*topic);
    return true;
}

bool F2NewsURLHandler::parseNewsSource(const platform::Url& url) {
    const auto source = parameterForAction(url, F2NewsURLConstants::sourcesPath());
    if (!source) return false;
    if (launcher_) launcher_->launchNewsSource(*source);
    return true;
}

bool F2NewsURLHandler::handleURL(const platform::Url& url) {
    // The first parser that recognises the URL ends the chain, so one URL causes at most one
    // launch.
    return parseNewsStory(url) || parseNewsTopic(url) || parseNewsSource(url);
}

F2KLPFileAttachment::F2KLPFileAttachment(const std::string& rawFileDataString) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    // Every single blank ends a field, so two blanks in a row produce an empty field and shift the
    // later ones. A blank at the very end gives an empty last field, since substr accepts a start
    // equal to the length.
    while (true) {
        const auto blank = rawFileDataString.find(' ', start);
        fields.push_back(rawFileDataString.substr(start, blank == std::string::npos ? std::string::npos : blank - start));
        if (blank == std::string::npos) break;
        start = blank + 1;
    }
    if (fields.size() <= 2) return;
    klpMagicNumber_ = fields[0];
    attachmentType_ = fields[1];
    // Only the third field is kept as data: "M 26 ABC DEF" gives "ABC", and the rest is ignored.
    data_ = fields[2];
}

std::shared_ptr<F2NewsURLFileHandler> F2NewsURLFileHandler::initWithNewsLauncher(std::shared_ptr<F2NewsLauncher> launcher) {
    return std::make_shared<F2NewsURLFileHandler>(std::move(launcher));
}

bool F2NewsURLFileHandler::isValidURL(const platform::Url& url) { return url.isFileUrl(); }

std::optional<std::string> F2NewsURLFileHandler::extractNewsStoryIDFromUrl(const platform::Url& url) {
    if (!isValidURL(url)) return std::nullopt;
    const std::filesystem::path path = url.path();
    // The error_code overloads report a missing or unreadable path through this variable instead
    // of throwing.
    std::error_code error;
    // Regular files only: a FIFO or a device would be read for ever.
    if (!std::filesystem::is_regular_file(path, error) || error) return std::nullopt;
    const auto size = std::filesystem::file_size(path, error);
    if (error || size > kMaximumFileSize) return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    // One byte more than the limit is requested, so a file that grew after the size check shows up
    // as 65537 bytes instead of being silently cut at 65536.
    std::string text(kMaximumFileSize + 1, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets the stream's fail state, which is expected here; gcount
    // gives the bytes really read, and the resize drops the unused zero bytes.
    text.resize(static_cast<std::size_t>(file.gcount()));
    if (text.size() > kMaximumFileSize) return std::nullopt;  // grew while being read
    if (!SafeDisplayText::isValidUtf8(text)) return std::nullopt;
    // The line end a saved file usually ends with is no part of the id.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    const F2KLPFileAttachment attachment(text);
    // A missing type compares unequal to the constant, so text with fewer than three fields is
    // refused here too.
    if (attachment.attachmentType() != std::string(F2KLPFileAttachment::kStoryAttachmentType)) return std::nullopt;
    const auto& id = attachment.data();
    if (!id || id->empty() || hasControlCharacter(*id)) return std::nullopt;
    return id;
}

bool F2NewsURLFileHandler::handleURL(const platform::Url& url) {
    const auto id = extractNewsStoryIDFromUrl(url);
    if (!id) return false;
    if (launcher_) launcher_->launchNewsStory(*id);
    return true;
}
