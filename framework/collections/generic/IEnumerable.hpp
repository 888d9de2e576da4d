#pragma once
// The framework sequence interfaces. A sequence hands out an enumerator (MoveNext/Current);
// range-for works on any IEnumerable and disposes the enumerator on every way out of the loop.
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace Quorvale::Collections::Generic {

template <class TItem>
class IEnumerator {
public:
    virtual ~IEnumerator() = default;
    // Valid after a MoveNext that returned true.
    virtual const TItem& Current() const = 0;
    virtual bool MoveNext() = 0;
    virtual void Reset() = 0;
    virtual void Dispose() = 0;
};

namespace detail {

struct EnumerationEnd {};

// Input iterator over an enumerator it owns; only range-for and single passes are meant.
template <class TItem>
class EnumeratorIterator {
public:
    using value_type = TItem;
    using reference = const TItem&;
    using difference_type = std::ptrdiff_t;

    explicit EnumeratorIterator(std::unique_ptr<IEnumerator<TItem>> enumerator)
        : enumerator_(std::move(enumerator)) {
        done_ = !enumerator_->MoveNext();
    }
    EnumeratorIterator(EnumeratorIterator&&) noexcept = default;
    EnumeratorIterator& operator=(EnumeratorIterator&&) noexcept = default;
    ~EnumeratorIterator() {
        if (enumerator_) enumerator_->Dispose();
    }

    const TItem& operator*() const { return enumerator_->Current(); }
    const TItem* operator->() const { return &enumerator_->Current(); }
    EnumeratorIterator& operator++() {
        done_ = !enumerator_->MoveNext();
        return *this;
    }
    bool operator==(EnumerationEnd) const { return done_; }

private:
    std::unique_ptr<IEnumerator<TItem>> enumerator_;
    bool done_ = true;
};

}  // namespace detail

template <class TItem>
class IEnumerable {
public:
    virtual ~IEnumerable() = default;
    virtual std::unique_ptr<IEnumerator<TItem>> GetEnumerator() const = 0;

    detail::EnumeratorIterator<TItem> begin() const {
        return detail::EnumeratorIterator<TItem>(GetEnumerator());
    }
    detail::EnumerationEnd end() const { return {}; }
};

namespace detail {

// Enumerator over a C++ range [begin, end): the range's iterators do their own change checks.
// Holder keeps the range alive (a pointer or a copy).
template <class TItem, class Holder>
class RangeEnumerator final : public IEnumerator<TItem> {
public:
    explicit RangeEnumerator(Holder holder) : holder_(std::move(holder)) {}

    const TItem& Current() const override {
        if constexpr (kByReference) {
            return **it_;
        } else {
            return *current_;
        }
    }
    bool MoveNext() override {
        auto& range = Range();
        if (!it_) {
            it_.emplace(range.begin());
        } else if (!ended_) {
            ++*it_;  // also when the range shrank meanwhile: the step does the change check
        } else {
            return false;
        }
        ended_ = *it_ == range.end();
        if (ended_) return false;
        if constexpr (!kByReference) current_.emplace(**it_);
        return true;
    }
    void Reset() override {
        it_.reset();
        ended_ = false;
        if constexpr (!kByReference) current_.reset();
    }
    void Dispose() override {}

private:
    auto& Range() const { return holder_.Get(); }
    using Iterator = decltype(std::declval<const Holder&>().Get().begin());
    static constexpr bool kByReference =
        std::is_lvalue_reference_v<decltype(*std::declval<Iterator&>())> &&
        std::is_convertible_v<std::remove_reference_t<decltype(*std::declval<Iterator&>())>*, const TItem*>;

    Holder holder_;
    std::optional<Iterator> it_;
    std::optional<TItem> current_;
    bool ended_ = false;
};

template <class Range>
struct BorrowedRange {
    const Range* range;
    const Range& Get() const { return *range; }
};
template <class Range>
struct OwnedRange {
    Range range;
    const Range& Get() const { return range; }
};

}  // namespace detail

}  // namespace Quorvale::Collections::Generic
