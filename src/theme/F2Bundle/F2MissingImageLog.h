#pragma once

// Makes a picture the code asks for and the bundle lacks visible: the first time each name is
// missed, one WARN line naming it ("Missing image: <name>"). The composition root installs it
// once for the process; `scripts/make-images` draws what it reports.
class F2MissingImageLog {
public:
    static constexpr const char* kMessagePrefix = "Missing image: ";

    static void install();
    static void uninstall();
};
