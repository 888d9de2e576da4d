/*
 * Runs a real AssetBundleManager against a local server and turns what happens into values a test
 * can compare. StartScene creates the initialiser, steps a frame and takes the manager it
 * acquired; SetUpReady then points that manager at the server and runs frames until it is ready.
 * Load passes it a Recorder and keeps the returned handle. The server's request handler and the
 * test share the file, failure and request records, so access to them goes through one mutex. The
 * certificate and cache folder are set through static calls, before the scene starts, and are
 * reset after it has been torn down.
 */
#pragma once
// Fixture of the bundle tests: the bundle folder the build step made from tests/framework/assets/
// content, served by a loopback HTTPS server that counts every request and can be told to fail
// or to serve damaged bytes; a bundle cache in a temporary folder; the bundle manager acquired by
// a scene's initialiser; bounded waits that run frames.
#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/scene/component.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/lang/json.hpp"
#include "engine/net/http.hpp"
#include "framework/assets/AssetBundleManager.hpp"
#include "framework/core/execution/IAsynchronousOperation.hpp"
#include "framework/core/logging/IError.hpp"
#include "framework/core/managers/Initialiser.hpp"
#include "tests/framework/core/execution/test_support.hpp"
#include "tests/support/loopback_https.hpp"
#include "tests/support/temp_folder.hpp"

namespace bundle_test {

using Quorvale::AssetManagement::AssetBundleManager;

// The component on the test content's template, with a reference inside the template.
class Marker : public engine::ComponentT<Marker> {
public:
    std::string label;
    engine::Ref<engine::SceneObject> target;
    // The type and field names are plain strings, separate from the C++ names, so renaming a
    // member does not rename what is registered here.
    static void Describe(sys::TypeBuilder<Marker>& t) {
        t.Named("Tests.Assets.Marker", "test_fw_assets");
        t.Field("label", &Marker::label);
        t.Field("target", &Marker::target);
    }
};

// A registered component no template carries.
class Absent : public engine::ComponentT<Absent> {
public:
    static void Describe(sys::TypeBuilder<Absent>& t) { t.Named("Tests.Assets.Absent", "test_fw_assets"); }
};

// Opened in binary mode so that no newline translation alters the bytes. A file that cannot be
// opened yields an empty string, not an error.
inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline std::filesystem::path BundleFolder() { return FM_TEST_BUNDLES; }

// Serves "/bundles/.../<name>" from a copy of the bundle folder (the last part names the file).
class BundleServer {
public:
    // The map is filled before the handler is registered, so no request can read it while it is
    // written here without the lock.
    BundleServer() {
        for (const auto& file : std::filesystem::directory_iterator(BundleFolder())) {
            files[file.path().filename().string()] = ReadFile(file.path());
        }
        // The optional middle part swallows any folders: both "/bundles/props" and
        // "/bundles/a/b/props" give the name "props".
        server.server.Get(R"(/bundles/(?:.*/)?([^/]+))", [this](const httplib::Request& request, httplib::Response& response) {
            const std::string name = request.matches[1];
            std::lock_guard lock(mutex);
            // Recorded before the outcome is decided, so requests answered with 500 or 404 count
            // as well.
            requests.push_back(name);
            paths.push_back(request.path);
            // A name without an entry starts at zero and is served normally. After
            // FailNext("props", 2), two requests get status 500 and the third gets the bytes.
            if (int& failures = failuresLeft[name]; failures > 0) {
                --failures;
                response.status = 500;
                return;
            }
            auto it = files.find(name);
            if (it == files.end()) {
                response.status = 404;
                return;
            }
            response.set_content(it->second, "application/octet-stream");
        });
    }

    std::string BaseUrl() const { return server.BaseUrl() + "/bundles"; }
    // Returns a copy made under the lock, so a test can walk the list while the server goes on
    // recording.
    std::vector<std::string> Requests() {
        std::lock_guard lock(mutex);
        return requests;
    }
    std::vector<std::string> Paths() {
        std::lock_guard lock(mutex);
        return paths;
    }
    // The server's address without the "/bundles" part that BaseUrl adds.
    std::string Origin() const { return server.BaseUrl(); }
    int RequestsFor(const std::string& name) {
        std::lock_guard lock(mutex);
        int count = 0;
        for (const auto& r : requests) count += r == name ? 1 : 0;
        return count;
    }
    // Sets the remaining failures and does not add to them, so a count of 0 ends a series early.
    void FailNext(const std::string& name, int times) {
        std::lock_guard lock(mutex);
        failuresLeft[name] = times;
    }
    // Serves other bytes under the name (a damaged or replaced bundle).
    void Replace(const std::string& name, std::string bytes) {
        std::lock_guard lock(mutex);
        files[name] = std::move(bytes);
    }
    // Takes no lock itself, because Replace locks the same mutex and a std::mutex must not be
    // locked twice by one thread.
    void Restore(const std::string& name) { Replace(name, ReadFile(BundleFolder() / name)); }

private:
    std::mutex mutex;
    std::map<std::string, std::string> files;
    std::map<std::string, int> failuresLeft;
    std::vector<std::string> requests;
    std::vector<std::string> paths;
    // Declared last so that it is destroyed first, while the mutex and the maps its handler uses
    // still exist.
    loopback::Server server;
};

// Records every outcome as text, in order.
template <class T>
class Recorder final : public Quorvale::IAsynchronousOperation<T*>, public Quorvale::IAsynchronousOperationFailure {
public:
    void OnComplete(T* asset) override {
        result = asset;
        events.push_back("complete");
    }
    void OnFailed(std::shared_ptr<Quorvale::IError> error) override {
        this->error = error;
        // The two error types known to the manager are told apart by cast, and the text comes from
        // a different field for each. Any other error, or a null one, is recorded as plain
        // "failed".
        if (auto* own = dynamic_cast<AssetBundleManager::Error*>(error.get())) {
            events.push_back("failed: " + own->Message);
        } else if (auto* request = dynamic_cast<AssetBundleManager::LoadRequest::Error*>(error.get())) {
            events.push_back("request failed: " + request->Request);
        } else {
            events.push_back("failed");
        }
    }
    void OnException(std::exception_ptr exception) override {
        // An exception_ptr cannot be read directly; rethrowing it here is what gives access to its
        // message.
        try {
            std::rethrow_exception(exception);
        } catch (const std::exception& e) {
            events.push_back(std::string("exception: ") + e.what());
        }
    }
    void OnCancel() override { events.push_back("cancel"); }
    // True after any outcome, failure and cancellation included, so a wait on it must be followed
    // by a check of events.
    bool Done() const { return !events.empty(); }

    T* result = nullptr;
    std::shared_ptr<Quorvale::IError> error;
    std::vector<std::string> events;
};

// Records the errors the manager shows the user; the retry is the test's to run.
class ErrorHandler final : public Quorvale::BaseManager::IErrorHandler {
public:
    void OnError(Quorvale::Manager*, const std::string& message, std::function<void()> recoveryAction) override {
        messages.push_back(message);
        // Messages accumulate, but only the latest recovery action is kept.
        retry = std::move(recoveryAction);
    }
    // Drops the two extra strings and forwards, so both forms of the call end up in the same list.
    void OnError(Quorvale::Manager* manager, const std::string&, const std::string& message, const std::string&,
                 std::function<void()> recoveryAction) override {
        OnError(manager, message, std::move(recoveryAction));
    }
    std::vector<std::string> messages;
    std::function<void()> retry;
};

class BundleInitialiser : public engine::ComponentT<BundleInitialiser, Quorvale::Initialiser> {
public:
    AssetBundleManager* bundles = nullptr;

protected:
    // The base class initialises first and the manager is acquired afterwards; until this has run,
    // bundles stays null.
    void OnInitialise() override {
        Quorvale::Initialiser::OnInitialise();
        bundles = AcquireManager<AssetBundleManager>();
    }
};

// The file holds the number as decimal text, and a trailing newline does no harm. A missing or
// empty file makes stoul throw instead of yielding 0.
inline std::uint32_t ManifestCrc() { return static_cast<std::uint32_t>(std::stoul(ReadFile(BundleFolder() / "Android.crc"))); }

class BundleTest : public Quorvale::testing::ExecutionTest {
protected:
    void SetUp() override {
        ExecutionTest::SetUp();
        // The certificate and the cache folder have to be in place before StartScene, since the
        // manager is created there.
        engine::HttpSettings::SetTrustedCertificateFile(loopback::Certificates::Get().TrustedCaFile());
        AssetBundleManager::SetCacheFolder(cache.path() / "bundles");
        StartScene();
    }
    void TearDown() override {
        // The scene goes first, so the manager does not lose its cache folder or certificate while
        // it is still running.
        ExecutionTest::TearDown();
        AssetBundleManager::SetCacheFolder({});
        engine::HttpSettings::SetTrustedCertificateFile("");
    }

    // A fresh scene whose initialiser acquires a new bundle manager (the cache folder stays).
    void StartScene() {
        auto* initialiser = engine::SceneObject::Create("Initialiser")->AddComponent<BundleInitialiser>();
        // The initialiser acquires the manager during this frame; reading bundles any earlier
        // would give null.
        Step();
        manager = initialiser->bundles;
        ASSERT_NE(manager, nullptr);
    }

    // For tests that use the real server. A test bringing its own downloader calls Setup itself
    // instead.
    void SetUpReady() {
        manager->Setup(server.BaseUrl(), ManifestCrc());
        ASSERT_TRUE(RunUntil([&] { return manager->Ready(); }));
    }
    template <class T>
    std::shared_ptr<Recorder<T>> Load(const std::string& name) {
        auto recorder = std::make_shared<Recorder<T>>();
        // The handles are kept in the fixture, so they stay alive even though the test sees just
        // the recorder.
        handles.push_back(manager->LoadAsset<T>(name, recorder));
        return recorder;
    }

    test_support::TempFolder cache{"fm-bundles"};
    BundleServer server;
    AssetBundleManager* manager = nullptr;
    std::vector<std::shared_ptr<Quorvale::IHandle>> handles;
};

}  // namespace bundle_test
