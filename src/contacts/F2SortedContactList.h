#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace MSG {
class cContact;
class cContactHandler;
}  // namespace MSG
class F2ContactListComparator;
class F2ContactListFilter;

// The address-book contacts a picker works from, in a comparator's order (the default: aliases
// upper-cased byte by byte). Holds shared entries only: building, filtering and sorting never copy
// an entry. Not shared between threads while it changes.
class F2SortedContactList {
public:
    using ContactPtr = std::shared_ptr<const MSG::cContact>;
    using ContactList = std::vector<ContactPtr>;

    static std::shared_ptr<F2SortedContactList> listWithContactHandler(
        const std::shared_ptr<const MSG::cContactHandler>& handler, bool initialSort);
    static std::shared_ptr<F2SortedContactList> listWithContactHandler(
        const std::shared_ptr<const MSG::cContactHandler>& handler,
        std::shared_ptr<const F2ContactListComparator> comparator);
    static std::shared_ptr<F2SortedContactList> create(const ContactList& contacts, bool sorted);
    static std::shared_ptr<F2SortedContactList> create(const ContactList& contacts,
                                                       std::shared_ptr<const F2ContactListComparator> comparator,
                                                       bool sorted);

    F2SortedContactList(ContactList contacts, std::shared_ptr<const F2ContactListComparator> comparator, bool sorted);

    // A sorted list over `contacts` with this list's comparator.
    std::shared_ptr<F2SortedContactList> listWithContacts(const ContactList& contacts) const;
    // This list's contacts sorted by alias.
    std::shared_ptr<F2SortedContactList> copy() const;
    // The contacts the filter keeps, sorted by alias or by `comparator`.
    std::shared_ptr<F2SortedContactList> subsetWithFilter(const F2ContactListFilter& filter) const;
    std::shared_ptr<F2SortedContactList> subsetWithFilter(const F2ContactListFilter& filter,
                                                          std::shared_ptr<const F2ContactListComparator> comparator) const;

    std::size_t count() const { return m_contacts.size(); }
    // Null at or beyond count.
    ContactPtr contactAtIndex(std::size_t index) const;
    const ContactList& contacts() const { return m_contacts; }
    // The contacts for which the filter answers exactly 1, in list order.
    ContactList filterContacts(const F2ContactListFilter& filter) const;
    // Exchanges the contacts with `contacts`, then sorts.
    void swap(ContactList& contacts);
    void sort();
    bool isSorted() const { return m_sorted; }

    // The default order: 0 when `one`'s alias goes first, 1 when `two`'s does, 2 when equal.
    static int compareAliases(const std::string& one, const std::string& two);
    static std::shared_ptr<const F2ContactListComparator> defaultComparator();

private:
    ContactList m_contacts;
    bool m_sorted;
    std::shared_ptr<const F2ContactListComparator> m_comparator;
};
