#pragma once
// A move-only token for a counted hold: an input block, a camera's disable handle, a loading
// screen's hold. Its release runs once: at Dispose, or when the token ends (or is assigned over)
// while still holding, so a token dropped on an error path gives its hold back.
#include <functional>
#include <utility>

namespace Quorvale {

class ReleaseToken {
public:
    static constexpr const char* AlreadyDisposedMessage = "DisableHandle has already been disposed";

    ReleaseToken() = default;  // holds nothing
    explicit ReleaseToken(std::function<void()> release) : release_(std::move(release)) {}
    ReleaseToken(ReleaseToken&& other) noexcept : release_(std::exchange(other.release_, nullptr)) {}
    ReleaseToken& operator=(ReleaseToken&& other) noexcept;
    ReleaseToken(const ReleaseToken&) = delete;
    ReleaseToken& operator=(const ReleaseToken&) = delete;
    ~ReleaseToken() { Release(); }

    // Gives the hold back. A token that holds nothing (disposed, released, moved from) raises an
    // invalid-operation error "DisableHandle has already been disposed".
    void Dispose();
    // Gives the hold back when it still holds; a release that throws is logged, never thrown.
    void Release() noexcept;
    bool Disposed() const noexcept { return !release_; }

private:
    std::function<void()> release_;
};

}  // namespace Quorvale
