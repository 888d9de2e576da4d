/*
 * Abstract counter of users: implementers raise the count in Acquire and lower it in Release.
 */
#pragma once

namespace Quorvale::Pattern {

// An acquire/release counter.
class IReferenceCount {
public:
    virtual ~IReferenceCount() = default;
    virtual int referenceCount() const = 0;
    virtual void Acquire() = 0;
    virtual void Release() = 0;
};

}  // namespace Quorvale::Pattern
