#pragma once

class PrambleFullCore;

// Told on the main thread when every source's headers have answered (or failed), and when the
// sources themselves came back empty or failed.
class PrambleFullCoreDelegate {
public:
    virtual ~PrambleFullCoreDelegate() = default;
    virtual void prambleFullCoreDidGetEverything(PrambleFullCore& core) = 0;
};
