/*
 * Pairs a new request builder with a new reply parser for each sign-on or sign-off and hands both
 * to the pull requester. The listener travels inside the parser, so nothing about an exchange is
 * kept here and the outcome reaches the listener only by way of that parser.
 */
#include "src/chat/core/connection/ZQConnectionRequester.h"

#include "src/chat/core/connection/SignOffRequestBuilder.h"
#include "src/chat/core/connection/SignOffResponseParser.h"
#include "src/chat/core/connection/SignOnRequestBuilder.h"
#include "src/chat/core/connection/SignOnResponseParser.h"
#include "src/chat/core/network/pull/IPullRequester.h"

ZQConnectionRequester::ZQConnectionRequester(std::shared_ptr<IPullRequester> requester)
    : requester_(std::move(requester)) {}

void ZQConnectionRequester::requestSignOn(const std::shared_ptr<IZQSignOnListener>& listener) {
    auto builder = std::make_shared<SignOnRequestBuilder>();
    // The parser takes its message id from the builder that writes the request, so the id sent and
    // the id expected cannot drift apart.
    auto parser = std::make_shared<SignOnResponseParser>(listener, nullptr, builder->getMessageId());
    requester_->sendRequest(builder, parser, false, false, false);
}

void ZQConnectionRequester::requestSignOff(const std::shared_ptr<IZQSignOffListener>& listener) {
    auto builder = std::make_shared<SignOffRequestBuilder>();
    auto parser = std::make_shared<SignOffResponseParser>(listener, nullptr, builder->getMessageId());
    requester_->sendRequest(builder, parser, false, false, false);
}
