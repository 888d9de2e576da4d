#pragma once
// Shared fixture pieces of the engine-service tests: a fresh folder per test and a way to run a
// piece of code without write permission (the tests may run as root, who ignores file modes).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace services_test {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "fm-services-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Runs body in a forked child process and returns its exit code (98 when it raised).
inline int RunInChild(const std::function<int()>& body) {
    pid_t pid = ::fork();
    if (pid == 0) {
        int rc = 98;
        try {
            rc = body();
        } catch (...) {
        }
        ::_exit(rc);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 97;
}

// Runs body in a child process that cannot write into folder (as user "nobody" when we are root,
// else with the folder made read-only) and returns the child's exit code.
inline int RunWithoutWriteAccess(const std::filesystem::path& folder, const std::function<int()>& body) {
    const bool root = ::geteuid() == 0;
    if (!root) ::chmod(folder.c_str(), 0500);
    int rc = RunInChild([&] {
        if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 99;
        return body();
    });
    if (!root) ::chmod(folder.c_str(), 0700);
    return rc;
}

inline unsigned FileMode(const std::filesystem::path& path) {
    struct stat st{};
    ::stat(path.c_str(), &st);
    return st.st_mode & 0777;
}

// Names of the entries of a folder, for checking that nothing was left behind.
inline std::vector<std::string> Entries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace services_test
