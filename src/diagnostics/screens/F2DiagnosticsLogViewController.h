#pragma once

#include <memory>
#include <string>

#include "src/diagnostics/logs/DiagnosticsObserver.h"
#include "src/shell/F2ViewController/F2ViewController.h"

class DiagnosticsProvider;
class F2ThemeTextView;

// One stored log file as read-only text (framed files in their readable form), read again
// whenever that file grows while the screen is shown.
class F2DiagnosticsLogViewController : public F2ViewController, public DiagnosticsObserver {
public:
    static constexpr const char* kEmptyText = "This file is empty or no longer exists.";

    static std::shared_ptr<F2DiagnosticsLogViewController> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext,
                                                                                const std::string& logFilename, int category);
    F2DiagnosticsLogViewController(const std::shared_ptr<F2UserContext>& userContext, std::string logFilename, int category);
    ~F2DiagnosticsLogViewController() override;

    const std::shared_ptr<F2ThemeTextView>& textView() const { return textView_; }
    void loadData();
    void onDone();

    void viewDidLoad() override;
    void viewDidUnload() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    // Any thread, under the logger's lock: only hops to the main queue.
    void categoryContentDidChange(const std::string& fileName) override;

private:
    void stopObserving();

    std::shared_ptr<DiagnosticsProvider> diagnosticsProvider_;
    int category_;
    std::string filename_;
    std::shared_ptr<F2ThemeTextView> textView_;
    bool observing_ = false;
};
