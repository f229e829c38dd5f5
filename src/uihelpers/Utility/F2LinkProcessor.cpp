/*
 * Tells whether a link can be opened and opens it, both by switching on the link's type. View and
 * security links count as supported without asking the delegate, so handleLink can still answer
 * false for them. The weak delegate is locked before use, and the strong pointer keeps it alive
 * until its handler returns.
 */
#include "src/uihelpers/Utility/F2LinkProcessor.h"

#include "platform/foundation/Url.h"
#include "src/foundation/kxcpplib/viewlib/Link.h"
#include "src/shell/Commands/F2CommandManager.h"

bool F2LinkProcessor::isLinkSupported(const std::shared_ptr<Link>& link) {
    if (!link) return false;
    switch (link->linkType()) {
        case Link::VIEW_LINK:
        case Link::SECURITY_LINK:
            return true;
        case Link::COMMAND_LINK:
            // Without a command manager no command link is supported; handleLink itself does not
            // consult the manager.
            return m_commandSystem && m_commandSystem->canParseCommandString(link->target());
        case Link::URL_LINK: {
            auto url = platform::Url::parse(link->target());
            auto delegate = m_delegate.lock();
            if (!url || !delegate) return false;
            return delegate->canHandleURL(*url).value_or(false);
        }
        default:
            return false;
    }
}

bool F2LinkProcessor::handleLink(const std::shared_ptr<Link>& link) {
    auto delegate = m_delegate.lock();
    if (!link || !delegate) return false;
    switch (link->linkType()) {
        case Link::VIEW_LINK:
            return delegate->handleViewLink(link).value_or(false);
        case Link::SECURITY_LINK:
            return delegate->handleSecurityLink(link).value_or(false);
        case Link::COMMAND_LINK:
            return delegate->handleCommandLink(link).value_or(false);
        case Link::URL_LINK: {
            auto url = platform::Url::parse(link->target());
            return url && delegate->handleURL(*url).value_or(false);
        }
        default:
            return false;
    }
}
