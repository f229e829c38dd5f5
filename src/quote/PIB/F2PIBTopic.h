#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Object.h"

// One report topic offered for a security. Immutable. Equal when the id, the texts and the default
// selection are equal (whether details must be fetched takes no part); hashed by id.
class F2PIBTopic : public platform::Object {
public:
    static std::shared_ptr<F2PIBTopic> initWithTopicID(std::string topicID, std::string displayName, std::string title,
                                                      std::string displayDetails, bool selectByDefault,
                                                      bool hasTopicDetails);
    F2PIBTopic(std::string topicID, std::string displayName, std::string title, std::string displayDetails,
               bool selectByDefault, bool hasTopicDetails);

    const std::string& topicID() const { return topicID_; }
    const std::string& displayName() const { return displayName_; }
    const std::string& title() const { return title_; }
    const std::string& displayDetails() const { return displayDetails_; }
    bool selectByDefault() const { return selectByDefault_; }
    bool hasTopicDetails() const { return hasTopicDetails_; }

    bool isEqual(const F2PIBTopic& other) const;
    std::size_t hash() const;

private:
    std::string topicID_;
    std::string displayName_;
    std::string title_;
    std::string displayDetails_;
    bool selectByDefault_;
    bool hasTopicDetails_;
};
