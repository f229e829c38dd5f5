#pragma once

#include <string>

// A profile search by name: one word is the last name; with more words, the first is the first
// name and the rest, joined by single blanks, the last name.
class F2PeopleSearchQuery {
public:
    explicit F2PeopleSearchQuery(const std::string& name);

    const std::string& firstName() const { return firstName_; }
    const std::string& lastName() const { return lastName_; }
    bool operator==(const F2PeopleSearchQuery&) const = default;

private:
    std::string firstName_;
    std::string lastName_;
};
