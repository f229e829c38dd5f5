#include "tests/tables/TablesTestSupport.h"

#include "platform/ui/Screen.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/theme/F2Theme/F2Theme.h"
#include "src/theme/F2Theme/F2ThemePad.h"
#include "src/theme/F2Theme/KXTheme.h"

namespace tables_test {

std::shared_ptr<platform::ui::TableViewCell> RowsSource::cellForRow(platform::ui::TableView& table, const platform::ui::IndexPath& ip) {
    if (make) return make(table, ip);
    return F2TableViewCell::cellWithTitle(RecordingDelegate::name(ip));
}

testing_support::ScreenHarness::Options tableOptions(bool pad, const std::string& systemVersion) {
    auto options = pad ? testing_support::ScreenHarness::Options::pad() : testing_support::ScreenHarness::Options::phone();
    options.systemVersion = systemVersion;
    return options;
}

TableScope::TableScope(const testing_support::ScreenHarness::Options& options)
    : harness_(std::make_unique<testing_support::ScreenHarness>(options)) {
    F2DeviceSystemVersionResetForTesting();
    if (options.idiom == platform::Device::Idiom::Pad) {
        KXTheme::setTheme(F2ThemePad::create());
    } else {
        KXTheme::setTheme(F2Theme::create());
    }
}

TableScope::~TableScope() {
    KXTheme::setTheme(nullptr);
    harness_.reset();
    F2DeviceSystemVersionResetForTesting();
}

std::shared_ptr<F2TableView> TableScope::showTable(platform::ui::TableViewStyle style, const std::shared_ptr<RowsSource>& source,
                                                   const std::shared_ptr<platform::ui::TableViewDelegate>& delegate, double width) {
    auto screen = platform::ui::Screen::main().bounds();
    auto root = platform::ui::View::create(screen);
    double w = width > 0 ? width : screen.width();
    auto table = F2TableView::create({0, 20, w, screen.height() - 20}, style);
    root->addSubview(table);
    table->setDataSource(source);
    if (delegate) table->setDelegate(delegate);
    harness_->show(root);
    table->reloadData();
    root->layoutIfNeeded();
    harness_->pump();
    return table;
}

}  // namespace tables_test
