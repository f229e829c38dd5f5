#pragma once

#include <memory>

class Link;

// Something that opens the links of server-defined views.
class ViewLibLinkProcessor {
public:
    virtual ~ViewLibLinkProcessor() = default;
    virtual bool handleLink(const std::shared_ptr<Link>& link) = 0;
    virtual bool isLinkSupported(const std::shared_ptr<Link>& link) = 0;
};
