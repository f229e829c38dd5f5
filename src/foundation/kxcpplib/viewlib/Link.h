#pragma once

#include <memory>
#include <string>
#include <vector>

class Unmarshaller;

// A link of a table, row or row group, taken apart from its text "<prefix><target>;<value>": the
// prefix tells what the link opens.
class Link {
public:
    enum Type { VIEW_LINK = 0, SECURITY_LINK = 1, COMMAND_LINK = 2, URL_LINK = 3, UNKNOWN_LINK = 4 };

    // `appId` is the application id of the screen that made the link.
    static std::shared_ptr<Link> createLink(const std::string& text, int appId);

    // A link list on the wire: entries of a name and, for a non-empty name only, a value; an empty
    // name ends the list. Each entry is appended as "name;value". Reader errors pass through.
    static void unmarshalLinkList(Unmarshaller& reader, std::vector<std::string>& links);
    // A single link: a name and, when it is not empty, a value. Gives "name;value" or the empty text.
    static std::string unmarshalSingleLink(Unmarshaller& reader);

    Type linkType() const { return linkType_; }
    const std::string& target() const { return target_; }
    const std::string& linkValue() const { return linkValue_; }
    int appId() const { return appId_; }

private:
    Link() = default;

    Type linkType_ = UNKNOWN_LINK;
    std::string target_;
    std::string linkValue_;
    int appId_ = 0;
};
