/*
 * Checks, compares, joins and cuts path texts. Construction sends the text through one check that
 * also turns both kinds of slash into the path's own separator, so the later methods look for a
 * single separator and need no checks of their own. Joining and cutting return plain strings,
 * which the absolute paths turn back into typed paths through the same check. Equality, hash and
 * order share one lower-casing, and temporary names draw on one locked generator.
 */
#include "framework/io/paths/Paths.hpp"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <random>

#include "engine/core/services/application.hpp"
#include "engine/lang/errors.hpp"
#include "framework/io/files/File.hpp"

namespace Quorvale::Io::Path {
namespace {

std::string Lower(const std::string& text) {
    std::string out = text;
    // Works byte by byte, so in the default C locale only A to Z change and accented UTF-8 letters
    // stay case-sensitive. The unsigned char parameter matters: std::tolower is undefined for
    // negative values.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string SeparatorText(char16_t separator) {
    if (separator < 0x80) return std::string(1, static_cast<char>(separator));
    // Outside ASCII: the UTF-8 form of the code unit.
    std::string out;
    // Construction accepts only the two slashes, so this part serves the text of its error
    // message. Example: 0xE9 gives the bytes C3 A9, and 0x20AC gives E2 82 AC.
    if (separator < 0x800) {
        out += static_cast<char>(0xC0 | (separator >> 6));
    } else {
        out += static_cast<char>(0xE0 | (separator >> 12));
        out += static_cast<char>(0x80 | ((separator >> 6) & 0x3F));
    }
    out += static_cast<char>(0x80 | (separator & 0x3F));
    return out;
}

// The only character the platform's file system refuses in a path.
bool HasInvalidCharacters(const std::string& text) { return text.find('\0') != std::string::npos; }

void CheckSameType(const BasePath& a, const BasePath& b, const std::string& message) {
    // Compares run-time types, so a KilnPath and a ResourcesPath count as different although one
    // derives from the other.
    if (typeid(a) != typeid(b)) throw sys::ArgumentException(message);
}

struct Generator {
    std::mutex lock;
    std::mt19937 random{std::random_device{}()};
    std::function<std::int32_t()> source;
};

Generator& TheGenerator() {
    // Created and seeded on first use; the language makes that first initialisation thread-safe.
    static Generator generator;
    return generator;
}

}  // namespace

BasePath::BasePath(char16_t separator, const std::string& text, const char* typeName, bool rejectEmpty)
    : directorySeparator(separator), pathString(ValidateAndFixupPathString(separator, text, typeName, rejectEmpty)) {}

std::string BasePath::ValidateAndFixupPathString(char16_t separator, const std::string& text, const char* typeName,
                                                 bool rejectEmpty) {
    // Relative paths pass false for rejectEmpty and may therefore be empty.
    if (rejectEmpty && text.empty())
        throw sys::ArgumentException(std::string("Cannot specify empty strings when using path-type ") + typeName);
    if (HasInvalidCharacters(text)) throw sys::ArgumentException("Path '" + text + "' has invalid path-characters.");
    std::string fixed = text;
    // With '/' as separator, "a\b/c" becomes "a/b/c". Repeated separators are not merged, so
    // "a//b" stays as it is.
    if (separator == WindowsDirectorySeparator) {
        std::replace(fixed.begin(), fixed.end(), '/', '\\');
    } else if (separator == LinuxDirectorySeparator) {
        std::replace(fixed.begin(), fixed.end(), '\\', '/');
    } else {
        throw sys::ArgumentException("Invalid directory separator '" + SeparatorText(separator) +
                                     "' specified for path-type " + typeName);
    }
    return fixed;
}

bool BasePath::Equals(const BasePath* other) const { return other != nullptr && Equals(*other); }

bool BasePath::Equals(const BasePath& other) const {
    CheckSameType(*this, other, "Cannot test whether paths are equal because they're of different types.");
    return Lower(pathString) == Lower(other.pathString);
}

// Hashes the same lower-cased text that Equals compares, so "A/b" and "a/B" land in the same
// bucket. A change to one must be made to the other.
std::size_t BasePath::GetHashCode() const { return std::hash<std::string>{}(Lower(pathString)); }

int BasePath::CompareTo(const BasePath& other) const {
    CheckSameType(
        *this, other,
        std::string("Cannot compare path of type: ") + PathTypeName() + ": with path of type: " + other.PathTypeName());
    int order = Lower(pathString).compare(Lower(other.pathString));
    // std::string::compare promises only a sign, so the result is narrowed to -1, 0 or 1.
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

std::string BasePath::ToString() const { return std::string("[") + PathTypeName() + ": " + pathString + "]"; }

std::string BasePath::CombinePathStrings(const BasePath& other) const {
    // The separator is added unconditionally: "a" joined with an empty path gives "a/".
    return pathString + SeparatorText(directorySeparator) + other.pathString;
}

std::string BasePath::GetDirectoryString() const {
    std::size_t at = pathString.rfind(SeparatorText(directorySeparator));
    // "a/b/c.txt" gives "a/b"; "/c.txt" gives an empty text, just as a text without a separator
    // does.
    return at == std::string::npos ? std::string() : pathString.substr(0, at);
}

std::string BasePath::GetTemporaryPathString() const {
    return pathString + "." + std::to_string(TemporaryNumbers::Next());
}

std::vector<std::string> BasePath::Split() const {
    std::vector<std::string> pieces;
    const std::string separator = SeparatorText(directorySeparator);
    std::size_t start = 0;
    // "a//b" gives "a", "" and "b". The rest after the last separator is always added, so even an
    // empty text yields one piece.
    for (;;) {
        std::size_t at = pathString.find(separator, start);
        if (at == std::string::npos) {
            pieces.push_back(pathString.substr(start));
            return pieces;
        }
        pieces.push_back(pathString.substr(start, at - start));
        start = at + separator.size();
    }
}

std::string BasePath::GetFilename() const {
    const std::string separator = SeparatorText(directorySeparator);
    std::size_t at = pathString.rfind(separator);
    return at == std::string::npos ? pathString : pathString.substr(at + separator.size());
}

std::string BasePath::GetFilenameMinusExtension() const {
    std::string name = GetFilename();
    // Searches the file name alone, so dots in folder names do not count. "x.tar.gz" gives
    // "x.tar", and ".cfg" gives an empty text.
    std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::int32_t TemporaryNumbers::Next() {
    Generator& generator = TheGenerator();
    std::lock_guard<std::mutex> guard(generator.lock);
    // The source runs while the lock is held, so it must not call TemporaryNumbers itself: the
    // mutex is not recursive.
    if (generator.source) return generator.source();
    return std::uniform_int_distribution<std::int32_t>(0, INT32_MAX)(generator.random);
}

void TemporaryNumbers::SetSource(std::function<std::int32_t()> source) {
    Generator& generator = TheGenerator();
    std::lock_guard<std::mutex> guard(generator.lock);
    generator.source = std::move(source);
}

// Clears the replacement only; the random generator is not reseeded and carries on with its
// sequence.
void TemporaryNumbers::Reset() { SetSource(nullptr); }

SystemPath SystemPath::PersistentDataPath() {
    SystemPath path(engine::Application::PersistentDataPath().string());
    Directory::EnsureExists(path);
    return path;
}

std::string ResourcesPath::Manipulator::GetAsString(const ResourcesPath& path) {
    const std::string name = path.GetFilenameMinusExtension();
    const std::vector<std::string> pieces = path.Split();
    const std::string separator(1, static_cast<char>(path.DirectorySeparator()));
    // Starts at the piece before the file name and walks backwards, so the innermost matching
    // folder wins and a file called "Resources" is not taken for one. Split returns at least one
    // piece, so the subtraction cannot wrap.
    for (std::size_t i = pieces.size() - 1; i-- > 0;) {
        if (Lower(pieces[i]) != resourcesString) continue;
        std::string result;
        // Stops before the last piece, because name supplies it without its extension.
        // "Assets/Resources/A/resources/B/x.png" matches at index 3, collects "B/" and returns
        // "B/x".
        for (std::size_t j = i + 1; j + 1 < pieces.size(); ++j) result += pieces[j] + separator;
        return result + name;
    }
    throw sys::InvalidOperationException("Specified path does not contain a 'Resources' folder - " + path.PathString());
}

}  // namespace Quorvale::Io::Path
