#pragma once
// Shared pieces of the fuzz targets: a scratch folder of the process's own, the engine's log and
// exception reports silenced (a fuzzer feeds thousands of broken inputs a second), and the rule
// every target checks: a reader of outside input answers with the project's error kinds, never
// with anything else (a bare library exception, a crash).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <typeinfo>
#include <unistd.h>

#include "engine/core/services/application.hpp"
#include "engine/core/services/exception_report.hpp"
#include "engine/core/services/log.hpp"
#include "engine/lang/errors.hpp"

namespace fuzz {

namespace fs = std::filesystem;

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A fault the reader must not have: printed, then the process aborts so the fuzzer keeps the input.
[[noreturn]] inline void Fail(const std::string& what) {
    std::fprintf(stderr, "fuzz target failure: %s\n", what.c_str());
    std::abort();
}

// Runs one read. The project's own exceptions (sys::Exception and its kinds) are the answers a
// reader may give to bad input; anything else escaping is a fault.
template <class F>
void Expect(F&& read) {
    try {
        read();
    } catch (const sys::Exception& e) {
        // FM_FUZZ_VERBOSE=1: say why each input was refused (to see how far the seeds get).
        static const bool verbose = std::getenv("FM_FUZZ_VERBOSE") != nullptr;
        if (verbose) std::fprintf(stderr, "refused: %s\n", e.what());
    } catch (const std::exception& e) {
        Fail(std::string("a reader let a foreign exception through: ") + typeid(e).name() + ": " + e.what());
    }
}

// Runs a write of something a reader accepted: any exception is a fault, since what was read must
// be writable again.
template <class F>
auto MustWrite(const char* what, F&& write) {
    try {
        return write();
    } catch (const std::exception& e) {
        Fail(std::string(what) + " was read but cannot be written: " + e.what());
    }
}

class NullLogHandler final : public engine::ILogHandler {
public:
    void LogFormat(engine::LogType, const engine::Object*, const std::string&, const std::vector<std::string>&) override {}
    void LogException(const std::exception&, const engine::Object*) override {}
};

// A folder under the temporary folder, removed when the process ends normally.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "fm-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) Fail("mkdtemp failed");
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

    // Empties a subfolder (what one input left behind) and makes sure it exists.
    fs::path Fresh(const std::string& name) const {
        fs::path folder = path_ / name;
        std::error_code ec;
        fs::remove_all(folder, ec);
        fs::create_directories(folder);
        return folder;
    }

private:
    fs::path path_;
};

// The process-wide surroundings of a target: settings with "data" and "content" in the scratch
// folder, a silent log and exception sink. Made once, on the first input.
class Surroundings {
public:
    Surroundings()
        : settings_(std::make_shared<engine::Settings>([](const std::string&) { return std::nullopt; })),
          scopedSettings_(settings_),
          log_(std::make_shared<NullLogHandler>()),
          sink_([](const std::string&, std::exception_ptr, const engine::Object*) {}) {
        settings_->Set("data", (scratch_.path() / "data").string());
        settings_->Set("content", (scratch_.path() / "content").string());
        fs::create_directories(scratch_.path() / "data");
        fs::create_directories(scratch_.path() / "content");
    }

    const ScratchFolder& scratch() const { return scratch_; }
    fs::path DataFolder() const { return scratch_.path() / "data"; }
    fs::path ContentFolder() const { return scratch_.path() / "content"; }
    engine::Settings& settings() const { return *settings_; }

private:
    ScratchFolder scratch_;
    std::shared_ptr<engine::Settings> settings_;
    engine::ScopedSettings scopedSettings_;
    engine::ScopedLogHandler log_;
    engine::ScopedExceptionSink sink_;
};

}  // namespace fuzz
