#pragma once

#include <cstdint>
#include <string>

// A profile search by name: one word is the last name; with more words, the first is the first
// name and the rest, joined by single blanks, the last name.
class F2PeopleSearchQuery {
public:
    static constexpr int rowsPerPage = 10;
    explicit F2PeopleSearchQuery(const std::string& name);
    F2PeopleSearchQuery(std::string firstName, std::string lastName)
        : firstName_(std::move(firstName)), lastName_(std::move(lastName)) {}

    const std::string& firstName() const { return firstName_; }
    const std::string& lastName() const { return lastName_; }
    bool operator==(const F2PeopleSearchQuery&) const = default;

    // The "Search" request asking rows offset ... offset + 10.
    std::string requestStringForOffset(std::uint32_t offset, const std::string& deviceId) const;

private:
    std::string firstName_;
    std::string lastName_;
};
