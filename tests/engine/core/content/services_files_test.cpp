/*
 * Runs the file helpers against real temporary folders and checks both the results and the exact
 * kind of each failure. KindOf turns a thrown error into a value, so that failures can be listed
 * in tables and compared like any other result. Tests of atomic replacement also list the folder
 * afterwards, since a leftover file would show there. The last test covers the line writer,
 * reading its file back while it is still open.
 */
#include "engine/core/content/files.hpp"

#include "engine/lang/errors.hpp"
#include "tests/engine/core/services_test_support.hpp"

#include <fstream>

namespace files = engine::files;
using services_test::TempFolder;

namespace {

// None stands for a call that returned normally.
enum class Kind { FileNotFound, DirectoryNotFound, IO, None };

// Runs the call and reports how it ended, copying the message into text if one is given. An
// exception of another type is not caught here and fails the test that made the call.
template <typename F>
Kind KindOf(F&& f, std::string* text = nullptr) {
    // Handlers are tried from top to bottom, so IOException stays last: placed first, it would
    // also take any type derived from it, and the kinds would blur into IO.
    try {
        f();
    } catch (const sys::FileNotFoundException& e) {
        if (text) *text = e.what();
        return Kind::FileNotFound;
    } catch (const sys::DirectoryNotFoundException& e) {
        if (text) *text = e.what();
        return Kind::DirectoryNotFound;
    } catch (const sys::IOException& e) {
        if (text) *text = e.what();
        return Kind::IO;
    }
    return Kind::None;
}

}  // namespace

TEST(EngineFiles, TextAndBytesRoundTrip) {
    TempFolder dir;
    // The nul is appended as a char because a literal would be cut off at it. Quotes, newlines, a
    // two-byte UTF-8 letter and the text after the nul must all survive.
    std::string text = std::string("line \"one\"\nzwei: \xC3\xBC\n") + '\0' + "after nul";
    files::WriteAllText(dir / "a.txt", text);
    EXPECT_EQ(files::ReadAllText(dir / "a.txt"), text);

    // Includes line feed, carriage return and values above 127, which a text conversion could
    // alter.
    std::vector<std::uint8_t> bytes{0, 255, 10, 13, 128};
    files::WriteAllBytes(dir / "b.bin", bytes, {.atomicReplace = true});
    EXPECT_EQ(files::ReadAllBytes(dir / "b.bin"), bytes);
    // Writing nothing still replaces the old contents and leaves an empty file.
    files::WriteAllText(dir / "b.bin", "", {.atomicReplace = true});
    EXPECT_TRUE(files::ReadAllBytes(dir / "b.bin").empty());
    // Exactly the two targets: neither atomic write left a file of its own behind.
    EXPECT_EQ(services_test::Entries(dir.path()), (std::vector<std::string>{"a.txt", "b.bin"}));
}

TEST(EngineFiles, FailuresHaveTheirExactKindAndNameThePath) {
    TempFolder dir;
    files::WriteAllText(dir / "plain", "x");
    // The cases need one file and one folder in place; "missing" and "nope" are never created, so
    // each case finds the state its name describes.
    std::filesystem::create_directory(dir / "folder");
    // The calls hold references to the temporary folder and run only in the loop below. The path
    // is left empty where no error is expected.
    struct Case {
        const char* name;
        std::function<void()> call;
        Kind kind;
        std::string pathInText;
    } cases[] = {
        {"read missing file", [&] { files::ReadAllText(dir / "missing.txt"); }, Kind::FileNotFound,
         (dir / "missing.txt").string()},
        {"read in missing folder", [&] { files::ReadAllBytes(dir / "nope" / "x"); }, Kind::DirectoryNotFound,
         (dir / "nope" / "x").string()},
        {"read through a file", [&] { files::ReadAllText(dir / "plain" / "x"); }, Kind::DirectoryNotFound,
         (dir / "plain" / "x").string()},
        {"read a folder", [&] { files::ReadAllText(dir / "folder"); }, Kind::IO, (dir / "folder").string()},
        {"write in missing folder", [&] { files::WriteAllText(dir / "nope" / "x", "1"); },
         Kind::DirectoryNotFound, (dir / "nope" / "x").string()},
        {"atomic write in missing folder", [&] { files::WriteAllText(dir / "nope" / "x", "1", {.atomicReplace = true}); },
         Kind::DirectoryNotFound, (dir / "nope" / "x").string()},
        {"write over a folder", [&] { files::WriteAllText(dir / "folder", "1", {.atomicReplace = true}); }, Kind::IO,
         (dir / "folder").string()},
        {"folder where a file is", [&] { files::EnsureDirectory(dir / "plain"); }, Kind::IO,
         (dir / "plain").string()},
        {"delete missing file", [&] { files::Delete(dir / "missing"); }, Kind::None, ""},
        {"delete in missing folder", [&] { files::Delete(dir / "nope" / "x"); }, Kind::DirectoryNotFound,
         (dir / "nope" / "x").string()},
        {"delete a folder as a file", [&] { files::Delete(dir / "folder"); }, Kind::IO, (dir / "folder").string()},
        {"delete missing folder", [&] { files::DeleteDirectory(dir / "nope"); }, Kind::DirectoryNotFound,
         (dir / "nope").string()},
        {"writer in missing folder", [&] { engine::TextWriter w(dir / "nope" / "log.txt"); }, Kind::DirectoryNotFound,
         (dir / "nope" / "log.txt").string()},
    };
    for (const auto& c : cases) {
        std::string text;
        EXPECT_EQ(KindOf(c.call, &text), c.kind) << c.name;
        if (c.kind != Kind::None) {
            // Only the path is looked for, so the rest of the message may be reworded freely.
            EXPECT_NE(text.find(c.pathInText), std::string::npos) << c.name << ": " << text;
        }
    }
}

// A missing file and a taken name are outcomes, not errors; every other failure stays an error.
TEST(EngineFiles, MissingFilesAndTakenNamesAreAnswersNotErrors) {
    TempFolder dir;
    files::WriteAllText(dir / "plain", "old");
    files::WriteAllText(dir / "incoming", "new");
    std::filesystem::create_directory(dir / "folder");

    // nullopt means just that the file is absent from a folder that exists; a missing folder or a
    // folder in the file's place still throws.
    EXPECT_EQ(files::TryReadAllBytes(dir / "missing"), std::nullopt);
    EXPECT_EQ(files::TryReadAllBytes(dir / "plain"), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
    EXPECT_EQ(KindOf([&] { files::TryReadAllBytes(dir / "nope" / "x"); }), Kind::DirectoryNotFound);
    EXPECT_EQ(KindOf([&] { files::TryReadAllBytes(dir / "folder"); }), Kind::IO);
    std::string text;
    EXPECT_EQ(KindOf([&] { files::ReadAllBytes(dir / "missing"); }, &text), Kind::FileNotFound);
    // The whole message is compared here, so ReadAllBytes and MissingFileMessage must keep the
    // same wording.
    EXPECT_EQ(text, files::MissingFileMessage(dir / "missing"));

    // A taken name: false, and both files as they were.
    EXPECT_FALSE(files::TryRename(dir / "incoming", dir / "plain"));
    EXPECT_EQ(files::ReadAllText(dir / "plain"), "old");
    EXPECT_EQ(files::ReadAllText(dir / "incoming"), "new");
    // A missing source is an error, while a taken target is the answer false; callers can tell the
    // two apart.
    EXPECT_EQ(KindOf([&] { files::TryRename(dir / "missing", dir / "other"); }), Kind::FileNotFound);
    EXPECT_TRUE(files::TryRename(dir / "incoming", dir / "moved"));
    EXPECT_EQ(files::ReadAllText(dir / "moved"), "new");
    EXPECT_FALSE(files::Exists(dir / "incoming"));
}

TEST(EngineFiles, FoldersAreCreatedAndDeleted) {
    TempFolder dir;
    auto nested = dir / "a" / "b" / "c";
    // Creates a and b on the way to c.
    files::EnsureDirectory(nested);
    files::EnsureDirectory(nested);  // twice is fine
    EXPECT_TRUE(files::DirectoryExists(nested));
    EXPECT_FALSE(files::FileExists(nested));
    files::WriteAllText(nested / "f", "1");
    EXPECT_TRUE(files::Exists(nested / "f"));
    // Without the second argument only an empty folder may be deleted, and the refusal must leave
    // the contents alone, as the next delete relies on f being there.
    EXPECT_EQ(KindOf([&] { files::DeleteDirectory(dir / "a"); }), Kind::IO);  // not empty
    files::Delete(nested / "f");
    EXPECT_FALSE(files::Exists(nested / "f"));
    // Folders b and c are still inside, so true is needed to remove the whole tree.
    files::DeleteDirectory(dir / "a", true);
    EXPECT_FALSE(files::Exists(dir / "a"));
}

TEST(EngineFiles, AtomicReplaceKeepsModeOrMakesItOwnerOnly) {
    TempFolder dir;
    auto path = dir / "secret.json";
    files::WriteAllText(path, "old", {.atomicReplace = true, .ownerOnly = true});
    EXPECT_EQ(services_test::FileMode(path), 0600u);
    ::chmod(path.c_str(), 0640);
    // Without ownerOnly, the replacement has to take over the 0640 that the old file was given by
    // hand.
    files::WriteAllText(path, "new", {.atomicReplace = true});
    EXPECT_EQ(services_test::FileMode(path), 0640u);
    // An ordinary write with ownerOnly also tightens a file that already exists, from 0640 to
    // 0600.
    files::WriteAllText(path, "newer", {.ownerOnly = true});
    EXPECT_EQ(services_test::FileMode(path), 0600u);
    EXPECT_EQ(files::ReadAllText(path), "newer");
}

TEST(EngineFiles, AtomicWriteIntoUnwritableFolderFailsAndKeepsTheOldFile) {
    TempFolder dir;
    auto path = dir / "keep.txt";
    files::WriteAllText(path, "old contents");
    // Replacing a file atomically needs write access to its folder, which is taken away for this
    // call. The outcome comes back as a number: 0 if the write failed as IO, 1 for anything else,
    // success included.
    int rc = services_test::RunWithoutWriteAccess(dir.path(), [&] {
        return KindOf([&] { files::WriteAllText(path, "new", {.atomicReplace = true}); }) == Kind::IO ? 0 : 1;
    });
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(files::ReadAllText(path), "old contents");
    // The failed attempt must not leave a partly written file beside the old one.
    EXPECT_EQ(services_test::Entries(dir.path()), std::vector<std::string>{"keep.txt"});
}

TEST(EngineFiles, TextWriterFlushesEachLine) {
    TempFolder dir;
    auto path = dir / "lines.log";
    {
        // The inner scope ends this writer before the file is opened again for appending.
        engine::TextWriter writer(path);
        writer.WriteLine("first");
        EXPECT_EQ(files::ReadAllText(path), "first\n");  // visible while still open
        // Write adds no line end; the two pieces become one line when WriteLine is called with no
        // text.
        writer.Write("par");
        writer.Write("tial");
        writer.WriteLine();
        EXPECT_EQ(files::ReadAllText(path), "first\npartial\n");
        writer.Close();
        // Writing after Close is an error, not a silent loss of the line.
        EXPECT_THROW(writer.WriteLine("late"), sys::InvalidOperationException);
    }
    {
        engine::TextWriter again(path, engine::TextWriter::Mode::Append);
        again.WriteLine("third");
    }
    EXPECT_EQ(files::ReadAllText(path), "first\npartial\nthird\n");
    engine::TextWriter fresh(path);  // Create truncates
    // Nothing has been written through the new writer yet, so opening alone emptied the file.
    EXPECT_EQ(files::ReadAllText(path), "");
}
