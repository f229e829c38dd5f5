#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <json/value.h>

// What ties an upload to its user (a message being composed, a folder of the files app). Links
// are compared with `isEqual` and stored with their document as JSON objects.
class F2FileUploadDocumentLink {
public:
    virtual ~F2FileUploadDocumentLink() = default;
    virtual std::string app() const = 0;
    virtual Json::Value jsonObject() const = 0;
    virtual bool isEqual(const F2FileUploadDocumentLink& other) const = 0;
};

// One file being uploaded to the user's server files. Implemented by the files service.
class F2FileUploadDocument {
public:
    enum State {
        NotStarted = 0, Starting = 1, Waiting = 2, Uploading = 3, Paused = 4, Disconnected = 5,
        Succeeded = 6, Failed = 7, TooLarge = 8, Rejected = 9
    };
    // Called on the thread that changes the state.
    using StateObserver = std::function<void(int state)>;
    // The observable properties; an observer is told which one changed, on the thread that
    // changed it (any thread).
    enum class Property { State, DisplayableName, TotalSize, UploadedSize };
    using PropertyObserver = std::function<void(Property property)>;

    virtual ~F2FileUploadDocument() = default;
    virtual int state() const = 0;
    // Starts or resumes the upload.
    virtual void start() = 0;
    virtual std::string url() const = 0;
    virtual std::string mimeType() const = 0;
    virtual std::string displayableName() const = 0;
    virtual std::string hashFunction() const = 0;
    virtual std::string hashValue() const = 0;
    // The server's answer once succeeded: the stored file's name and node.
    virtual std::optional<std::string> responseFileName() const = 0;
    virtual std::optional<std::string> responseNode() const = 0;
    // Removes an equal link; with none left the upload is aborted unless it succeeded, and its
    // local file removed when marked for clean-up.
    virtual void removeLink(const F2FileUploadDocumentLink& link) = 0;
    // Observation of `state`: an id for removal.
    virtual std::uint64_t addStateObserver(StateObserver observer) = 0;
    virtual void removeStateObserver(std::uint64_t id) = 0;
    // Byte counts of the whole file and of what has reached the server; 0 while not known.
    // Documents that do not count bytes keep these answers.
    virtual std::int64_t totalSize() const { return 0; }
    virtual std::int64_t uploadedSize() const { return 0; }
    // Observation of `state`, `displayableName`, `totalSize` and `uploadedSize`: an id for
    // removal. A document that announces only its state changes keeps these, which pass them on.
    virtual std::uint64_t addPropertyObserver(PropertyObserver observer) {
        return addStateObserver([observer = std::move(observer)](int) { observer(Property::State); });
    }
    virtual void removePropertyObserver(std::uint64_t id) { removeStateObserver(id); }

    static bool isFailedState(int state) { return state == Failed || state == TooLarge || state == Rejected; }
};

// A file of the user's server files as the compose screens attach it. Implemented by the files
// service.
class F2FileDocument {
public:
    virtual ~F2FileDocument() = default;
    virtual std::string displayName() const = 0;
    virtual std::string documentId() const = 0;
    virtual std::int64_t totalSize() const = 0;
};

// The user's uploads, one document per file URL.
class F2FileUploadService {
public:
    virtual ~F2FileUploadService() = default;
    // The document registered for `url`; without one, a new document with that link, registered.
    virtual std::shared_ptr<F2FileUploadDocument> findOrCreateUploadDocumentFromURL(
        const std::string& url, std::shared_ptr<const F2FileUploadDocumentLink> link) = 0;
};
