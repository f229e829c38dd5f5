#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

// The appending thread of one framed log category: the logger formats and encrypts the next
// entries while earlier batches go into the file. Waking a sleeping thread costs about as much as
// appending a batch, so the logger does not wake it per batch: while batches come, the thread
// writes what gathered every kLatency (woken early only when kWakeBytes wait), and it sleeps
// without a time limit once it found nothing to write, until the next batch. drain() writes what
// is left on the caller's thread. The logger keeps choosing, opening, rotating and closing files,
// and drains before any of those. After a failed write nothing more is written until the failure
// is taken back, so the order of what reaches the file is kept. Calls come from one thread at a
// time (the logger's lock); the thread starts with the first batch and ends with the object.
class FileLogWriter {
public:
    static constexpr std::size_t kWakeBytes = 512 * 1024;
    static constexpr std::chrono::milliseconds kLatency{50};

    // `wrote` is called with the file's name after each write that succeeded, on the thread that
    // wrote (this one or the drain's caller), without the writer's lock.
    explicit FileLogWriter(std::function<void(const std::string& file)> wrote) : wrote_(std::move(wrote)) {}
    ~FileLogWriter();
    FileLogWriter(const FileLogWriter&) = delete;
    FileLogWriter& operator=(const FileLogWriter&) = delete;

    // Queues `batch` for appending to `fd` (the file `file`), which must stay open until the next
    // drain().
    void give(int fd, const std::string& file, std::string_view batch);
    // The bytes written so far, over the object's life.
    std::uint64_t written();
    // Waits for the thread's write in progress, then writes what is still queued. True when
    // everything given reached the file; false when a write failed: `failed` (replaced) then holds
    // everything given that is not in the file, from the start of the failed write on, and
    // `error` the errno.
    bool drain(std::string& failed, int& error);
    // Without waiting or writing: false, as drain(), when the thread's last write failed.
    bool takeFailure(std::string& failed, int& error);
    // Appends all `size` bytes to `fd` (opened for appending), or none: a write that fails
    // part-way is cut off again, since the whole batch is written once more later. 0, or the errno.
    static int appendWhole(int fd, const char* data, std::size_t size);

private:
    void run();
    bool takeFailureLocked(std::string& failed, int& error);

    std::mutex mutex_;  // guards every field below but thread_
    std::condition_variable changed_;
    std::string queued_;   // given, not yet taken by the thread
    std::string writing_;  // taken by the thread (its storage is kept for the next turn)
    int fd_ = -1;
    std::string file_;
    bool busy_ = false;      // the thread is writing
    bool waitingIdle_ = false;   // the thread waits for a batch, with no time limit
    bool waitingTimed_ = false;  // the thread gathers batches until kLatency has passed
    bool notified_ = false;      // woken, and not yet running
    bool draining_ = false;  // a caller waits for the thread's write to end
    int error_ = 0;          // of the failed write; nothing more is written while set
    std::string failed_;     // what the failed write did not write
    std::uint64_t written_ = 0;
    bool stopping_ = false;
    const std::function<void(const std::string&)> wrote_;
    std::thread thread_;
};
