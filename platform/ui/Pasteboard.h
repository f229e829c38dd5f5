#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/Value.h"

namespace platform::ui {

// A pasteboard: a list of items, each holding one value per type ("public.utf8-plain-text",
// "public.png", ...) in the order the source offered them, and a change count that grows with every change. The general pasteboard is
// shared by the whole process; named pasteboards are made on request. Text is kept as string
// values, data as data values. A change posts kChangedNotification (object: none; user info: the
// pasteboard's name) on the calling thread, after the change. Thread-safe.
class Pasteboard {
public:
    // One item's representations, kept in the order they were offered: a reader that takes the
    // first type it can use gets the source's preferred one, not the first by name. A type given
    // twice keeps its first value.
    class Item {
    public:
        using Entry = std::pair<std::string, Value>;
        using const_iterator = std::vector<Entry>::const_iterator;
        using iterator = std::vector<Entry>::iterator;

        Item() = default;
        Item(std::initializer_list<Entry> entries);

        // Adds `type` at the end unless the item holds it already (then nothing changes).
        std::pair<iterator, bool> emplace(std::string type, Value value);
        const_iterator find(std::string_view type) const;
        iterator find(std::string_view type);
        std::size_t count(std::string_view type) const { return find(type) == end() ? 0 : 1; }
        std::size_t size() const { return entries_.size(); }
        bool empty() const { return entries_.empty(); }
        const_iterator begin() const { return entries_.begin(); }
        const_iterator end() const { return entries_.end(); }
        iterator begin() { return entries_.begin(); }
        iterator end() { return entries_.end(); }
        bool operator==(const Item& other) const = default;

    private:
        std::vector<Entry> entries_;
    };

    static constexpr const char* kGeneralName = "general";
    static constexpr const char* kTypePlainText = "public.utf8-plain-text";
    static constexpr const char* kTypeText = "public.text";
    static constexpr const char* kTypeUrl = "public.url";
    static constexpr const char* kTypePng = "public.png";
    static constexpr const char* kTypeJpeg = "public.jpeg";
    static constexpr const char* kChangedNotification = "PasteboardChangedNotification";
    static constexpr const char* kNameUserInfoKey = "name";

    static std::shared_ptr<Pasteboard> general();
    // The pasteboard of that name; made when `create` is true, else null when there is none.
    static std::shared_ptr<Pasteboard> withName(const std::string& name, bool create);
    static void remove(const std::string& name);

    explicit Pasteboard(std::string name);

    const std::string& name() const { return name_; }
    std::int64_t changeCount() const;

    std::vector<Item> items() const;
    void setItems(std::vector<Item> items);
    void addItems(std::vector<Item> items);
    std::size_t numberOfItems() const;
    // The types of the first item, in the order offered.
    std::vector<std::string> pasteboardTypes() const;
    // Whether the first item holds any of `types`.
    bool containsPasteboardTypes(const std::vector<std::string>& types) const;

    // The first item's text (plain text, else text); setting it replaces every item with one.
    std::optional<std::string> string() const;
    void setString(std::string text);
    // Every item's text, in order (items without text left out).
    std::vector<std::string> strings() const;
    void setStrings(std::vector<std::string> texts);
    // The first item's value of `type`.
    std::optional<Value> valueForPasteboardType(std::string_view type) const;
    void setValue(Value value, std::string type);
    std::optional<Data> dataForPasteboardType(std::string_view type) const;
    void setData(Data data, std::string type);

    // The general pasteboard empty with change count 0, and no named pasteboards.
    static void resetForTesting();

private:
    void changed();

    const std::string name_;
    mutable std::mutex itemsMutex_;
    std::vector<Item> items_;
    std::int64_t changeCount_ = 0;
};

}  // namespace platform::ui
