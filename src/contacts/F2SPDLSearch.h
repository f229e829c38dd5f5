#pragma once

#include <memory>
#include <string>

class F2ContactListComparator;
class F2ContactListFilter;
class F2SortedContactList;

// One address-book search: the text is a prefix, ignoring case (bytes a-z upper-cased), of an
// entry's alias, first name, last name, full name or e-mail; results have an exact alias (any
// case) first, then go by alias bytes, shorter first.
class F2SPDLSearch {
public:
    F2SPDLSearch() = delete;

    static std::shared_ptr<F2ContactListFilter> filterForText(const std::string& text);
    static std::shared_ptr<F2ContactListComparator> comparatorForText(const std::string& text);
    // The matching entries of `contacts`, in result order.
    static std::shared_ptr<F2SortedContactList> search(const F2SortedContactList& contacts, const std::string& text);
};
