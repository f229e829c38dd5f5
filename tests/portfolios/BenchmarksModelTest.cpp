#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueDatabase.h"
#include "src/dataservices/Pramble/PrambleFullCore.h"
#include "src/dataservices/Request/F2DataRequester.h"
#include "src/portfolios/Model/F2PRTBenchmarksModel.h"
#include "src/portfolios/Model/F2PRTBenchmarksModelObserver.h"
#include "src/portfolios/Model/F2PRTSelectedBenchmarkModel.h"
#include "src/portfolios/Model/F2PRTSelectedBenchmarkModelDelegate.h"
#include "src/portfolios/Model/F2PrtViewStateModel.h"
#include "src/portfolios/Model/PrtParameters.h"
#include "src/portfolios/Model/PrtViewState.h"
#include "testing/gateway/PrambleServices.h"
#include "tests/transport/TarvoTransportTestSupport.h"

namespace {

class Choices : public F2PRTSelectedBenchmarkModelDelegate {
public:
    void benchmarksModelDidSelectDefault() override { lines.push_back("default"); }
    void benchmarksModelDidSelect(F2PRTSelectedBenchmarkModel&, const std::string& lid, const std::string& name) override {
        lines.push_back(lid + " " + name);
    }
    std::vector<std::string> lines;
};

TEST(PrtSelectedBenchmarkTest, ChoicesAndTheDefault) {
    auto choices = std::make_shared<Choices>();
    auto selected = F2PRTSelectedBenchmarkModel::create(choices);
    EXPECT_TRUE(selected->isDefaultSelected());
    selected->setSelectedBenchmark(std::string("ABM:2"), std::string("Alpha US Growth"));
    selected->setSelectedBenchmark(std::string("ABM:2"), std::string("Alpha US Growth"));  // the same again: not told
    EXPECT_FALSE(selected->isDefaultSelected());
    selected->setSelectedBenchmark(std::string("ABM:1"), std::nullopt);  // no name: the default
    EXPECT_TRUE(selected->isDefaultSelected());
    selected->clearSelectedBenchmark();  // told again
    EXPECT_EQ(choices->lines, (std::vector<std::string>{"ABM:2 Alpha US Growth", "default", "default"}));

    // The reply's parameters fill the texts, the flag stays.
    auto model = F2PrtViewStateModel::create("PRT X", "Linux");
    model->viewState()->setParameters(PrtParameters::create("ABC Index", "BIX:1"));
    selected->updateWithModel(*model);
    EXPECT_EQ(selected->selectedBenchmarkLid(), "BIX:1");
    EXPECT_EQ(selected->selectedBenchmarkName(), "ABC Index");
    EXPECT_FALSE(selected->defaultBenchmarkLid());  // no reply yet: no default
    EXPECT_TRUE(selected->isDefaultSelected());
    model->viewState()->setParameters(PrtParameters::create("Default", ""));
    selected->updateWithModel(*model);
    EXPECT_FALSE(selected->selectedBenchmarkLid());
    EXPECT_EQ(choices->lines.size(), 3u);
}

class Watcher : public F2PRTBenchmarksModelObserver {
public:
    void benchmarksModelDataHasChanged(F2PRTBenchmarksModel&, PrambleFullCore&) override { ++told; }
    int told = 0;
};

class PrtBenchmarksModelTest : public transport_test::GatewayScenario {
protected:
    static constexpr std::int64_t kOwner = 5252;
    void SetUp() override {
        GatewayScenario::SetUp();
        services_ = testgateway::PrambleServices::install(*gateway_);
        owner_ = KXATarvoManager::create(kOwner, kUser, transport_);
        ASSERT_TRUE(login());
    }
    void TearDown() override {
        F2KeyValueDatabase::wipeAllDatabasesForOwnerUuid(kOwner);
        owner_.reset();
        GatewayScenario::TearDown();
    }
    std::shared_ptr<testgateway::PrambleServices> services_;
    std::shared_ptr<KXATarvoManager> owner_;
};

TEST_F(PrtBenchmarksModelTest, CatalogueOfTheBenchmarkSources) {
    auto model = F2PRTBenchmarksModel::create(F2DataRequester::create(transport_, owner_));
    auto watcher = std::make_shared<Watcher>();
    auto gone = std::make_shared<Watcher>();
    model->addObserver(watcher);
    model->addObserver(gone);
    const std::weak_ptr<Watcher> goneWeak = gone;
    gone.reset();
    EXPECT_TRUE(goneWeak.expired());  // held weakly: the model does not keep it alive
    EXPECT_FALSE(model->hasData());
    model->startRequest();
    ASSERT_TRUE(transport_test::waitFor([&] { return watcher->told == 1; }));
    ASSERT_TRUE(model->hasData());
    const auto sources = model->sources();
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_EQ(sources[0].name(), "Alpha Benchmark");
    EXPECT_EQ(sources[1].name(), "Indices");
    const auto lists = model->prambleCore()->headersForSource(sources[0].code());
    ASSERT_TRUE(lists);
    EXPECT_EQ(lists->size(), 2u);
    model->removeObserver(watcher.get());
    model->prambleFullCoreDidGetEverything(*model->prambleCore());
    EXPECT_EQ(watcher->told, 1);
}

}  // namespace
