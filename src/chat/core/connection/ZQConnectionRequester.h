/*
 * Implements the connection requests on top of the general pull requester, which it shares
 * ownership of and which carries both sign-on and sign-off.
 */
#pragma once

#include "src/chat/core/connection/IZQConnectionRequester.h"

class IPullRequester;

class ZQConnectionRequester : public IZQConnectionRequester {
public:
    explicit ZQConnectionRequester(std::shared_ptr<IPullRequester> requester);
    void requestSignOn(const std::shared_ptr<IZQSignOnListener>& listener) override;
    void requestSignOff(const std::shared_ptr<IZQSignOffListener>& listener) override;

private:
    std::shared_ptr<IPullRequester> requester_;
};
