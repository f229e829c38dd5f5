#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <json/value.h>

#include "platform/foundation/Value.h"
#include "src/upload/F2FileHash.h"
#include "src/upload/F2FileUploadDelegate.h"
#include "src/upload/F2FileUploadDocumentLink.h"

class F2FileSerialisedUploadDocument;
class F2FileUploadDocumentPersistance;
class F2FileUploadResponse;
class F2FileUploadSession;
class F2Observers;
class TarvoTransport;
class TarvoWidebandTransport;
namespace platform {
class Object;
}

// One local file on its way to the user's server files: where the bytes are (its URL, its
// identity), its name and type, who wants it (its links), how far it went, its hash and the
// service's reply. Its state machine starts, pauses, restarts after the gateway came back or gives
// up; an upload session moves the bytes. Saved as a JSON object by the upload service's store.
//
// Lives on the main thread: calls from another thread that change it hop to the main queue.
// Reads (state, names, sizes, hash, reply) and observer registrations are safe from any thread.
// Only files inside the device home are read or deleted.
class F2FileUploadDocument : public F2FileUploadDelegate,
                             public F2JSONSerializable,
                             public std::enable_shared_from_this<F2FileUploadDocument> {
public:
    enum State {
        NotStarted = 0, Starting = 1, Waiting = 2, Uploading = 3, Paused = 4, Disconnected = 5,
        Succeeded = 6, Failed = 7, TooLarge = 8, Rejected = 9
    };
    // Told on the thread that changed the state (the main thread for a real document).
    using StateObserver = std::function<void(int state)>;
    enum class Property { State, DisplayableName, TotalSize, UploadedSize };
    using PropertyObserver = std::function<void(Property property)>;
    static constexpr std::int32_t kFileAppId = 201;

    static bool isFailedState(int state) { return state == Failed || state == TooLarge || state == Rejected; }

    // A plain document for a file URL with that one link (none: no links).
    static std::shared_ptr<F2FileUploadDocument> documentFromURL(const std::string& url,
                                                                 std::shared_ptr<const F2FileUploadDocumentLink> link);
    // The kind of document a URL needs (a photo of the library or a plain file), with those links.
    static std::shared_ptr<F2FileUploadDocument> documentForURL(const std::string& url,
                                                                std::vector<std::shared_ptr<const F2FileUploadDocumentLink>> links);
    // A document rebuilt from its saved form; none without a "url" text.
    static std::shared_ptr<F2FileUploadDocument> fromJSONObject(const Json::Value& json);

    F2FileUploadDocument(std::string url, std::vector<std::shared_ptr<const F2FileUploadDocumentLink>> links);
    ~F2FileUploadDocument() override;

    // --- What the other features use (fakes of tests override these).
    virtual int state() const { return state_.load(); }
    // Starts or restarts the upload.
    virtual void start();
    virtual std::string url() const { return url_; }
    virtual std::string mimeType() const;
    virtual std::string displayableName() const;
    virtual std::string hashFunction() const;
    virtual std::string hashValue() const;
    // The service's answer once succeeded: the stored file's name and node.
    virtual std::optional<std::string> responseFileName() const;
    virtual std::optional<std::string> responseNode() const;
    // Removes an equal link; with none left the upload is aborted unless it succeeded, and its
    // local file removed when marked for clean-up.
    virtual void removeLink(const F2FileUploadDocumentLink& link);
    // The same on the calling thread, for a document no other thread can reach yet (loading).
    void removeLinkInPlace(const F2FileUploadDocumentLink& link);
    virtual std::uint64_t addStateObserver(StateObserver observer);
    virtual void removeStateObserver(std::uint64_t id);
    // Byte counts of the whole file and of what has reached the server; 0 while not known.
    virtual std::int64_t totalSize() const { return totalSize_.load(); }
    virtual std::int64_t uploadedSize() const { return uploadedSize_.load(); }
    virtual std::uint64_t addPropertyObserver(PropertyObserver observer);
    virtual void removePropertyObserver(std::uint64_t id);

    // --- The document proper.
    void resume();
    void pause();
    std::vector<std::shared_ptr<const F2FileUploadDocumentLink>> links() const;
    void addLink(std::shared_ptr<const F2FileUploadDocumentLink> link);
    // The saved form (fromJSONObject reads it back).
    Json::Value jsonObject() const override;
    // The same saved form as a typed record.
    std::shared_ptr<F2FileSerialisedUploadDocument> serialise() const;
    bool isEqualToFileUploadDocument(const F2FileUploadDocument& other) const { return url() == other.url(); }
    std::string description() const;

    bool shouldCleanup() const { return shouldCleanup_.load(); }
    void setShouldCleanup(bool cleanup) { shouldCleanup_ = cleanup; }
    std::shared_ptr<const F2FileUploadResponse> response() const;
    std::optional<F2FileHash> fileHash() const;
    std::optional<double> deliveryTime() const;
    std::int32_t appId() const { return appId_; }
    void setAppId(std::int32_t appId) { appId_ = appId; }
    std::int64_t maxSize() const { return maxSize_.load(); }
    void setMaxSize(std::int64_t maxSize) { maxSize_ = maxSize < 0 ? 0 : maxSize; }
    std::string sessionPersistanceId() const;
    void setWidebandTransport(const std::shared_ptr<TarvoWidebandTransport>& transport);
    void setPersistance(const std::shared_ptr<F2FileUploadDocumentPersistance>& persistance);
    void setMimeType(std::string mimeType);
    void setDisplayableName(std::string name);
    const std::shared_ptr<F2FileUploadSession>& session() const { return session_; }
    // Objects kept alive while attached (uploaders put themselves here).
    void addStrongRef(std::shared_ptr<void> object);
    void removeStrongRef(const void* object);
    // Progress observers (platform objects adopting F2FileUploadDocumentProgressObserver), weak.
    F2Observers& observers() { return *observers_; }

    // --- The session's events (main thread).
    void fileUploadDidCreateRequest(F2FileUploadSession& session, const F2FileUploadRequest& request) override;
    void fileUploadDidBecomeActive(F2FileUploadSession& session) override;
    void fileUploadDidReceiveRespose(F2FileUploadSession& session, std::shared_ptr<const F2FileUploadResponse> response,
                                     int outcome) override;
    void fileUploadDidProgress(F2FileUploadSession& session, std::int64_t bytesSent, std::int64_t totalBytes) override;

    // Whether `url` names a file this document may read or delete: a file URL inside the device home.
    static std::optional<std::string> confinedFilePath(const std::string& url);
    // The MIME type of a file name's extension; "application/octet-stream" when unknown.
    static std::string mimeTypeForExtension(const std::string& extension);

protected:
    // For test doubles that answer every question themselves.
    F2FileUploadDocument();
    using SessionCompletion = std::function<void(std::shared_ptr<F2FileUploadSession>)>;
    // Makes a session in the background and hands it over on the main queue (none: failed).
    virtual void createSession(SessionCompletion completion);
    // The rest of making a session, on a background thread, once the bytes are in memory: hashed
    // there, then on the main queue the size kept, the limit checked and the session made.
    void continueWithBytes(platform::Data bytes, SessionCompletion completion);
    void setState(int state);
    void setTotalSize(std::int64_t size);
    void setUploadedSize(std::int64_t size);
    void save();
    std::shared_ptr<TarvoWidebandTransport> widebandTransport() const { return widebandTransport_.lock(); }

private:
    void doStart();
    void didCreateSession(std::shared_ptr<F2FileUploadSession> session);
    void endOfLife();
    void announce(Property property);
    void notifyObservers(void (*call)(F2FileUploadDocument&, platform::Object&));
    void startObservingTransport();
    void stopObservingTransport();
    void transportReadinessChanged();
    bool onMainOrHop(std::function<void(F2FileUploadDocument&)> call);

    const std::string url_;
    std::atomic<int> state_{NotStarted};
    std::atomic<bool> shouldCleanup_{true};
    std::atomic<std::int32_t> appId_{kFileAppId};
    std::atomic<std::int64_t> maxSize_{0};
    std::atomic<std::int64_t> totalSize_{0};
    std::atomic<std::int64_t> uploadedSize_{0};

    mutable std::mutex fieldsMutex_;  // guards links_, displayableName_, mimeType_, fileHash_, response_, deliveryTime_, sessionPersistanceId_
    std::vector<std::shared_ptr<const F2FileUploadDocumentLink>> links_;
    std::string displayableName_;
    std::string mimeType_;
    std::optional<F2FileHash> fileHash_;
    std::shared_ptr<const F2FileUploadResponse> response_;
    std::optional<double> deliveryTime_;
    std::string sessionPersistanceId_;

    mutable std::mutex observersMutex_;  // guards propertyObservers_, nextObserverId_
    std::map<std::uint64_t, PropertyObserver> propertyObservers_;
    std::uint64_t nextObserverId_ = 0;

    // Main thread only.
    std::unique_ptr<F2Observers> observers_;
    std::vector<std::shared_ptr<void>> strongRefs_;
    std::shared_ptr<F2FileUploadSession> session_;
    std::weak_ptr<TarvoWidebandTransport> widebandTransport_;
    std::weak_ptr<F2FileUploadDocumentPersistance> persistance_;
    std::shared_ptr<platform::Object> transportObserver_;
    std::weak_ptr<TarvoTransport> observedTransport_;
};
