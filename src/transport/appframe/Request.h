#pragma once

#include <memory>
#include <mutex>
#include <string>

class Response;
class ServerRequest;
class TransportInterface;

// A request of the transaction layer. A feature derives one class per kind of request (and from
// std::enable_shared_from_this of itself), builds its server request on demand and creates the
// response object that parses its reply. Every other virtual is a policy switch with a default.
//
// The request remembers its server request and its identity text per server type. Both are caches
// filled by whichever thread needs them first (the starting thread or a delivering one), so they
// are written through const operations under the request's own lock. That lock is a leaf: it is
// never held while anything else is called.
class Request {
public:
    Request();
    virtual ~Request();
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;

    // A new, empty response of the request's own response class, bound to this request.
    virtual std::shared_ptr<Response> createResponse() const = 0;
    // The server request for the transport of that server type (for the gateway, "TrSv": a
    // TransactionServerRequest); an empty pointer for a server type the request does not serve.
    virtual std::shared_ptr<const ServerRequest> getServerRequest(const std::string& serverType) const = 0;

    virtual int getAppVersion() const { return 0; }
    // Replies may be stored in and served from the response cache.
    virtual bool isCachable() const { return true; }
    // Seconds after which a stored reply is stale; -1: never stale.
    virtual int cacheRefreshTime() const { return 59; }
    // Kept in the persistent request queue until its reply arrives.
    virtual bool isPersistent() const { return false; }
    virtual std::string getPersistentRequestType() const { return {}; }
    virtual std::string getPersistentRequestCookie() const { return {}; }
    // True keeps the request out of merging with identical requests.
    virtual bool responsesNeedToBeParsed() const { return false; }
    // False lets the manager skip the final result when the reply equals the cached one.
    virtual bool requireCompleteResponse() const { return true; }
    // Whether `other`, started with overrideSimilarRequests by the same callback, replaces this
    // waiting request.
    virtual bool isSimilarRequest(std::shared_ptr<const Request> other, const TransportInterface& transport) const;
    // The parsed response object may be kept in the cache's memory map.
    virtual bool responseObjectMemoryCachable() const { return true; }
    // Sent without counting as foreground activity of the gateway transport.
    virtual bool isBackground() const { return false; }
    // The remembered identity text when it was remembered for this server type, else empty. A
    // request class may override it to compute its own identity (and remember it).
    virtual std::string getCachedRequestString(const std::string& serverType) const;

    // The remembered server request when it was remembered for exactly this server type, else empty.
    std::shared_ptr<const ServerRequest> getCachedServerRequest(const std::string& serverType) const;
    void setCachedServerRequest(std::shared_ptr<const ServerRequest> serverRequest, const std::string& serverType) const;
    // Remembers the identity text computed by a transport for that server type.
    void setCachedRequestString(const std::string& requestString, const std::string& serverType) const;

private:
    mutable std::mutex rememberedMutex_;  // guards the four remembered fields below
    mutable std::shared_ptr<const ServerRequest> cachedServerRequest_;
    mutable std::string cachedServerRequestType_;
    mutable std::string cachedRequestString_;
    mutable std::string cachedRequestStringType_;
};
