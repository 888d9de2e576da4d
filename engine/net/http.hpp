#pragma once
// HTTPS transfers on one worker thread that drives a libcurl multi handle. Callers on any thread
// start transfers and abort them; the outcome of a transfer is reported once, on the worker
// thread, unless it was aborted first.
//
// Every transfer verifies the server's certificate chain and its host name. The trusted
// certificate authorities are a setting: the system store unless a CA file is named. Nothing turns
// verification off.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// One header line of a reply as a transfer reads it: a status line ("HTTP/...") starts a new reply
// and clears the headers, "Name: value" appends the pair (both trimmed), any other line is ignored.
void ReadHeaderLine(HttpHeaders& headers, std::string_view line);

struct HttpRequest {
    std::string method = "GET";  // upper-case name, sent as is
    std::string url;             // absolute
    HttpHeaders headers;         // sent in this order
    std::string body;            // sent when hasBody (never with HEAD)
    bool hasBody = false;
    std::string userAgent;
    long timeoutMilliseconds = 0;      // whole transfer; 0: none
    long readWriteTimeoutMilliseconds = 0;  // longest stretch without a byte; 0: none
};

enum class HttpOutcome { Completed, Error, TimedOut, Exception };

struct HttpResult {
    HttpOutcome outcome = HttpOutcome::Error;
    long statusCode = 0;
    HttpHeaders headers;  // the final reply's, in arrival order
    std::string body;
    std::string contentType;
    std::string errorMessage;        // Error and TimedOut
    std::exception_ptr exception;    // Exception
};

// Process-wide transfer settings.
class HttpSettings {
public:
    // The file of trusted certificate authorities (PEM); empty: the system store.
    static void SetTrustedCertificateFile(std::string path);
    static std::string TrustedCertificateFile();
};

class HttpTransport {
public:
    using TransferId = std::uint64_t;
    using Completion = std::function<void(HttpResult)>;

    // The process's transport (its worker starts on first use and ends at exit).
    static HttpTransport& Shared();

    HttpTransport();
    ~HttpTransport();
    HttpTransport(const HttpTransport&) = delete;
    HttpTransport& operator=(const HttpTransport&) = delete;

    // Starts the transfer; its completion runs on the worker thread. A completion must not call
    // Abort (it would wait for itself).
    TransferId Start(HttpRequest request, Completion completion);
    // True when the transfer was still running: it is stopped and its completion will never run.
    // False when it had already been reported (or never existed). Once Abort returns no
    // completion of that transfer is running.
    bool Abort(TransferId id);
    // Transfers started and not yet reported or aborted.
    std::size_t ActiveCount() const;

private:
    struct Transfer;
    void Run();
    void Finish(Transfer& transfer, int curlCode);

    void* multi_ = nullptr;
    std::thread worker_;
    mutable std::mutex mutex_;             // the maps below and the pending lists
    std::recursive_mutex deliveryMutex_;   // held while a completion runs
    std::map<TransferId, std::shared_ptr<Transfer>> active_;
    std::vector<std::shared_ptr<Transfer>> toAdd_;
    std::vector<std::shared_ptr<Transfer>> toRemove_;
    TransferId nextId_ = 1;
    bool stopping_ = false;
    // Work waits in the lists above; the worker is (about to be) asleep in its poll. A caller
    // wakes the worker only when it sleeps, so a start that follows an answer at once (a serial
    // queue's next request) costs no wake-up.
    std::atomic<bool> workPending_{false};
    std::atomic<bool> sleeping_{false};
    void Wake();
};

}  // namespace engine
