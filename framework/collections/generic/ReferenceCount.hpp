/*
 * Pairs a value with a plain int counter that starts at 0, so a first user must also call Acquire.
 * Reaching 0 destroys nothing.
 */
#pragma once
#include <utility>

#include "engine/lang/errors.hpp"
#include "framework/collections/generic/IReferenceCount.hpp"

namespace Quorvale::Pattern {

// A value with a counter of its users.
template <class TData>
class ReferenceCount : public IReferenceCount {
public:
    explicit ReferenceCount(TData data) : data_(std::move(data)) {}

    const TData& data() const { return data_; }
    int referenceCount() const override { return referenceCount_; }
    void Acquire() override { ++referenceCount_; }
    void Release() override {
        // Throws before the decrement, so the count stays at 0 and never turns negative.
        if (referenceCount_ == 0) {
            throw sys::InvalidOperationException("Reference count is already 0, cannot release any more.");
        }
        --referenceCount_;
    }

private:
    TData data_;
    int referenceCount_ = 0;
};

}  // namespace Quorvale::Pattern
