#pragma once

// The SQLite interface of SQLCipher, with the codec's calls (sqlite3_key) declared. Every file
// of the data core includes SQLite through here, so the declaration cannot depend on which file
// a unity build happens to compile first.
#ifndef SQLITE_HAS_CODEC
#define SQLITE_HAS_CODEC 1
#endif
#include <sqlcipher/sqlite3.h>
