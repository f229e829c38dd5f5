/*
 * Holds the process-wide command parser and category map that the article list ids use. Setters
 * and getters take the same mutex, and both slots are null until something is bound.
 */
#include "src/news/Model/ArticleList/F2NewsArticleListIdSlots.h"

#include <mutex>

namespace F2NewsArticleListIdSlots {

namespace {
std::mutex slotsMutex;  // guards the two slots below
std::shared_ptr<const F2::News::ParsingBlackBox> boundParser;
std::shared_ptr<const F2NewsCategories> boundCategories;
}  // namespace

void setParsingBlackBox(std::shared_ptr<const F2::News::ParsingBlackBox> parser) {
    std::lock_guard<std::mutex> lock(slotsMutex);
    boundParser = std::move(parser);
}

std::shared_ptr<const F2::News::ParsingBlackBox> parsingBlackBox() {
    std::lock_guard<std::mutex> lock(slotsMutex);
    // The returned copy shares ownership, so the caller can use the parser after the lock is
    // released, even if the slot is rebound.
    return boundParser;
}

void setNewsCategories(std::shared_ptr<const F2NewsCategories> categories) {
    std::lock_guard<std::mutex> lock(slotsMutex);
    boundCategories = std::move(categories);
}

std::shared_ptr<const F2NewsCategories> newsCategories() {
    std::lock_guard<std::mutex> lock(slotsMutex);
    return boundCategories;
}

}  // namespace F2NewsArticleListIdSlots
