#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The session file of a remote terminal session (an INI text of sections and key=value lines) and
// what is done to it before the engine starts. Pure functions; any thread.
class KXAIcaFile {
public:
    KXAIcaFile() = delete;

    // Results of `prepare` and of the key readers.
    static constexpr int kOk = 0;
    static constexpr int kMissing = 1;
    static constexpr int kNoClientSection = 2;

    struct Prepared {
        int status = kMissing;
        std::string text;                // the prepared text (empty unless kOk)
        std::vector<std::string> lines;  // its lines for the engine: LF ends a line, CR dropped
    };

    // Checks for "[WFClient]" (any case), prefixes the client name with "IPAD_", sets the desired
    // resolutions to 4294967295 and cuts the text into lines (text after the last LF is dropped).
    static Prepared prepare(const std::optional<std::string>& text);
    static std::string updateClientName(const std::string& text);
    static std::string updateResolution(const std::string& text, std::string_view key);

    // The value of the first occurrence of `key` (case ignored) anywhere in the text, up to the
    // next CR or LF: kOk with the value, kMissing without one (or when empty), kNoClientSection.
    static int readKey(const std::optional<std::string>& text, std::string_view key, std::string& value);
    static int getInitialProgram(const std::optional<std::string>& text, std::string& program);
    // The flag is 1 for exactly "On".
    static int getTWIMode(const std::optional<std::string>& text, int& flag);

    // The value of `key` in `section` (both case-insensitive), the way the engine's profile reads
    // lines; none when absent.
    static std::optional<std::string> profileString(const std::vector<std::string>& lines, std::string_view section, std::string_view key);

    // The value of the first line whose key is `key` (case ignored), in any section; none when absent.
    static std::optional<std::string> firstValue(const std::vector<std::string>& lines, std::string_view key);

    // What the display request asks for, from sections "Server" then "Thinwire3.0".
    struct DisplayRequest {
        int seamless = 0;
        int fullScreen = 0;
        int fixedSize = 0;
        int percentFlag = 0;
        int width = 0;
        int height = 0;
        int percent = 0;
    };
    // The size the settings ask for: width -1 takes each section's "DesiredHRES" / "DesiredVRES",
    // -2 the device's shape; any other pair is the size.
    struct ProfileResolution {
        int width = -1;
        int height = -1;
    };
    // `screenWidth`/`screenHeight` answer a full-screen request; `canShare` is the seamless test;
    // `shapeWidth`/`shapeHeight` are the device's shape.
    static DisplayRequest readDisplayConfig(const std::vector<std::string>& lines, bool canShare, int screenWidth, int screenHeight,
                                            ProfileResolution profile, int shapeWidth, int shapeHeight);
    // The sections' own sizes.
    static DisplayRequest readDisplayConfig(const std::vector<std::string>& lines, bool canShare, int screenWidth, int screenHeight);
    // A desktop size the screens can take: 120..8000 × 80..6000.
    static int clampWidth(long long width);
    static int clampHeight(long long height);
};
