/*
 * Keeps a bounded list of prototypes of removed widgets, newest first. Additions go in at the
 * front and the excess is cut from the back, so the order decides which entries are lost: the
 * oldest. Replacing the whole list applies the same limit.
 */
#include "src/home/Configuration/F2WidgetConfigurationHistory.h"

#include <algorithm>

#include "src/home/Widgets/F2WidgetData.h"
#include "src/home/Widgets/F2WidgetPrototype.h"

void F2WidgetConfigurationHistory::addPreviousWidgetPrototype(const std::shared_ptr<F2WidgetPrototype>& prototype) {
    if (!prototype) return;
    const bool known = std::any_of(previous_.begin(), previous_.end(),
                                   [&](const auto& entry) { return entry->isEqual(prototype.get()); });
    // A known entry keeps its place and is not moved to the front: with B, A in the list, adding A
    // again leaves B, A.
    if (known) return;
    previous_.insert(previous_.begin(), prototype);
    trim();
}

void F2WidgetConfigurationHistory::addPreviousWidgetData(const std::shared_ptr<F2WidgetData>& data,
                                                         std::optional<std::string> title,
                                                         std::optional<std::string> subtitle) {
    // Should no prototype result, the null check in addPreviousWidgetPrototype ends the call
    // without a change.
    addPreviousWidgetPrototype(F2WidgetPrototype::prototypeWithData(data, std::move(title), std::move(subtitle)));
}

// Matches by widget data, so title and subtitle play no part. At most one entry goes, the newest
// that matches; without a match nothing changes.
void F2WidgetConfigurationHistory::removePreviousWidget(const std::shared_ptr<F2WidgetData>& data) {
    auto it = std::find_if(previous_.begin(), previous_.end(),
                           [&](const auto& entry) { return F2WidgetData::equal(entry->data(), data); });
    if (it != previous_.end()) previous_.erase(it);
}

void F2WidgetConfigurationHistory::setPreviousWidgets(Prototypes prototypes) {
    // Done before the trim, so nulls take up none of the limited places. The other methods also
    // dereference entries without a check.
    std::erase(prototypes, nullptr);
    previous_ = std::move(prototypes);
    trim();
}

void F2WidgetConfigurationHistory::trim() {
    // The test is needed because resize would otherwise pad a shorter list with null pointers.
    if (previous_.size() > kMaxPreviousWidgets) previous_.resize(kMaxPreviousWidgets);
}

bool F2WidgetConfigurationHistory::isEqual(const F2WidgetConfigurationHistory* other) const {
    if (!other) return false;
    if (other == this) return true;
    // Order and length count: A, B differs from B, A and from A alone.
    return std::equal(previous_.begin(), previous_.end(), other->previous_.begin(), other->previous_.end(),
                      [](const auto& a, const auto& b) { return a->isEqual(b.get()); });
}

bool F2WidgetConfigurationHistory::equal(const std::shared_ptr<F2WidgetConfigurationHistory>& a,
                                         const std::shared_ptr<F2WidgetConfigurationHistory>& b) {
    // Two absent histories are equal; one absent and one present, even if empty, are not.
    if (!a || !b) return !a && !b;
    return a->isEqual(b.get());
}

platform::Value F2WidgetConfigurationHistory::encodeWithCoder() const {
    platform::Value list = platform::Value::array();
    for (const auto& entry : previous_) list.append(entry->encodeWithCoder());
    return platform::Value::dictionary({{"previousWidgets", std::move(list)}});
}

std::shared_ptr<F2WidgetConfigurationHistory> F2WidgetConfigurationHistory::initWithCoder(const platform::Value& archive) {
    auto history = create();
    // An archive of another type or without the list gives an empty history, and entries that are
    // not dictionaries are passed over.
    const auto* list = archive.isDictionary() ? archive.find("previousWidgets") : nullptr;
    if (list && list->isArray()) {
        for (const auto& entry : list->asArray()) {
            if (entry.isDictionary()) history->previous_.push_back(F2WidgetPrototype::initWithCoder(entry));
        }
    }
    return history;
}
