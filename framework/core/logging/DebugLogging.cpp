/*
 * Puts a category filter in front of the engine's log handler and keeps log files beside it.
 * RegisterHandler gathers the known categories, builds a Handler around the engine's current
 * handler and then installs it, so forwarded messages reach the earlier one. A message logged
 * through a Category is first tested against flags cached in that Category; what passes goes
 * through the engine's logger to Handler::LogFormat, which looks in the table itself and writes.
 * One generation counter ties the caches to the table: it rises when a handler is installed or a
 * flags object is stored.
 */
#include "framework/core/logging/DebugLogging.hpp"

#include <execinfo.h>

#include <chrono>
#include <cstdlib>

#include "engine/core/services/application.hpp"
#include "engine/lang/errors.hpp"
#include "engine/lang/json.hpp"

namespace Quorvale {
namespace {

using Collections::Generic::HashSet;

struct Declaration {
    // The address identifies the entry: the destructor removes by it, so two categories with the
    // same name stay separate.
    const DebugLogging::Category* category;
    std::string name;
    std::string genericClassName;  // not empty: declared on a generic class
};

// The declared categories. Filled by static initialisation of the classes that log, so it is a
// function-local static that exists before the first of them.
struct Declarations {
    std::mutex mutex;
    std::vector<Declaration> list;
};

Declarations& AllDeclarations() {
    static Declarations* declarations = new Declarations();  // never destroyed: workers may log at exit
    return *declarations;
}

// The installed handler and the counter that invalidates the categories' cached flags. Every
// flags object that a table ever held is kept alive, so a cached pointer never dangles.
struct Installation {
    // Held for the whole of RegisterHandler and not recursive, so nothing called from there may
    // register again on the same thread; LogError would, Log does not.
    std::mutex registerMutex;
    // Guards the switch to a new handler and the filling of a category's cache, so that flags of a
    // replaced handler are not cached as those of the new one.
    std::mutex cacheMutex;
    std::shared_ptr<DebugLogging::Handler> handler;
    // The same object as handler above, readable without a lock on every log call; the shared
    // pointer is what owns it.
    std::atomic<DebugLogging::Handler*> raw{nullptr};
    // Starts at 1 while a Category's cachedGeneration_ starts at 0, so a fresh category cannot
    // match and must look its flags up.
    std::atomic<std::uint64_t> generation{1};
    std::mutex retainedMutex;
    std::vector<std::shared_ptr<DebugLogging::LogTypeFlags>> retained;
};

Installation& Installed() {
    static Installation* installation = new Installation();
    return *installation;
}

// Must run for each flags object before it enters a table. The list only grows, which is the price
// of handing out raw pointers that are read without a lock.
void Retain(const std::shared_ptr<DebugLogging::LogTypeFlags>& flags) {
    auto& inst = Installed();
    std::lock_guard lock(inst.retainedMutex);
    inst.retained.push_back(flags);
}

// Takes no lock, so it can be called while a handler's mutex_ is held.
void Invalidate() { Installed().generation.fetch_add(1, std::memory_order_acq_rel); }

// The cast keeps the low 32 bits, so the count wraps about every 49.7 days. Only differences
// between two counts have a meaning.
std::uint32_t SystemTickCount() {
    using namespace std::chrono;
    return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

std::string CurrentCallstack() {
    void* frames[64];
    const int count = backtrace(frames, 64);
    // Returns one allocated block holding all the strings, or null on failure. Hence the "?"
    // fallback and the single free, which accepts null.
    char** symbols = backtrace_symbols(frames, count);
    std::string text;
    // The first frames are this function and the handler itself.
    for (int i = 2; i < count; ++i) {
        if (!text.empty()) text += '\n';
        text += "  at ";
        text += symbols ? symbols[i] : "?";
    }
    std::free(symbols);
    return text;
}

}  // namespace

// ---- LogTypeFlags ------------------------------------------------------------------------------

void DebugLogging::LogTypeFlags::Set(LogType logType, bool enabled) noexcept {
    // With bits 23 (binary 10111), disabling type number 2 clears the value 4 and leaves 19;
    // enabling type number 3 adds 8 and gives 31.
    const std::uint32_t bit = 1u << static_cast<unsigned>(logType);
    // Atomic read-modify-write, so two threads changing different types at once do not lose each
    // other's bit. Cached pointers lead to this same object, so no Invalidate is needed.
    if (enabled) bits_.fetch_or(bit, std::memory_order_relaxed);
    else bits_.fetch_and(~bit, std::memory_order_relaxed);
}

void DebugLogging::LogTypeFlags::Add(const LogTypeFlags& other) noexcept {
    // A union: types already enabled stay enabled, for example 23 with 8 added becomes 31.
    bits_.fetch_or(other.enabledLogTypeBits(), std::memory_order_relaxed);
}

void DebugLogging::LogTypeFlags::Describe(sys::TypeBuilder<LogTypeFlags>& t) {
    t.Named("Quorvale.DebugLogging+LogTypeFlags", "Quorvale");
    t.Property("enabledLogTypeBits", &LogTypeFlags::enabledLogTypeBits, &LogTypeFlags::setEnabledLogTypeBits)
        .Name("enabledLogTypeBits");
}

// ---- categories ---------------------------------------------------------------------------------

DebugLogging::Category::Category(std::string name) : name_(std::move(name)) {
    auto& d = AllDeclarations();
    std::lock_guard lock(d.mutex);
    // Records the address of this object, which therefore must not move; copying is deleted in the
    // class.
    d.list.push_back({this, name_, {}});
}

DebugLogging::Category::Category(GenericTag, std::string className, std::string name) : name_(std::move(name)) {
    auto& d = AllDeclarations();
    std::lock_guard lock(d.mutex);
    d.list.push_back({this, name_, std::move(className)});
}

DebugLogging::Category::~Category() {
    auto& d = AllDeclarations();
    std::lock_guard lock(d.mutex);
    std::erase_if(d.list, [this](const Declaration& e) { return e.category == this; });
}

DebugLogging::Category DebugLogging::Category::OnGenericType(std::string className, std::string name) {
    // The returned temporary is built directly in the caller's object, so the address recorded by
    // the constructor is the final one.
    return Category(GenericTag{}, std::move(className), std::move(name));
}

sys::Event<const std::string&>& DebugLogging::onMissingCategoryAdded() {
    static auto* event = new sys::Event<const std::string&>();
    return *event;
}

HashSet<std::string> DebugLogging::Categories() {
    HashSet<std::string> set;
    set.Add(defaultCategory);
    set.Add(internalCategory);
    std::vector<Declaration> declared;
    {
        auto& d = AllDeclarations();
        std::lock_guard lock(d.mutex);
        // Works on a copy because the loop below logs, and whatever receives that message may
        // declare or destroy a category, which locks this non-recursive mutex.
        declared = d.list;
    }
    for (const auto& declaration : declared) {
        if (!declaration.genericClassName.empty()) {
            Log(internalCategory, LogType::Error,
                "Cannot specify category on a generic type (" + declaration.genericClassName + ")");
        } else if (declaration.name == defaultCategory || declaration.name == internalCategory) {
            // Both built-in names are already in the set; a declaration that reuses one is
            // reported and otherwise skipped.
            Log(internalCategory, LogType::Error, "Cannot use " + declaration.name + " as a category name");
        } else {
            set.Add(declaration.name);
        }
    }
    const sys::Type& marker = sys::TypeOf<IDebugLogType>();
    for (const sys::Type* type : sys::TypeRegistry::Instance().All()) {
        if (type->IsClass() && !type->IsGeneric() && marker.IsAssignableFrom(*type)) set.Add(GetLogCategory(*type));
    }
    return set;
}

std::string DebugLogging::GetLogCategory(const sys::Type& type) {
    if (!type.IsGeneric()) return type.FullName();
    // "Ns.Outer+Foo`1[[Arg, Module]]" -> "Ns.Foo`1": no arguments, no enclosing types.
    std::string name = type.FullName().substr(0, type.FullName().find('['));
    const std::size_t cut = name.find_last_of(".+");
    if (cut != std::string::npos) name = name.substr(cut + 1);
    return type.Namespace().empty() ? name : type.Namespace() + "." + name;
}

// ---- registration and logging -------------------------------------------------------------------

std::shared_ptr<DebugLogging::Handler> DebugLogging::RegisterHandler() {
    auto& inst = Installed();
    std::lock_guard lock(inst.registerMutex);
    // When some other handler has been put in front since, the cast yields null and a new Handler
    // is built that forwards to that one.
    if (auto current = std::dynamic_pointer_cast<Handler>(engine::Logger::GetLogHandler())) return current;
    auto categories = Categories();
    categories.Add(internalCategory);
    // The constructor may throw when a file cannot be created. Nothing has been installed at this
    // point, so the engine's handler stays in place.
    auto handler = std::make_shared<Handler>(categories);
    engine::Logger::SetLogHandler(handler);
    {
        // Pointer and generation change under the same lock that CachedFlags holds while it fills
        // a cache.
        std::lock_guard cacheLock(inst.cacheMutex);
        inst.handler = handler;
        inst.raw.store(handler.get(), std::memory_order_release);
        Invalidate();
    }
    // Type Log is not among the default flags, so with default settings this line reaches just the
    // complete files, and those only when they are switched on.
    Log(internalCategory, LogType::Log, "Registered handler");
    return handler;
}

const DebugLogging::LogTypeFlags* DebugLogging::CachedFlags(const Category& category, Handler& handler) {
    auto& inst = Installed();
    const std::uint64_t generation = inst.generation.load(std::memory_order_acquire);
    // The fast path: no lock and no string lookup while nothing has been stored or installed since
    // the cache was filled.
    if (category.cachedGeneration_.load(std::memory_order_acquire) == generation) {
        return category.cachedFlags_.load(std::memory_order_acquire);
    }
    std::lock_guard lock(inst.cacheMutex);
    // The caller read the handler before this lock was taken. If it has been replaced meanwhile,
    // null sends the message down the full path.
    if (inst.raw.load(std::memory_order_acquire) != &handler) return nullptr;
    // Read before the lookup on purpose: if the table changes right after FindFlags, the stamp is
    // already out of date and the next call looks again. Read afterwards, it could mark old flags
    // as current.
    const std::uint64_t now = inst.generation.load(std::memory_order_acquire);
    // The order here is cacheMutex, then the handler's mutex_, so code that holds mutex_ must not
    // wait for cacheMutex.
    const LogTypeFlags* flags = handler.FindFlags(category.Name());
    if (!flags) return nullptr;  // unknown yet: the full path reports it and stores flags
    // The pointer goes first, the generation second with release order: a reader that sees the
    // matching generation also sees the pointer that belongs to it.
    category.cachedFlags_.store(flags, std::memory_order_release);
    category.cachedGeneration_.store(now, std::memory_order_release);
    return flags;
}

bool DebugLogging::IsFiltered(const Category& category, LogType logType) {
    Handler* handler = Installed().raw.load(std::memory_order_acquire);
    if (!handler) return false;
    // The complete files take messages of disabled types as well, so while either is on nothing
    // may be dropped early.
    if (logAllMessagesToFile.load(std::memory_order_relaxed) ||
        logAllMessagesWithCallstackToFile.load(std::memory_order_relaxed)) {
        return false;
    }
    const LogTypeFlags* flags = CachedFlags(category, *handler);
    // Null means the category is not in the table yet; the message must go on so that
    // CategoryEnabled can warn and add it.
    if (!flags || flags->Get(logType)) return false;
    // Another handler may have been put in front since (a test's capture): then it decides.
    return engine::Logger::GetLogHandler().get() == handler;
}

void DebugLogging::Log(const Category& category, LogType logType, std::string_view message,
                       const engine::Object* context) {
    if (IsFiltered(category, logType)) return;
    engine::Logger::Log(logType, category.Name(), message, context);
}

void DebugLogging::Log(std::string_view category, LogType logType, std::string_view message,
                       const engine::Object* context) {
    // Plain text has no cache to consult, so the message goes to the engine at once and the
    // installed handler decides.
    engine::Logger::Log(logType, category, message, context);
}

namespace {
void RegisterForError() {
    try {
        DebugLogging::RegisterHandler();
    } catch (...) {
        // The files cannot be made: the engine's handler stays and still gets the error.
        engine::Debug::LogException(std::current_exception());
    }
}
}  // namespace

void DebugLogging::LogError(const Category& category, std::string_view message) {
    RegisterForError();
    Log(category, LogType::Error, message);
}

void DebugLogging::LogError(std::string_view category, std::string_view message) {
    RegisterForError();
    Log(category, LogType::Error, message);
}

void DebugLogging::LogException(const std::exception& exception, const engine::Object* context) {
    engine::Logger::LogException(exception, context);
}

void DebugLogging::LogException(std::exception_ptr exception, const engine::Object* context) {
    engine::Debug::LogException(std::move(exception), context);
}

std::string DebugLogging::FormatElapsed(std::uint32_t milliseconds) {
    // Widened to 64 bits before multiplying, as one hour (3,600,000 ms) is already 36,000,000,000
    // ticks. 61,500 ms comes out as "00:01:01.5000000".
    return sys::TimeSpan::FromTicks(static_cast<std::int64_t>(milliseconds) * sys::TimeSpan::TicksPerMillisecond)
        .ToString();
}

// ---- Handler ------------------------------------------------------------------------------------

DebugLogging::Handler::Handler(const HashSet<std::string>& categories, TickSource ticks)
    : ticks_(ticks ? std::move(ticks) : TickSource(&SystemTickCount)) {
    initialTickCount_ = ticks_();
    // Must be fetched before this object is installed; afterwards the engine would return this
    // handler and forwarding would call itself without end.
    defaultHandler_ = engine::Logger::GetLogHandler();
    const auto folder = engine::Application::PersistentDataPath();
    selectedMessagesWriter_ = std::make_unique<engine::TextWriter>(folder / SelectedFileName);
    allMessagesWriter_ = std::make_unique<engine::TextWriter>(folder / AllFileName);
    allMessagesWithCallstackWriter_ = std::make_unique<engine::TextWriter>(folder / AllWithCallstackFileName);
    for (const auto& category : categories) {
        // One object per category, since a shared one would let a change to one category alter the
        // others.
        auto flags = std::make_shared<LogTypeFlags>();
        Retain(flags);
        flagsByCategory_.SetItem(category, flags);
    }
}

DebugLogging::Handler::~Handler() = default;

std::string DebugLogging::Handler::ElapsedPart() {
    if (!logWithTimeStamp.load(std::memory_order_relaxed)) return {};
    std::string part = "[";
    // Unsigned subtraction stays right across one wrap of the counter: from 4294967290 to 10 gives
    // 16 ms.
    part += FormatElapsed(ticks_() - initialTickCount_);
    part += "] ";
    return part;
}

std::string DebugLogging::Handler::GenerateLogString(LogType logType, const std::string& format,
                                                     const std::vector<std::string>& args) {
    std::string line = ElapsedPart();
    line += '[';
    line += engine::LogTypeName(logType);
    line += "] ";
    // Without arguments the text is used as it is, so braces in a category name or an exception
    // message are not read as placeholders.
    line += args.empty() ? format : engine::FormatLogText(format, args);
    return line;
}

// Called with mutex_ held, which keeps a line and its call stack next to each other. An empty call
// stack is still written, as a blank line.
void DebugLogging::Handler::LogToAllFileWriters(const std::string& line, const std::string& callstack) {
    try {
        if (logAllMessagesToFile.load(std::memory_order_relaxed)) allMessagesWriter_->WriteLine(line);
        if (logAllMessagesWithCallstackToFile.load(std::memory_order_relaxed)) {
            allMessagesWithCallstackWriter_->WriteLine(line);
            allMessagesWithCallstackWriter_->WriteLine(callstack);
        }
    } catch (...) {
        // A full disk must not take the caller down; there is nowhere left to report it.
    }
}

const DebugLogging::LogTypeFlags* DebugLogging::Handler::FindFlags(const std::string& category) {
    // The mutex is recursive because CategoryEnabled calls this while holding it. The returned
    // pointer may be used after unlocking, as stored flags are retained.
    std::lock_guard lock(mutex_);
    std::shared_ptr<LogTypeFlags> flags;
    if (flagsByCategory_.TryGetValue(category, flags)) return flags.get();
    // Categories first met in a message are stored under a prefixed key: "Foo" is found as
    // "<Uncategorised>.Foo". An exact entry wins over it.
    if (flagsByCategory_.TryGetValue(defaultCategory + "." + category, flags)) return flags.get();
    return nullptr;
}

bool DebugLogging::Handler::CategoryEnabled(const std::string& category, LogType logType) {
    std::lock_guard lock(mutex_);
    if (const LogTypeFlags* flags = FindFlags(category)) return flags->Get(logType);
    const std::string key = defaultCategory + "." + category;
    const std::string warning = "Ignoring invalid category '" + category + "'.";
    try {
        // Sent straight to the wrapped handler; going through the engine's logger would enter this
        // handler again.
        defaultHandler_->LogFormat(LogType::Warning, nullptr, warning, {});
    } catch (...) {
    }
    LogToAllFileWriters(GenerateLogString(LogType::Warning, warning, {}),
                        logAllMessagesWithCallstackToFile.load(std::memory_order_relaxed) ? CurrentCallstack()
                                                                                           : std::string());
    auto flags = std::make_shared<LogTypeFlags>();
    Retain(flags);
    // Storing the entry makes the warning a one-time event, as the next message finds it through
    // the prefixed key. The new flags hold the default bits.
    flagsByCategory_.SetItem(key, flags);
    Invalidate();
    // Raised after the entry is stored and with mutex_ still held, so a listener on this thread
    // can already look the key up, but a slow one holds up other logging threads.
    onMissingCategoryAdded().Raise(key);
    return flags->Get(logType);
}

void DebugLogging::Handler::LogFormat(LogType logType, const engine::Object* context, const std::string& format,
                                      const std::vector<std::string>& args) {
    // Held to the end, so messages from several threads appear in the same order in each file.
    std::lock_guard lock(mutex_);
    const std::string callstack =
        logAllMessagesWithCallstackToFile.load(std::memory_order_relaxed) ? CurrentCallstack() : std::string();
    // A tagged message arrives as "{0}: {1}" (category, text), an untagged one as "{0}" (text).
    const std::string& category = args.size() >= 2 ? args[0] : defaultCategory;
    // Taken once, so the forwarded message and the file line carry the same time;
    // GenerateLogString would read the clock again.
    const std::string elapsed = ElapsedPart();
    std::string line = elapsed;
    line += '[';
    line += engine::LogTypeName(logType);
    line += "] ";
    line += args.empty() ? format : engine::FormatLogText(format, args);
    if (CategoryEnabled(category, logType)) {
        try {
            // The time goes in front of the format, for example "[00:00:01.5000000] {0}: {1}", and
            // the arguments pass unchanged. A failure here is swallowed so that the files still
            // get the line.
            defaultHandler_->LogFormat(logType, context, elapsed + format, args);
        } catch (...) {
        }
        if (logSelectedMessagesToFile.load(std::memory_order_relaxed)) {
            try {
                selectedMessagesWriter_->WriteLine(line);
            } catch (...) {
            }
        }
    }
    // Outside the category test: the complete files also record messages whose type is disabled.
    LogToAllFileWriters(line, callstack);
}

void DebugLogging::Handler::LogException(const std::exception& exception, const engine::Object* context) {
    std::lock_guard lock(mutex_);
    try {
        // Exceptions are forwarded without asking any category.
        defaultHandler_->LogException(exception, context);
    } catch (...) {
    }
    const std::string line = GenerateLogString(LogType::Exception, exception.what(), {});
    if (logSelectedMessagesToFile.load(std::memory_order_relaxed)) {
        try {
            selectedMessagesWriter_->WriteLine(line);
        } catch (...) {
        }
    }
    // C++ exceptions carry no stack trace of their own.
    LogToAllFileWriters(line, std::string());
}

void DebugLogging::Handler::EnableCategory(const std::string& category, std::shared_ptr<LogTypeFlags> flags,
                                           bool additive) {
    if (!flags) throw sys::ArgumentNullException("flags");
    std::lock_guard lock(mutex_);
    if (additive) {
        // Changes the stored object in place, so cached pointers see the new bits without an
        // Invalidate.
        flagsByCategory_.Item(category)->Add(*flags);
        return;
    }
    // Has to come before the move below, which leaves flags null. The replaced object stays
    // retained too, for threads that have already loaded its pointer.
    Retain(flags);
    flagsByCategory_.SetItem(category, std::move(flags));
    // The category now has a different object, so caches that point to the old one must be
    // refilled.
    Invalidate();
}

std::shared_ptr<DebugLogging::LogTypeFlags> DebugLogging::Handler::Manipulator::GetLogTypeFlagsForCategory(
    const std::string& category) const {
    std::lock_guard lock(handler->mutex_);
    // Bits changed on the returned object take effect at once, with no call to
    // SetLogTypeFlagsForCategory.
    return handler->flagsByCategory_.Item(category);
}

void DebugLogging::Handler::Manipulator::SetLogTypeFlagsForCategory(const std::string& category,
                                                                    std::shared_ptr<LogTypeFlags> flags) {
    handler->EnableCategory(category, std::move(flags), false);
}

// Creating one installs the handler if needed, and fails when that fails. Members are initialised
// in declaration order, so handler is ready before handlerManipulator copies it, and Categories
// reports refused names with the handler already installed.
DebugLogging::Manipulator::Manipulator()
    : handler(RegisterHandler()), handlerManipulator(handler), allCategories(Categories()) {}

}  // namespace Quorvale
