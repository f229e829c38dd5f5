#pragma once

#include <optional>
#include <string>

// One notice of the host's seamless applications, as the engine hands it over (JSON):
//   {"event": "createProcess", "pid", "name", "path", "codePage"}
//   {"event": "deleteProcess", "pid"}
//   {"event": "createWindow", "window", "pid"?, "name"?}
//   {"event": "deleteWindow", "window"}
//   {"event": "renameWindow", "window", "name", "codePage"?}
// Ids are whole numbers from 0 to 2^32 - 1; texts are at most kMaxText bytes. Anything else is
// no notice.
struct KXAProcessNotice {
    enum class Event { CreateProcess, DeleteProcess, CreateWindow, DeleteWindow, RenameWindow };
    static constexpr std::size_t kMaxText = 4096;

    Event event = Event::CreateProcess;
    unsigned long processId = 0;  // createProcess, deleteProcess; createWindow when hasProcess
    bool hasProcess = false;
    unsigned long windowId = 0;  // createWindow, deleteWindow
    std::string name;            // createProcess: the application name; createWindow: the window's
    std::string path;            // createProcess: the program file
    int codePage = 0;            // createProcess, createWindow, renameWindow

    static std::optional<KXAProcessNotice> parse(const std::string& text);
};
