#pragma once
// Near-equality of maths values (anything with float x, y, z and maybe w: sys::Vector3,
// sys::Quaternion, the physics layer's own vectors), as a GoogleTest assertion that prints both.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

namespace test_support {

namespace near_detail {
template <class V>
constexpr bool HasW = requires(const V& v) { v.w; };

template <class V>
std::string Text(const V& v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ", " << v.z;
    if constexpr (HasW<V>) out << ", " << v.w;
    out << ")";
    return out.str();
}
}  // namespace near_detail

template <class V>
    requires requires(const V& v) { v.x + v.y + v.z; }
::testing::AssertionResult Near(const V& got, const V& want, float tolerance = 1e-4f) {
    bool near = std::fabs(got.x - want.x) <= tolerance && std::fabs(got.y - want.y) <= tolerance &&
                std::fabs(got.z - want.z) <= tolerance;
    if constexpr (near_detail::HasW<V>) near = near && std::fabs(got.w - want.w) <= tolerance;
    if (near) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << near_detail::Text(got) << " is not within " << tolerance << " of "
                                         << near_detail::Text(want);
}

}  // namespace test_support
