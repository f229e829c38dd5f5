/*
 * Searches a sorted contact list by typed text. The text is upper-cased once for the filter and
 * once for the comparator, and each lambda keeps its own copy, so both objects stay usable after
 * the caller's string is gone. The search hands them to the list, which filters first and then
 * sorts what was kept.
 */
#include "src/contacts/F2SPDLSearch.h"

#include <algorithm>
#include <cstring>

#include "src/contacts/F2ContactListBlockComparator.h"
#include "src/contacts/F2ContactListBlockFilter.h"
#include "src/contacts/F2SortedContactList.h"
#include "src/mail/MSGManager/cContact.h"

using ContactPtr = std::shared_ptr<const MSG::cContact>;

namespace {

std::string searchUpper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

bool hasUpperPrefix(const std::string& upperText, const std::string& field) {
    // The length test comes first, so a field shorter than the text fails without being
    // upper-cased. For "AN", the field "Anna" is cut to "An", becomes "AN" and matches. An empty
    // text matches every field.
    return upperText.size() <= field.size() && searchUpper(field.substr(0, upperText.size())) == upperText;
}

// Bytes compared as they are, shorter first on a common prefix: 0 before, 1 after, 2 equal.
int compareAliasBytes(const std::string& a, const std::string& b) {
    const std::size_t n = std::min(a.size(), b.size());
    // memcmp compares bytes as unsigned, so values above 127 sort after ASCII.
    const int c = n == 0 ? 0 : std::memcmp(a.data(), b.data(), n);
    if (c != 0) return c < 0 ? 0 : 1;
    if (a.size() != b.size()) return a.size() < b.size() ? 0 : 1;
    return 2;
}

}  // namespace

std::shared_ptr<F2ContactListFilter> F2SPDLSearch::filterForText(const std::string& text) {
    return F2ContactListBlockFilter::filterWithBlock([upper = searchUpper(text)](const ContactPtr& contact) {
        // A null entry never matches, even for an empty text.
        if (!contact) return 0;
        for (const std::string& field : {contact->getAlias(), contact->getFirstName(), contact->getLastName(),
                                         contact->getFullName(), contact->getEmail()})
            if (hasUpperPrefix(upper, field)) return 1;
        return 0;
    });
}

std::shared_ptr<F2ContactListComparator> F2SPDLSearch::comparatorForText(const std::string& text) {
    return F2ContactListBlockComparator::comparatorWithBlock([upper = searchUpper(text)](const ContactPtr& one,
                                                                                       const ContactPtr& two) {
        // A null entry sorts as if its alias were empty.
        const std::string a = one ? one->getAlias() : std::string(), b = two ? two->getAlias() : std::string();
        const bool exactA = searchUpper(a) == upper, exactB = searchUpper(b) == upper;
        // For the text "bob", the alias "BOB" goes before "ALICE" although its bytes are larger.
        // When both or neither are exact, the bytes decide.
        if (exactA != exactB) return exactA ? 0 : 1;
        return compareAliasBytes(a, b);
    });
}

std::shared_ptr<F2SortedContactList> F2SPDLSearch::search(const F2SortedContactList& contacts, const std::string& text) {
    return contacts.subsetWithFilter(*filterForText(text), comparatorForText(text));
}
