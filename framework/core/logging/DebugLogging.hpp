#pragma once
// Category logging. Every message of the program goes through one category log handler that sits
// in front of the engine's log handler: a category enables a set of log types (by default Error,
// Assert, Warning and Exception), and only what passes goes on to the engine's log; everything is
// also written to the complete log files in the persistent data folder.
//
// Declaring a category and logging through it:
//
//     class SceneManager {
//     public:
//         static inline const DebugLogging::Category LogCategory{"Quorvale.SceneManager"};
//         void Load() {
//             DebugLogging::LogWarning(LogCategory, "Scene is already loading");
//             DebugLogging::LogFormat(LogCategory, LogType::Log, "Loaded {0} in {1}", name, seconds);
//         }
//     };
//
// A message whose log type the category does not enable is dropped before its text is formatted
// (unless a complete file is being written). Log calls are safe from any thread.
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/content/files.hpp"
#include "engine/core/services/log.hpp"
#include "engine/lang/event.hpp"
#include "engine/lang/text.hpp"
#include "engine/lang/types.hpp"
#include "framework/collections/generic/Dictionary.hpp"
#include "framework/collections/generic/HashSet.hpp"

namespace Quorvale {

using LogType = engine::LogType;

// A class that implements this logs under its own full type name (registered types only).
class IDebugLogType {
public:
    virtual ~IDebugLogType() = default;
    static void Describe(sys::TypeBuilder<IDebugLogType>& t) { t.Named("Quorvale.IDebugLogType", "Quorvale"); }
};

class DebugLogging {
public:
    class Handler;
    class Manipulator;
    class Category;

    static inline const std::string defaultCategory = "<Uncategorised>";
    static inline const std::string internalCategory = "Quorvale.DebugLogging";

    // Read at every log call (from any thread), so a change takes effect at the next message.
    static inline std::atomic<bool> logWithTimeStamp{false};
    static inline std::atomic<bool> logSelectedMessagesToFile{true};
    static inline std::atomic<bool> logAllMessagesToFile{false};
    static inline std::atomic<bool> logAllMessagesWithCallstackToFile{false};

    static inline const char* const SelectedFileName = "SelectedDebugLogging.log";
    static inline const char* const AllFileName = "AllDebugLogging.log";
    static inline const char* const AllWithCallstackFileName = "AllDebugLogging+Callstack.log";

    // Raised with the stored key when an unknown category is first seen.
    static sys::Event<const std::string&>& onMissingCategoryAdded();

    // Which log types a category passes; bit n set = log type n enabled. The bits may be read by
    // one thread while another changes them.
    class LogTypeFlags {
    public:
        static constexpr std::uint32_t DefaultBits = 23;  // Error, Assert, Warning, Exception

        LogTypeFlags() = default;
        explicit LogTypeFlags(std::uint32_t bits) : bits_(bits) {}
        LogTypeFlags(const LogTypeFlags& other) : bits_(other.enabledLogTypeBits()) {}
        LogTypeFlags& operator=(const LogTypeFlags& other) {
            setEnabledLogTypeBits(other.enabledLogTypeBits());
            return *this;
        }
        virtual ~LogTypeFlags() = default;

        std::uint32_t enabledLogTypeBits() const noexcept { return bits_.load(std::memory_order_relaxed); }
        void setEnabledLogTypeBits(std::uint32_t bits) noexcept { bits_.store(bits, std::memory_order_relaxed); }

        bool Get(LogType logType) const noexcept {
            return (enabledLogTypeBits() >> static_cast<unsigned>(logType)) & 1u;
        }
        void Set(LogType logType, bool enabled) noexcept;
        void Add(const LogTypeFlags& other) noexcept;

        virtual bool Equals(const LogTypeFlags& other) const noexcept {
            return enabledLogTypeBits() == other.enabledLogTypeBits();
        }
        virtual std::size_t GetHashCode() const noexcept { return std::hash<std::uint32_t>{}(enabledLogTypeBits()); }
        virtual std::string ToString() const { return std::to_string(enabledLogTypeBits()); }
        virtual std::shared_ptr<LogTypeFlags> Clone() const { return std::make_shared<LogTypeFlags>(*this); }

        friend bool operator==(const LogTypeFlags& a, const LogTypeFlags& b) { return a.Equals(b); }

        static void Describe(sys::TypeBuilder<LogTypeFlags>& t);

    private:
        std::atomic<std::uint32_t> bits_{DefaultBits};
    };

    // A declared category: a static member of the class that logs under it. Declaring one adds
    // its name to the known categories; it also remembers where its flags are so that a filtered
    // message costs a few loads.
    class Category {
    public:
        explicit Category(std::string name);
        // A declaration on a generic class: refused (logged as an error when categories are
        // gathered), and messages under it are checked against the name like any other text.
        static Category OnGenericType(std::string className, std::string name);

        ~Category();  // no longer declared
        Category(const Category&) = delete;
        Category& operator=(const Category&) = delete;

        const std::string& Name() const noexcept { return name_; }
        operator const std::string&() const noexcept { return name_; }

    private:
        friend class DebugLogging;
        struct GenericTag {};
        Category(GenericTag, std::string className, std::string name);

        std::string name_;
        mutable std::atomic<std::uint64_t> cachedGeneration_{0};
        mutable std::atomic<const LogTypeFlags*> cachedFlags_{nullptr};
    };

    // ---- the handler -----------------------------------------------------------------------

    // The installed handler; made and installed on first call. Returns the one already installed
    // when the engine's current handler is one.
    static std::shared_ptr<Handler> RegisterHandler();
    // The known categories: a new set each time (declared categories, classes implementing
    // IDebugLogType, the default and internal categories).
    static Collections::Generic::HashSet<std::string> Categories();

    // A type's category name: its full name; a generic type's own name with "`" and its arity,
    // without arguments.
    static std::string GetLogCategory(const sys::Type& type);
    template <class T>
    static std::string GetLogCategory() {
        return GetLogCategory(sys::TypeOf<T>());
    }
    // The category of the object's run-time type.
    template <class T>
    static std::string GetLogCategory(const T& logObject) {
        auto [type, exact] = sys::DynamicTypeOf<T>(logObject);
        return GetLogCategory(type ? *type : sys::TypeOf<T>());
    }

    // ---- logging ---------------------------------------------------------------------------

    static void Log(const Category& category, LogType logType, std::string_view message,
                    const engine::Object* context = nullptr);
    static void Log(std::string_view category, LogType logType, std::string_view message,
                    const engine::Object* context = nullptr);
    static void Log(const Category& category, std::string_view message) { Log(category, LogType::Log, message); }
    static void LogWarning(const Category& category, std::string_view message) {
        Log(category, LogType::Warning, message);
    }
    static void LogWarning(std::string_view category, std::string_view message) {
        Log(category, LogType::Warning, message);
    }
    // Registers the handler first (so errors always reach the files), then logs an Error.
    static void LogError(const Category& category, std::string_view message);
    static void LogError(std::string_view category, std::string_view message);

    // Composite format ("{0}", "{1:F2}", sys::Format); formatted only when the message is wanted.
    template <class... Args>
    static void LogFormat(const Category& category, LogType logType, std::string_view format, const Args&... args) {
        if (IsFiltered(category, logType)) return;
        Log(category, logType, sys::Format(format, args...));
    }

    // Through the engine's log, with the context object when one is given; does not register the
    // handler.
    static void LogException(const std::exception& exception, const engine::Object* context = nullptr);
    static void LogException(std::exception_ptr exception, const engine::Object* context = nullptr);

    // True when a message of this type under this category would reach no file and not the
    // engine's log: the handler is installed, no complete file is being written and the category
    // does not enable the type.
    static bool IsFiltered(const Category& category, LogType logType);

    // "hh:mm:ss", days and "." in front from one day on, "." and seven digits when the
    // milliseconds are not zero.
    static std::string FormatElapsed(std::uint32_t milliseconds);

private:
    static const LogTypeFlags* CachedFlags(const Category& category, Handler& handler);
};

// Keeps the three log files and the category table. Every operation takes the handler's lock:
// file and network workers log too, and the user configuration changes the table meanwhile.
class DebugLogging::Handler : public engine::ILogHandler {
public:
    using TickSource = std::function<std::uint32_t()>;

    // Creates the three files (empty) in the persistent data folder; a file that cannot be
    // created is an IOException and nothing is installed. The tick source (milliseconds) is the
    // system's by default.
    explicit Handler(const Collections::Generic::HashSet<std::string>& categories, TickSource ticks = {});
    ~Handler() override;

    void LogFormat(LogType logType, const engine::Object* context, const std::string& format,
                   const std::vector<std::string>& args) override;
    void LogException(const std::exception& exception, const engine::Object* context) override;

    // additive: OR the bits into the stored flags (the category must exist); otherwise the given
    // object replaces the stored one (or is added under a new category).
    void EnableCategory(const std::string& category, std::shared_ptr<LogTypeFlags> flags, bool additive);
    bool CategoryEnabled(const std::string& category, LogType logType);

    // The line for a message: the elapsed-time part (while time stamps are on), "[" + type + "] "
    // and the message.
    std::string GenerateLogString(LogType logType, const std::string& format, const std::vector<std::string>& args);

    class Manipulator {
    public:
        explicit Manipulator(std::shared_ptr<Handler> handler) : handler(std::move(handler)) {}
        // The stored object itself; KeyNotFoundException for a category the handler does not hold.
        std::shared_ptr<LogTypeFlags> GetLogTypeFlagsForCategory(const std::string& category) const;
        void SetLogTypeFlagsForCategory(const std::string& category, std::shared_ptr<LogTypeFlags> flags);

        std::shared_ptr<Handler> handler;
    };

    const std::shared_ptr<engine::ILogHandler>& DefaultHandler() const noexcept { return defaultHandler_; }

private:
    friend class DebugLogging;
    const LogTypeFlags* FindFlags(const std::string& category);
    const LogTypeFlags& FlagsOrDefault(const std::string& category);
    void LogToAllFileWriters(const std::string& line, const std::string& callstack);
    std::string ElapsedPart();

    std::recursive_mutex mutex_;
    std::unique_ptr<engine::TextWriter> selectedMessagesWriter_;
    std::unique_ptr<engine::TextWriter> allMessagesWriter_;
    std::unique_ptr<engine::TextWriter> allMessagesWithCallstackWriter_;
    std::shared_ptr<engine::ILogHandler> defaultHandler_;
    Collections::Generic::Dictionary<std::string, std::shared_ptr<LogTypeFlags>> flagsByCategory_;
    TickSource ticks_;
    std::uint32_t initialTickCount_ = 0;
};

// What the user configuration holds to read and change the category settings.
class DebugLogging::Manipulator {
public:
    Manipulator();
    std::shared_ptr<LogTypeFlags> GetLogTypeFlagsForCategory(const std::string& category) const {
        return handlerManipulator.GetLogTypeFlagsForCategory(category);
    }
    void SetLogTypeFlagsForCategory(const std::string& category, std::shared_ptr<LogTypeFlags> flags) {
        handlerManipulator.SetLogTypeFlagsForCategory(category, std::move(flags));
    }

    std::shared_ptr<Handler> handler;
    Handler::Manipulator handlerManipulator;
    Collections::Generic::HashSet<std::string> allCategories;  // as gathered when this was made
};

}  // namespace Quorvale
