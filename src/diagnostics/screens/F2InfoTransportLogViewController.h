#pragma once

#include <memory>
#include <string>
#include <vector>

#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/transport/TarvoTransport/TarvoTransportLogObserver.h"

class F2ThemeTextView;
class TarvoTransport;

// The transport's in-memory log, newest line first, followed live: every new line rebuilds the
// whole text on the main thread. Observes the log from creation until it goes away.
class F2InfoTransportLogViewController : public F2ViewController, public TarvoTransportLogObserver {
public:
    static constexpr const char* kTitle = "Real Time Transport Log";

    static std::shared_ptr<F2InfoTransportLogViewController> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext);
    explicit F2InfoTransportLogViewController(const std::shared_ptr<F2UserContext>& userContext);
    ~F2InfoTransportLogViewController() override;

    const std::shared_ptr<F2ThemeTextView>& textView() const { return textView_; }
    // The lines last read, oldest first.
    const std::vector<std::string>& events() const { return events_; }
    // How many times the text was rebuilt (each on the main thread).
    std::size_t reloadCount() const { return reloads_; }

    void reload();
    void onDone();

    void viewDidLoad() override;
    void viewDidUnload() override;
    // Any thread: only hops to the main queue.
    void transportLogDidReceiveEvents(TarvoTransportLog& log, const std::string& lastMessage, const std::string& timestamp) override;

private:
    std::shared_ptr<TarvoTransport> transport_;
    std::vector<std::string> events_;
    std::shared_ptr<F2ThemeTextView> textView_;
    std::size_t reloads_ = 0;
};
