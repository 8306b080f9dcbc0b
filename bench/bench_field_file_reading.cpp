// Reading a field macro file whose definition uses many parameters: a file
// with four times the parameter names and words, against the file with one
// quarter of them. Reading is linear when the ratio stays near 4 (target: at
// most 6); looking every word up in the list of names would make it 16.

#include <benchmark/benchmark.h>

#include <string>

#include "model/connection_fields.h"
#include "ratio_reporter.h"

namespace {

constexpr int kNames = 20'000;

// One macro with `count` parameter names and a definition line naming each.
std::string FileWithParameters(int count) {
    std::string names = "PARAM:";
    std::string definition = "RETURN:";
    for (int i = 0; i < count; ++i) {
        const std::string name = " P" + std::to_string(i);
        names += name;
        definition += name;
    }
    return "FIELDNAME: VIELE\n" + names + "\n" + definition + "\n";
}

void Read(benchmark::State& state, const std::string& file) {
    for (auto _ : state) {
        kavelo::CConnectionFields macros;
        macros.ReadFileText(file);
        benchmark::DoNotOptimize(macros.Fields().data());
    }
}

void BM_Baseline_ReadQuarterOfTheParameters(benchmark::State& state) {
    Read(state, FileWithParameters(kNames / 4));
}

void BM_Kavelo_ReadParameters(benchmark::State& state) { Read(state, FileWithParameters(kNames)); }

BENCHMARK(BM_Baseline_ReadQuarterOfTheParameters)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Kavelo_ReadParameters)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    return kavelo::bench::RunAndReportRatio("BM_Kavelo_ReadParameters", "BM_Baseline_ReadQuarterOfTheParameters",
                                            "parameters x4 / parameters", 6.0);
}
