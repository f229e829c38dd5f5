#pragma once

#include "src/foundation/logging/KXConsole.h"

// Log lines of the alerts data layer: category "AC".
#define AC_LOG_DEBUG(...) KXLOG(::KXConsoleCategory::AC, ::LogLevelType::DEBUG, __VA_ARGS__)
#define AC_LOG_INFO(...) KXLOG(::KXConsoleCategory::AC, ::LogLevelType::INFO, __VA_ARGS__)
#define AC_LOG_ERROR(...) KXLOG(::KXConsoleCategory::AC, ::LogLevelType::ERROR, __VA_ARGS__)
