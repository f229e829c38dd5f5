#pragma once

// The first and second "."-separated parts of the device's system version as integers ("7.0"
// and "7" both give 7 and 0). Each is worked out once per process and kept. Thread-safe.
int F2DeviceSystemMajorVersion();
int F2DeviceSystemMinorVersion();

// Forgets the kept values, so that the next call reads the device again. Tests only.
void F2DeviceSystemVersionResetForTesting();
