/*
 * Splits a typed name into first and last name.
 */
#include "src/contacts/people/F2PeopleSearchQuery.h"

#include <sstream>
#include <vector>

F2PeopleSearchQuery::F2PeopleSearchQuery(const std::string& name) {
    std::istringstream in(name);
    std::vector<std::string> words;
    // Extraction skips runs of whitespace, so "  one  two three " gives "one" and "two three".
    for (std::string word; in >> word;) words.push_back(word);
    // A blank name leaves both parts empty.
    if (words.empty()) return;
    if (words.size() == 1) {
        lastName_ = words.front();
        return;
    }
    firstName_ = words.front();
    for (std::size_t i = 1; i < words.size(); ++i) {
        if (i > 1) lastName_ += ' ';
        lastName_ += words[i];
    }
}
