#include "platform/network/UrlConnection.h"

#include "platform/network/UrlProtocol.h"
#include "platform/network/UrlTransfer.h"

namespace platform {

std::optional<Data> UrlConnection::sendSynchronousRequest(const UrlRequest& request, HttpUrlResponse* response,
                                                          std::optional<Error>* error, const std::string& caFile,
                                                          ChallengeHandler challenge) {
    // A registered protocol that claims the address answers it in place of the network.
    if (auto url = Url::parse(request.url)) {
        if (auto claimed = UrlProtocol::loadSynchronously(*url, request.timeoutInterval)) {
            if (response && claimed->response) {
                response->url = request.url;
                response->statusCode = 200;
                response->allHeaderFields = {{"Content-Type", claimed->response->mimeType}};
            }
            if (error) *error = claimed->error;
            return claimed->body;
        }
    }
    Data body;
    UrlTransfer::Hooks hooks;
    hooks.challenge = std::move(challenge);
    hooks.response = [response](const HttpUrlResponse& head) {
        if (response) *response = head;
    };
    hooks.data = [&body](const std::uint8_t* bytes, std::size_t size) { body.insert(body.end(), bytes, bytes + size); };
    const auto failure = UrlTransfer::perform(request, caFile, hooks);
    if (error) *error = failure;
    if (failure) return std::nullopt;
    return body;
}

}  // namespace platform
