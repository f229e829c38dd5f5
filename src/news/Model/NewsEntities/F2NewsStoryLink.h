#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Value.h"

// A link placed in a story's HTML. It is of a type when `contentType` is the type's name exactly
// and `content` has the type's kind of value; each text operation gives the link's text for its
// type and none for a link of another type.
class F2NewsStoryLink {
public:
    std::string tagId;
    std::string contentType;
    platform::Value content;  // a string, a number or a dictionary, by type

    bool isFunctionLink() const;
    bool isStoryLink() const;
    bool isPeopleLink() const;
    bool isGraphicLink() const;
    bool isDocumentLink() const;
    bool isWebsiteLink() const;
    bool isPhotoLink() const;
    bool isVideoLink() const;
    bool isAudioLink() const;
    bool isCompanyLink() const;

    std::optional<std::string> functionLinkAsString() const;
    std::optional<std::string> storyLinkAsString() const;
    std::optional<std::string> peopleLinkAsString() const;
    std::optional<std::string> graphicLinkAsString() const;
    std::optional<std::string> documentLinkAsString() const;
    std::optional<std::string> websiteLinkAsString() const;
    std::optional<std::string> photoLinkAsString() const;
    std::optional<std::string> videoLinkAsString() const;
    std::optional<std::string> audioLinkAsString() const;
    std::optional<std::string> companyLinkAsString() const;

    // Turns the link into a function link running `command`; the tag id stays.
    void makeFunctionLink(std::string command);
};
