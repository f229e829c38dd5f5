#include "src/terminal/ui/Session/EngineCallbacks.h"

#include <mutex>
#include <string>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Url.h"
#include "platform/remotedesktop/Settings.h"
#include "platform/app/Application.h"
#include "src/terminal/ui/Session/SessionViewController.h"

namespace rd = platform::remotedesktop;

namespace {

std::mutex& objectMutex() {
    static std::mutex mutex;
    return mutex;
}

std::weak_ptr<SessionViewController>& applicationObject() {
    static std::weak_ptr<SessionViewController> object;
    return object;
}

std::string textOf(const char* text) {
    return text ? std::string(text) : std::string();
}

}  // namespace

void Mac_SetApplicationObject(const std::shared_ptr<SessionViewController>& controller) {
    std::lock_guard lock(objectMutex());
    applicationObject() = controller;
}

void Mac_ClearApplicationObject(const SessionViewController* controller) {
    std::lock_guard lock(objectMutex());
    const auto current = applicationObject().lock();
    if (!current || current.get() == controller) applicationObject().reset();
}

std::shared_ptr<SessionViewController> Mac_GetSessionWindowObject() {
    std::lock_guard lock(objectMutex());
    return applicationObject().lock();
}

int ProfileGetAudioStreamEnabled() {
    // The settings object is always at hand here.
    return 1;
}

int ProfileGetCDMEnabled() {
    return rd::Settings().clientDrive() ? 1 : 0;
}

std::int32_t ProfileGetResolution(EnginePoint* resolution) {
    const auto asked = rd::Settings().getResolutionAsPoint();
    const EnginePoint point{static_cast<std::int16_t>(asked.v), static_cast<std::int16_t>(asked.h)};
    if (resolution) *resolution = point;
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(static_cast<std::uint16_t>(point.v)) << 16) |
                                     static_cast<std::uint16_t>(point.h));
}

bool useUnicodeKB() {
    return rd::Settings().useUnicodeKB();
}

bool windowAlreadyExists(unsigned long hostWindowId) {
    const auto controller = Mac_GetSessionWindowObject();
    return controller && !controller->serverSupportsNewTWICommands() && controller->windowName(hostWindowId).has_value();
}

void twiCreateProcess(unsigned long processId, unsigned long, const char* filePath, const char* applicationName, int codePage) {
    const auto controller = Mac_GetSessionWindowObject();
    if (!controller) return;
    // A process command from the host moves the session to process-based bookkeeping for good,
    // whatever the process's name.
    controller->setServerSupportsNewTWICommands();
    controller->addSharedApplication(processId, textOf(applicationName), textOf(filePath), codePage);
}

void twiDeleteProcess(unsigned long processId) {
    if (const auto controller = Mac_GetSessionWindowObject()) controller->removeSharedApplication(processId);
}

void twiCreatePlatformWindow(unsigned long hostWindowId, unsigned long processId, const char* windowName, int codePage) {
    const auto controller = Mac_GetSessionWindowObject();
    if (!controller) return;
    if (controller->serverSupportsNewTWICommands()) {
        controller->addApplicationProcessID(processId, hostWindowId);
        return;
    }
    const auto name = textOf(windowName);
    if (name.empty()) return;
    controller->addApplicationWindowName(name, hostWindowId);
    controller->setHostCodePage(codePage);
}

void twiDeletePlatformWindow(unsigned long hostWindowId) {
    const auto controller = Mac_GetSessionWindowObject();
    if (!controller) return;
    if (controller->serverSupportsNewTWICommands()) controller->removeApplicationProcessIDWithHostID(hostWindowId);
    else controller->removeApplicationWindowNameWithHostID(hostWindowId);
}

void twiChangeWindowName(unsigned long hostWindowId, const char* windowName, int codePage) {
    const auto controller = Mac_GetSessionWindowObject();
    if (!controller || controller->serverSupportsNewTWICommands()) return;
    const auto name = textOf(windowName);
    if (name.empty()) return;
    controller->removeApplicationWindowNameWithHostID(hostWindowId);
    controller->addApplicationWindowName(name, hostWindowId);
    controller->setHostCodePage(codePage);
}

void KXALaunchUrl(const char* text) {
    if (!text) return;
    platform::dispatch::Queue::main()->async([url = std::string(text)] {
        if (const auto parsed = platform::Url::parse(url)) platform::Application::shared().openUrl(*parsed);
    });
}
