#include "src/diagnostics/logs/FileLogWriter.h"

#include <sys/stat.h>
#include <unistd.h>

#include "src/foundation/kxlib/FileSystemUtil.h"

int FileLogWriter::appendWhole(int fd, const char* data, std::size_t size) {
    struct stat info {};
    const bool sized = ::fstat(fd, &info) == 0;
    const int result = FileSystemUtil::writeAll(fd, data, size);
    // The start of a batch that went in before the failure would be stored twice (and the torn
    // entry would break the file's reading): the file goes back to what it held.
    if (result != 0 && sized) {
        [[maybe_unused]] const int cut = ::ftruncate(fd, info.st_size);
    }
    return result;
}

FileLogWriter::~FileLogWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void FileLogWriter::give(int fd, const std::string& file, std::string_view batch) {
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        fd_ = fd;
        if (file_ != file) file_ = file;
        queued_.append(batch);
        // A thread gone idle is woken by the first batch; one that writes looks again every
        // kLatency by itself, and is woken early only for a full queue. One wake per sleep: the
        // batches given before the thread runs do not wake it again.
        wake = !notified_ && ((waitingIdle_ && error_ == 0) || (waitingTimed_ && queued_.size() >= kWakeBytes));
        if (wake) notified_ = true;
        if (!thread_.joinable()) {
            // Room for a full queue and what comes before the thread takes it, in both buffers,
            // so that they never grow by copying.
            queued_.reserve(2 * kWakeBytes);
            writing_.reserve(2 * kWakeBytes);
            thread_ = std::thread([this] { run(); });
        }
    }
    if (wake) changed_.notify_all();
}

std::uint64_t FileLogWriter::written() {
    std::lock_guard lock(mutex_);
    return written_;
}

bool FileLogWriter::takeFailureLocked(std::string& failed, int& error) {
    if (error_ == 0) return true;
    error = error_;
    failed.swap(failed_);
    failed.append(queued_);
    failed_.clear();
    queued_.clear();
    error_ = 0;
    return false;
}

bool FileLogWriter::takeFailure(std::string& failed, int& error) {
    std::lock_guard lock(mutex_);
    return takeFailureLocked(failed, error);
}

bool FileLogWriter::drain(std::string& failed, int& error) {
    std::string file;
    {
        std::unique_lock lock(mutex_);
        draining_ = true;
        changed_.wait(lock, [this] { return !busy_; });
        draining_ = false;
        if (!takeFailureLocked(failed, error)) return false;
        if (queued_.empty()) return true;
        // Written here, under the lock: the thread cannot take the queue meanwhile.
        const int result = appendWhole(fd_, queued_.data(), queued_.size());
        if (result != 0) {
            error = result;
            failed.swap(queued_);
            queued_.clear();
            return false;
        }
        written_ += queued_.size();
        queued_.clear();
        file = file_;
    }
    if (wrote_) wrote_(file);
    return true;
}

void FileLogWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (queued_.empty() || error_ != 0) {
            waitingIdle_ = true;
            while (!stopping_ && (queued_.empty() || error_ != 0)) {
                changed_.wait(lock);
                notified_ = false;
            }
            waitingIdle_ = false;
        } else if (queued_.size() < kWakeBytes) {
            // Batches come in runs: gathered for kLatency rather than written one by one.
            const auto until = std::chrono::steady_clock::now() + kLatency;
            waitingTimed_ = true;
            while (!stopping_ && queued_.size() < kWakeBytes) {
                if (changed_.wait_until(lock, until) == std::cv_status::timeout) break;
                notified_ = false;
            }
            waitingTimed_ = false;
        }
        notified_ = false;
        if (stopping_) return;
        if (queued_.empty() || error_ != 0) continue;
        writing_.swap(queued_);
        const int fd = fd_;
        busy_ = true;
        lock.unlock();
        const int result = appendWhole(fd, writing_.data(), writing_.size());
        lock.lock();
        busy_ = false;
        if (result != 0) {
            error_ = result;
            failed_.swap(writing_);
        } else {
            written_ += writing_.size();
        }
        writing_.clear();
        if (draining_) changed_.notify_all();
        if (result == 0 && wrote_) {
            const std::string file = file_;
            lock.unlock();
            wrote_(file);
            lock.lock();
        }
    }
}
