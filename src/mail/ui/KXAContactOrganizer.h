#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace MSG {
class cContact;
}

// One section of the address-book list: a capital letter "A" to "Z", or "#".
struct KXAContactHeading {
    using ContactPtr = std::shared_ptr<const MSG::cContact>;
    static std::shared_ptr<KXAContactHeading> create(std::string name);
    explicit KXAContactHeading(std::string name) : name(std::move(name)) {}

    std::string name;
    std::vector<ContactPtr> contacts;  // in sort order
};

// Two aliases in the list's order: byte by byte as unsigned bytes, a shorter alias first when it
// starts the other. No case folding: capitals before small letters, digits before both.
bool compareKXAContacts(const std::string& left, const std::string& right);

// The model behind the address-book list: the entries to show sorted by alias (one per alias, the
// first added), and the lettered sections built from them. Main thread only.
class KXAContactOrganizer {
public:
    using ContactPtr = KXAContactHeading::ContactPtr;

    bool addContact(const ContactPtr& contact);
    // Rebuilds the sections when entries were added since the last build.
    void generateData();
    std::size_t getSections() const { return sections_.size(); }
    std::size_t getCountForSection(std::size_t section) const;
    // `section` must be below getSections().
    const KXAContactHeading& getHeadingForSection(std::size_t section) const { return *sections_.at(section); }
    ContactPtr getContact(std::size_t section, std::size_t row) const;
    // The first place showing this very record (not one with an equal alias).
    bool sectionAndIndexForContact(const ContactPtr& contact, std::size_t& section, std::size_t& row) const;
    ContactPtr search(const std::string& alias) const;
    // Empties entries and sections; the sections stay empty until entries are added again.
    void clearAll();

private:
    struct AliasOrder {
        bool operator()(const std::string& a, const std::string& b) const { return compareKXAContacts(a, b); }
    };
    // Keyed by the alias as it was when added, so a later change of the record cannot break the order.
    std::map<std::string, ContactPtr, AliasOrder> entries_;
    std::vector<std::shared_ptr<KXAContactHeading>> sections_;
    bool stale_ = false;
};
