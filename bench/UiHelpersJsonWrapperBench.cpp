// Reading a declared property through a JSON model (the mail lists read thousands of them) against
// the direct look-up of the same key in the same JSON node, in the same run. Goal: at most twice
// the direct look-up.
#include <benchmark/benchmark.h>

#include "src/uihelpers/core/F2JSONWrapper/F2JSONWrapper.h"

namespace {

// A message header of the size the mail lists read: a dozen declared keys.
class BenchHeader : public F2JSONWrapper {
public:
    using F2JSONWrapper::F2JSONWrapper;
    static const F2JSONClass& jsonClass() {
        using K = F2JSONProperty::Kind;
        static const F2JSONClass c = F2JSONClass::describe<BenchHeader>(
            "BenchHeader", F2JSONWrapper::jsonClass(),
            {{"id", K::Plain}, {"queueId", K::Plain}, {"from", K::Plain}, {"to", K::Plain}, {"cc", K::Plain},
             {"subject", K::Plain}, {"date", K::Plain}, {"flags", K::Plain}, {"size", K::Plain}, {"folder", K::Plain},
             {"preview", K::Plain}, {"duplicateToken", K::Plain}});
        return c;
    }
    const F2JSONClass& wrapperClass() const override { return jsonClass(); }
    F2JSONNode::Ptr subject() const { return valueForProperty("subject"); }
};

F2JSONNode::Ptr benchHeaderJson() {
    platform::Value::Dictionary d;
    for (const char* key : {"id", "queueId", "from", "to", "cc", "subject", "date", "flags", "size", "folder", "preview",
                            "duplicateToken", "unknown1", "unknown2"}) {
        d.emplace(key, std::string("value of ") + key);
    }
    return F2JSONNode::fromValue(platform::Value(std::move(d)));
}

void BM_DirectLookUp(benchmark::State& state) {
    auto json = benchHeaderJson();
    for (auto _ : state) benchmark::DoNotOptimize(json->get("subject"));
}
BENCHMARK(BM_DirectLookUp);

void BM_WrapperGetter(benchmark::State& state) {
    auto json = benchHeaderJson();
    auto header = F2JSONWrapper::fromJSONObject<BenchHeader>(json);
    for (auto _ : state) benchmark::DoNotOptimize(header->subject());
}
BENCHMARK(BM_WrapperGetter);

void BM_WrapperCacheHit(benchmark::State& state) {
    auto json = benchHeaderJson();
    auto header = F2JSONWrapper::fromJSONObject<BenchHeader>(json);
    for (auto _ : state) benchmark::DoNotOptimize(F2JSONWrapper::fromJSONObject<BenchHeader>(json));
}
BENCHMARK(BM_WrapperCacheHit);

}  // namespace
