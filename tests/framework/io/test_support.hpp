#pragma once
// Shared pieces of the file tests: a folder of the test's own with small file helpers, a scene
// whose initialiser acquires a file manager, frames pumped until a condition holds (a short
// bounded wait for the worker threads), and a recorder of every callback of a request with the
// thread it ran on.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/content/files.hpp"
#include "engine/lang/errors.hpp"
#include "framework/io/files/FileManager.hpp"
#include "framework/io/paths/Paths.hpp"
#include "tests/framework/core/managers/test_support.hpp"
#include "tests/support/temp_folder.hpp"

namespace io_test {

namespace fs = std::filesystem;

// The shared temporary folder, with the paths and reads the file tests ask for.
class TempFolder {
public:
    const fs::path& Root() const { return folder_.path(); }
    Quorvale::Io::Path::SystemPath Path(const std::string& name) const {
        return Quorvale::Io::Path::SystemPath((Root() / name).string());
    }
    // Every name in the folder, sorted.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(Root())) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    void Write(const std::string& name, const std::string& text) const {
        engine::files::WriteAllText(Root() / name, text);
    }
    std::string Read(const std::string& name) const { return engine::files::ReadAllText(Root() / name); }

private:
    test_support::TempFolder folder_{"fm-io"};
};

using Quorvale::Io::FileManager;
using Bytes = FileManager::Bytes;

inline Bytes BytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// What reached a request's callbacks, in order ("complete", "failed: <kind>", "exception: <text>",
// "cancel"), and whether each came on the main thread.
struct Outcome {
    std::vector<std::string> calls;
    std::vector<bool> onMainThread;
    Bytes data;
    std::thread::id mainThread = std::this_thread::get_id();

    void Add(const std::string& what) {
        calls.push_back(what);
        onMainThread.push_back(std::this_thread::get_id() == mainThread);
    }
    static std::string Describe(const std::exception_ptr& exception) {
        try {
            std::rethrow_exception(exception);
        } catch (const sys::Exception& e) {
            return std::string(e.KindName()) + ": " + e.what();
        } catch (const std::exception& e) {
            return e.what();
        }
    }
    void Failed(const std::shared_ptr<Quorvale::IError>& error) {
        auto wrapped = std::dynamic_pointer_cast<Quorvale::ExceptionError>(error);
        Add("failed: " + (wrapped ? Describe(wrapped->exception) : std::string("(not an exception error)")));
    }

    Quorvale::DefaultAsynchronousOperation<> WriteCallbacks() {
        Quorvale::DefaultAsynchronousOperation<> callbacks([this] { Add("complete"); });
        AddFailures(callbacks);
        return callbacks;
    }
    template <class TData>
    Quorvale::DefaultAsynchronousOperation<TData> ReadCallbacks(std::function<void(TData)> onData) {
        Quorvale::DefaultAsynchronousOperation<TData> callbacks([this, onData](TData value) {
            onData(std::move(value));
            Add("complete");
        });
        AddFailures(callbacks);
        return callbacks;
    }
    std::shared_ptr<Quorvale::IAsynchronousOperation<Bytes>> ByteCallbacks() {
        return std::make_shared<Quorvale::DefaultAsynchronousOperation<Bytes>>(
            ReadCallbacks<Bytes>([this](Bytes bytes) { data = std::move(bytes); }));
    }

private:
    template <class TOperation>
    void AddFailures(TOperation& callbacks) {
        callbacks.failedAction += [this](std::shared_ptr<Quorvale::IError> error) { Failed(error); };
        callbacks.exceptionAction += [this](std::exception_ptr e) { Add("exception: " + Describe(e)); };
        callbacks.cancelAction += [this] { Add("cancel"); };
    }
};

class FileManagerTest : public Quorvale::testing::ManagersTest {
protected:
    void SetUp() override {
        ManagersTest::SetUp();
        RegisterScene("Files", [this](Quorvale::testing::ScriptedInitialiser& initialiser) {
            manager = initialiser.AcquireManager<FileManager>();
        });
        FirstScene("Files");
        ASSERT_NE(manager, nullptr);
    }

    // Frames until the condition holds; a few seconds at most.
    bool PumpUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 4000; ++i) {
            Step();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    bool PumpUntilCalled(const Outcome& outcome) {
        return PumpUntil([&outcome] { return !outcome.calls.empty(); });
    }

    // Requests made after this go to a list that the test runs by hand.
    void HoldWork() {
        manager->SetWorkQueue([this](std::function<void()> work) { held.push_back(std::move(work)); });
    }
    void RunHeld() {
        auto work = std::move(held);
        held.clear();
        for (auto& item : work) item();
    }

    FileManager* manager = nullptr;
    std::vector<std::function<void()>> held;
    TempFolder folder;
};

}  // namespace io_test
