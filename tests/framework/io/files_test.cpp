// The static file helpers: failures keep their kind (a missing file apart from everything else),
// moves and replaces never lose the destination, temporary siblings are created exclusively.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/services/application.hpp"
#include "engine/lang/errors.hpp"
#include "framework/io/files/File.hpp"
#include "tests/framework/io/test_support.hpp"

namespace io_test {
namespace {

using Quorvale::Io::Directory;
using Quorvale::Io::File;
using Quorvale::Io::Path::SystemPath;
using Quorvale::Io::Path::TemporaryNumbers;

// Calls the static file helpers directly, without a manager or queue, and compares error kinds,
// contents and folder listings. KindOf turns the exception of a call into a short text so that a
// table can hold the expected kinds; handlers are tried in order, so the two not-found types stand
// before the general IO one, and an exception of another type passes through and fails the test.
// Temporary names come from a replaceable number source shared by all tests, while each test gets
// a folder of its own.
std::string KindOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const sys::FileNotFoundException&) {
        return "file not found";
    } catch (const sys::DirectoryNotFoundException&) {
        return "folder not found";
    } catch (const sys::IOException& e) {
        return std::string("io: ") + e.what();
    }
    return "ok";
}

class FilesTest : public ::testing::Test {
protected:
    // Runs even when a test stops early, so a source that captured a test's local variable by
    // reference is not called by a later test.
    void TearDown() override { TemporaryNumbers::Reset(); }
    TempFolder folder;
};

TEST_F(FilesTest, FailuresKeepTheirKind) {
    folder.Write("there.txt", "x");
    std::filesystem::create_directory(folder.Root() / "sub");
    struct Case {
        const char* name;
        std::function<void()> call;
        std::string kind;
    };
    // Replace needs an existing destination and Move needs an absent one, so each is given the
    // opposite here. Deleting a missing file counts as success.
    const Case cases[] = {
        {"missing file", [&] { File::ReadAllBytes(folder.Path("missing.txt")); }, "file not found"},
        {"missing text file", [&] { File::ReadAllText(folder.Path("missing.txt")); }, "file not found"},
        {"missing folder", [&] { File::ReadAllBytes(folder.Path("nowhere/missing.txt")); }, "folder not found"},
        {"a folder is no file", [&] { File::ReadAllBytes(folder.Path("sub")); },
         "io: The path '" + (folder.Root() / "sub").string() + "' is a folder, not a file (read)."},
        {"replace a missing destination",
         [&] { File::Replace(folder.Path("there.txt"), folder.Path("missing.txt"), std::nullopt); }, "file not found"},
        {"move onto an existing file", [&] { File::Move(folder.Path("there.txt"), folder.Path("there.txt")); },
         "io: Cannot move to '" + (folder.Root() / "there.txt").string() + "': the file already exists."},
        {"move a missing file", [&] { File::Move(folder.Path("missing.txt"), folder.Path("new.txt")); },
         "file not found"},
        {"delete a missing file", [&] { File::Delete(folder.Path("missing.txt")); }, "ok"},
    };
    for (const Case& c : cases) EXPECT_EQ(KindOf(c.call), c.kind) << c.name;
    // there.txt was the source of a refused replace and both ends of a refused move, and neither
    // may have changed it.
    EXPECT_EQ(folder.Read("there.txt"), "x");
}

TEST_F(FilesTest, MoveAndReplaceTakeTheSourcesPlace) {
    folder.Write("new.txt", "new");
    folder.Write("target.txt", "old");
    // The third argument names a backup that receives the old contents; with nullopt, as further
    // down, the old contents are dropped.
    File::Replace(folder.Path("new.txt"), folder.Path("target.txt"), folder.Path("target.bak"));
    EXPECT_EQ(folder.Read("target.txt"), "new");
    EXPECT_EQ(folder.Read("target.bak"), "old");

    folder.Write("newer.txt", "newer");
    File::Replace(folder.Path("newer.txt"), folder.Path("target.txt"), std::nullopt);
    File::Move(folder.Path("target.bak"), folder.Path("moved.txt"));
    // new.txt and newer.txt are gone because Replace consumes its source, and target.bak is gone
    // because it was renamed.
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"moved.txt", "target.txt"}));
    EXPECT_EQ(folder.Read("target.txt"), "newer");
}

TEST_F(FilesTest, TemporarySiblingsAreCreatedExclusively) {
    // The generator repeats itself: the second writer must not reuse the first one's file.
    int calls = 0;
    // The source yields 7, 7, 8: the first writer takes p.json.7, the second draws 7, finds that
    // name taken, draws again and gets p.json.8.
    TemporaryNumbers::SetSource([&calls] { return ++calls <= 2 ? 7 : 8; });
    const std::string first = "first", second = "second";
    SystemPath a = File::WriteTemporarySibling(folder.Path("p.json"),
                                               {reinterpret_cast<const std::uint8_t*>(first.data()), first.size()});
    SystemPath b = File::WriteTemporarySibling(folder.Path("p.json"),
                                               {reinterpret_cast<const std::uint8_t*>(second.data()), second.size()});
    EXPECT_EQ(a.PathString(), folder.Path("p.json.7").PathString());
    EXPECT_EQ(b.PathString(), folder.Path("p.json.8").PathString());
    EXPECT_EQ(folder.Read("p.json.7"), "first");
    EXPECT_EQ(folder.Read("p.json.8"), "second");

    // A name that never frees up is an error, not an overwrite.
    TemporaryNumbers::SetSource([] { return 7; });
    // p.json.7 still exists and the source yields nothing but 7, so the helper has to give up
    // after a finite number of tries instead of drawing forever.
    EXPECT_EQ(KindOf([&] { File::WriteTemporarySibling(folder.Path("p.json"), {}); }),
              "io: Could not find a free temporary name beside '" + folder.Path("p.json").PathString() + "'.");
    EXPECT_EQ(folder.Read("p.json.7"), "first");
}

TEST_F(FilesTest, PersistentDataPathIsCreatedWhenMissing) {
    auto settings = std::make_shared<engine::Settings>([](const std::string&) { return std::nullopt; });
    // Two levels are missing, so the call has to create the parent folder as well as the last one.
    settings->Set("data", (folder.Root() / "persistent" / "deeper").string());
    engine::ScopedSettings scope(settings);
    SystemPath first = SystemPath::PersistentDataPath();
    EXPECT_TRUE(Directory::Exists(first));
    // The second call meets a folder that already exists and has to return the same path without
    // an error.
    EXPECT_EQ(SystemPath::PersistentDataPath().PathString(), first.PathString());
}

}  // namespace
}  // namespace io_test
