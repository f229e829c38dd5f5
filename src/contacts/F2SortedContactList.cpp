/*
 * Holds shared contact entries and keeps them in a comparator's order. The factories and subset
 * methods all go through the one constructor, which settles the comparator and sorts at once.
 * Sorting has two paths: the default alias order works on keys computed beforehand, while another
 * comparator is asked about pairs of entries. The sorted flag is set at construction and governs
 * every later sort() and swap().
 */
#include "src/contacts/F2SortedContactList.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "src/contacts/F2ContactListBlockComparator.h"
#include "src/contacts/F2ContactListFilter.h"
#include "src/foundation/Utility/BoundedMergeSort.h"
#include "src/mail/MSGManager/cContactHandler.h"

namespace {

// Letters a to z only, byte by byte: no locale.
std::string upperCased(std::string text) {
    // Bytes outside a to z pass unchanged, so accented letters in UTF-8 are compared as they
    // stand.
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// A null contact yields an empty key and therefore sorts before any contact with an alias.
std::string upperAlias(const std::shared_ptr<const MSG::cContact>& contact) {
    return upperCased(contact ? contact->getAlias() : std::string());
}

// Expects both strings already upper-cased. "AB" against "ABC" agrees on two bytes, so the shorter
// one goes before.
int compareUpper(const std::string& one, const std::string& two) {
    const std::size_t shorter = std::min(one.size(), two.size());
    // The zero-length case is answered without calling memcmp, leaving the sizes to decide.
    const int bytes = shorter == 0 ? 0 : std::memcmp(one.data(), two.data(), shorter);
    if (bytes < 0) return F2ContactListComparator::kBefore;
    if (bytes > 0) return F2ContactListComparator::kAfter;
    if (one.size() < two.size()) return F2ContactListComparator::kBefore;
    if (one.size() > two.size()) return F2ContactListComparator::kAfter;
    return F2ContactListComparator::kEqual;
}

}  // namespace

int F2SortedContactList::compareAliases(const std::string& one, const std::string& two) {
    return compareUpper(upperCased(one), upperCased(two));
}

std::shared_ptr<const F2ContactListComparator> F2SortedContactList::defaultComparator() {
    // One instance serves the whole process, because sort() recognises the default order by
    // comparing pointers. A fresh object on each call would never take the keyed path there.
    static const std::shared_ptr<const F2ContactListComparator> comparator =
        F2ContactListBlockComparator::comparatorWithBlock([](const ContactPtr& one, const ContactPtr& two) {
            return compareUpper(upperAlias(one), upperAlias(two));
        });
    return comparator;
}

F2SortedContactList::F2SortedContactList(ContactList contacts, std::shared_ptr<const F2ContactListComparator> comparator,
                                         bool sorted)
    : m_contacts(std::move(contacts)), m_sorted(sorted),
      m_comparator(comparator ? std::move(comparator) : defaultComparator()) {
    // A null comparator has been replaced by the default above, so sort() can dereference
    // m_comparator without a check.
    sort();
}

std::shared_ptr<F2SortedContactList> F2SortedContactList::listWithContactHandler(
    const std::shared_ptr<const MSG::cContactHandler>& handler, bool initialSort) {
    ContactList contacts;
    // A null handler gives an empty list rather than a null result.
    if (handler) handler->GetContacts(contacts);
    // With initialSort false the contacts stay in the order the handler gave them, and later
    // sort() or swap() calls leave the order alone too.
    return std::make_shared<F2SortedContactList>(std::move(contacts), nullptr, initialSort);
}

std::shared_ptr<F2SortedContactList> F2SortedContactList::listWithContactHandler(
    const std::shared_ptr<const MSG::cContactHandler>& handler, std::shared_ptr<const F2ContactListComparator> comparator) {
    ContactList contacts;
    if (handler) handler->GetContacts(contacts);
    return std::make_shared<F2SortedContactList>(std::move(contacts), std::move(comparator), true);
}

std::shared_ptr<F2SortedContactList> F2SortedContactList::create(const ContactList& contacts, bool sorted) {
    return std::make_shared<F2SortedContactList>(contacts, nullptr, sorted);
}

std::shared_ptr<F2SortedContactList> F2SortedContactList::create(const ContactList& contacts,
                                                                 std::shared_ptr<const F2ContactListComparator> comparator,
                                                                 bool sorted) {
    return std::make_shared<F2SortedContactList>(contacts, std::move(comparator), sorted);
}

std::shared_ptr<F2SortedContactList> F2SortedContactList::listWithContacts(const ContactList& contacts) const {
    // The result is sorted even when this list was created unsorted.
    return std::make_shared<F2SortedContactList>(contacts, m_comparator, true);
}

std::shared_ptr<F2SortedContactList> F2SortedContactList::copy() const {
    // The null comparator selects the default order, so a custom comparator of this list is not
    // carried over. Only the pointers are copied; both lists share the entries.
    return std::make_shared<F2SortedContactList>(m_contacts, nullptr, true);
}

std::shared_ptr<F2SortedContactList> F2SortedContactList::subsetWithFilter(const F2ContactListFilter& filter) const {
    return std::make_shared<F2SortedContactList>(filterContacts(filter), nullptr, true);
}

std::shared_ptr<F2SortedContactList> F2SortedContactList::subsetWithFilter(
    const F2ContactListFilter& filter, std::shared_ptr<const F2ContactListComparator> comparator) const {
    // A null comparator falls back to the alias order here as well.
    return std::make_shared<F2SortedContactList>(filterContacts(filter), std::move(comparator), true);
}

F2SortedContactList::ContactPtr F2SortedContactList::contactAtIndex(std::size_t index) const {
    return index < m_contacts.size() ? m_contacts[index] : nullptr;
}

F2SortedContactList::ContactList F2SortedContactList::filterContacts(const F2ContactListFilter& filter) const {
    ContactList kept;
    // Any answer other than 1 drops the contact, so a filter must not return another non-zero
    // value to mean keep.
    for (const auto& contact : m_contacts)
        if (filter.filter(contact) == 1) kept.push_back(contact);
    return kept;
}

void F2SortedContactList::swap(ContactList& contacts) {
    // The caller's vector receives the former contacts, without any entry being copied.
    m_contacts.swap(contacts);
    sort();
}

void F2SortedContactList::sort() {
    // An unsorted list ignores the request, and fewer than two contacts need no ordering.
    if (!m_sorted || m_contacts.size() < 2) return;
    if (m_comparator == defaultComparator()) {
        // The default order reads each alias once (under the entry's lock) instead of at every
        // comparison.
        std::vector<std::pair<std::string, ContactPtr>> keyed;
        keyed.reserve(m_contacts.size());
        // The key is complete before the pointer moves, since std::move is only a cast and the
        // move itself happens inside emplace_back. Afterwards m_contacts holds null pointers until
        // the loop below refills it.
        for (auto& contact : m_contacts) keyed.emplace_back(upperAlias(contact), std::move(contact));
        // Only kBefore counts as less, so equal keys answer false both ways, as a strict ordering
        // needs.
        boundedMergeSort(keyed, [](const auto& a, const auto& b) { return compareUpper(a.first, b.first) == F2ContactListComparator::kBefore; });
        // The size has not changed, so each slot is refilled in place in the new order.
        for (std::size_t i = 0; i < keyed.size(); ++i) m_contacts[i] = std::move(keyed[i].second);
        return;
    }
    const F2ContactListComparator& comparator = *m_comparator;
    boundedMergeSort(m_contacts, [&comparator](const ContactPtr& a, const ContactPtr& b) {
        const int answer = comparator.compareContactOne(a, b);
        // Every answer except 1 and 2 means before, so a comparator that returns -1 is read like
        // one that returns 0. Equal must give false, or two equal contacts would each claim to
        // precede the other.
        return answer != F2ContactListComparator::kAfter && answer != F2ContactListComparator::kEqual;
    });
}
