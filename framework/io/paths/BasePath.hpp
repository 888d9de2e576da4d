#pragma once
// Typed file locations. A path fixes its directory separator, checks its text once when it is
// made and is immutable afterwards, so paths may be shared between threads. Two paths are equal
// when they are of the same type and their texts match ignoring case; comparing paths of two
// types is an error rather than a quiet false.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Quorvale::Io::Path {

// Marker of the path family; declares nothing.
template <class T>
class IPathManipulation {};

class BasePath {
public:
    static constexpr char16_t LinuxDirectorySeparator = u'/';
    static constexpr char16_t WindowsDirectorySeparator = u'\\';

    class Manipulator {
    public:
        static std::string GetAsString(const BasePath& path) { return path.pathString; }
    };

    virtual ~BasePath() = default;

    char16_t DirectorySeparator() const noexcept { return directorySeparator; }
    const std::string& PathString() const noexcept { return pathString; }
    // The full name of the run-time path type ("Quorvale.Io.Path.SystemPath").
    virtual const char* PathTypeName() const noexcept = 0;

    // False for an absent path; paths of two types: an ArgumentException.
    bool Equals(const BasePath* other) const;
    bool Equals(const BasePath& other) const;
    std::size_t GetHashCode() const;
    // Order of the texts ignoring case; paths of two types: an ArgumentException.
    int CompareTo(const BasePath& other) const;
    // "[" + type name + ": " + text + "]".
    std::string ToString() const;

    bool operator==(const BasePath& other) const { return Equals(other); }

    std::string CombinePathStrings(const BasePath& other) const;
    // The text before the last separator; empty when there is none.
    std::string GetDirectoryString() const;
    // The text + "." + a random non-negative 31-bit number (see TemporaryNumbers).
    std::string GetTemporaryPathString() const;
    // The text cut at every separator; empty pieces stay.
    std::vector<std::string> Split() const;
    std::string GetFilename() const;
    std::string GetFilenameMinusExtension() const;

protected:
    // Stores the separator, then the checked text. The checks of the concrete type are chosen by
    // rejectEmpty (absolute paths) and reported with typeName, since a constructor cannot reach
    // the override of a type still being built.
    BasePath(char16_t separator, const std::string& text, const char* typeName, bool rejectEmpty);

    static std::string ValidateAndFixupPathString(char16_t separator, const std::string& text, const char* typeName,
                                                  bool rejectEmpty);

private:
    char16_t directorySeparator;
    std::string pathString;
};

// The numbers that name temporary siblings: one generator for the process, seeded once from the
// system's entropy and guarded by a lock, so two names asked for in the same instant differ. A
// name can still repeat by chance; whoever creates the file creates it exclusively and asks
// again when the name is taken.
class TemporaryNumbers {
public:
    static std::int32_t Next();
    // Tests: replaces the generator until Reset (an empty function also resets).
    static void SetSource(std::function<std::int32_t()> source);
    static void Reset();
};

class BaseRelativePath : public BasePath {
protected:
    BaseRelativePath(char16_t separator, const std::string& text, const char* typeName)
        : BasePath(separator, text, typeName, false) {}
};

template <class TPath>
class BaseRelativePathOf : public BaseRelativePath {
protected:
    using BaseRelativePath::BaseRelativePath;
};

// Absolute paths: never empty, the platform's separator, and every manipulation returns the
// concrete type.
template <class TPath>
class BaseAbsolutePath : public BasePath {
public:
    virtual TPath CreatePathFromString(const std::string& text) const = 0;

    TPath Append(const BaseRelativePath& relativePath) const {
        return CreatePathFromString(CombinePathStrings(relativePath));
    }
    TPath AppendRelativePath(const std::string& text) const;
    // A sibling named like the file with "." and a random number appended.
    TPath CreateTemporary() const { return CreatePathFromString(GetTemporaryPathString()); }
    // The folder; a text without a separator has none, which is an ArgumentException.
    TPath GetDirectory() const { return CreatePathFromString(GetDirectoryString()); }

protected:
    BaseAbsolutePath(const std::string& text, const char* typeName)
        : BasePath(LinuxDirectorySeparator, text, typeName, true) {}
};

}  // namespace Quorvale::Io::Path

template <>
struct std::hash<Quorvale::Io::Path::BasePath> {
    std::size_t operator()(const Quorvale::Io::Path::BasePath& path) const { return path.GetHashCode(); }
};
