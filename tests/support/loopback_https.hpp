#pragma once
// A real HTTPS server on 127.0.0.1 for the network tests and benchmarks, with certificates made
// at start-up by the OpenSSL library: a test authority, a certificate for 127.0.0.1 and
// "localhost" signed by it, one signed by it for another host, and one for 127.0.0.1 from an
// authority nobody trusts. Nothing secret is stored; the authority's certificate goes to a
// temporary file that the client is pointed at.
//
// The server listens on an ephemeral port and stops by itself: when the object ends, or at the
// latest after its lifetime limit.
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>

namespace loopback {

struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertFree {
    void operator()(X509* cert) const { X509_free(cert); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;

inline Key NewKey() {
    Key key(EVP_EC_gen("P-256"));
    if (!key) throw std::runtime_error("key generation failed");
    return key;
}

inline void AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!extension) throw std::runtime_error("certificate extension failed");
    X509_add_ext(cert, extension, -1);
    X509_EXTENSION_free(extension);
}

// A certificate for the key, signed by the issuer (itself when issuer is null).
inline Cert NewCertificate(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey,
                           const char* subjectAltName, bool authority) {
    static std::atomic<long> serial{1};
    Cert cert(X509_new());
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial++);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 7 * 24 * 3600);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    X509* signer = issuer ? issuer : cert.get();
    X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
    if (authority) {
        AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
        AddExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth");
        AddExtension(cert.get(), signer, NID_subject_alt_name, subjectAltName);
    }
    if (X509_sign(cert.get(), issuerKey ? issuerKey : key, EVP_sha256()) == 0) {
        throw std::runtime_error("certificate signing failed");
    }
    return cert;
}

// One authority and its server certificates.
struct Authority {
    Key key = NewKey();
    Cert cert;
    explicit Authority(const char* name) : cert(NewCertificate(key.get(), name, nullptr, nullptr, nullptr, true)) {}
};

struct ServerIdentity {
    Key key;
    Cert cert;
};

inline ServerIdentity Issue(const Authority& authority, const char* subjectAltName) {
    ServerIdentity identity{NewKey(), nullptr};
    identity.cert = NewCertificate(identity.key.get(), "test server", authority.cert.get(), authority.key.get(),
                                   subjectAltName, false);
    return identity;
}

// The certificates of a test run, made once per process.
class Certificates {
public:
    static Certificates& Get() {
        static Certificates certificates;
        return certificates;
    }
    const std::string& TrustedCaFile() const { return caFile; }
    const ServerIdentity& Localhost() const { return localhost; }
    const ServerIdentity& WrongHost() const { return wrongHost; }
    const ServerIdentity& Untrusted() const { return untrusted; }

    ~Certificates() {
        std::error_code ignored;
        std::filesystem::remove(caFile, ignored);
    }

private:
    Certificates()
        : trusted("Loopback Test Authority"),
          stranger("Unknown Authority"),
          localhost(Issue(trusted, "DNS:localhost,IP:127.0.0.1")),
          wrongHost(Issue(trusted, "DNS:wrong-host.invalid")),
          untrusted(Issue(stranger, "DNS:localhost,IP:127.0.0.1")) {
        std::random_device seed;
        caFile = (std::filesystem::temp_directory_path() /
                  ("loopback-ca-" + std::to_string(seed()) + "-" + std::to_string(seed()) + ".pem"))
                     .string();
        FILE* out = std::fopen(caFile.c_str(), "w");
        if (!out) throw std::runtime_error("cannot write the test authority");
        PEM_write_X509(out, trusted.cert.get());
        std::fclose(out);
    }

    Authority trusted;
    Authority stranger;
    ServerIdentity localhost, wrongHost, untrusted;
    std::string caFile;
};

class Server {
public:
    static constexpr std::chrono::seconds LifetimeLimit{120};

    // keepAliveSeconds 0: one request per connection, so stopping never waits for a client that
    // keeps its connection open; benchmarks keep connections for reuse.
    explicit Server(const ServerIdentity& identity = Certificates::Get().Localhost(), int keepAliveSeconds = 0)
        : server(identity.cert.get(), identity.key.get()) {
        if (!server.is_valid()) throw std::runtime_error("test server could not be set up");
        // Without keep-alive every reply says "Connection: close", so no client reuses a
        // connection the server is about to drop.
        // The wait for a connection's first request is the keep-alive limit too: at least 2 s.
        server.set_keep_alive_max_count(keepAliveSeconds > 0 ? 1000000 : 1);
        server.set_keep_alive_timeout(std::max(keepAliveSeconds, 2));
        server.set_tcp_nodelay(true);
        port = server.bind_to_any_port("127.0.0.1");
        if (port <= 0) throw std::runtime_error("test server could not bind");
        listener = std::thread([this] { server.listen_after_bind(); });
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!server.is_running() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        watchdog = std::thread([this] {
            std::unique_lock lock(mutex);
            if (!stopped.wait_for(lock, LifetimeLimit, [this] { return stopping; })) server.stop();
        });
    }
    ~Server() { Stop(); }
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    void Stop() {
        {
            std::lock_guard lock(mutex);
            if (stopping) return;
            stopping = true;
        }
        stopped.notify_all();
        ReleaseStalls();
        server.stop();
        if (listener.joinable()) listener.join();
        if (watchdog.joinable()) watchdog.join();
    }

    std::string BaseUrl() const { return "https://127.0.0.1:" + std::to_string(port); }

    // A handler waits here until the next release (or the server stops), at most a few seconds.
    void Stall() {
        std::unique_lock lock(mutex);
        const int release = releases;
        stalls.wait_for(lock, std::chrono::seconds(5), [&] { return releases != release || stopping; });
    }
    void ReleaseStalls() {
        {
            std::lock_guard lock(mutex);
            ++releases;
        }
        stalls.notify_all();
    }

    httplib::SSLServer server;
    int port = 0;

private:
    std::thread listener, watchdog;
    std::mutex mutex;
    std::condition_variable stopped, stalls;
    bool stopping = false;
    int releases = 0;
};

}  // namespace loopback
