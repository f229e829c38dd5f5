/*
 * Reads reviews from service records and converts ratings to and from the service's texts. A reply
 * is split into records, reviewFromDictionary fills one review from each, and checkForNewsLinks
 * then searches a critics' text for a braced story command whose tail replaces storyID.
 * overallGoFactor draws on the three go-back members alone. Missing texts stay absent, and missing
 * numbers become 0.
 */
#include "src/restaurants/Model/F2ZivuReview.h"

#include <cctype>
#include <cstdio>

#include "platform/text/DateFormatter.h"
#include "platform/text/Locale.h"
#include "platform/text/TimeZone.h"
#include "src/restaurants/Model/F2ZivuGoFactor.h"
#include "src/shell/core/Commands/F2Command.h"

namespace {

// The texts of the braced links: "{...}" whose first character is a word character and that
// holds no further brace.
std::vector<std::string> bracedTexts(const std::string& text) {
    std::vector<std::string> out;
    std::size_t at = 0;
    while ((at = text.find('{', at)) != std::string::npos) {
        // Looks for either brace, so that a second "{" restarts the search from there and only the
        // innermost pair counts: "{a {NSN 12} b}" yields "NSN 12".
        const std::size_t close = text.find_first_of("{}", at + 1);
        // An opening brace without a partner ends the search; the texts found so far are kept.
        if (close == std::string::npos) break;
        if (text[close] == '{') {
            at = close;
            continue;
        }
        const std::string inner = text.substr(at + 1, close - at - 1);
        // Empty braces give 0, which is neither alphanumeric nor an underscore, so "{}" is left
        // out. The unsigned type keeps isalnum defined for bytes above 127.
        const unsigned char first = inner.empty() ? 0 : static_cast<unsigned char>(inner[0]);
        if (std::isalnum(first) || first == '_') out.push_back(inner);
        at = close + 1;
    }
    return out;
}

// The tail of a news-story command ("NSN <words>"), read by the terminal's command reader: a
// closing "<GO>", glued or not, is not part of the story id. None for any other command.
std::optional<std::string> newsStoryTail(const std::string& link) {
    const auto command = F2Command::commandWithString(link, {}, {"NSN"});
    // The empty result tells checkForNewsLinks to leave storyID as it is.
    if (!command || !command->hasAnyMnemonic(command->supportedMnemonics())) return std::nullopt;
    return command->tail();
}

}  // namespace

std::optional<platform::Date> F2ZivuReview::dateFromText(const std::string& text) {
    // A formatter is for one thread at a time and replies are read on several delivery threads:
    // each reading makes its own.
    auto formatter = platform::text::DateFormatter::create();
    formatter->setLocale(platform::text::Locale::current());
    formatter->setTimeZone(platform::text::TimeZone::local());
    formatter->setDateFormat("yyyyMMdd");
    // The text carries no zone, so the same eight digits mean different instants on devices set to
    // different zones.
    return formatter->date(text);
}

std::shared_ptr<F2ZivuReview> F2ZivuReview::reviewFromDictionary(const F2ZivuRecord& record) {
    using F2ZivuPairs::field;
    auto review = std::make_shared<F2ZivuReview>();
    // integer saturates at the 32-bit limits, so this cast and the next cannot change the value.
    review->uuid = static_cast<std::int32_t>(F2ZivuPairs::integer(field(record, "Uuid")));
    review->index = static_cast<std::int32_t>(F2ZivuPairs::integer(field(record, "Index")));
    review->reviewer = field(record, "Reviewer");
    review->storyID = field(record, "StoryId");
    review->reviewText = field(record, "ReviewText");
    // reviewDate stays empty both when the field is missing and when the formatter cannot read it.
    if (const auto date = field(record, "ReviewDate")) review->reviewDate = dateFromText(*date);
    review->goBackBusinessRating = reviewGoFactoRatingFromRequestString(field(record, "BusGoBack"));
    review->goBackPersonalRating = reviewGoFactoRatingFromRequestString(field(record, "PerGoBack"));
    review->goBackForADateRating = reviewGoFactoRatingFromRequestString(field(record, "PerDate"));
    // Has to come after reviewer, reviewText and storyID are filled: it reads the first two and
    // may overwrite the third.
    review->checkForNewsLinks();
    return review;
}

std::shared_ptr<F2ZivuReview> F2ZivuReview::reviewFromPairs(const F2Pair::Array& pairs) {
    return reviewFromDictionary(F2ZivuPairs::singleRecord(pairs));
}

F2ZivuReview::Array F2ZivuReview::reviewsFromPairs(const F2Pair::Array& pairs) {
    Array result;
    for (const auto& record : F2ZivuPairs::records(pairs, "Uuid")) result.push_back(reviewFromDictionary(record));
    return result;
}

int F2ZivuReview::reviewRatingFromRequestString(const std::optional<std::string>& text) {
    if (!text) return 0;
    // The match is on the exact text, not on the number, so "1.0" gives 0 just as an unknown or
    // absent text does.
    if (*text == "1") return 1;
    if (*text == "0.5") return 2;
    if (*text == "0") return 3;
    if (*text == "-1") return 4;
    return 0;
}

std::string F2ZivuReview::requestStringFromReviewRating(int rating) {
    switch (rating) {
        case 1: return "1";
        case 2: return "0.5";
        case 3: return "0";
        case 4: return "-1";
        // Rating 0 is sent as "-99", which reviewRatingFromRequestString reads back as 0, so the
        // two conversions agree for 0 to 4.
        default: return "-99";
    }
}

int F2ZivuReview::reviewGoFactoRatingFromRequestString(const std::optional<std::string>& text) {
    return F2ZivuGoFactorFromRequestString(text);
}

std::string F2ZivuReview::requestStringFromReviewGoFactorRating(int goFactor) { return F2ZivuRequestStringFromGoFactor(goFactor); }

int F2ZivuReview::overallGoFactor() const {
    float sum = 0;
    int taken = 0;
    for (const int factor : {goBackBusinessRating, goBackPersonalRating, goBackForADateRating}) {
        // A 0 stands for no rating and must not pull the mean towards the middle, so it is left
        // out of both the sum and the count.
        if (factor == 0) continue;
        // The factor runs from 1 for go to 3 for don't go, so it cannot be averaged itself; the
        // number in its request text is used instead.
        sum += static_cast<float>(F2ZivuPairs::real(requestStringFromReviewGoFactorRating(factor)));
        ++taken;
    }
    if (taken == 0) return 0;
    const float m = sum / static_cast<float>(taken);
    // The same float expression is used for the limit as for the mean, so a sum of 1 over three
    // ratings equals third exactly and gives 2. A mean of 0.5 gives 1, and -0.5 gives 3.
    const float third = 1.0f / 3.0f;
    if (m >= -1.0f && m < -third) return 3;
    if (m >= -third && m <= third) return 2;
    if (m > third && m <= 1.0f) return 1;
    return 0;
}

void F2ZivuReview::checkForNewsLinks() {
    // An absent reviewer also compares unequal to the name, so such a review is left alone.
    if (reviewer != std::string(kLyreReviewer) || !reviewText) return;
    for (const auto& link : bracedTexts(*reviewText)) {
        // There is no break, so when several links are story commands the last one decides the id.
        if (auto tail = newsStoryTail(link)) storyID = std::move(*tail);
    }
}

std::string F2ZivuReview::description() const {
    char head[48];
    std::snprintf(head, sizeof head, " [%p] > ", static_cast<const void*>(this));
    std::string out = head;
    out += " uuid = " + std::to_string(uuid) + " ";
    out += " index = " + std::to_string(index) + " ";
    out += " reviewer = " + reviewer.value_or("(null)") + " ";
    out += " reviewDate = " + (reviewDate ? platform::text::DateFormatter::iso8601String(*reviewDate) : std::string("(null)")) + " ";
    out += " reviewText = " + reviewText.value_or("(null)") + " ";
    out += " storyID = " + storyID.value_or("(null)") + " ";
    out += " Business Rating = " + std::to_string(goBackBusinessRating) + " ";
    out += " Personal Rating = " + std::to_string(goBackPersonalRating) + " ";
    out += " For A Date Rating = " + std::to_string(goBackForADateRating) + " ";
    return out;
}
