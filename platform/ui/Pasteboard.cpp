/*
 * Keeps named pasteboards in one process-wide map and guards the contents of a pasteboard with a
 * lock of its own. The other setters build items and end in setItems, which, like addItems,
 * changes the list and the count under the lock, releases it and then posts the notification.
 * Readers copy what they return while holding the lock, so a result is not touched by later
 * changes. No method here takes both locks.
 */
#include "platform/ui/Pasteboard.h"

#include <algorithm>
#include <iterator>
#include <map>

#include "platform/foundation/NotificationCenter.h"

namespace platform::ui {

namespace {

struct PasteboardRegistry {
    std::mutex registryMutex;  // guards `named`
    std::map<std::string, std::shared_ptr<Pasteboard>, std::less<>> named;
};

PasteboardRegistry& pasteboardRegistry() {
    static PasteboardRegistry registry;
    return registry;
}

// Plain text wins over the broader text type, and a type whose value is not a string is passed
// over: data under plain text with a string under kTypeText yields the latter. The caller must
// hold itemsMutex_ when the item lies in items_.
std::optional<std::string> pasteboardTextOf(const Pasteboard::Item& item) {
    for (const char* type : {Pasteboard::kTypePlainText, Pasteboard::kTypeText}) {
        auto it = item.find(type);
        if (it != item.end() && it->second.isString()) return *it->second.string();
    }
    return std::nullopt;
}

}  // namespace

// Goes through emplace so that a repeated type keeps its first value: {a, 1}, {b, 2}, {a, 3}
// becomes a = 1, b = 2.
Pasteboard::Item::Item(std::initializer_list<Entry> entries) {
    for (const auto& entry : entries) emplace(entry.first, entry.second);
}

std::pair<Pasteboard::Item::iterator, bool> Pasteboard::Item::emplace(std::string type, Value value) {
    if (auto it = find(type); it != end()) return {it, false};
    entries_.emplace_back(std::move(type), std::move(value));
    // The iterator is taken after the append, which may have moved the entries and made earlier
    // iterators invalid.
    return {std::prev(entries_.end()), true};
}

Pasteboard::Item::const_iterator Pasteboard::Item::find(std::string_view type) const {
    return std::find_if(entries_.begin(), entries_.end(), [type](const Entry& entry) { return entry.first == type; });
}

Pasteboard::Item::iterator Pasteboard::Item::find(std::string_view type) {
    return std::find_if(entries_.begin(), entries_.end(), [type](const Entry& entry) { return entry.first == type; });
}

std::shared_ptr<Pasteboard> Pasteboard::general() { return withName(kGeneralName, true); }

std::shared_ptr<Pasteboard> Pasteboard::withName(const std::string& name, bool create) {
    auto& registry = pasteboardRegistry();
    // One lock spans the lookup and the insertion, so two threads asking for the same new name get
    // the same pasteboard.
    std::lock_guard<std::mutex> lock(registry.registryMutex);
    auto it = registry.named.find(name);
    if (it != registry.named.end()) return it->second;
    if (!create) return nullptr;
    auto pasteboard = std::make_shared<Pasteboard>(name);
    registry.named.emplace(name, pasteboard);
    return pasteboard;
}

// Drops just the map's reference: a holder of the pasteboard can go on using it, while a later
// withName with create makes a separate, empty one. The general pasteboard stays.
void Pasteboard::remove(const std::string& name) {
    auto& registry = pasteboardRegistry();
    std::lock_guard<std::mutex> lock(registry.registryMutex);
    if (name != kGeneralName) registry.named.erase(name);
}

Pasteboard::Pasteboard(std::string name) : name_(std::move(name)) {}

std::int64_t Pasteboard::changeCount() const {
    std::lock_guard<std::mutex> lock(itemsMutex_);
    return changeCount_;
}

std::vector<Pasteboard::Item> Pasteboard::items() const {
    std::lock_guard<std::mutex> lock(itemsMutex_);
    return items_;
}

void Pasteboard::setItems(std::vector<Item> items) {
    {
        std::lock_guard<std::mutex> lock(itemsMutex_);
        items_ = std::move(items);
        ++changeCount_;
    }
    // Posted outside the block above because itemsMutex_ is not recursive: an observer reading
    // this pasteboard during the post would otherwise block on a lock its own thread holds.
    changed();
}

void Pasteboard::addItems(std::vector<Item> items) {
    {
        std::lock_guard<std::mutex> lock(itemsMutex_);
        for (auto& item : items) items_.push_back(std::move(item));
        ++changeCount_;
    }
    changed();
}

std::size_t Pasteboard::numberOfItems() const {
    std::lock_guard<std::mutex> lock(itemsMutex_);
    return items_.size();
}

std::vector<std::string> Pasteboard::pasteboardTypes() const {
    std::lock_guard<std::mutex> lock(itemsMutex_);
    std::vector<std::string> types;
    if (items_.empty()) return types;
    for (const auto& [type, value] : items_.front()) {
        (void)value;
        types.push_back(type);
    }
    return types;
}

bool Pasteboard::containsPasteboardTypes(const std::vector<std::string>& types) const {
    std::lock_guard<std::mutex> lock(itemsMutex_);
    if (items_.empty()) return false;
    const auto& first = items_.front();
    return std::any_of(types.begin(), types.end(), [&](const std::string& type) { return first.count(type) > 0; });
}

std::optional<std::string> Pasteboard::string() const {
    std::lock_guard<std::mutex> lock(itemsMutex_);
    if (items_.empty()) return std::nullopt;
    return pasteboardTextOf(items_.front());
}

void Pasteboard::setString(std::string text) { setItems({Item{{kTypePlainText, Value(std::move(text))}}}); }

std::vector<std::string> Pasteboard::strings() const {
    std::lock_guard<std::mutex> lock(itemsMutex_);
    std::vector<std::string> texts;
    for (const auto& item : items_) {
        if (auto text = pasteboardTextOf(item)) texts.push_back(std::move(*text));
    }
    return texts;
}

// Hands over the whole list in one call, so three texts make three items but one change and one
// notification; an empty list clears the pasteboard.
void Pasteboard::setStrings(std::vector<std::string> texts) {
    std::vector<Item> items;
    for (auto& text : texts) items.push_back(Item{{kTypePlainText, Value(std::move(text))}});
    setItems(std::move(items));
}

std::optional<Value> Pasteboard::valueForPasteboardType(std::string_view type) const {
    std::lock_guard<std::mutex> lock(itemsMutex_);
    if (items_.empty()) return std::nullopt;
    auto it = items_.front().find(type);
    if (it == items_.front().end()) return std::nullopt;
    return it->second;
}

void Pasteboard::setValue(Value value, std::string type) { setItems({Item{{std::move(type), std::move(value)}}}); }

// Works on a copy of the value, after the lock is released. Data comes back as it is, a string as
// its bytes ("abc" gives three), and other kinds give nothing.
std::optional<Data> Pasteboard::dataForPasteboardType(std::string_view type) const {
    auto value = valueForPasteboardType(type);
    if (!value) return std::nullopt;
    if (auto data = value->data()) return *data;
    if (auto text = value->string()) return Data(text->begin(), text->end());
    return std::nullopt;
}

void Pasteboard::setData(Data data, std::string type) { setValue(Value(std::move(data)), std::move(type)); }

void Pasteboard::changed() {
    NotificationCenter::defaultCenter().post(kChangedNotification, nullptr, Value::dictionary({{kNameUserInfoKey, name_}}));
}

void Pasteboard::resetForTesting() {
    auto& registry = pasteboardRegistry();
    std::lock_guard<std::mutex> lock(registry.registryMutex);
    registry.named.clear();
}

}  // namespace platform::ui
