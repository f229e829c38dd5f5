/*
 * Builds lists of phone-system numbers from a reply, where the choice, the tie-extension template
 * and the listed entries can share the same option objects. For callable numbers the choice
 * survives through the key-value store: setSelection writes the option's comparable JSON under one
 * key, and a later initWithCallableNumbers looks for an equal entry, falling back to the one the
 * reply marks. The store is held weakly, so once it is gone choices are no longer saved.
 */
#include "src/datacore/Json/F2JSONSerialization.h"
#include "src/people/Model/Ring/F2RingOptionList.h"

#include "platform/foundation/JsonSerialization.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueDatabase.h"
#include "src/foundation/logging/KXConsole.h"

namespace {

void logUnusable(const platform::Value& entry) {
    KXLOG_ERROR(KXConsoleCategory::RING, "Could not parse RING from number: %s", entry.description().c_str());
}

}  // namespace

std::shared_ptr<F2RingOptionList> F2RingOptionList::initWithNumbers(const platform::Value& numbers) {
    auto list = std::make_shared<F2RingOptionList>();
    if (!numbers.isArray()) return list;
    for (const auto& entry : numbers.asArray()) {
        auto option = F2RingOption::fromDictionary(entry);
        if (!option) {
            logUnusable(entry);
            continue;
        }
        // Later entries overwrite earlier ones, so with several tie-extensions or several selected
        // entries the last one counts.
        if (option->isTieExtension()) list->prototype_ = option;
        if (option->selected()) list->selection_ = option;
        // Must follow the two assignments above: a tie-extension without a number is not listed,
        // yet it still serves as the template and, if marked, as the selection.
        if (option->isTieExtension() && option->number().empty()) continue;
        list->options_.push_back(option);
    }
    return list;
}

std::shared_ptr<F2RingOptionList> F2RingOptionList::initWithCallableNumbers(const platform::Value& numbers,
                                                                            const std::shared_ptr<F2KeyValueDatabase>& cache) {
    auto list = std::make_shared<F2RingOptionList>();
    list->cache_ = cache;
    std::optional<platform::Value> stored;
    if (cache)
        if (const auto data = cache->dataForKey(kSelectionCacheKey))
            stored = F2JSONSerialization::JSONObjectWithData(
                std::string_view(reinterpret_cast<const char*>(data->data()), data->size()), 0, nullptr);
    std::shared_ptr<F2RingOption> systemChoice;
    if (numbers.isArray())
        for (const auto& entry : numbers.asArray()) {
            auto option = F2RingCallableOption::fromDictionary(entry);
            if (!option) {
                logUnusable(entry);
                continue;
            }
            // Read before the mark is cleared below, or the fallback after the loop would be lost.
            if (option->selected()) systemChoice = option;
            if (stored) {
                // With a stored choice the reply's own marks don't count: if it marks A and B is
                // stored, A ends unmarked and B becomes the marked selection.
                option->setSelected(false);
                if (*stored == option->comparableJson()) {
                    list->selection_ = option;
                    option->setSelected(true);
                }
            }
            // Tie-extensions are kept out of this list even when they have a number, but one can
            // still be the selection.
            if (option->isTieExtension()) {
                list->prototype_ = option;
                continue;
            }
            list->options_.push_back(option);
        }
    // Covers both no stored choice and a stored number that is not in this reply. In the second
    // case the loop has cleared the mark, so it is set again.
    if (!list->selection_ && systemChoice) {
        list->selection_ = systemChoice;
        systemChoice->setSelected(true);
    }
    return list;
}

void F2RingOptionList::setSelection(const std::shared_ptr<F2RingOption>& option) {
    selection_ = option;
    // A plain option or null fails this cast and is not stored; the stored choice then stays as it
    // was.
    if (const auto callable = std::dynamic_pointer_cast<F2RingCallableOption>(option))
        if (const auto cache = cache_.lock()) {
            const auto text = platform::JsonSerialization::write(callable->comparableJson());
            cache->storeData(platform::Data(text.begin(), text.end()), kSelectionCacheKey);
        }
    // Compares pointers, not contents. An option outside the list, such as the template, becomes
    // the selection but leaves all listed ones unmarked, and its own mark is not touched.
    for (const auto& listed : options_) listed->setSelected(listed == option);
}

std::size_t F2RingOptionList::getCustomExtensionIndex() const {
    for (std::size_t i = 0; i < options_.size(); ++i)
        if (options_[i]->isTieExtension()) return i;
    return kNotFound;
}

void F2RingOptionList::addCustomExtension(const std::shared_ptr<F2RingOption>& option) {
    // Replacing in place keeps the positions of the other entries. The selection is not changed
    // here; that takes a call to setSelection.
    const auto index = getCustomExtensionIndex();
    if (index == kNotFound)
        options_.push_back(option);
    else
        options_[index] = option;
}
