#include "src/diagnostics/logs/FileLogger.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <ctime>

#include "platform/foundation/Date.h"
#include "src/diagnostics/logs/DiagnosticsConsole.h"
#include "src/diagnostics/logs/DiagnosticsCryptProcessor.h"
#include "src/diagnostics/logs/DiagnosticsObserver.h"
#include "src/diagnostics/logs/FileLogWriter.h"
#include "src/diagnostics/logs/FileLoggerFormatter.h"
#include "src/foundation/kxcpplib/KXFileSystemException.h"
#include "src/foundation/kxlib/FileSystemUtil.h"
#include "src/foundation/kxlib/KXFileManager.h"
#include "src/foundation/kxlib/IPhoneFileSystemProvider.h"

namespace {

constexpr auto kLogPath = FileSystemProvider::LogPath;

std::recursive_mutex fileNameMutex;  // names are made one at a time by all loggers

std::int64_t nowMs() {
    return static_cast<std::int64_t>(platform::Date::now().secondsSince1970 * 1000.0);
}

std::string gmtFileName(std::int64_t ms) {
    const std::time_t seconds = static_cast<std::time_t>(ms >= 0 ? ms / 1000 : (ms - 999) / 1000);
    const int millis = static_cast<int>(ms - static_cast<std::int64_t>(seconds) * 1000);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d_%02d-%02d-%02d_%03d-GMT.log", parts.tm_year + 1900,
                  parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec, millis);
    return buffer;
}

}  // namespace

FileLogger::FileLogger(const std::string& folderName, Configuration config)
    : pathComponents_{folderName},
      config_(config),
      crypt_(config.encryptEntries ? std::make_unique<DiagnosticsCryptProcessor>(config.preparedKeys) : nullptr),
      fileSystem_(IPhoneFileSystemProvider::create()) {
    try {
        fileSystem_->directoryWithPath(pathComponents_, folderPath_, kLogPath);
    } catch (const std::exception& e) {
        diagnosticsConsole(std::string("FileLogger: no folder for ") + folderName + ": " + e.what());
    }
}

bool FileLogger::openCurrentFile() {
    if (currentFd_ >= 0) {
        // A file removed under us (the caches folder emptied) would swallow what follows unseen.
        struct stat info {};
        if (openFile_ != currentFile_ || ::fstat(currentFd_, &info) != 0 || info.st_nlink == 0) closeCurrentFile();
    }
    if (currentFd_ < 0) {
        const std::string path = folderPath_ + currentFile_;
        currentFd_ = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOFOLLOW);
        if (currentFd_ < 0) return false;
        openFile_ = currentFile_;
    }
    return true;
}

bool FileLogger::appendToCurrentFile(std::string_view batch) {
    if (folderPath_.empty()) {
        std::string fullPath;
        fileSystem_->append(pathComponents_, currentFile_, std::vector<char>(batch.begin(), batch.end()), fullPath, kLogPath);
        return true;
    }
    if (!openCurrentFile()) return false;
    if (FileLogWriter::appendWhole(currentFd_, batch.data(), batch.size()) != 0) {
        closeCurrentFile();
        throw KXFileSystemException("FileLogger: failed to write " + folderPath_ + currentFile_);
    }
    return true;
}

void FileLogger::settleWrites(bool wait) {
    if (!writer_ || givenSizes_.empty()) return;
    std::string failed;
    int error = 0;
    const bool written = wait ? writer_->drain(failed, error) : writer_->takeFailure(failed, error);
    // Writes are whole batches, so what was written is always a run of whole entries.
    std::uint64_t done = writer_->written() - writtenMark_;
    while (!givenSizes_.empty() && givenSizes_.front().size + 1 <= done) {
        done -= givenSizes_.front().size + 1;
        writtenMark_ += givenSizes_.front().size + 1;
        givenSizes_.pop_front();
    }
    if (written) return;
    // The rest of the given entries are what the failed write did not write: back in front of
    // what was logged since, to be written with it (or dropped by the cap). They are not counted
    // as written: the writer's count grows by them only once they are, and a mark ahead of it
    // would take the next batches for written whether or not they were.
    failed.append(pendingText_, pendingStart_, std::string::npos);
    pendingText_.swap(failed);
    pendingStart_ = 0;
    for (const auto& entry : givenSizes_) pendingBytes_ += entry.size;
    pendingSizes_.insert(pendingSizes_.begin(), givenSizes_.begin(), givenSizes_.end());
    givenSizes_.clear();
    capPending();
    closeCurrentFile();
    currentFileSize_.reset();
    diagnosticsConsole("FileLogger: failed to write " + folderPath_ + givenFile_ + ": error " + std::to_string(error));
}

void FileLogger::closeCurrentFile() {
    // Never under a write in flight: what was given goes into the file first.
    settleWrites(true);
    if (currentFd_ >= 0) ::close(currentFd_);
    currentFd_ = -1;
    openFile_.clear();
}

FileLogger::~FileLogger() {
    {
        std::lock_guard guard(loggerMutex_);
        try {
            closeCurrentFile();
        } catch (...) {
        }
    }
    // Ended before the observers it tells, and never under the logger's lock.
    writer_.reset();
}

std::string FileLogger::currentFile() const {
    std::lock_guard guard(loggerMutex_);
    return currentFile_;
}

void FileLogger::log(LogLevelType level, const std::string& text) {
    std::lock_guard guard(loggerMutex_);
    ++entryCount_;
    try {
        doLog(level, text);
    } catch (const std::exception& e) {
        diagnosticsConsole(std::string("FileLogger::log exception ") + e.what());
    } catch (...) {
    }
}

void FileLogger::doLog(LogLevelType level, const std::string& text) {
    std::string truncated;
    std::string_view body = text;
    if (text.size() > config_.maxEntryLength) {
        diagnosticsConsole("FileLogger tried to log a huge message - length: " + std::to_string(text.size()) +
                           ". Will truncate to " + std::to_string(config_.maxEntryLength));
        truncated.assign(text, 0, config_.maxEntryLength);
        truncated += "... TRUNCATED";
        body = truncated;
    }
    // The entry is built straight into the pending text: no allocation of its own.
    const std::size_t start = pendingText_.size();
    bool built = false;
    bool selfStanding = true;
    try {
        if (config_.encryptEntries) {
            // Past half the cap (writes are failing, or the entries are huge) every entry carries
            // the key, so that what the cap keeps soon starts with one that can be read.
            bool carryKey = pendingSizes_.size() % kBatchSize == 0 || pendingBytes_ >= kMaxPendingBytes / 2;
            if (entryCount_ % 100 == 0) {
                carryKey = true;
                crypt_->rotateKey();
            }
            selfStanding = carryKey;
            built = encryptLogEntry(level, carryKey, body);
        }
        if (!built) {
            if (config_.entryFormat == 0) {
                FileLoggerFormatter::expandAppend(nowMs(), level, body, pendingText_);
            } else {
                pendingText_.append(body);
            }
        }
    } catch (...) {
        pendingText_.resize(start);  // no half entry before the next one
        throw;
    }
    addToLogList(start, selfStanding);
    if (config_.entryFormat == 1) {
        flushToFile();
        rotateLogFiles();
    } else if (pendingSizes_.size() % kBatchSize == 0) {
        // Handed to the appending thread; only flush() waits for it.
        try {
            doFlush();
        } catch (const std::exception& e) {
            diagnosticsConsole(std::string("FileLogger::flush exception ") + e.what());
        }
    }
}

bool FileLogger::encryptLogEntry(LogLevelType level, bool carryKey, std::string_view& body) {
    const std::size_t start = pendingText_.size();
    envelope_.clear();
    if (config_.entryFormat == 0 && crypt_->canEncrypt()) {
        // The envelope goes straight behind its frame's head, its length known before.
        const std::size_t size = crypt_->packagedSize(carryKey, body.size());
        FileLoggerFormatter::appendHead(nowMs(), level, size, pendingText_);
        const std::size_t head = pendingText_.size();
        if (crypt_->encryptAndPackage(carryKey, body, pendingText_) && pendingText_.size() - head == size) {
            pendingText_ += '|';
            return true;
        }
    } else if (crypt_->canEncrypt()) {
        crypt_->encryptAndPackage(carryKey, body, envelope_);
    }
    pendingText_.resize(start);
    if (envelope_.empty()) {
        // Clear text never reaches an encrypted category.
        diagnosticsConsole("FileLogger::encryptLogEntry error, unable to use encryption");
        envelope_ = "Was unable to encrypt a log entry.";
    }
    body = envelope_;
    return false;
}

void FileLogger::addToLogList(std::size_t start, bool selfStanding) {
    const std::size_t size = pendingText_.size() - start;
    pendingText_ += '\n';
    pendingSizes_.push_back({size, selfStanding});
    pendingBytes_ += size;
    capPending();
}

void FileLogger::capPending() {
    // Writes that keep failing must not grow memory without bound: the oldest entries go.
    const auto dropOldest = [this] {
        pendingBytes_ -= pendingSizes_.front().size;
        pendingStart_ += pendingSizes_.front().size + 1;
        pendingSizes_.pop_front();
        ++droppedEntries_;
    };
    bool dropped = false;
    while (pendingBytes_ > kMaxPendingBytes && pendingSizes_.size() > 1) {
        dropOldest();
        dropped = true;
    }
    // An encrypted entry is read with the key carried by the last entry before it that carried
    // one: once that has gone, so must every entry up to the next carrier, or the file would hold
    // a run that nobody can decrypt (and that reads as damage). An emptied list is fine: the next
    // entry then carries the key.
    while (dropped && !pendingSizes_.empty() && !pendingSizes_.front().selfStanding) dropOldest();
    if (pendingSizes_.empty()) {
        pendingText_.clear();
        pendingStart_ = 0;
    }
    // What was dropped is cut off once it is most of the text, so the text stays within twice the cap.
    if (pendingStart_ > 0 && pendingStart_ >= pendingText_.size() / 2) {
        pendingText_.erase(0, pendingStart_);
        pendingStart_ = 0;
    }
}

void FileLogger::flush() {
    std::lock_guard guard(loggerMutex_);
    try {
        if (!pendingSizes_.empty()) doFlush();
        settleWrites(true);
    } catch (const std::exception& e) {
        diagnosticsConsole(std::string("FileLogger::flush exception ") + e.what());
    } catch (...) {
    }
}

void FileLogger::doFlush() {
    // What the appending thread failed to write is back in front of the pending entries first.
    settleWrites(false);
    if (currentFile_.empty()) {
        currentFile_ = lastStoredFile();
        currentFileSize_.reset();
    }
    if (!currentFile_.empty()) {
        if (!currentFileSize_) currentFileSize_ = getLogFileSizeInBytes(currentFile_);
        if (*currentFileSize_ + pendingBytes_ > config_.maxFileSize) rotateLogFiles();
    }
    flushToFile();
}

void FileLogger::flushToFile() {
    if (pendingSizes_.empty()) return;
    // Taken anew after opening: opening may put back what a failed write did not write.
    const auto batch = [this] { return std::string_view(pendingText_).substr(pendingStart_); };
    // Framed batches go to the appending thread; raw entries (one file each) are written at once.
    const bool handOff = config_.entryFormat == 0 && !folderPath_.empty();
    bool created = false;
    std::string fullPath;
    for (int attempt = 0;; ++attempt) {
        if (currentFile_.empty()) {
            createLogFile(generateUniqueFilename());
            created = true;
        }
        if (handOff ? openCurrentFile() : appendToCurrentFile(batch())) {
            if (currentFileSize_) *currentFileSize_ += batch().size();
            break;
        }
        currentFileSize_.reset();
        // The current file vanished (the caches folder may be emptied under us): start a new one
        // at once rather than failing every write until the next launch.
        if (attempt > 0 || fileSystem_->exists(pathComponents_, currentFile_, fullPath, kLogPath))
            throw KXFileSystemException("FileLogger: cannot open " + currentFile_);
        currentFile_.clear();
    }
    if (handOff) {
        if (!writer_)
            writer_ = std::make_unique<FileLogWriter>(
                [this](const std::string& file) { notifyObserversContentDidChange(file); });
        writer_->give(currentFd_, currentFile_, batch());
        givenSizes_.insert(givenSizes_.end(), pendingSizes_.begin(), pendingSizes_.end());
        givenFile_ = currentFile_;
    }
    pendingText_.clear();
    // A batch is some kilobytes; what a run of failed writes made it hold is given back.
    if (pendingText_.capacity() > kMaxPendingBytes / 8) pendingText_.shrink_to_fit();
    pendingStart_ = 0;
    pendingSizes_.clear();
    pendingBytes_ = 0;
    if (droppedEntries_ > 0) {
        diagnosticsConsole("FileLogger::flush: dropped " + std::to_string(droppedEntries_) + " entries of " +
                           folderName() + " that could not be written in time");
        droppedEntries_ = 0;
    }
    if (created) notifyObserversLogListDidUpdate();
    // Handed-off batches are told by the appending thread once written.
    if (!handOff) notifyObserversContentDidChange(currentFile_);
}

void FileLogger::rotateLogFiles() {
    std::vector<std::string> names;
    files(names);
    // Remove the oldest files (never the current one) until a new file fits under the limit; a
    // file that will not go is passed over, so the loop always ends.
    std::size_t candidate = 0;
    while (names.size() >= config_.maxFileCount) {
        while (candidate < names.size() && names[candidate] == currentFile_) ++candidate;
        if (candidate >= names.size()) break;
        const std::string victim = names[candidate];
        removeFileIfNotActive(victim);
        files(names);
        if (std::find(names.begin(), names.end(), victim) != names.end()) ++candidate;
    }
    if (names.size() >= config_.maxFileCount) throw KXFileSystemException("Cannot rotate log files");
    closeCurrentFile();
    currentFile_.clear();
    currentFileSize_.reset();
}

std::string FileLogger::lastStoredFile() {
    std::vector<std::string> names;
    files(names);
    return names.empty() ? std::string() : names.back();
}

std::uint64_t FileLogger::getLogFileSizeInBytes(const std::string& fileName) {
    std::string fullPath;
    return fileSystem_->sizeInBytes(pathComponents_, fileName, fullPath, kLogPath);
}

std::string FileLogger::generateUniqueFilename() {
    std::lock_guard guard(fileNameMutex);
    // Two files made in one millisecond would share a name: the later one takes the next free
    // millisecond, so names stay unique and in creation order.
    std::int64_t ms = nowMs();
    std::string fullPath;
    std::string name = gmtFileName(ms);
    while (fileSystem_->exists(pathComponents_, name, fullPath, kLogPath)) name = gmtFileName(++ms);
    return name;
}

void FileLogger::createLogFile(const std::string& fileName) {
    // Never replace a file: the name is fresh, and a file of that name would be kept as it is.
    int fd = -1;
    if (!folderPath_.empty()) {
        // An empty file has nothing to write atomically: it is made and opened in one step, with
        // no sync (one per file cost more than the file's thousands of entries).
        const std::string path = folderPath_ + fileName;
        fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd >= 0 && !KXFileManager::markAsNotBackup(path)) {
            ::close(fd);
            throw KXFileSystemException("Can't mark as no backup: '" + path + "'");
        }
    }
    if (fd < 0) {
        // The folder may have gone with the caches: the provider makes it again.
        std::string fullPath;
        if (!fileSystem_->exists(pathComponents_, fileName, fullPath, kLogPath))
            fileSystem_->save(pathComponents_, fileName, {}, fullPath, kLogPath);
    }
    closeCurrentFile();
    if (fd >= 0) {
        currentFd_ = fd;
        openFile_ = fileName;
    }
    currentFile_ = fileName;
    // Known from here on, and counted up by every batch given to the appending thread: read back
    // from the file system while that thread still holds a batch, the size would come short by
    // it, and a burst of entries would take the file past its limit.
    currentFileSize_ = fd >= 0 ? 0 : getLogFileSizeInBytes(fileName);
}

void FileLogger::files(std::vector<std::string>& out) {
    std::lock_guard guard(loggerMutex_);
    try {
        out.clear();
        std::string folder;
        fileSystem_->getFiles(pathComponents_, folder, out, kLogPath);
        std::sort(out.begin(), out.end());
    } catch (const std::exception& e) {
        diagnosticsConsole(std::string("FileLogger::files: exception ") + e.what());
    }
}

std::string FileLogger::logFileContent(const std::string& fileName) {
    std::lock_guard guard(loggerMutex_);
    try {
        settleWrites(true);
        std::vector<char> bytes;
        std::string fullPath;
        fileSystem_->load(pathComponents_, fileName, bytes, fullPath, kLogPath);
        return std::string(bytes.begin(), bytes.end());
    } catch (const std::exception& e) {
        diagnosticsConsole(std::string("FileLogger::logFileContent: exception ") + e.what());
    } catch (...) {
        diagnosticsConsole("FileLogger::logFileContent: unknown exception");
    }
    return {};
}

void FileLogger::removeFileIfNotActive(const std::string& fileName) {
    std::lock_guard guard(loggerMutex_);
    if (fileName == currentFile_) return;
    try {
        std::string fullPath;
        if (!fileSystem_->exists(pathComponents_, fileName, fullPath, kLogPath)) return;
        fileSystem_->remove(pathComponents_, fileName, fullPath, kLogPath);
        notifyObserversLogListDidUpdate();
    } catch (const KXFileSystemException&) {
    } catch (const std::exception& e) {
        diagnosticsConsole(std::string("FileLogger::removeFile: exception ") + e.what());
    }
}

void FileLogger::removeNonActiveFiles(const std::vector<std::string>& names, std::size_t count) {
    std::lock_guard guard(loggerMutex_);
    for (std::size_t i = 0; i < count && i < names.size(); ++i) removeFileIfNotActive(names[i]);
}

void FileLogger::wipeAllFiles() {
    std::lock_guard guard(loggerMutex_);
    try {
        closeCurrentFile();
        currentFile_.clear();
        currentFileSize_.reset();
        std::vector<std::string> names;
        files(names);
        removeNonActiveFiles(names, names.size());
        pendingText_.clear();
        pendingStart_ = 0;
        pendingSizes_.clear();
        pendingBytes_ = 0;
    } catch (const std::exception& e) {
        diagnosticsConsole(std::string("FileLogger::wipeAllFiles: exception ") + e.what());
    }
}

void FileLogger::addObserver(const std::shared_ptr<DiagnosticsObserver>& observer) {
    if (!observer) return;
    std::lock_guard guard(observersMutex_);
    observers_.push_back(observer);
}

void FileLogger::removeObserver(const DiagnosticsObserver* observer) {
    std::lock_guard guard(observersMutex_);
    std::erase_if(observers_, [observer](const std::weak_ptr<DiagnosticsObserver>& weak) {
        const auto locked = weak.lock();
        return !locked || locked.get() == observer;
    });
}

std::vector<std::shared_ptr<DiagnosticsObserver>> FileLogger::copyObservers() {
    std::vector<std::shared_ptr<DiagnosticsObserver>> copy;
    std::lock_guard guard(observersMutex_);
    copy.reserve(observers_.size());
    for (const auto& weak : observers_)
        if (auto locked = weak.lock()) copy.push_back(std::move(locked));
    return copy;
}

void FileLogger::notifyObserversLogListDidUpdate() {
    for (const auto& observer : copyObservers()) observer->logFileListDidUpdate();
}

void FileLogger::notifyObserversContentDidChange(const std::string& fileName) {
    for (const auto& observer : copyObservers()) observer->categoryContentDidChange(fileName);
}
