// Carries the precompiled header; compiles nothing of its own.
