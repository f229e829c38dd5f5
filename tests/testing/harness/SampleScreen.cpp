#include "SampleScreen.h"

#include <cctype>

#include "platform/foundation/Url.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/Window.h"

namespace harness_sample {

namespace ui = platform::ui;

// The table's data source and delegate: three fixed rows.
class SampleViewController::Rows : public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    explicit Rows(std::weak_ptr<SampleViewController> owner) : owner_(std::move(owner)) {}

    std::size_t numberOfRows(ui::TableView&, std::size_t) override { return titles.size(); }

    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, const ui::IndexPath& indexPath) override {
        auto cell = table.dequeueReusableCell("row");
        if (!cell) cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, "row");
        cell->textLabel()->setText(titles[indexPath.row()]);
        return cell;
    }

    void didSelect(ui::TableView& table, const ui::IndexPath& indexPath) override {
        auto owner = owner_.lock();
        if (!owner) return;
        owner->status->setText("Chose " + titles[indexPath.row()]);
        table.deselectRow(indexPath, false);
    }

    const std::vector<std::string> titles{"Alpha", "Beta", "Gamma"};

private:
    std::weak_ptr<SampleViewController> owner_;
};

// What the name field accepts, and what its return key does.
class SampleViewController::NameRules : public ui::TextFieldDelegate {
public:
    explicit NameRules(std::weak_ptr<SampleViewController> owner) : owner_(std::move(owner)) {}

    bool shouldChangeCharacters(ui::TextField& field, platform::text::Range range, const std::string& replacement) override {
        for (char c : replacement) {
            if (!std::isalpha(static_cast<unsigned char>(c)) && c != ' ') return false;
        }
        return field.text().size() - range.length + replacement.size() <= 12;
    }

    bool shouldReturn(ui::TextField& field) override {
        if (auto owner = owner_.lock()) owner->events.push_back("return:" + field.text());
        field.resignFirstResponder();
        return true;
    }

private:
    std::weak_ptr<SampleViewController> owner_;
};

std::shared_ptr<SampleViewController> SampleViewController::create() {
    return std::make_shared<SampleViewController>();
}

void SampleViewController::viewDidLoad() {
    auto root = view();
    root->setBackgroundColor(ui::Color::whiteColor());
    root->setAccessibilityIdentifier("sample.root");

    status = ui::Label::create(ui::Rect{20, 40, 280, 30});
    status->setText("Ready");
    status->setAccessibilityIdentifier("sample.status");
    root->addSubview(status);

    std::weak_ptr<SampleViewController> weakSelf = sharedAs<SampleViewController>();
    nameRules_ = std::make_shared<NameRules>(weakSelf);
    nameField = ui::TextField::create(ui::Rect{20, 80, 280, 31});
    nameField->setBorderStyle(ui::TextBorderStyle::RoundedRect);
    nameField->setPlaceholder("Name");
    nameField->setAccessibilityIdentifier("sample.name");
    nameField->setDelegate(nameRules_);
    root->addSubview(nameField);

    greetButton = ui::Button::create("Greet");
    greetButton->setFrame({20, 130, 130, 44});
    greetButton->setTag(1);
    greetButton->setBackgroundColor(ui::Color::hex(0xE8F0FE));
    greetButton->addAction(ui::ControlEvents::TouchUpInside, [weakSelf](ui::Control&, const ui::Event*) {
        auto self = weakSelf.lock();
        if (!self) return;
        std::string name = self->nameField->text().empty() ? "world" : self->nameField->text();
        self->status->setText("Hello, " + name + "!");
    });
    root->addSubview(greetButton);

    clearButton = ui::Button::create("Clear");
    clearButton->setFrame({170, 130, 130, 44});
    clearButton->setTag(2);
    clearButton->setAccessibilityLabel("Clear the greeting");
    clearButton->addAction(ui::ControlEvents::TouchUpInside, [weakSelf](ui::Control&, const ui::Event*) {
        auto self = weakSelf.lock();
        if (!self) return;
        auto alert = ui::AlertView::create("Clear the greeting?", "The label goes back to its first text.", {},
                                           "Cancel", {"Clear"});
        alert->setCompletion([weakSelf](ui::AlertView&, long index) {
            auto self = weakSelf.lock();
            if (!self) return;
            self->events.push_back("clear:" + std::to_string(index));
            if (index == 1) self->status->setText("Ready");
        });
        alert->show();
    });
    root->addSubview(clearButton);

    rows_ = std::make_shared<Rows>(weakSelf);
    table = ui::TableView::create(ui::Rect{0, 200, 320, 3 * ui::TableView::kDefaultRowHeight});
    table->setAccessibilityIdentifier("sample.table");
    table->setDataSource(rows_);
    table->setDelegate(rows_);
    root->addSubview(table);
}

void SampleViewController::viewWillAppear(bool) { events.push_back("appear"); }

void SampleViewController::didReceiveMemoryWarning() { events.push_back("memory"); }

bool SampleAppDelegate::didFinishLaunching(const platform::Value&) {
    events.push_back("launch");
    window = ui::Window::create();
    screen = SampleViewController::create();
    window->setRootViewController(screen);
    window->makeKeyAndVisible();
    return true;
}

bool SampleAppDelegate::openUrl(const platform::Url& url, const std::string&, const platform::Value&) {
    events.push_back("open:" + url.string());
    return url.scheme() == "kxa";
}

void SampleAppDelegate::didReceiveRemoteNotification(const platform::Value& userInfo) {
    events.push_back("push:" + userInfo["alert"].stringValue());
}

void SampleAppDelegate::performFetch(platform::FetchCompletion completion) {
    events.push_back("fetch");
    completion(platform::FetchResult::NewData);
}

}  // namespace harness_sample
