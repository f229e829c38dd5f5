#pragma once

#include <string>

// File operations of the data core on whole paths (from `Tarvo::Paths`).
namespace Tarvo::FileSystem {

// Marks a file as excluded from device backups; whether it was marked.
bool markAsNoBackup(const std::string& path);
bool exists(const std::string& path);
// Deletes the file (a link itself, never what it points to; never a folder). A missing file is
// not an error: true when no file remains.
bool unlink(const std::string& path);

}  // namespace Tarvo::FileSystem
