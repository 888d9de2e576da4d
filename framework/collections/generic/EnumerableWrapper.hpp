#pragma once
// Adapters from C++ ranges and enumerators to the framework sequence interfaces.
#include <iterator>
#include <memory>
#include <type_traits>
#include <utility>

#include "framework/collections/generic/IEnumerable.hpp"

namespace Quorvale::Collections::Generic {

// Presents any range (anything with begin/end) as a framework IEnumerable. An lvalue range is
// referenced and stays owned by its creator; a temporary (a view such as a dictionary's Keys) is
// kept by value. Copies of the wrapper share what they wrap.
template <class TItem>
class EnumerableWrapper final : public IEnumerable<TItem> {
public:
    template <class Range>
        requires(!std::is_base_of_v<EnumerableWrapper, std::remove_cvref_t<Range>>)
    explicit EnumerableWrapper(Range&& range) {
        using R = std::remove_cvref_t<Range>;
        if constexpr (std::is_lvalue_reference_v<Range>) {
            enumerable_ = std::make_shared<Source<detail::BorrowedRange<R>>>(detail::BorrowedRange<R>{&range});
        } else {
            enumerable_ =
                std::make_shared<Source<detail::OwnedRange<R>>>(detail::OwnedRange<R>{std::move(range)});
        }
    }

    std::unique_ptr<IEnumerator<TItem>> GetEnumerator() const override { return enumerable_->Make(); }

private:
    struct SourceBase {
        virtual ~SourceBase() = default;
        virtual std::unique_ptr<IEnumerator<TItem>> Make() const = 0;
    };
    template <class Holder>
    struct Source final : SourceBase {
        explicit Source(Holder h) : holder(std::move(h)) {}
        std::unique_ptr<IEnumerator<TItem>> Make() const override {
            return std::make_unique<detail::RangeEnumerator<TItem, Holder>>(holder);
        }
        Holder holder;
    };

    std::shared_ptr<const SourceBase> enumerable_;
};

// Presents any enumerator as a framework IEnumerator: an object with MoveNext/Current (Reset and
// Dispose when it has them), or a pair of forward iterators.
template <class TItem>
class EnumeratorWrapper final : public IEnumerator<TItem> {
public:
    template <class Enumerator>
        requires requires(Enumerator e) {
            { e.MoveNext() } -> std::convertible_to<bool>;
            e.Current();
        }
    explicit EnumeratorWrapper(Enumerator enumerator)
        : enumerator_(std::make_unique<Forwarder<Enumerator>>(std::move(enumerator))) {}

    template <std::forward_iterator It, std::sentinel_for<It> End>
    EnumeratorWrapper(It first, End last)
        : enumerator_(std::make_unique<IteratorPair<It, End>>(std::move(first), std::move(last))) {}

    const TItem& Current() const override { return enumerator_->Current(); }
    bool MoveNext() override { return enumerator_->MoveNext(); }
    void Reset() override { enumerator_->Reset(); }
    void Dispose() override { enumerator_->Dispose(); }

private:
    template <class Enumerator>
    struct Forwarder final : IEnumerator<TItem> {
        explicit Forwarder(Enumerator e) : enumerator(std::move(e)) {}
        const TItem& Current() const override {
            if constexpr (std::is_lvalue_reference_v<decltype(enumerator.Current())>) {
                return enumerator.Current();
            } else {
                current = std::make_unique<TItem>(enumerator.Current());
                return *current;
            }
        }
        bool MoveNext() override { return enumerator.MoveNext(); }
        void Reset() override {
            if constexpr (requires { enumerator.Reset(); }) enumerator.Reset();
        }
        void Dispose() override {
            if constexpr (requires { enumerator.Dispose(); }) enumerator.Dispose();
        }
        mutable Enumerator enumerator;
        mutable std::unique_ptr<TItem> current;
    };

    template <class It, class End>
    struct IteratorPair final : IEnumerator<TItem> {
        IteratorPair(It f, End l) : first(std::move(f)), last(std::move(l)) {}
        const TItem& Current() const override { return *it; }
        bool MoveNext() override {
            if (!started) {
                it = first;
                started = true;
            } else if (it != last) {
                ++it;
            }
            return it != last;
        }
        void Reset() override { started = false; }
        void Dispose() override {}
        It first;
        End last;
        It it{};
        bool started = false;
    };

    std::unique_ptr<IEnumerator<TItem>> enumerator_;
};

}  // namespace Quorvale::Collections::Generic
