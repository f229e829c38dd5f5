/*
 * Decides which type a story link has and produces its text. Each test and its text operation pass
 * the same type name and value kind to the two shared helpers, so a text is returned exactly when
 * the test holds; a change to one of the pair must be made in the other too.
 */
#include "src/news/Model/NewsEntities/F2NewsStoryLink.h"

#include <cmath>
#include <cstdio>

namespace {

// The kind of value a link type requires as content. For DictionaryWithNumberId the number under
// "id" is what becomes the link's text.
enum class F2NewsLinkContent { String, Number, DictionaryWithNumberId };

// Numbers print as integers when they are whole, as the number objects of the replies do.
std::string f2NewsLinkNumberText(const platform::Value& number) {
    // Integers are printed directly, without a detour through double that could round large ids.
    if (number.isInteger()) return std::to_string(number.intValue());
    const double d = number.doubleValue();
    // A value held as 42.0 gives "42". The bound lies just below 2^53 (about 9.007e15), up to
    // which a double holds every whole number exactly, and well inside long long, so the cast
    // loses nothing.
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15) return std::to_string(static_cast<long long>(d));
    char buffer[64];
    // Takes fractions and whole numbers beyond the bound: 2.5 gives "2.5" and 1e20 gives "1e+20".
    std::snprintf(buffer, sizeof buffer, "%.15g", d);
    return buffer;
}

bool f2NewsLinkMatches(const F2NewsStoryLink& link, const char* name, F2NewsLinkContent kind) {
    // The comparison is case-sensitive, so "Video" is not "video".
    if (link.contentType != name) return false;
    switch (kind) {
        case F2NewsLinkContent::String: return link.content.isString();
        case F2NewsLinkContent::Number: return link.content.isNumber();
        // The dictionary check comes first, so "id" is looked up only in a dictionary.
        case F2NewsLinkContent::DictionaryWithNumberId: return link.content.isDictionary() && link.content["id"].isNumber();
    }
    return false;
}

std::optional<std::string> f2NewsLinkText(const F2NewsStoryLink& link, const char* name, F2NewsLinkContent kind) {
    // The match has already verified the value's kind; the dereference of `string()` and the
    // number conversions below rely on it.
    if (!f2NewsLinkMatches(link, name, kind)) return std::nullopt;
    switch (kind) {
        case F2NewsLinkContent::String: return *link.content.string();
        case F2NewsLinkContent::Number: return f2NewsLinkNumberText(link.content);
        case F2NewsLinkContent::DictionaryWithNumberId: return f2NewsLinkNumberText(link.content["id"]);
    }
    return std::nullopt;
}

}  // namespace

bool F2NewsStoryLink::isFunctionLink() const { return f2NewsLinkMatches(*this, "function", F2NewsLinkContent::String); }
bool F2NewsStoryLink::isStoryLink() const { return f2NewsLinkMatches(*this, "story", F2NewsLinkContent::String); }
bool F2NewsStoryLink::isPeopleLink() const { return f2NewsLinkMatches(*this, "people", F2NewsLinkContent::Number); }
bool F2NewsStoryLink::isGraphicLink() const { return f2NewsLinkMatches(*this, "graphic", F2NewsLinkContent::Number); }
bool F2NewsStoryLink::isDocumentLink() const { return f2NewsLinkMatches(*this, "document", F2NewsLinkContent::String); }
bool F2NewsStoryLink::isWebsiteLink() const { return f2NewsLinkMatches(*this, "website", F2NewsLinkContent::String); }
bool F2NewsStoryLink::isPhotoLink() const { return f2NewsLinkMatches(*this, "photo", F2NewsLinkContent::Number); }
// Content {"id": 77} makes a video link with the text "77"; a bare number 77 does not.
bool F2NewsStoryLink::isVideoLink() const {
    return f2NewsLinkMatches(*this, "video", F2NewsLinkContent::DictionaryWithNumberId);
}
bool F2NewsStoryLink::isAudioLink() const {
    return f2NewsLinkMatches(*this, "audio", F2NewsLinkContent::DictionaryWithNumberId);
}
bool F2NewsStoryLink::isCompanyLink() const { return f2NewsLinkMatches(*this, "company", F2NewsLinkContent::String); }

std::optional<std::string> F2NewsStoryLink::functionLinkAsString() const {
    return f2NewsLinkText(*this, "function", F2NewsLinkContent::String);
}
std::optional<std::string> F2NewsStoryLink::storyLinkAsString() const {
    return f2NewsLinkText(*this, "story", F2NewsLinkContent::String);
}
std::optional<std::string> F2NewsStoryLink::peopleLinkAsString() const {
    return f2NewsLinkText(*this, "people", F2NewsLinkContent::Number);
}
std::optional<std::string> F2NewsStoryLink::graphicLinkAsString() const {
    return f2NewsLinkText(*this, "graphic", F2NewsLinkContent::Number);
}
std::optional<std::string> F2NewsStoryLink::documentLinkAsString() const {
    return f2NewsLinkText(*this, "document", F2NewsLinkContent::String);
}
std::optional<std::string> F2NewsStoryLink::websiteLinkAsString() const {
    return f2NewsLinkText(*this, "website", F2NewsLinkContent::String);
}
std::optional<std::string> F2NewsStoryLink::photoLinkAsString() const {
    return f2NewsLinkText(*this, "photo", F2NewsLinkContent::Number);
}
std::optional<std::string> F2NewsStoryLink::videoLinkAsString() const {
    return f2NewsLinkText(*this, "video", F2NewsLinkContent::DictionaryWithNumberId);
}
std::optional<std::string> F2NewsStoryLink::audioLinkAsString() const {
    return f2NewsLinkText(*this, "audio", F2NewsLinkContent::DictionaryWithNumberId);
}
std::optional<std::string> F2NewsStoryLink::companyLinkAsString() const {
    return f2NewsLinkText(*this, "company", F2NewsLinkContent::String);
}

// Name and content change together because the type tests look at both. A former video link then
// fails `isVideoLink`, and `functionLinkAsString` returns the command.
void F2NewsStoryLink::makeFunctionLink(std::string command) {
    contentType = "function";
    content = std::move(command);
}
