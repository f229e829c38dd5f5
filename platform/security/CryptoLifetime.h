#pragma once

namespace platform::security {

// Keeps OpenSSL's global state until the process is gone. By default the library frees it in an
// exit handler, while dispatch workers may still be encrypting a database page or reading random
// bytes: such a late call then ran on freed locks and crashed the exit. Call it first in main(),
// before anything uses OpenSSL (later calls change nothing).
void keepCryptoLibraryUntilExit();

}  // namespace platform::security
