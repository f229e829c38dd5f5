#pragma once

#include <string>

// Hears about the log files of a category. Both calls are optional; they come on the thread that
// wrote or deleted, while the logger's lock is held (an observer must not wait on another thread
// that logs).
class DiagnosticsObserver {
public:
    virtual ~DiagnosticsObserver() = default;
    // A file of the category was created or deleted.
    virtual void logFileListDidUpdate() {}
    // Entries were appended to the file of that name.
    virtual void categoryContentDidChange(const std::string& fileName) { (void)fileName; }
};
