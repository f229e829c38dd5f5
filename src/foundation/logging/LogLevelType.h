#pragma once

// The level of a log line; the lower the number, the more severe. The configuration also knows
// the name "NONE", which enables nothing. Numbers outside 0 to 4 may be passed: such a line
// carries no level name.
enum class LogLevelType : int {
    ALWAYS = 0,
    ERROR = 1,
    WARN = 2,
    INFO = 3,
    DEBUG = 4,
};
