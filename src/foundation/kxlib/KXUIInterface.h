#pragma once

// What the core asks of the application object.
namespace KXUIInterface {

// The integer application version (`versionInt` of the application object); the databases are
// versioned by it.
int getApplicationVersion();

}  // namespace KXUIInterface
