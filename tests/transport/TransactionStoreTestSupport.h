#pragma once

// Fakes for the tests of the response cache and the persistent request queue: a request whose
// identity and policies are set by the test, a response that parses its payload as text (and
// fails on demand), and a transport that records what it is asked to send. The databases are real
// SQLite files with the bundle's schemas, in a temporary folder.

#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "src/foundation/kxcpplib/BackendErrorException.h"
#include "src/foundation/kxcpplib/ByteBuffer.h"
#include "src/foundation/kxcpplib/KXException.h"
#include "src/foundation/kxcpplib/database/DatabaseManager.h"
#include "src/foundation/kxcpplib/database/SqliteDatabase.h"
#include "src/foundation/kxcpplib/database/SqliteStatementHandler.h"
#include "src/transport/appframe/Request.h"
#include "src/transport/appframe/Response.h"
#include "src/transport/appframe/TransactionCallback.h"
#include "src/transport/appframe/TransactionResult.h"
#include "src/transport/appframe/TransportInterface.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"

namespace txn_store_test {

constexpr double kStoreTestStart = 1700000000;  // the virtual clock's start, in Unix seconds

// A database file made from one of the bundle's schema scripts.
inline SqliteDatabase::Ptr openStoreDatabase(const std::filesystem::path& file, const char* schema) {
    std::filesystem::path resources;
    if (const char* fromEnvironment = std::getenv("KXA_RESOURCES"); fromEnvironment && *fromEnvironment) {
        resources = fromEnvironment;
    } else {
        resources = platform::Bundle::main().path();
    }
    std::ifstream in(resources / schema, std::ios::binary);
    const std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_FALSE(script.empty()) << "schema " << schema << " not found under " << resources;
    auto database = SqliteDatabase::createBypassingDatabaseManager(file.string());
    EXPECT_TRUE(DatabaseManager::executeQuery(database, file.filename().string(), script));
    return database;
}

// Every row of a query as texts joined with '|' (NULL as "NULL"), parameters bound as texts.
inline std::vector<std::string> storeRows(const SqliteDatabase::Ptr& database, const std::string& sql,
                                          const std::vector<std::string>& parameters = {}) {
    SqliteStatementHandler statement(*database, sql);
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        sqlite3_bind_text(statement, static_cast<int>(i + 1), parameters[i].data(),
                          static_cast<int>(parameters[i].size()), SQLITE_TRANSIENT);
    }
    std::vector<std::string> rows;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        std::string row;
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
            if (i > 0) row += '|';
            const auto* text = sqlite3_column_text(statement, i);
            row += text ? std::string(reinterpret_cast<const char*>(text),
                                      static_cast<std::size_t>(sqlite3_column_bytes(statement, i)))
                        : "NULL";
        }
        rows.push_back(row);
    }
    return rows;
}

inline long long storeNow() { return static_cast<long long>(platform::Date::now().secondsSince1970); }

// A reply parsed as text. "ERR|<code>|<message>" raises the server's error; a payload beginning
// with "BAD" raises a parse failure.
class StoreTestResponse : public Response {
public:
    using Response::Response;
    void initWithPayload(const char* data, std::size_t length, const std::string& serverType) override {
        std::string text(data != nullptr ? data : "", data != nullptr ? length : 0);
        if (text.rfind("BAD", 0) == 0) throw KXException("unparsable reply");
        if (text.rfind("ERR|", 0) == 0) {
            const auto bar = text.find('|', 4);
            throw BackendErrorException(std::stoi(text.substr(4, bar - 4)),
                                        bar == std::string::npos ? std::string() : text.substr(bar + 1));
        }
        std::lock_guard<std::mutex> guard(mutex_);
        text_ = std::move(text);
        serverType_ = serverType;
    }
    std::string text() const {
        std::lock_guard<std::mutex> guard(mutex_);
        return text_;
    }

private:
    mutable std::mutex mutex_;
    std::string text_;
    std::string serverType_;
};

// A request for application id `appId` whose body is `body`; policies as the test sets them.
class StoreTestRequest : public Request, public std::enable_shared_from_this<StoreTestRequest> {
public:
    struct Options {
        bool cachable = true;
        bool memoryCachable = true;
        int refreshTime = 59;
        bool persistent = false;
        std::string type;
        std::string cookie;
        int appVersion = 0;
    };

    static std::shared_ptr<StoreTestRequest> create(int appId, std::string body, Options options) {
        return std::make_shared<StoreTestRequest>(appId, std::move(body), std::move(options));
    }
    static std::shared_ptr<StoreTestRequest> create(int appId, std::string body) {
        return create(appId, std::move(body), Options());
    }

    StoreTestRequest(int appId, std::string body, Options options)
        : appId_(appId), body_(std::move(body)), options_(std::move(options)) {}

    std::shared_ptr<Response> createResponse() const override {
        return std::make_shared<StoreTestResponse>(shared_from_this());
    }
    std::shared_ptr<const ServerRequest> getServerRequest(const std::string& /*serverType*/) const override {
        return TransactionServerRequest::createTransactionServerRequest(shared_from_this(), appId_,
                                                                        std::make_shared<ByteBuffer>(body_));
    }
    int getAppVersion() const override { return options_.appVersion; }
    bool isCachable() const override { return options_.cachable; }
    int cacheRefreshTime() const override { return options_.refreshTime; }
    bool isPersistent() const override { return options_.persistent; }
    std::string getPersistentRequestType() const override { return options_.type; }
    std::string getPersistentRequestCookie() const override { return options_.cookie; }
    bool responseObjectMemoryCachable() const override { return options_.memoryCachable; }

private:
    int appId_;
    std::string body_;
    Options options_;
};

// A transport that sends nothing: it records each request handed to send, in order. Identity and
// key are made as the gateway's are: the body's text, and "<appId>|<body>".
class StoreTestTransport : public TransportInterface {
public:
    using TransportInterface::getServerRequest;

    explicit StoreTestTransport(const std::string& serverType = "Fake") : TransportInterface(serverType) {}

    void send(std::shared_ptr<Request> request) const override {
        {
            std::lock_guard<std::mutex> guard(mutex_);
            sent_.push_back(request);
        }
        if (onSend) onSend(request);
    }

    // Called after each send, on the sending thread (set before the transport is used).
    std::function<void(std::shared_ptr<Request>)> onSend;
    std::string getSerialisedRequest(std::shared_ptr<const Request> request) const override {
        std::string identity = request->getCachedRequestString(getServerType());
        if (!identity.empty()) return identity;
        identity = serverRequestOf(request)->serialise()->toString();
        request->setCachedRequestString(identity, getServerType());
        return identity;
    }
    std::shared_ptr<const ByteBuffer> getSerialisedRequestBlob(std::shared_ptr<const Request> request) const override {
        auto built = std::dynamic_pointer_cast<const TransactionServerRequest>(request->getServerRequest(getServerType()));
        if (!built) throw KXException("no server request");
        return built->serialise();
    }
    std::string getRequestKey(std::shared_ptr<const Request> request) const override {
        return std::to_string(serverRequestOf(request)->getAppId()) + "|" + getSerialisedRequest(request);
    }
    std::shared_ptr<const ServerRequest> getServerRequest(std::shared_ptr<const Request> request) const override {
        return serverRequestOf(request);
    }
    void initResponseWithPayload(std::shared_ptr<Response> response, const void* data,
                                 std::size_t length) const override {
        response->initWithPayload(static_cast<const char*>(data), length, getServerType());
    }
    std::string getPersistentServerRequestData(std::shared_ptr<const Request> request) const override {
        return std::to_string(serverRequestOf(request)->getAppId());
    }
    std::shared_ptr<const ServerRequest> getServerRequest(std::shared_ptr<const Request> request,
                                                          std::shared_ptr<const ByteBuffer> body,
                                                          const std::string& persistentData) const override {
        if (persistentData == "unbuildable") throw KXException("cannot rebuild");
        return TransactionServerRequest::createTransactionServerRequest(
            request, persistentData.empty() ? 0 : std::stoi(persistentData), std::move(body));
    }

    std::vector<std::shared_ptr<Request>> sent() const {
        std::lock_guard<std::mutex> guard(mutex_);
        return sent_;
    }
    std::size_t sentCount() const {
        std::lock_guard<std::mutex> guard(mutex_);
        return sent_.size();
    }
    // The body texts of the requests sent so far.
    std::vector<std::string> sentBodies() const {
        std::vector<std::string> bodies;
        for (const auto& request : sent()) bodies.push_back(serverRequestOf(request)->serialise()->toString());
        return bodies;
    }

private:
    std::shared_ptr<const TransactionServerRequest> serverRequestOf(const std::shared_ptr<const Request>& request) const {
        auto remembered = request->getCachedServerRequest(getServerType());
        if (!remembered) {
            remembered = request->getServerRequest(getServerType());
            request->setCachedServerRequest(remembered, getServerType());
        }
        auto server = std::dynamic_pointer_cast<const TransactionServerRequest>(remembered);
        if (!server) throw KXException("no server request");
        return server;
    }

    mutable std::mutex mutex_;  // guards sent_
    mutable std::vector<std::shared_ptr<Request>> sent_;
};

// A callback that keeps every result it receives.
class StoreTestCallback : public TransactionCallback {
public:
    void processResponseImp(std::shared_ptr<TransactionResult> result) const override {
        std::lock_guard<std::mutex> guard(mutex_);
        results_.push_back(std::move(result));
    }
    std::vector<std::shared_ptr<TransactionResult>> results() const {
        std::lock_guard<std::mutex> guard(mutex_);
        return results_;
    }
    std::size_t count() const {
        std::lock_guard<std::mutex> guard(mutex_);
        return results_.size();
    }

private:
    mutable std::mutex mutex_;  // guards results_
    mutable std::vector<std::shared_ptr<TransactionResult>> results_;
};

// The text of a result's response (empty when it has none or another class).
inline std::string storeResponseText(const std::shared_ptr<Response>& response) {
    auto text = std::dynamic_pointer_cast<StoreTestResponse>(response);
    return text ? text->text() : std::string();
}

// The virtual clock for one test; the real one comes back afterwards.
class StoreVirtualClock {
public:
    StoreVirtualClock() { platform::Clock::useVirtual(platform::Date{kStoreTestStart}); }
    ~StoreVirtualClock() { platform::Clock::useReal(); }
    StoreVirtualClock(const StoreVirtualClock&) = delete;
    StoreVirtualClock& operator=(const StoreVirtualClock&) = delete;
};

}  // namespace txn_store_test
