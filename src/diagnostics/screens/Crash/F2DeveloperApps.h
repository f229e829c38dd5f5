#pragma once

// Whether this run may register the developer apps ("Debug", "Crash"): off unless the program was
// started for development (`kxa --developer`).
namespace F2DeveloperApps {
bool isEnabled();
void setEnabled(bool enabled);
}  // namespace F2DeveloperApps
