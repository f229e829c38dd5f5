#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/transport/appframe/Request.h"
#include "src/transport/appframe/Response.h"

class TransactionResult;
class Unmarshaller;

// The help-desk ticket transactions, all on application kApplicationId ('|' texts, docs/tickets.md).
inline constexpr int kDuvoApplicationId = 140;

// Function 1: one ticket with its notes ("1|duvo|<L(number)>").
class DuvoRequest : public Request, public std::enable_shared_from_this<DuvoRequest> {
public:
    static std::shared_ptr<DuvoRequest> create(std::int32_t ticket);
    std::int32_t ticket() const { return ticket_; }
    std::shared_ptr<Response> createResponse() const override;
    std::shared_ptr<const ServerRequest> getServerRequest(const std::string& serverType) const override;
    int cacheRefreshTime() const override { return 0; }
    // The request text.
    std::string text() const;

private:
    explicit DuvoRequest(std::int32_t ticket) : ticket_(ticket) {}
    std::int32_t ticket_;
};

// Function 2: adds a note of at most kMaxLines lines, sent once (the nonce marks it).
class DuvoAddNoteRequest : public Request, public std::enable_shared_from_this<DuvoAddNoteRequest> {
public:
    static constexpr std::size_t kMaxLines = 9;
    static std::shared_ptr<DuvoAddNoteRequest> create(std::int32_t ticket, std::string nonce);
    void addLine(std::string line) { lines_.push_back(std::move(line)); }
    const std::vector<std::string>& lines() const { return lines_; }
    std::shared_ptr<Response> createResponse() const override;
    std::shared_ptr<const ServerRequest> getServerRequest(const std::string& serverType) const override;
    bool isCachable() const override { return false; }
    int cacheRefreshTime() const override { return 0; }
    std::string text() const;

private:
    DuvoAddNoteRequest(std::int32_t ticket, std::string nonce) : ticket_(ticket), nonce_(std::move(nonce)) {}
    std::int32_t ticket_;
    std::string nonce_;
    std::vector<std::string> lines_;
};

// Functions 3 (the list) and 4 (add or remove a subscriber).
class DuvoSubscribersRequest : public Request, public std::enable_shared_from_this<DuvoSubscribersRequest> {
public:
    enum RequestType : std::int32_t { GetSubscribers = 0, AddSubscriber = 1, RemoveSubscriber = 2 };
    static std::shared_ptr<DuvoSubscribersRequest> create(std::int32_t ticket, RequestType type, std::int32_t uuid);
    RequestType requestType() const { return type_; }
    std::int32_t ticket() const { return ticket_; }
    std::int32_t uuid() const { return uuid_; }
    std::shared_ptr<Response> createResponse() const override;
    std::shared_ptr<const ServerRequest> getServerRequest(const std::string& serverType) const override;
    bool isCachable() const override { return type_ == GetSubscribers; }
    int cacheRefreshTime() const override { return 0; }
    std::string text() const;

private:
    DuvoSubscribersRequest(std::int32_t ticket, RequestType type, std::int32_t uuid) : ticket_(ticket), type_(type), uuid_(uuid) {}
    std::int32_t ticket_;
    RequestType type_;
    std::int32_t uuid_;
};

struct DuvoNoteItem {
    std::int32_t number = 0;
    std::string text;
};

// One ticket: its eight header texts and its notes, as received (bytes, UTF-8 by convention).
class DuvoResponse : public Response {
public:
    static std::shared_ptr<DuvoResponse> create(std::shared_ptr<const Request> request);
    explicit DuvoResponse(std::shared_ptr<const Request> request) : Response(std::move(request)) {}
    // Checks the status, then hands the body to processResponse.
    void initWithPayload(const char* data, std::size_t length, const std::string& serverType) override;
    virtual void processResponse(Unmarshaller& reader);

    std::string heading, type, status, fn, owner, group, creator, requestor;
    std::vector<std::shared_ptr<DuvoNoteItem>> notes;
};

class DuvoSubscribersResponse : public Response {
public:
    struct Subscriber {
        std::int32_t uuid = 0;
        std::string name;
    };
    static std::shared_ptr<DuvoSubscribersResponse> create(std::shared_ptr<const Request> request);
    explicit DuvoSubscribersResponse(std::shared_ptr<const Request> request) : Response(std::move(request)) {}
    // Checks the status, then hands the body to processResponse.
    void initWithPayload(const char* data, std::size_t length, const std::string& serverType) override;
    virtual void processResponse(Unmarshaller& reader);

    std::vector<std::shared_ptr<Subscriber>> subscribers;
};

// The server's message of a failed transaction (code 1 and above, not a connection error, not
// empty); none otherwise, and the caller shows its own text.
std::optional<std::string> getDuvoErrorMessage(const std::shared_ptr<TransactionResult>& result);
