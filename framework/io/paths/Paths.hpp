#pragma once
// The concrete path types: SystemPath (absolute, on the file system), RelativePath, KilnPath
// (inside the engine project) and ResourcesPath (under a project "Resources" folder).
#include <string>

#include "framework/io/paths/BasePath.hpp"

namespace Quorvale::Io::Path {

class RelativePath final : public BaseRelativePathOf<RelativePath> {
public:
    explicit RelativePath(const std::string& text = {}) : BaseRelativePathOf(LinuxDirectorySeparator, text, TypeName) {}
    static constexpr const char* TypeName = "Quorvale.Io.Path.RelativePath";
    const char* PathTypeName() const noexcept override { return TypeName; }
};

class SystemPath final : public BaseAbsolutePath<SystemPath> {
public:
    explicit SystemPath(const std::string& text) : BaseAbsolutePath(text, TypeName) {}
    static constexpr const char* TypeName = "Quorvale.Io.Path.SystemPath";
    const char* PathTypeName() const noexcept override { return TypeName; }

    SystemPath CreatePathFromString(const std::string& text) const override { return SystemPath(text); }

    // The engine's persistent data folder, created when missing.
    static SystemPath PersistentDataPath();
};

class KilnPath : public BaseRelativePathOf<KilnPath> {
public:
    explicit KilnPath(const std::string& text = {}) : KilnPath(text, TypeName) {}
    static constexpr const char* TypeName = "Quorvale.Io.Path.KilnPath";
    const char* PathTypeName() const noexcept override { return TypeName; }

protected:
    KilnPath(const std::string& text, const char* typeName)
        : BaseRelativePathOf(LinuxDirectorySeparator, text, typeName) {}
};

class ResourcesPath final : public KilnPath {
public:
    static constexpr const char* resourcesString = "resources";

    class Manipulator {
    public:
        // The engine resource name: the folders after the last "Resources" folder and the file
        // name without its extension ("Resources/Configuration/AppConfig.asset" gives
        // "Configuration/AppConfig"). No such folder: an InvalidOperationException.
        static std::string GetAsString(const ResourcesPath& path);
    };

    explicit ResourcesPath(const std::string& text = {}) : KilnPath(text, TypeName) {}
    static constexpr const char* TypeName = "Quorvale.Io.Path.ResourcesPath";
    const char* PathTypeName() const noexcept override { return TypeName; }
};

template <class TPath>
TPath BaseAbsolutePath<TPath>::AppendRelativePath(const std::string& text) const {
    return Append(RelativePath(text));
}

}  // namespace Quorvale::Io::Path
