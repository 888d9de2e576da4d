/*
 * Creates a uniquely named folder under the system's temporary directory, resolves names against
 * it for paths, reads and writes, and deletes the whole tree in the destructor.
 */
#pragma once
// A fresh folder per test, removed afterwards, and small file helpers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/files.hpp"
#include "framework/io/paths/Paths.hpp"

namespace io_test {

namespace fs = std::filesystem;

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "fm-io-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable buffer, and pattern
        // holds the real folder name afterwards.
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        root_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        // Gives the owner full rights on the folder first, since a test that removed them would
        // block the deletion. The error_code forms keep the destructor from throwing.
        fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(root_, ec);
    }
    const fs::path& Root() const { return root_; }
    Quorvale::Io::Path::SystemPath Path(const std::string& name) const {
        return Quorvale::Io::Path::SystemPath((root_ / name).string());
    }
    // Every name in the folder, sorted.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(root_)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    void Write(const std::string& name, const std::string& text) const { engine::files::WriteAllText(root_ / name, text); }
    std::string Read(const std::string& name) const { return engine::files::ReadAllText(root_ / name); }

private:
    fs::path root_;
};

}  // namespace io_test
