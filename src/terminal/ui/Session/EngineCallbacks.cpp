/*
 * Connects engine callbacks to the session screen. One group finds the screen through a weak
 * process-wide slot guarded by a mutex; another asks the application delegate for its session
 * screen. A callback takes a strong reference and uses it after the lock is released, so a screen
 * that has gone turns the call into a no-op or a failure value. Redraw, show, keyboard and URL
 * work is posted to the main queue, while the seamless calls run on the caller's thread. Those
 * keep their books by window name until the first process command switches the screen to process
 * IDs.
 */
#include "src/terminal/ui/Session/EngineCallbacks.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Url.h"
#include "platform/remotedesktop/Settings.h"
#include "platform/app/Application.h"
#include "platform/app/Device.h"
#include "platform/ui/Screen.h"
#include "src/foundation/kxlib/KestrolanUIApplication.h"
#include "src/terminal/Session/EnginePlatform.h"
#include "src/terminal/ui/Session/CitrixApplicationDelegate.h"
#include "src/terminal/ui/Session/ICASessionInputView.h"
#include "src/terminal/ui/Session/SessionKeyboardManager.h"
#include "src/terminal/ui/Session/SessionViewController.h"

namespace rd = platform::remotedesktop;

namespace {

// A function-local static is built on first use, so a callback that arrives during static
// initialisation still finds a constructed mutex.
std::mutex& objectMutex() {
    static std::mutex mutex;
    return mutex;
}

// Read and write this only with objectMutex held. The slot is weak so that registering a screen
// does not keep it alive after its owner lets go.
std::weak_ptr<SessionViewController>& applicationObject() {
    static std::weak_ptr<SessionViewController> object;
    return object;
}

// Building a std::string from a null pointer is undefined, so optional engine texts go through
// here.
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
    // The comparison keeps a late clear from an old screen from wiping the registration of a newer
    // one. An expired slot is reset whoever asks, which also covers a controller calling from its
    // own destructor, where lock() already yields null.
    if (!current || current.get() == controller) applicationObject().reset();
}

// The mutex covers only the copying. The returned strong reference keeps the screen alive while
// the caller uses it without the lock.
std::shared_ptr<SessionViewController> Mac_GetSessionWindowObject() {
    std::lock_guard lock(objectMutex());
    return applicationObject().lock();
}

void Mac_ForceWindowContentsRedraw(const SessionViewController* windowObject) {
    const auto controller = Mac_GetSessionWindowObject();
    // The passed pointer is only compared, not dereferenced, so it may name a screen that no
    // longer exists.
    if (!controller || controller.get() != windowObject) return;
    // The queued block holds a weak reference and locks it again on the main thread, so a redraw
    // still waiting does not prolong the life of a closed screen.
    std::weak_ptr<SessionViewController> weak = controller;
    platform::dispatch::Queue::main()->async([weak] {
        const auto s = weak.lock();
        if (!s) return;
        if (const auto& view = s->desktopView()) view->redrawScreen();
        if (s->isVideoOutActive()) s->updateVideoOut();
    });
}

void Mac_SetWindowVisible(const SessionViewController* windowObject, int width, int height) {
    const auto controller = Mac_GetSessionWindowObject();
    if (!controller || controller.get() != windowObject) return;
    std::weak_ptr<SessionViewController> weak = controller;
    platform::dispatch::Queue::main()->async([weak, width, height] {
        if (const auto s = weak.lock())
            s->showSessionWithOptions(platform::Value::dictionary({{"width", platform::Value(std::int64_t{width})},
                                                                   {"height", platform::Value(std::int64_t{height})}}));
    });
}

void Mac_SetWindowInvisible(const SessionViewController*) {}

// Either pointer may be null when the caller wants just one side.
void Mac_GetSessionSize(int* width, int* height) {
    const auto controller = CitrixGetApplicationDelegate().sessionViewController();
    if (width) *width = controller ? static_cast<int>(controller->containerViewWidth()) : 0;
    if (height) *height = controller ? static_cast<int>(controller->containerViewHeight()) : 0;
}

std::shared_ptr<SessionKeyboardManager> GetKeyboardManager() {
    const auto controller = CitrixGetApplicationDelegate().sessionViewController();
    return controller ? controller->keyboardManager() : nullptr;
}

void ShowKeyboard() {
    // The manager is looked up on the calling thread and only the showing is posted. If the
    // session closes before the block runs, the weak reference is empty and nothing is shown.
    std::weak_ptr<SessionKeyboardManager> weak = GetKeyboardManager();
    platform::dispatch::Queue::main()->async([weak] {
        if (const auto manager = weak.lock()) manager->showKeyboard();
    });
}

void HideKeyboard() {
    std::weak_ptr<SessionKeyboardManager> weak = GetKeyboardManager();
    platform::dispatch::Queue::main()->async([weak] {
        if (const auto manager = weak.lock()) manager->hideKeyboard();
    });
}

bool isDeviceiPad() { return CitrixGetApplicationDelegate().isDeviceiPad(); }

void adjustViewportForCaretLocation(int x, int y, int width, int height) {
    if (const auto controller = CitrixGetApplicationDelegate().sessionViewController())
        controller->adjustViewportForCaretLocation(x, y, width, height);
}

bool currentAppCanShareSession() { return CitrixGetApplicationDelegate().currentAppCanShareSession(); }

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
    // The halves pass through uint16_t so that a negative h is not sign-extended over v. With v
    // 768 and h 1024 the result is 0x03000400; with -1 in both it is -1.
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(static_cast<std::uint16_t>(point.v)) << 16) |
                                     static_cast<std::uint16_t>(point.h));
}

bool useUnicodeKB() {
    return rd::Settings().useUnicodeKB();
}

bool windowAlreadyExists(unsigned long hostWindowId) {
    const auto controller = Mac_GetSessionWindowObject();
    // Window names are the record only in name-based bookkeeping, so after the switch to process
    // IDs this answers false for any window.
    return controller && !controller->serverSupportsNewTWICommands() && controller->windowName(hostWindowId).has_value();
}

void twiCreateProcess(unsigned long processId, unsigned long, const char* filePath, const char* applicationName, int codePage) {
    const auto controller = Mac_GetSessionWindowObject();
    if (!controller) return;
    // A process command from the host moves the session to process-based bookkeeping for good,
    // whatever the process's name.
    controller->setServerSupportsNewTWICommands();
    // The screen takes the name before the path, the reverse of this function's own parameters.
    controller->addSharedApplication(processId, textOf(applicationName), textOf(filePath), codePage);
}

void twiDeleteProcess(unsigned long processId) {
    if (const auto controller = Mac_GetSessionWindowObject()) controller->removeSharedApplication(processId);
}

void twiCreatePlatformWindow(unsigned long hostWindowId, unsigned long processId, const char* windowName, int codePage) {
    const auto controller = Mac_GetSessionWindowObject();
    if (!controller) return;
    if (controller->serverSupportsNewTWICommands()) {
        // In process mode the window is just tied to its process; its name and code page are not
        // used.
        controller->addApplicationProcessID(processId, hostWindowId);
        return;
    }
    const auto name = textOf(windowName);
    // A nameless window is not recorded and leaves the code page as it was. It can still enter the
    // books later, when twiChangeWindowName brings a name.
    if (name.empty()) return;
    controller->addApplicationWindowName(name, hostWindowId);
    controller->setHostCodePage(codePage);
}

void twiDeletePlatformWindow(unsigned long hostWindowId) {
    const auto controller = Mac_GetSessionWindowObject();
    if (!controller) return;
    // The mode at the time of the deletion decides which record is searched.
    if (controller->serverSupportsNewTWICommands()) controller->removeApplicationProcessIDWithHostID(hostWindowId);
    else controller->removeApplicationWindowNameWithHostID(hostWindowId);
}

void twiChangeWindowName(unsigned long hostWindowId, const char* windowName, int codePage) {
    const auto controller = Mac_GetSessionWindowObject();
    if (!controller || controller->serverSupportsNewTWICommands()) return;
    const auto name = textOf(windowName);
    if (name.empty()) return;
    // The old entry goes first so that the host ID does not stay listed under its former name. An
    // empty new name has already returned above, leaving the old one in place.
    controller->removeApplicationWindowNameWithHostID(hostWindowId);
    controller->addApplicationWindowName(name, hostWindowId);
    controller->setHostCodePage(codePage);
}

void KXALaunchUrl(const char* text) {
    if (!text) return;
    // The text is copied into the block, because the caller's buffer need not outlive this call.
    platform::dispatch::Queue::main()->async([url = std::string(text)] {
        if (const auto parsed = platform::Url::parse(url)) KestrolanUIApplication::sharedApplication().openURL(*parsed);
    });
}

int platformGetScreenShape(EnginePoint* shape) {
    const auto& screen = platform::ui::Screen::main();
    const auto portrait = screen.nativeBounds();
    const double w = portrait.width();
    const double h = portrait.height();
    if (w == 0) return 0;
    bool landscape = false;
    // The bounds are taken as portrait, w being the short side, so the orientation only decides
    // which side becomes the width.
    switch (platform::Device::current().orientation()) {
    case platform::DeviceOrientation::LandscapeLeft:
    case platform::DeviceOrientation::LandscapeRight:
        landscape = true;
        break;
    case platform::DeviceOrientation::Portrait:
    case platform::DeviceOrientation::PortraitUpsideDown:
        landscape = false;
        break;
    default:
        landscape = platform::ui::isLandscape(screen.statusBarOrientation());
        break;
    }
    const double width = landscape ? h : w;
    // On a 768 x 1024 screen landscape gives a width of 1024 and a height of 768 - 44 = 724;
    // portrait gives 768 and 1024 - 264 - 84 = 676.
    const double height = landscape ? w - 44 : h - 264 - 84;
    if (shape) {
        shape->v = static_cast<std::int16_t>(height);
        shape->h = static_cast<std::int16_t>(width);
    }
    return 1;
}

int ScreenIterator_Init(int* iterator) {
    if (iterator) *iterator = 0;
    return 1;
}

const platform::ui::Screen* ScreenIterator_GetNext(int* iterator, PALRect* bounds, PALRect* workArea) {
    if (!iterator) return nullptr;
    // The count goes up before anything can fail, so a first call that finds no shape also uses up
    // the one screen.
    const int call = (*iterator)++;
    if (call != 0) return nullptr;
    // Both rectangles are cleared before the shape is asked for, so a failed first call leaves
    // them zero. Later calls return earlier and do not touch them.
    if (bounds) *bounds = {};
    if (workArea) *workArea = {};
    EnginePoint shape;
    if (!platformGetScreenShape(&shape)) return nullptr;
    const auto& screen = platform::ui::Screen::main();
    const auto bar = screen.statusBarFrame();
    // The shorter side is the bar's thickness whichever way its frame is reported: 20 x 1024 and
    // 1024 x 20 both give 20.
    const int barSide = static_cast<int>(std::min(bar.width(), bar.height()));
    if (bounds) *bounds = {0, 0, shape.v, shape.h};
    if (workArea) *workArea = {barSide, 0, shape.v, shape.h};
    return &screen;
}

int vdGetDisplayCaps(VdDisplayCaps* caps) {
    const auto controller = Mac_GetSessionWindowObject();
    if (!controller || !controller->isEngineRunning() || !caps) return -1;
    // The flags word is left as the caller set it; only the size is filled in.
    caps->width = static_cast<std::uint16_t>(controller->containerViewWidth());
    caps->height = static_cast<std::uint16_t>(controller->containerViewHeight());
    return 0;
}

int vdSetDisplayCaps(const VdDisplayCaps& caps) {
    const auto controller = Mac_GetSessionWindowObject();
    if (!controller || !controller->isEngineRunning()) return -1;
    // Without the size bit the call succeeds and does nothing.
    if (caps.flags & kDisplayCapsRequestedSize) controller->requestDesktopSize(caps.width, caps.height);
    return 0;
}

int KxaDisplayReconfigurationHandler(int width, int height) {
    static std::atomic<bool> changing{false};
    // exchange returns the former value, so of two overlapping calls just one sees false and goes
    // on; a nested call is turned away in the same way.
    if (changing.exchange(true)) return 0;
    VdDisplayCaps caps;
    int status = vdGetDisplayCaps(&caps);
    // The read mainly proves that an engine is running, since the size it returns is overwritten
    // below.
    if (status == 0) {
        const auto controller = Mac_GetSessionWindowObject();
        const bool videoOut = controller && controller->isVideoOutActive();
        // Clamping comes before the narrowing: 70000 becomes 65535 instead of wrapping to 4464,
        // and a negative size becomes 0.
        caps.width = static_cast<std::uint16_t>(std::clamp(videoOut ? 1024 : width, 0, 65535));
        caps.height = static_cast<std::uint16_t>(std::clamp(videoOut ? 768 : height, 0, 65535));
        caps.flags |= kDisplayCapsRequestedSize;
        status = vdSetDisplayCaps(caps);
    }
    // Any path that got past the exchange must reach this line; a return in between would make
    // later size changes be ignored.
    changing = false;
    return status;
}

void UpdateLSIDialog(const char* text) {
    if (const auto controller = Mac_GetSessionWindowObject()) controller->updateLaunchStatus(textOf(text));
}
