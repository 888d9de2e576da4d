#pragma once
// Shared fixture pieces of the engine-service tests: a fresh folder per test and a way to run a
// piece of code without write permission (the tests may run as root, who ignores file modes).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/temp_folder.hpp"

namespace services_test {

using test_support::RunInChild;
using test_support::RunWithoutWriteAccess;

// A folder of the test's own.
class TempFolder : public test_support::TempFolder {
public:
    TempFolder() : test_support::TempFolder("fm-services") {}
};

inline unsigned FileMode(const std::filesystem::path& path) {
    struct stat st{};
    ::stat(path.c_str(), &st);
    return st.st_mode & 0777;
}

// Names of the entries of a folder, for checking that nothing was left behind.
inline std::vector<std::string> Entries(const std::filesystem::path& folder) { return test_support::EntryNames(folder); }

}  // namespace services_test
