/*
 * Runs up to two regular expressions over a text and merges what they find into one list sorted by
 * position. Links are collected first, because the phone pass drops a number that overlaps a link
 * already found. Both firstMatch forms go through matches, so they cost a full search and follow
 * the same rules. The expressions are built once, in the constructor.
 */
#include "platform/ui/DataDetector.h"

#include <algorithm>
#include <stdexcept>

#include "platform/text/Regex.h"
#include "platform/text/Utf16.h"

namespace platform::ui {

namespace {

// Group 1: an address with a scheme; group 2: "www."; group 3: a mail address.
constexpr const char* kDataDetectorLinkPattern =
    R"((\b(?:https?|ftp)://[^\s<>"]+)|(\bwww\.[A-Za-z0-9-]+(?:\.[A-Za-z0-9-]+)+[^\s<>"]*)|)"
    R"((\b[A-Za-z0-9._%+-]+@[A-Za-z0-9-]+(?:\.[A-Za-z0-9-]+)*\.[A-Za-z]{2,}\b))";
// Takes two to five groups of two to four digits with at most one separator between them, after an
// optional country prefix and bracketed group, as in "+49 (30) 1234 5678". The lookarounds stop a
// match from touching a letter, digit or underscore.
constexpr const char* kDataDetectorPhonePattern =
    R"((?<![\w+])(?:\+\d{1,3}[ .-]?)?(?:\(\d{1,4}\)[ .-]?)?\d{2,4}(?:[ .-]?\d{2,4}){1,4}(?!\w))";

// Drops sentence punctuation and unbalanced closing brackets from the end of a link.
std::size_t dataDetectorTrimmedLength(const std::string& link) {
    std::size_t n = link.size();
    while (n > 0) {
        char c = link[n - 1];
        if (std::string_view(".,;:!?'\"").find(c) != std::string_view::npos) {
            --n;
            continue;
        }
        if (c == ')' || c == ']') {
            char open = c == ')' ? '(' : '[';
            auto part = std::string_view(link).substr(0, n);
            if (std::count(part.begin(), part.end(), open) < std::count(part.begin(), part.end(), c)) {
                --n;
                continue;
            }
        }
        break;
    }
    return n;
}

}  // namespace

std::shared_ptr<DataDetector> DataDetector::create(DataDetectorTypes types) { return std::make_shared<DataDetector>(types); }

DataDetector::DataDetector(DataDetectorTypes types) : types_(types) {
    // A pointer left null means that kind was not asked for, and matches skips its pass.
    if (hasDetectorType(types, DataDetectorTypes::Link)) {
        links_ = text::Regex::create(kDataDetectorLinkPattern, text::Regex::Options::caseInsensitive);
    }
    if (hasDetectorType(types, DataDetectorTypes::PhoneNumber)) phones_ = text::Regex::create(kDataDetectorPhonePattern);
}

DataDetector::~DataDetector() = default;

std::vector<DataDetectorMatch> DataDetector::matches(std::string_view text) const {
    std::vector<DataDetectorMatch> found;
    if (links_) {
        for (const auto& m : links_->allMatches(text)) {
            std::string written = m.group(0);
            // Mail matches already end in a letter, so only the other two forms need trimming.
            std::size_t keep = m.range(3).found() ? written.size() : dataDetectorTrimmedLength(written);
            if (keep == 0) continue;
            written.resize(keep);
            std::string address = written;
            if (m.range(2).found()) address = "http://" + written;
            if (m.range(3).found()) address = "mailto:" + written;
            auto url = Url::parse(address);
            if (!url) continue;
            DataDetectorMatch match;
            match.type = DataDetectorTypes::Link;
            // The length is measured again after trimming, since the range counts UTF-16 units and
            // keep counts bytes.
            match.range = {m.range(0).location, text::utf16Length(written)};
            match.text = std::move(written);
            match.url = std::move(url);
            found.push_back(std::move(match));
        }
    }
    if (phones_) {
        for (const auto& m : phones_->allMatches(text)) {
            const std::string& written = m.group(0);
            // The pattern also accepts short runs such as "2024 10"; its six digits fall below the
            // limit.
            if (std::count_if(written.begin(), written.end(), [](char c) { return c >= '0' && c <= '9'; }) < 7) continue;
            text::Range range = m.range(0);
            // Ranges are half-open, so a number may start right where a link ends. Without the
            // Link type nothing is in the list yet, and digits inside an address can be reported.
            bool overlaps = std::any_of(found.begin(), found.end(), [&](const DataDetectorMatch& other) {
                return other.type == DataDetectorTypes::Link && range.location < other.range.end() &&
                       other.range.location < range.end();
            });
            if (overlaps) continue;
            DataDetectorMatch match;
            match.type = DataDetectorTypes::PhoneNumber;
            match.range = range;
            match.text = written;
            match.phoneNumber = written;
            found.push_back(std::move(match));
        }
    }
    std::sort(found.begin(), found.end(),
              [](const DataDetectorMatch& a, const DataDetectorMatch& b) { return a.range.location < b.range.location; });
    return found;
}

std::optional<DataDetectorMatch> DataDetector::firstMatch(std::string_view text) const {
    auto all = matches(text);
    if (all.empty()) return std::nullopt;
    return all.front();
}

std::optional<DataDetectorMatch> DataDetector::firstMatch(std::string_view text, text::Range within) const {
    if (within.end() > text::utf16Length(text)) throw std::out_of_range("DataDetector: range past the end of the text");
    // Only the text inside the range is searched, as if the rest were not there.
    auto match = firstMatch(text::substring(text, within));
    // The match was located within the substring, so it is moved back to the caller's coordinates.
    if (match) match->range.location += within.location;
    return match;
}

}  // namespace platform::ui
