#pragma once
// The few sequence queries the program uses, over framework sequences and plain C++ ranges alike.
//
// A framework sequence (anything derived from IEnumerable<T>) is always walked through its own
// enumerator, so a deferred collection reached through a base reference still snapshots; other
// ranges are walked with begin()/end(). Results are copies of the elements, never references
// into the sequence. Filtering is lazy; list building and casting are eager.
#include <cstddef>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <ranges>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/lang/errors.hpp"
#include "engine/lang/types.hpp"
#include "framework/collections/generic/EnumerableWrapper.hpp"
#include "framework/collections/generic/ICollection.hpp"
#include "framework/collections/generic/IEnumerable.hpp"
#include "framework/collections/generic/List.hpp"

namespace Quorvale::Linq {

namespace detail {

namespace Generic = Collections::Generic;

template <class T>
T FrameworkItemOf(const Generic::IEnumerable<T>*);

template <class R>
concept FrameworkSequence = requires(const R* r) { FrameworkItemOf(r); };

template <class R>
concept PlainRange = !FrameworkSequence<R> && requires(const R& r) {
    std::begin(r);
    std::end(r);
};

template <class R>
struct ItemOfImpl {
    using type = std::remove_cvref_t<decltype(*std::begin(std::declval<const R&>()))>;
};
template <FrameworkSequence R>
struct ItemOfImpl<R> {
    using type = decltype(FrameworkItemOf(static_cast<const R*>(nullptr)));
};

template <class R>
using ItemOf = typename ItemOfImpl<std::remove_cvref_t<R>>::type;

template <class R>
concept Sequence = FrameworkSequence<std::remove_cvref_t<R>> || PlainRange<std::remove_cvref_t<R>>;

// What a walk goes over: a framework sequence as its interface, so that its virtual enumerator is used.
template <class R>
decltype(auto) AsWalkable(const R& range) {
    if constexpr (FrameworkSequence<R>) {
        return static_cast<const Generic::IEnumerable<ItemOf<R>>&>(range);
    } else {
        return (range);
    }
}

inline const char* const kNoElements = "Sequence contains no elements";

// The standard refusal of a null delegate; only function pointers and std::function can be null.
template <class F>
void CheckNotNull(const F& f, const char* paramName) {
    if constexpr (std::is_pointer_v<F> || std::is_member_pointer_v<F>) {
        if (f == nullptr) throw sys::ArgumentNullException(paramName);
    } else if constexpr (requires { typename F::result_type; f == nullptr; }) {
        if (f == nullptr) throw sys::ArgumentNullException(paramName);
    }
}

inline int CheckedCount(std::size_t n) {
    if (n > static_cast<std::size_t>(std::numeric_limits<int>::max())) throw sys::OverflowException();
    return static_cast<int>(n);
}

// The lazy filter behind Where: the source is borrowed (an lvalue) or shared (a temporary); the
// predicate is shared by every walk of the result, as one delegate would be.
template <class Source, bool kOwned, class Predicate>
class FilterRange {
    using Item = ItemOf<Source>;
    struct State {
        std::conditional_t<kOwned, Source, const Source*> source;
        mutable Predicate predicate;
    };

    const Source& SourceRef() const {
        if constexpr (kOwned) return state_->source;
        else return *state_->source;
    }
    using Walkable = std::remove_cvref_t<decltype(AsWalkable(std::declval<const Source&>()))>;
    using SourceIterator = decltype(std::begin(std::declval<const Walkable&>()));
    using SourceEnd = decltype(std::end(std::declval<const Walkable&>()));

public:
    struct Sentinel {};

    class iterator {
    public:
        iterator(SourceIterator it, SourceEnd last, const State* state)
            : it_(std::move(it)), last_(std::move(last)), state_(state) {
            SkipRejected();
        }
        iterator(iterator&&) = default;
        iterator& operator=(iterator&&) = default;

        decltype(auto) operator*() const { return *it_; }
        iterator& operator++() {
            ++it_;
            SkipRejected();
            return *this;
        }
        bool operator==(Sentinel) const { return it_ == last_; }

    private:
        void SkipRejected() {
            while (!(it_ == last_) && !state_->predicate(static_cast<const Item&>(*it_))) ++it_;
        }
        SourceIterator it_;
        SourceEnd last_;
        const State* state_;
    };

    template <class S>
    FilterRange(S&& source, Predicate predicate) {
        if constexpr (kOwned) {
            state_ = std::make_shared<const State>(State{Source(std::forward<S>(source)), std::move(predicate)});
        } else {
            state_ = std::make_shared<const State>(State{&source, std::move(predicate)});
        }
    }

    iterator begin() const {
        const Walkable& walkable = AsWalkable(SourceRef());
        return iterator(std::begin(walkable), std::end(walkable), state_.get());
    }
    Sentinel end() const { return {}; }

private:
    std::shared_ptr<const State> state_;
};

}  // namespace detail

// Quorvale.Linq.Enumerable. Every operation takes a framework sequence or any C++ range.
struct Enumerable {
    Enumerable() = delete;

    // The element at index; ArgumentOutOfRangeException("index") when there is none. Arrays,
    // vectors and framework lists are read by position, other sequences are walked.
    template <detail::Sequence R>
    static detail::ItemOf<R> ElementAt(const R& sequence, int index) {
        using T = detail::ItemOf<R>;
        if (index < 0) throw sys::ArgumentOutOfRangeException("index");
        if constexpr (detail::FrameworkSequence<R>) {
            const auto& framework = static_cast<const Collections::Generic::IEnumerable<T>&>(sequence);
            if (const auto* list = dynamic_cast<const Collections::Generic::List<T>*>(&framework);
                list != nullptr && typeid(*list) == typeid(Collections::Generic::List<T>)) {
                if (index >= list->Count()) throw sys::ArgumentOutOfRangeException("index");
                return list->Item(index);
            }
        } else if constexpr (std::ranges::random_access_range<const R> && std::ranges::sized_range<const R>) {
            if (static_cast<std::size_t>(index) >= std::ranges::size(sequence)) {
                throw sys::ArgumentOutOfRangeException("index");
            }
            return std::ranges::begin(sequence)[index];
        }
        int position = 0;
        for (const auto& item : detail::AsWalkable(sequence)) {
            if (position == index) return item;
            ++position;
        }
        throw sys::ArgumentOutOfRangeException("index");
    }

    template <detail::Sequence R, class Predicate>
    static bool Any(const R& sequence, Predicate predicate) {
        detail::CheckNotNull(predicate, "predicate");
        for (const auto& item : detail::AsWalkable(sequence)) {
            if (predicate(item)) return true;
        }
        return false;
    }

    // A collection's own count when it has one, else the length of a walk.
    template <detail::Sequence R>
    static int Count(const R& sequence) {
        using T = detail::ItemOf<R>;
        if constexpr (detail::FrameworkSequence<R>) {
            const auto& framework = static_cast<const Collections::Generic::IEnumerable<T>&>(sequence);
            if (const auto* collection = dynamic_cast<const Collections::Generic::ICollection<T>*>(&framework)) {
                return collection->Count();
            }
        } else if constexpr (requires { { sequence.Count() } -> std::convertible_to<int>; }) {
            return sequence.Count();
        } else if constexpr (std::ranges::sized_range<const R>) {
            return detail::CheckedCount(static_cast<std::size_t>(std::ranges::size(sequence)));
        }
        int count = 0;
        for ([[maybe_unused]] const auto& item : detail::AsWalkable(sequence)) {
            if (count == std::numeric_limits<int>::max()) throw sys::OverflowException();
            ++count;
        }
        return count;
    }

    // InvalidOperationException "Sequence contains no elements" for an empty sequence.
    template <detail::Sequence R>
        requires std::is_same_v<detail::ItemOf<R>, int>
    static int Max(const R& sequence) {
        std::optional<int> best;
        for (const int value : detail::AsWalkable(sequence)) {
            if (!best || value > *best) best = value;
        }
        if (!best) throw sys::InvalidOperationException(detail::kNoElements);
        return *best;
    }

    // A lazy filter as a framework sequence: the predicate runs while the result is walked, on
    // every walk, so later changes to the source show. A source passed as an lvalue is borrowed
    // and must outlive the result; a temporary (a dictionary's Keys, say) is kept by the result.
    template <detail::Sequence R, class Predicate>
    static Collections::Generic::EnumerableWrapper<detail::ItemOf<R>> Where(R&& sequence, Predicate predicate) {
        detail::CheckNotNull(predicate, "predicate");
        using Source = std::remove_cvref_t<R>;
        constexpr bool kOwned = !std::is_lvalue_reference_v<R>;
        return Collections::Generic::EnumerableWrapper<detail::ItemOf<R>>(
            detail::FilterRange<Source, kOwned, Predicate>(std::forward<R>(sequence), std::move(predicate)));
    }

    // InvalidOperationException "Sequence contains no elements" for an empty sequence.
    template <detail::Sequence R>
    static detail::ItemOf<R> First(const R& sequence) {
        for (const auto& item : detail::AsWalkable(sequence)) return item;
        throw sys::InvalidOperationException(detail::kNoElements);
    }

    // The first match, or the element type's default (null for pointers).
    template <detail::Sequence R, class Predicate>
    static detail::ItemOf<R> FirstOrDefault(const R& sequence, Predicate predicate) {
        detail::CheckNotNull(predicate, "predicate");
        for (const auto& item : detail::AsWalkable(sequence)) {
            if (predicate(item)) return item;
        }
        return detail::ItemOf<R>{};
    }

    // A new framework list, filled by one walk at the call.
    template <detail::Sequence R>
    static Collections::Generic::List<detail::ItemOf<R>> ToList(const R& sequence) {
        Collections::Generic::List<detail::ItemOf<R>> result;
        for (const auto& item : detail::AsWalkable(sequence)) result.Add(item);
        return result;
    }

    template <detail::Sequence R>
    static std::vector<detail::ItemOf<R>> ToArray(const R& sequence) {
        std::vector<detail::ItemOf<R>> result;
        for (const auto& item : detail::AsWalkable(sequence)) result.push_back(item);
        return result;
    }

    // Every untyped element as a TResult, all at the call: an empty box becomes null (a null
    // pointer or an empty optional; NullReferenceException for other types), an element of
    // another type raises InvalidCastException and nothing is returned. The result is a framework
    // list, seen by callers as a framework sequence.
    template <class TResult, detail::Sequence R>
        requires std::is_same_v<detail::ItemOf<R>, sys::Any>
    static Collections::Generic::List<TResult> Cast(const R& sequence) {
        Collections::Generic::List<TResult> result;
        for (const sys::Any& item : detail::AsWalkable(sequence)) result.Add(CastOne<TResult>(item));
        return result;
    }

private:
    template <class T>
    struct IsOptional : std::false_type {};
    template <class T>
    struct IsOptional<std::optional<T>> : std::true_type {};

    template <class TResult>
    static TResult CastOne(const sys::Any& item) {
        if constexpr (IsOptional<TResult>::value) {
            if (!item.HasValue()) return std::nullopt;
            return item.Get<typename TResult::value_type>();
        } else {
            return item.Get<TResult>();
        }
    }
};

}  // namespace Quorvale::Linq
