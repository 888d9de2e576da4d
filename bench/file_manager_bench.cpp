// Replacing a 1 MB file through the file manager (worker thread, exclusive flushed temporary
// sibling, rename, folder flush, delivery on the main thread through the execution queue) against
// a bare write, fsync and rename of the same bytes in the same folder.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/scene/object.hpp"
#include "engine/core/time/runtime.hpp"
#include "framework/core/managers/Initialiser.hpp"
#include "framework/io/files/FileManager.hpp"

namespace {

namespace fs = std::filesystem;

// The folder is created on first use and shared by the benchmarks, so all of them write to the
// same file system.
const fs::path& Folder() {
    static const fs::path folder = [] {
        fs::path f = fs::temp_directory_path() / "fennmoor-files-bench";
        fs::create_directories(f);
        return f;
    }();
    return folder;
}

const std::vector<std::uint8_t>& Megabyte() {
    static const std::vector<std::uint8_t> bytes = [] {
        std::vector<std::uint8_t> b(1 << 20);
        // A fixed pattern that wraps at 256: byte 0 is 7, byte 1 is 38 and byte 9 is 286 - 256 =
        // 30.
        for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(i * 31 + 7);
        return b;
    }();
    return bytes;
}

class BenchInitialiser : public engine::ComponentT<BenchInitialiser, Quorvale::Initialiser> {
public:
    Quorvale::Io::FileManager* files = nullptr;

protected:
    // The base class initialises first, then the manager is acquired; until this has run, files is
    // null.
    void OnInitialise() override {
        Quorvale::Initialiser::OnInitialise();
        files = AcquireManager<Quorvale::Io::FileManager>();
    }
};

void BM_ReplaceMegabyte_FileManager(benchmark::State& state) {
    engine::Runtime::Reset();
    engine::HeadlessDriver driver{0.02};
    auto* initialiser = engine::SceneObject::Create("Initialiser")->AddComponent<BenchInitialiser>();
    // Runs the initialiser before its files pointer is read below.
    driver.Step();
    Quorvale::Io::FileManager* files = initialiser->files;
    const Quorvale::Io::Path::SystemPath target((Folder() / "profile_manager.bin").string());
    for (auto _ : state) {
        bool done = false;
        Quorvale::DefaultAsynchronousOperation<> callbacks([&done] { done = true; });
        // Failure sets the flag as well, since otherwise a failed write would keep the loop below
        // waiting forever. Capturing the local by reference works because the pass does not end
        // before one of the callbacks has run.
        callbacks.exceptionAction += [&done](std::exception_ptr) { done = true; };
        files->WriteFile(target, Megabyte(), callbacks, false);
        while (!done) driver.Step();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(Megabyte().size()));
    engine::Runtime::Reset();
}

// Writes a temporary sibling, flushes it and renames it over the target. The flush comes before
// the rename so that the target's name does not come to stand for data still unwritten.
void BareReplace(const fs::path& target, bool flushFolder) {
    // Staying in the target's folder keeps the rename within one file system, where it replaces
    // the target in a single step.
    const fs::path temporary = target.string() + ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    const auto& bytes = Megabyte();
    std::size_t written = 0;
    while (written < bytes.size()) {
        // A write may accept fewer bytes than asked, so each round continues from the count
        // already written.
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    ::fsync(fd);
    ::close(fd);
    ::rename(temporary.c_str(), target.c_str());
    // The rename changes the folder's entry, not the file, so making it last through a crash takes
    // a flush of the folder itself.
    if (flushFolder) {
        int dir = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::fsync(dir);
        ::close(dir);
    }
}

void BM_ReplaceMegabyte_BareWriteFsyncRename(benchmark::State& state) {
    const fs::path target = Folder() / "profile_bare.bin";
    for (auto _ : state) BareReplace(target, false);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(Megabyte().size()));
}

void BM_ReplaceMegabyte_BareWriteFsyncRenameFsyncFolder(benchmark::State& state) {
    const fs::path target = Folder() / "profile_bare_folder.bin";
    for (auto _ : state) BareReplace(target, true);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(Megabyte().size()));
}

// Wall-clock time is used because much of the work is waiting for the disk or runs on the worker
// thread, which the main thread's CPU time would miss.
BENCHMARK(BM_ReplaceMegabyte_FileManager)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReplaceMegabyte_BareWriteFsyncRename)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReplaceMegabyte_BareWriteFsyncRenameFsyncFolder)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
