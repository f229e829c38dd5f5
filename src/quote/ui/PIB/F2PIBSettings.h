#pragma once

#include <set>
#include <string>

// Where the chosen report topics of one security are kept between openings of the report screen.
class F2PIBSettings {
public:
    virtual ~F2PIBSettings() = default;
    virtual std::set<std::string> selectedTopicIDs() const = 0;
    virtual void setSelectedTopicIDs(const std::set<std::string>& ids) = 0;
};
