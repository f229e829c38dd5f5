#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "src/foundation/logging/LogLevelType.h"

class DiagnosticsCryptProcessor;
class DiagnosticsObserver;
class FileLogWriter;
class IPhoneFileSystemProvider;

// The log files of one category, in a folder of their own below the log root. Entries are cut,
// optionally encrypted, framed and buffered; framed categories write in batches of at most 50 (the
// first entry of each batch carries the wrapped key when encrypting), raw ones write every entry
// at once into a file of its own. A new file is started when a batch would take the current one
// past maxFileSize; the oldest files go so that no more than maxFileCount remain.
//
// File names are the creation time in GMT, "yyyy-MM-dd_HH-mm-ss_SSS-GMT.log", unique in the
// folder, so byte order is age order. Every public operation is thread-safe and never throws;
// failures are console messages only.
//
// A framed category's batches are appended by a thread of its own (FileLogWriter), within 50 ms
// of being handed over; flush() returns once everything
// logged is in the file, and so does reading a file's content. Observers hear of content once it
// is in the file. What a failed write did not write goes back in front of the pending entries.
class FileLogger {
public:
    struct Configuration {
        std::int32_t entryFormat = 0;  // 0 framed (batched), 1 raw (one file per entry)
        std::uint32_t maxFileSize = 100000;
        std::uint32_t maxFileCount = 10;
        std::uint32_t maxEntryLength = 100000;
        bool encryptEntries = false;
        // Encryption keys made and wrapped ahead on a thread of the logger (0: each one made on
        // the logging thread when it is due).
        std::size_t preparedKeys = 64;
    };

    // Entries waiting for a write that keeps failing are capped: the oldest go first.
    static constexpr std::size_t kMaxPendingBytes = 2 * 1024 * 1024;
    static constexpr std::size_t kBatchSize = 50;

    FileLogger(const std::string& folderName, Configuration config);
    ~FileLogger();
    FileLogger(const FileLogger&) = delete;
    FileLogger& operator=(const FileLogger&) = delete;

    void log(LogLevelType level, const std::string& text);
    void flush();
    // Oldest first.
    void files(std::vector<std::string>& out);
    // The file as stored; "" when it cannot be read.
    std::string logFileContent(const std::string& fileName);
    void removeFileIfNotActive(const std::string& fileName);
    void removeNonActiveFiles(const std::vector<std::string>& names, std::size_t count);
    void wipeAllFiles();
    bool needsEncoding() const { return config_.entryFormat != 1; }

    // Held weakly; one object may be added more than once. removeObserver removes every occurrence.
    void addObserver(const std::shared_ptr<DiagnosticsObserver>& observer);
    void removeObserver(const DiagnosticsObserver* observer);

    const std::string& folderName() const { return pathComponents_.front(); }
    std::string currentFile() const;

private:
    void doLog(LogLevelType level, const std::string& text);
    void doFlush();
    void flushToFile();
    // Takes in what the appending thread wrote (waiting for it and writing the rest when `wait`)
    // and tells the observers; after a failed write, puts what was not written back in front of
    // the pending entries and closes the file.
    void settleWrites(bool wait);
    // Drops the oldest pending entries beyond the cap, and then those that can no longer be read:
    // what is kept starts with an entry that needs none before it.
    void capPending();
    // Encrypts `body`. A framed entry is built whole into pendingText_, its envelope straight
    // behind the frame's head (true); otherwise `body` is left on the envelope, or on the notice
    // that stands in for an entry that could not be encrypted, for the caller to frame or store.
    bool encryptLogEntry(LogLevelType level, bool carryKey, std::string_view& body);
    // Takes the entry just appended to pendingText_ (from `start`) as one pending entry;
    // `selfStanding` when it can be read without the entries before it (it carries its key, or
    // nothing is encrypted).
    void addToLogList(std::size_t start, bool selfStanding);
    // Appends to the current file, opened by its full path in the category folder (resolved and
    // confined once) and kept open for the batches that follow: no link is followed, and a file
    // that is not there (or was removed since it was opened) is not created.
    bool appendToCurrentFile(std::string_view batch);
    // The opening half of that: the current file open in currentFd_, or false.
    bool openCurrentFile();
    void closeCurrentFile();
    void rotateLogFiles();
    std::string lastStoredFile();
    std::uint64_t getLogFileSizeInBytes(const std::string& fileName);
    std::string generateUniqueFilename();
    void createLogFile(const std::string& fileName);
    std::vector<std::shared_ptr<DiagnosticsObserver>> copyObservers();
    void notifyObserversLogListDidUpdate();
    void notifyObserversContentDidChange(const std::string& fileName);

    const std::vector<std::string> pathComponents_;
    const Configuration config_;
    mutable std::recursive_mutex loggerMutex_;  // guards every field below up to the observers
    std::string currentFile_;
    // The current file's size as last read from the file system plus what was appended since; it
    // spares a look-up per batch.
    std::optional<std::uint64_t> currentFileSize_;
    // One entry waiting for (or given to) a write: its size without the line end, and whether it
    // can be read without the entries before it. An encrypted entry without the wrapped key needs
    // the last one that carried it.
    struct PendingEntry {
        std::size_t size = 0;
        bool selfStanding = true;
    };
    // The entries waiting for a write, each followed by a line end, from pendingStart_ on; the
    // storage is reused from batch to batch. pendingSizes_ holds them oldest first, and
    // pendingBytes_ the sum of their sizes.
    std::string pendingText_;
    std::size_t pendingStart_ = 0;
    std::deque<PendingEntry> pendingSizes_;
    std::size_t pendingBytes_ = 0;
    std::size_t droppedEntries_ = 0;  // dropped by the pending cap since the last report
    std::unique_ptr<DiagnosticsCryptProcessor> crypt_;  // only when encrypting
    std::string envelope_;  // the encrypted form of the entry being logged; its storage is reused
    std::shared_ptr<IPhoneFileSystemProvider> fileSystem_;
    std::string folderPath_;  // the category folder, resolved once
    int currentFd_ = -1;      // the current file, open for appending, or -1
    std::string openFile_;    // the name of the file currentFd_ is open on
    std::uint32_t entryCount_ = 0;
    // The appending thread (made with the first batch) and the sizes of the entries given to it
    // and not yet written, oldest first, with the file they go to and its byte count written.
    std::unique_ptr<FileLogWriter> writer_;
    std::deque<PendingEntry> givenSizes_;
    std::string givenFile_;
    std::uint64_t writtenMark_ = 0;
    std::recursive_mutex observersMutex_;  // guards observers_
    std::vector<std::weak_ptr<DiagnosticsObserver>> observers_;
};
