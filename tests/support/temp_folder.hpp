#pragma once
// A folder of the test's own under the system's temporary folder, removed with all it holds, and
// a way to run code without write access to a folder.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace test_support {

class TempFolder {
public:
    enum class Access {
        OwnerOnly,
        // Others may read and enter it: code run as another user (RunWithoutWriteAccess) reads here.
        OthersMayRead,
    };

    explicit TempFolder(const std::string& prefix = "fm-test", Access access = Access::OwnerOnly) {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
        if (access == Access::OthersMayRead) ::chmod(path_.c_str(), 0755);
    }
    ~TempFolder() {
        std::error_code ec;
        // A test may have left it read-only.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Copies a folder of the checkout into `to` so that code run as another user can read it: a
// checkout may lie in a home folder others cannot enter.
inline void CopyReadableByOthers(const std::filesystem::path& from, const std::filesystem::path& to) {
    namespace fs = std::filesystem;
    fs::create_directories(to);
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    const auto readable = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    const auto enterable = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    fs::permissions(to, readable | enterable, fs::perm_options::add);
    for (const auto& entry : fs::recursive_directory_iterator(to))
        fs::permissions(entry.path(), entry.is_directory() ? readable | enterable : readable, fs::perm_options::add);
}

// Runs body in a child process that cannot write into folder and returns the child's exit code
// (97: it did not exit, 98: body threw, 99: the user could not be changed). As root, who ignores
// file modes, the child runs as user "nobody"; otherwise the folder is made read-only meanwhile.
inline int RunWithoutWriteAccess(const std::filesystem::path& folder, const std::function<int()>& body) {
    const bool root = ::geteuid() == 0;
    struct stat before{};
    ::stat(folder.c_str(), &before);
    if (!root) ::chmod(folder.c_str(), 0555);
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(99);
        int rc = 98;
        try {
            rc = body();
        } catch (...) {
        }
        ::_exit(rc);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!root) ::chmod(folder.c_str(), before.st_mode & 07777);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 97;
}

// Names of the entries of a folder, sorted.
inline std::vector<std::string> EntryNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace test_support
