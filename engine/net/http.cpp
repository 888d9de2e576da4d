/*
 * Queues requests under a lock and leaves the transfer work to one worker loop. Start registers a
 * transfer as active and puts it on a waiting list; Run takes that list, prepares the handles,
 * drives them and passes each ended one to Finish. The active map settles a race between Finish
 * and Abort: whichever erases the entry decides whether the completion runs. Both take the
 * delivery mutex before the state mutex. Start and Abort touch the multi handle only to wake the
 * worker.
 */
#include "engine/net/http.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <strings.h>

#include "engine/core/services/log.hpp"
#include "engine/lang/errors.hpp"

namespace engine {

namespace {

std::mutex& SettingsMutex() {
    static std::mutex mutex;
    return mutex;
}
std::string& CertificateFile() {
    static std::string path;
    return path;
}

// Text that is all whitespace is emptied by the first erase, and the second then has nothing to
// remove.
std::string Trim(std::string text) {
    auto notSpace = [](unsigned char c) { return c != ' ' && c != '\t' && c != '\r' && c != '\n'; };
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
    text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
    return text;
}

// Throws inside Prepare, so Run catches it and the failure reaches the caller as an Exception
// outcome.
void Check(CURLcode code) {
    if (code != CURLE_OK) throw sys::InvalidOperationException(std::string("HTTP transfer setup failed: ") + curl_easy_strerror(code));
}

}  // namespace

void ReadHeaderLine(HttpHeaders& headers, std::string_view text) {
    std::string line(text);
    // A status line starts a new reply (an interim reply's headers are not the final ones).
    if (line.rfind("HTTP/", 0) == 0) {
        headers.clear();
    } else if (auto colon = line.find(':'); colon != std::string::npos) {
        headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
    }
}

void HttpSettings::SetTrustedCertificateFile(std::string path) {
    std::lock_guard lock(SettingsMutex());
    CertificateFile() = std::move(path);
}

// Returns a copy made under the lock, so a later change of the setting cannot alter it in the
// reader's hands.
std::string HttpSettings::TrustedCertificateFile() {
    std::lock_guard lock(SettingsMutex());
    return CertificateFile();
}

// Holds all that libcurl points at during a transfer. Prepare hands out the object's own address,
// so it lives behind a shared_ptr and must not move.
struct HttpTransport::Transfer {
    TransferId id = 0;
    HttpRequest request;
    Completion completion;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    HttpResult result;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    // Set by the worker once the multi handle has accepted the easy handle.
    bool added = false;

    // The easy handle goes first because it still refers to the header list.
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (headerList) curl_slist_free_all(headerList);
    }

    static size_t OnBody(char* data, size_t size, size_t count, void* self) {
        static_cast<Transfer*>(self)->result.body.append(data, size * count);
        // Any other count would make libcurl fail the transfer with a write error.
        return size * count;
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
        ReadHeaderLine(static_cast<Transfer*>(self)->result.headers, std::string_view(data, size * count));
        return size * count;
    }

    // Runs on the worker. A throw midway leaves the handle and list built so far to the
    // destructor.
    void Prepare() {
        easy = curl_easy_init();
        if (!easy) throw sys::InvalidOperationException("HTTP transfer setup failed: no transfer handle");
        Check(curl_easy_setopt(easy, CURLOPT_PRIVATE, this));
        Check(curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer));
        // Keeps libcurl from using signals for timeouts, which do not suit a multithreaded
        // process.
        Check(curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L));
        Check(curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str()));
        // Verified HTTPS only: the chain against the trusted authorities and the host name.
        Check(curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https"));
        Check(curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L));
        Check(curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L));
        // Read for each transfer as it is set up, so a new file applies to transfers prepared
        // later.
        if (std::string caFile = HttpSettings::TrustedCertificateFile(); !caFile.empty()) {
            Check(curl_easy_setopt(easy, CURLOPT_CAINFO, caFile.c_str()));
            // Drops the default certificate directory, which would otherwise be consulted beside
            // the named file.
            Check(curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr));
        }
        if (!request.userAgent.empty()) Check(curl_easy_setopt(easy, CURLOPT_USERAGENT, request.userAgent.c_str()));
        if (request.timeoutMilliseconds > 0) Check(curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, request.timeoutMilliseconds));
        if (request.readWriteTimeoutMilliseconds > 0) {
            // Whole seconds only: a stall limit rounds up.
            long seconds = (request.readWriteTimeoutMilliseconds + 999) / 1000;
            // Fails the transfer when its speed stays below one byte per second for that many
            // seconds.
            Check(curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L));
            Check(curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, seconds));
            Check(curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, request.readWriteTimeoutMilliseconds));
        }
        const std::string& method = request.method;
        if (method == "HEAD") {
            Check(curl_easy_setopt(easy, CURLOPT_NOBODY, 1L));
        } else if (!request.hasBody && (method == "GET" || method == "DELETE" || method == "OPTIONS")) {
            Check(curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L));
            // Changes only the method word; the request is otherwise handled like a GET without a
            // body.
            if (method != "GET") Check(curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str()));
        } else {
            // Methods that carry a body send an empty one (Content-Length: 0) when none is given.
            Check(curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size())));
            Check(curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.c_str()));
            Check(curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str()));
        }
        for (const auto& [name, value] : request.headers) {
            // libcurl reads "Name:" as an order to drop a header; "Name;" is its form for sending
            // one with no value.
            std::string line = value.empty() ? name + ";" : name + ": " + value;
            // A failed append returns null and leaves the old list intact, so headerList is
            // replaced only on success and can still be freed.
            curl_slist* grown = curl_slist_append(headerList, line.c_str());
            if (!grown) throw sys::InvalidOperationException("HTTP transfer setup failed: out of memory");
            headerList = grown;
        }
        // An empty body is not a form: no content type unless the caller names one.
        if (!request.hasBody && method != "HEAD" && std::none_of(request.headers.begin(), request.headers.end(), [](const auto& h) {
                return h.first.size() == 12 && strncasecmp(h.first.c_str(), "Content-Type", 12) == 0;
            })) {
            if (curl_slist* grown = curl_slist_append(headerList, "Content-Type:")) headerList = grown;
        }
        // No waiting for "100 Continue" before a body is sent.
        if (curl_slist* grown = curl_slist_append(headerList, "Expect:")) headerList = grown;
        // libcurl keeps the pointer and does not copy the list, so the list must outlive the
        // transfer.
        Check(curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerList));
        Check(curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody));
        Check(curl_easy_setopt(easy, CURLOPT_WRITEDATA, this));
        Check(curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader));
        Check(curl_easy_setopt(easy, CURLOPT_HEADERDATA, this));
    }
};

HttpTransport& HttpTransport::Shared() {
    static HttpTransport transport;
    return transport;
}

HttpTransport::HttpTransport() {
    // A static, so libcurl is initialised once however many transports are built, and later ones
    // see the same result.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!initialised) throw sys::InvalidOperationException("The HTTP library could not be initialised");
    multi_ = curl_multi_init();
    if (!multi_) throw sys::InvalidOperationException("The HTTP library could not be initialised");
    // Started last: Run uses the multi handle and members declared after worker_, all of which
    // exist by now.
    worker_ = std::thread([this] { Run(); });
}

HttpTransport::~HttpTransport() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // Sent whether or not the worker sleeps; a wake-up that comes early makes its next poll return
    // at once.
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    // The worker uses the multi handle until its loop ends, so the join must precede the cleanup.
    worker_.join();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

// Setup errors are not thrown here but reach the completion, which may even run before this
// returns.
HttpTransport::TransferId HttpTransport::Start(HttpRequest request, Completion completion) {
    auto transfer = std::make_shared<Transfer>();
    transfer->request = std::move(request);
    transfer->completion = std::move(completion);
    {
        std::lock_guard lock(mutex_);
        transfer->id = nextId_++;
        active_[transfer->id] = transfer;
        toAdd_.push_back(transfer);
    }
    Wake();
    return transfer->id;
}

bool HttpTransport::Abort(TransferId id) {
    // Waits for a completion that is running now, whichever transfer it belongs to.
    std::lock_guard delivery(deliveryMutex_);
    {
        std::lock_guard lock(mutex_);
        auto found = active_.find(id);
        if (found == active_.end()) return false;
        auto transfer = found->second;
        active_.erase(found);
        auto waiting = std::find(toAdd_.begin(), toAdd_.end(), transfer);
        // Not yet taken by the worker, so there is no handle to detach and no need to wake it.
        if (waiting != toAdd_.end()) {
            toAdd_.erase(waiting);
            return true;
        }
        toRemove_.push_back(std::move(transfer));
    }
    Wake();
    return true;
}

void HttpTransport::Wake() {
    // Paired with the worker's store of sleeping_ and load of workPending_ (both sequentially
    // consistent): either the worker sees the work before it sleeps, or this sees it asleep.
    workPending_.store(true);
    if (sleeping_.load()) curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

std::size_t HttpTransport::ActiveCount() const {
    std::lock_guard lock(mutex_);
    return active_.size();
}

namespace {
// How long the worker looks for a next request after it reported an answer.
constexpr auto kLookForWork = std::chrono::microseconds(200);
}  // namespace

void HttpTransport::Run() {
    auto* multi = static_cast<CURLM*>(multi_);
    std::map<CURL*, std::shared_ptr<Transfer>> running;  // worker only
    for (;;) {
        std::vector<std::shared_ptr<Transfer>> adding, removing;
        // Cleared before the lists are taken: work queued later sets it again. Clearing it
        // afterwards could wipe out that signal and leave the work waiting for the poll to end.
        workPending_.store(false);
        {
            std::lock_guard lock(mutex_);
            if (stopping_) break;
            adding.swap(toAdd_);
            removing.swap(toRemove_);
        }
        for (auto& transfer : removing) {
            // Nothing is erased if setup failed or the transfer ended before this pass. The
            // removing list still owns the transfer, so its handle stays valid for the detach.
            if (transfer->added && running.erase(transfer->easy) > 0) {
                curl_multi_remove_handle(multi, transfer->easy);
            }
        }
        for (auto& transfer : adding) {
            try {
                transfer->Prepare();
                if (curl_multi_add_handle(multi, transfer->easy) != CURLM_OK) {
                    throw sys::InvalidOperationException("HTTP transfer setup failed: the transfer could not start");
                }
                transfer->added = true;
                running[transfer->easy] = transfer;
            } catch (...) {
                transfer->result.outcome = HttpOutcome::Exception;
                transfer->result.exception = std::current_exception();
                // -1 tells Finish that the outcome is already filled in.
                Finish(*transfer, -1);
            }
        }
        int stillRunning = 0;
        curl_multi_perform(multi, &stillRunning);
        int left = 0;
        bool finished = false;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            auto found = running.find(message->easy_handle);
            if (found == running.end()) continue;
            // This copy keeps the transfer alive after its entry in running is erased.
            auto transfer = found->second;
            // Copied out first, because the message does not survive the removal of its handle.
            CURLcode code = message->data.result;
            curl_multi_remove_handle(multi, transfer->easy);
            running.erase(found);
            Finish(*transfer, static_cast<int>(code));
            finished = true;
        }
        if (finished) {
            // An answer often brings the next request at once: look for it a moment before sleeping.
            auto until = std::chrono::steady_clock::now() + kLookForWork;
            while (!workPending_.load() && std::chrono::steady_clock::now() < until) std::this_thread::yield();
        }
        sleeping_.store(true);
        // Returns early on socket activity or a wake-up, and after one second at the latest.
        if (!workPending_.load()) curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        sleeping_.store(false);
    }
    // Handles must leave the multi handle before either is cleaned up.
    for (auto& [easy, transfer] : running) curl_multi_remove_handle(multi, easy);
}

void HttpTransport::Finish(Transfer& transfer, int curlCode) {
    HttpResult& result = transfer.result;
    if (curlCode >= 0) {
        auto code = static_cast<CURLcode>(curlCode);
        // Any reply received in full counts, so a 404 is Completed with statusCode 404.
        if (code == CURLE_OK) {
            result.outcome = HttpOutcome::Completed;
            curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &result.statusCode);
            char* contentType = nullptr;
            if (curl_easy_getinfo(transfer.easy, CURLINFO_CONTENT_TYPE, &contentType) == CURLE_OK && contentType) {
                // The string belongs to the easy handle, so it is copied into the result.
                result.contentType = contentType;
            }
        } else {
            result.outcome = code == CURLE_OPERATION_TIMEDOUT ? HttpOutcome::TimedOut : HttpOutcome::Error;
            result.errorMessage = transfer.errorBuffer[0] ? transfer.errorBuffer : curl_easy_strerror(code);
        }
    }
    std::lock_guard delivery(deliveryMutex_);
    {
        std::lock_guard lock(mutex_);
        // Aborted meanwhile: the caller has been told already, nothing more is reported.
        if (active_.erase(transfer.id) == 0) return;
    }
    // An exception that left the worker's thread function would end the process.
    try {
        if (transfer.completion) transfer.completion(std::move(result));
    } catch (const std::exception& e) {
        Logger::LogException(e);
    } catch (...) {
        Logger::Log(LogType::Exception, "Network", "An HTTP completion raised a non-standard exception");
    }
}

}  // namespace engine
