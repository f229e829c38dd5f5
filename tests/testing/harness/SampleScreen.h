#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/app/ApplicationDelegate.h"
#include "platform/ui/ViewController.h"

namespace platform::ui {
class Button;
class Label;
class TableView;
class TextField;
class Window;
}  // namespace platform::ui

namespace harness_sample {

// A small screen made of the platform's controls, the way a feature screen is written: a status
// label, a text field for a name (letters and spaces only, at most 12; return ends editing), a
// "Greet" button that greets the name in the label, a "Clear" button that asks first in an alert,
// and a table of three rows; choosing a row shows it in the label.
class SampleViewController : public platform::ui::ViewController {
public:
    static std::shared_ptr<SampleViewController> create();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void didReceiveMemoryWarning() override;

    std::shared_ptr<platform::ui::Label> status;
    std::shared_ptr<platform::ui::TextField> nameField;
    std::shared_ptr<platform::ui::Button> greetButton;
    std::shared_ptr<platform::ui::Button> clearButton;
    std::shared_ptr<platform::ui::TableView> table;

    // What happened, in order ("appear", "memory", "clear:<button index>", "return:<name>").
    std::vector<std::string> events;

private:
    class Rows;
    class NameRules;
    std::shared_ptr<Rows> rows_;
    std::shared_ptr<NameRules> nameRules_;
};

// The application delegate that puts the sample screen in its window, and records its life.
class SampleAppDelegate : public platform::ApplicationDelegate {
public:
    bool didFinishLaunching(const platform::Value& launchOptions) override;
    void didBecomeActive() override { events.push_back("active"); }
    void willResignActive() override { events.push_back("resign"); }
    void didEnterBackground() override { events.push_back("background"); }
    void willEnterForeground() override { events.push_back("foreground"); }
    void didReceiveMemoryWarning() override { events.push_back("memory"); }
    bool openUrl(const platform::Url& url, const std::string& sourceApplication, const platform::Value& annotation) override;
    void didReceiveRemoteNotification(const platform::Value& userInfo) override;
    void performFetch(platform::FetchCompletion completion) override;

    std::shared_ptr<platform::ui::Window> window;
    std::shared_ptr<SampleViewController> screen;
    std::vector<std::string> events;
};

}  // namespace harness_sample
