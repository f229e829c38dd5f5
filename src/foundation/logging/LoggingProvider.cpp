#include "src/foundation/logging/LoggingProvider.h"

LoggingProvider::~LoggingProvider() = default;
