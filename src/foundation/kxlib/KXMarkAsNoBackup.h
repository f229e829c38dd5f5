#pragma once

// Excludes a file or folder (a NUL-terminated UTF-8 path) from the device backup; whether it was
// marked. A refusal is written to the system log. Callable from C.
extern "C" bool KXMarkAsNoBackup(const char* path);
