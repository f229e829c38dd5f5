#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "platform/foundation/RunLoop.h"

class F2RunLevelManager;
class KxaDriver;

// Lines of standard input, read by the main run loop and queued: a command runs outside the read
// handler, so a command that lets the loop run (a gesture, a wait) never starts the next one
// inside it and the commands keep their order.
class KxaInput {
public:
    KxaInput();
    ~KxaInput();
    KxaInput(const KxaInput&) = delete;
    KxaInput& operator=(const KxaInput&) = delete;

    bool hasLine() const { return !mLines.empty(); }
    std::optional<std::string> nextLine();
    // The input ended and every line was taken.
    bool finished() const { return mEnded && mLines.empty(); }
    bool ended() const { return mEnded; }

    // SIGINT or SIGTERM asks the program to quit (its orderly end) from the first call on; a
    // second one of them ends it at once. Call once, early in main, before any thread starts.
    static void catchQuitSignals();
    // A quit signal came.
    static bool signalled();
    // A quit signal came, or the next line to be taken is "quit": what a wait that reads no
    // commands (the sign-in) ends for. A "quit" behind other lines waits its turn, as they do.
    bool quitRequested() const;

private:
    void readSome();
    void stop();

    platform::RunLoop::SourceId mSource = 0;
    platform::RunLoop::SourceId mSignalSource = 0;
    std::string mPending;
    std::deque<std::string> mLines;
    bool mEnded = false;
};

struct KxaSignInOptions {
    std::string user;
    std::string password;
    std::string vfob;  // empty: return in the empty V-Fob field
};

enum class KxaSignInOutcome {
    SignedIn,   // the gateway took the login
    Refused,    // the login screen showed why not
    NoAnswer,   // the input ended and the gateway had not answered within a few seconds
    Quit,       // "quit" or a quit signal came while the sign-in was still under way
};

// Signs in through the application's screens as a person does: the subscriber choice on the
// landing screen, then user name, password and V-Fob code typed on the login screen (or the
// password on the lock screen). Says the outcome through the driver's `say`: "signed in as USER",
// "sign-in refused: TEXT" (the text the screen shows, made safe) or that the gateway did not
// answer. `levels` tells when the gateway took the login. A sign-in that takes more than a few
// seconds says once what it waits for; "quit" as the next line, or a quit signal, ends the wait at
// once.
KxaSignInOutcome kxaSignInThroughScreens(KxaDriver& driver, KxaInput& input, const F2RunLevelManager& levels,
                                         const KxaSignInOptions& options,
                                         const std::function<void(const std::string&)>& say);

// The password: $KXA_PASSWORD, else asked on the terminal without echo. Empty when neither is there.
std::string kxaReadPassword(const std::string& user);

// Runs the driver's commands read from `input`, one after the other, until the input ends or
// "quit"; says each screen change as it comes, and `onIdle` runs while the loop waits for input.
void runKxaCommands(KxaDriver& driver, KxaInput& input, const std::function<void()>& onIdle = {});
