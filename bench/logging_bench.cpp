// Cost of a log call under a category: a message whose log type the category does not enable is
// dropped before its text is formatted (target: under 50 ns), side by side with a message that
// passes (line written to the selected file) and with a bare call into the engine's logger.
#include "engine/core/services/application.hpp"
#include "engine/core/services/log.hpp"
#include "framework/core/logging/DebugLogging.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

using Quorvale::DebugLogging;

struct BenchCategory {
    static inline const DebugLogging::Category LogCategory{"Quorvale.Bench.LoggingBench"};
};

class NullLogHandler final : public engine::ILogHandler {
public:
    void LogFormat(engine::LogType, const engine::Object*, const std::string&, const std::vector<std::string>&) override {}
    void LogException(const std::exception&, const engine::Object*) override {}
};

// A data folder of its own and the category handler in front of a handler that drops everything.
class LoggingSetup {
public:
    LoggingSetup() {
        std::string pattern = (std::filesystem::temp_directory_path() / "fm-logbench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        folder_ = pattern;
        auto settings = std::make_shared<engine::Settings>([](const std::string&) { return std::nullopt; });
        settings->Set("data", folder_.string());
        settings_ = std::make_unique<engine::ScopedSettings>(settings);
        behind_ = std::make_unique<engine::ScopedLogHandler>(std::make_shared<NullLogHandler>());
        handler_ = DebugLogging::RegisterHandler();
    }
    ~LoggingSetup() {
        engine::Logger::SetLogHandler(nullptr);
        behind_.reset();
        settings_.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

private:
    std::filesystem::path folder_;
    std::unique_ptr<engine::ScopedSettings> settings_;
    std::unique_ptr<engine::ScopedLogHandler> behind_;
    std::shared_ptr<DebugLogging::Handler> handler_;
};

void BM_LogCategoryTypeOff(benchmark::State& state) {
    LoggingSetup setup;
    for (auto _ : state) DebugLogging::Log(BenchCategory::LogCategory, "a message nobody reads");
}
BENCHMARK(BM_LogCategoryTypeOff);

void BM_LogFormatCategoryTypeOff(benchmark::State& state) {
    LoggingSetup setup;
    int value = 0;
    for (auto _ : state) {
        DebugLogging::LogFormat(BenchCategory::LogCategory, engine::LogType::Log, "value {0} of {1}", ++value, 3.5);
    }
    benchmark::DoNotOptimize(value);
}
BENCHMARK(BM_LogFormatCategoryTypeOff);

void BM_LogCategoryTypeOn(benchmark::State& state) {
    LoggingSetup setup;
    for (auto _ : state) DebugLogging::LogWarning(BenchCategory::LogCategory, "a message written to the file");
}
BENCHMARK(BM_LogCategoryTypeOn);

void BM_EngineLoggerToNullHandler(benchmark::State& state) {
    engine::ScopedLogHandler scope(std::make_shared<NullLogHandler>());
    for (auto _ : state) engine::Logger::Log(engine::LogType::Log, "Quorvale.Bench.LoggingBench", "a message");
}
BENCHMARK(BM_EngineLoggerToNullHandler);

}  // namespace
