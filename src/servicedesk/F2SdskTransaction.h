#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class ByteBuffer;
class CocoaTransactionCallback;
class CocoaTransactionResult;
class F2SdskTransactionRequest;
class TransactionResult;

// The base of the service-desk transactions: builds the '|' request text (the function id and
// "|", then the subclass's fields), starts it on the gateway's transaction manager and reports
// exactly once, on the main thread, through `completion` (the raw reply bytes, valid only during
// the call) or `failure` (a display text).
//
// Lifetime: a started transaction is kept alive by its own callback (held by the transaction
// manager while the transaction is out, and by a delivery queued for the main thread), so callers
// need not keep it; `cancel` drops it, and then neither block runs. No reference cycle is made, so
// a transaction the gateway never answers goes when the manager drops it.
class F2SdskTransaction : public std::enable_shared_from_this<F2SdskTransaction> {
public:
    using Completion = std::function<void(const char* bytes, std::size_t length)>;
    using Failure = std::function<void(const std::string& message)>;

    static constexpr const char* kFailedToRetrieve = "Failed to retrieve data from server.";
    static constexpr const char* kNoResponse = "No response from server";

    virtual ~F2SdskTransaction();
    F2SdskTransaction(const F2SdskTransaction&) = delete;
    F2SdskTransaction& operator=(const F2SdskTransaction&) = delete;

    std::int32_t sdskNumber() const { return sdskNumber_; }
    const std::shared_ptr<F2SdskTransactionRequest>& request() const { return request_; }
    // The request text as it is (or will be) sent.
    std::string requestText() const;

    // Sends the transaction; `ignoreCache`: no stored reply may answer it.
    void startRequest(bool ignoreCache);
    // Forgets both blocks and the outstanding transaction: nothing is reported any more.
    void cancel();

    // The server's text for an error code of 1 or more with a message (not a connection error),
    // else "Failed to retrieve data from server.".
    static std::string errorMessageForTransactionResult(const std::shared_ptr<TransactionResult>& result);

    // The callback's entry (main thread).
    void onResponse(const std::shared_ptr<CocoaTransactionResult>& result);

protected:
    F2SdskTransaction(std::int32_t sdskNumber, int functionId, bool cachable, Completion completion, Failure failure);
    // Appends the action's fields; empty in the base.
    virtual void fillByteBuffer(ByteBuffer& buffer);
    ByteBuffer& byteBuffer() { return *byteBuffer_; }

    // Reports once: the first call wins, later ones do nothing.
    void reportCompletion(const char* bytes, std::size_t length);
    void reportFailure(const std::string& message);

private:
    std::int32_t sdskNumber_;
    Completion completion_;
    Failure failure_;
    std::shared_ptr<ByteBuffer> byteBuffer_;
    std::shared_ptr<F2SdskTransactionRequest> request_;
    std::weak_ptr<CocoaTransactionCallback> callback_;
    bool filled_ = false;
};
