#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/foundation/Value.h"

class TarvoWidebandTransportResponse;

namespace KestrolanLP::ResumableUpload::AsynchronousSender {
class Handle;
}

enum TarvoWidebandTransportRequestState : unsigned {
    TarvoWidebandTransportRequestStateNew = 0,
    TarvoWidebandTransportRequestStateReady = 1,
    TarvoWidebandTransportRequestStateSending = 2,
    TarvoWidebandTransportRequestStatePaused = 3,
    TarvoWidebandTransportRequestStateCancelled = 4,
    TarvoWidebandTransportRequestStateFailed = 5,
    TarvoWidebandTransportRequestStateFinished = 6,
};

enum TarvoWidebandTransportRequestType : unsigned {
    TarvoWidebandTransportRequestTypeJSON = 0,
    TarvoWidebandTransportRequestTypeUpload = 1,
};

// One request of the upload channel: its body (kept in a file of its own under the caches folder
// "wbtr", named by its persistance identifier, and held in memory only while needed), its kind,
// the caller's callbacks, the signed headers and body, and what the sender needs to resume it. It
// is archived as a value dictionary of its coder keys (docs/upload.md). Thread-safe.
class TarvoWidebandTransportRequest : public std::enable_shared_from_this<TarvoWidebandTransportRequest> {
public:
    using Body = std::shared_ptr<const platform::Data>;
    using ResponseCallback = std::function<void(int applicationId, std::shared_ptr<TarvoWidebandTransportRequest>,
                                                std::shared_ptr<TarvoWidebandTransportResponse>)>;
    using ErrorCallback = std::function<void(int applicationId, std::shared_ptr<TarvoWidebandTransportRequest>,
                                             std::shared_ptr<TarvoWidebandTransportResponse>, unsigned kind)>;
    // (total bytes, bytes sent, date of the report)
    using ProgressCallback = std::function<void(long long total, long long sent, platform::Date date)>;
    using StateObserver = std::function<void(unsigned state)>;

    static std::shared_ptr<TarvoWidebandTransportRequest> initWithRequestType(
        TarvoWidebandTransportRequestType type, int application, int appId, std::optional<platform::Data> data,
        platform::Value metaData, ResponseCallback responseCallback, ErrorCallback errorCallback,
        ProgressCallback progressCallback);

    // "XA" + application + "--" + a new UUID.
    static std::string generatePersistanceIdentifierWithApplication(int application);
    // The application number of an identifier; 0 without the "XA" prefix or for an empty text.
    static int applicationFromPersistanceId(const std::string& identifier);
    // Whether the identifier has exactly the form generated ("XA", digits, "--", a UUID): only such
    // an identifier names a body file.
    static bool isValidPersistanceId(const std::string& identifier);
    // The body folder ("<caches>/wbtr"), made when missing.
    static std::string requestsDirectory();

    // The archive: a dictionary of the coder keys as JSON text; nullopt for nullptr.
    static std::optional<platform::Data> serializeRequest(const std::shared_ptr<TarvoWidebandTransportRequest>& request);
    // nullptr for data that is no archive or whose identifier is not valid. A request that was
    // sending when archived comes back paused.
    static std::shared_ptr<TarvoWidebandTransportRequest> deserializeRequestFromData(
        const std::optional<platform::Data>& data, ResponseCallback responseCallback, ErrorCallback errorCallback,
        ProgressCallback progressCallback);

    void convertToSignedRequestWithHeaders(std::map<std::string, std::string> headers, platform::Data signedData);

    bool dataOnDisk() const;
    void storeData();
    void retrieveData();
    void deleteDataOnDisk();
    Body requestBody();
    // The length of the current body without keeping it in memory.
    std::int64_t bodyLength();

    unsigned state() const;
    void setState(unsigned state);
    std::optional<std::string> resumeURL() const;
    void setResumeURL(std::optional<std::string> url);
    bool pauseRequest();
    bool cancelRequest();

    bool isSigned() const;
    TarvoWidebandTransportRequestType requestType() const { return type_; }
    int application() const { return application_; }
    int applicationId() const { return applicationId_; }
    const platform::Value& metaData() const { return metaData_; }
    platform::Date requestTime() const { return requestTime_; }
    const std::string& persistanceId() const { return persistanceId_; }
    std::map<std::string, std::string> requestHeaders() const;
    std::string filePath() const;

    ResponseCallback responseCallback() const;
    ErrorCallback errorCallback() const;
    ProgressCallback progressCallback() const;
    void setCallbacks(ResponseCallback response, ErrorCallback error, ProgressCallback progress);
    void setChangedCallback(std::function<void()> callback);
    std::function<void()> pauseCall() const;
    void setPauseCall(std::function<void()> call);
    std::function<void()> cancelCall() const;
    void setCancelCall(std::function<void()> call);
    // Each send is one transfer. The pause and cancel actions stop the current one, and the next
    // send makes an older one stale: it may still be inside the uploader, waiting out a busy
    // reply or probing, and must not come back to life beside the new one. A chunk that a stopped
    // or stale transfer starts is cancelled at once, and such a transfer reports nothing, except
    // that the server's final reply to a paused one is still its outcome: the upload is over.
    std::uint64_t beginTransfer();
    void stopTransfer(bool cancelled);
    bool transferStopped(std::uint64_t transfer) const;        // stopped or stale
    bool transferCancelledOrStale(std::uint64_t transfer) const;
    std::shared_ptr<KestrolanLP::ResumableUpload::AsynchronousSender::Handle> handlePtr() const;
    void setHandlePtr(std::shared_ptr<KestrolanLP::ResumableUpload::AsynchronousSender::Handle> handle);

    // Told of every state change, on the thread that made it. Returns a number for removal.
    int addStateObserver(StateObserver observer);
    void removeStateObserver(int token);

    bool isEqualToWidebandRequest(const TarvoWidebandTransportRequest& other) const;
    std::size_t hash() const;
    // Identity, state and body length only: bodies and headers stay out of logs.
    std::string description() const;

    TarvoWidebandTransportRequest();

private:
    void notifyChanged();
    // Sets the state, only while it is `from` when one is given; false when it was not.
    bool changeState(unsigned state, std::optional<unsigned> from);

    mutable std::recursive_mutex requestMutex_;  // guards every field below
    bool isSigned_ = false;
    unsigned state_ = TarvoWidebandTransportRequestStateNew;
    TarvoWidebandTransportRequestType type_ = TarvoWidebandTransportRequestTypeJSON;
    int application_ = 0;
    int applicationId_ = 0;
    Body body_;
    platform::Value metaData_;
    platform::Date requestTime_{};
    std::string persistanceId_;
    bool emptyDataOnInit_ = false;
    std::map<std::string, std::string> requestHeaders_;
    std::optional<std::string> resumeURL_;
    std::string filePath_;
    ResponseCallback responseCallback_;
    ErrorCallback errorCallback_;
    ProgressCallback progressCallback_;
    std::function<void()> changedCallback_;
    std::function<void()> pauseCall_;
    std::function<void()> cancelCall_;
    std::shared_ptr<KestrolanLP::ResumableUpload::AsynchronousSender::Handle> handle_;
    std::map<int, StateObserver> stateObservers_;
    std::uint64_t transfer_ = 0;
    enum class TransferStop { None, Paused, Cancelled } transferStop_ = TransferStop::None;
    int nextObserverToken_ = 1;
};
