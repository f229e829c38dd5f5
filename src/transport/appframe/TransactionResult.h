#pragma once

#include <memory>
#include <string>

class Request;
class Response;

// The outcome handed to a callback. Error codes: 0 success; -1 every failure without a server code
// (parse failures, "Empty reply", "Failed to parse error code", "Not connected", "Timed out");
// -5 market data locked; any other value the server's own code with its message.
class TransactionResult {
public:
    TransactionResult(std::shared_ptr<Request> request, std::shared_ptr<Response> response, bool fromCache,
                      bool complete, int errorCode, const std::string& errorMessage, bool connectionError,
                      const std::string& serverType);
    virtual ~TransactionResult();

    std::shared_ptr<Request> getRequest() const { return request_; }
    // Empty when no payload could be parsed.
    std::shared_ptr<Response> getResponse() const { return response_; }
    // Served from the response cache.
    bool getFromCache() const { return fromCache_; }
    // No further result follows for this transaction (false only for a stale cached reply).
    bool getComplete() const { return complete_; }
    int getErrorCode() const { return errorCode_; }
    std::string getErrorMessage() const { return errorMessage_; }
    // The failure was that the gateway connection was not available.
    bool isConnectionError() const { return connectionError_; }

private:
    // The manager reads and sets responseUnchanged and copies every field for merged transactions.
    friend class TransactionManager;

    std::shared_ptr<Request> request_;
    std::shared_ptr<Response> response_;
    bool fromCache_;
    bool complete_;
    bool responseUnchanged_ = false;  // the reply equals the one held in the cache's memory map
    int errorCode_;
    std::string errorMessage_;
    bool connectionError_;
    std::string serverType_;
};
