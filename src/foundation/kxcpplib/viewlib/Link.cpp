/*
 * Takes link texts apart and builds them from the wire. The two readers join name and value with
 * ';', the same separator at which createLink splits target from value.
 */
#include "src/foundation/kxcpplib/viewlib/Link.h"

#include <string_view>

#include "src/foundation/kxcpplib/Unmarshaller.h"

// For "view:abc;5" the prefix is 5 long and the separator is at 8, giving VIEW_LINK, target "abc"
// and value "5". Only the first ';' after the prefix splits, so later ones stay in the value.
// Without a known prefix the type stays UNKNOWN_LINK and the target starts at the first character.
std::shared_ptr<Link> Link::createLink(const std::string& text, int appId) {
    struct Prefix {
        std::string_view text;
        Type type;
    };
    static constexpr Prefix kPrefixes[] = {
        {"security:", SECURITY_LINK}, {"view:", VIEW_LINK}, {"cmd:", COMMAND_LINK}, {"url:", URL_LINK}};

    std::shared_ptr<Link> link(new Link());
    std::size_t prefixLength = 0;
    for (const Prefix& prefix : kPrefixes) {
        if (std::string_view(text).starts_with(prefix.text)) {
            link->linkType_ = prefix.type;
            prefixLength = prefix.text.size();
            break;
        }
    }
    // A text without ';' is all target.
    const std::size_t separator = text.find(';', prefixLength);
    // A bare prefix such as "view:" leaves the target empty.
    if (text.size() > prefixLength) {
        link->target_ = text.substr(prefixLength, separator == std::string::npos ? std::string::npos
                                                                                  : separator - prefixLength);
    }
    if (separator != std::string::npos && separator + 1 < text.size()) link->linkValue_ = text.substr(separator + 1);
    link->appId_ = appId;
    return link;
}

void Link::unmarshalLinkList(Unmarshaller& reader, std::vector<std::string>& links) {
    for (;;) {
        const std::string_view name = reader.readUTFView();
        if (name.empty()) return;
        const std::string_view value = reader.readUTFView();
        // Built once at its size: every row of a table reply has a link.
        std::string link;
        // Room for both parts and the ';'.
        link.reserve(name.size() + 1 + value.size());
        link.append(name).append(1, ';').append(value);
        links.push_back(std::move(link));
    }
}

std::string Link::unmarshalSingleLink(Unmarshaller& reader) {
    std::string name = reader.readUTF();
    // No value follows an empty name, so reading on would consume the next field.
    if (name.empty()) return name;
    name += ';';
    name += reader.readUTF();
    return name;
}
