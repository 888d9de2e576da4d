/*
 * Evaluates a piecewise cubic curve through nodes ordered by time. Each query finds the two nodes
 * around a normalised time, rescales that time to the segment between them, and hands both nodes
 * to the static Hermite functions. The binary search relies on ascending node times: the public
 * constructor sorts for it, while FromStoredData trusts the stored order. Nothing is cached
 * between queries.
 */
#include "framework/collections/maths/HermiteSpline3.hpp"

#include <string>
#include <utility>

#include "engine/lang/errors.hpp"
#include "framework/collections/generic/EnumerableWrapper.hpp"

namespace Quorvale::Maths {

using sys::Vector3;

// The weights are h00 and h01 for the end points, h10 and h11 for the tangents. At t = 0 only p0
// remains and at t = 1 only p1, so neighbouring segments meet at their shared node. At t = 0.5 the
// weights are 0.5, 0.125, 0.5 and -0.125. t is not clamped, which is what lets callers
// extrapolate.
Vector3 SplineHelper::Hermite::CalculateValue(const Vector3& p0, const Vector3& m0, const Vector3& p1,
                                              const Vector3& m1, float t) {
    const float s2 = t * t;
    const float s3 = s2 * t;
    const float h00 = (s3 + s3) - 3.0f * s2 + 1.0f;
    const float h10 = s3 - (s2 + s2) + t;
    const float h01 = 3.0f * s2 - (s3 + s3);
    const float h11 = s3 - s2;
    return p0 * h00 + m0 * h10 + p1 * h01 + m1 * h11;
}

Vector3 SplineHelper::Hermite::CalculateGradient(const Vector3& /*p0*/, const Vector3& m0, const Vector3& /*p1*/,
                                                 const Vector3& m1, float t) {
    return m0 + (m1 - m0) * sys::Mathf::Clamp01(t);
}

namespace {

// Guarded insertion sort: with a NaN time the comparer is no strict order, and this stays inside
// the array whatever it answers. Node counts are small and usually already in order.
void SortByTime(std::vector<HermiteSpline3::NodePtr>& nodes) {
    // Entries before i are already sorted. Times 0.5, 1, 0.2 reach i = 2, where 1 and 0.5 each
    // shift up one slot and 0.2 lands in slot 0.
    for (std::size_t i = 1; i < nodes.size(); ++i) {
        auto moving = std::move(nodes[i]);
        std::size_t j = i;
        // Slot j has been moved from and holds an empty pointer, so the comparison reads j - 1
        // instead. Stopping at 0 leaves equal times in their incoming order.
        while (j > 0 && HermiteSpline3::comparer.Compare(moving, nodes[j - 1]) < 0) {
            nodes[j] = std::move(nodes[j - 1]);
            --j;
        }
        nodes[j] = std::move(moving);
    }
}

[[noreturn]] void ThrowNoSuchNode(float normalisedTime, std::size_t count) {
    throw sys::IndexOutOfRangeException("No spline segment for normalised time " + std::to_string(normalisedTime) +
                                        " with " + std::to_string(count) + " node(s).");
}

}  // namespace

HermiteSpline3::HermiteSpline3(const Collections::Generic::IEnumerable<NodePtr>& nodes) {
    for (const NodePtr& node : nodes) {
        // Null is rejected here because the distance loop and the comparer both dereference every
        // node.
        if (!node) throw sys::ArgumentNullException("nodes");
        nodesSortedByTime.push_back(node);
    }
    // Measured before sorting, since the sort may change which nodes are neighbours. With fewer
    // than two nodes the length stays 0.
    for (std::size_t i = 1; i < nodesSortedByTime.size(); ++i)
        length += Vector3::Distance(nodesSortedByTime[i - 1]->Value(), nodesSortedByTime[i]->Value());
    SortByTime(nodesSortedByTime);
}

std::shared_ptr<HermiteSpline3> HermiteSpline3::FromStoredData(std::vector<NodePtr> nodesSortedByTime,
                                                               float length) {
    for (const NodePtr& node : nodesSortedByTime)
        if (!node) throw sys::ArgumentNullException("nodesSortedByTime");
    // The default constructor is private, which std::make_shared could not reach, hence the plain
    // new.
    std::shared_ptr<HermiteSpline3> spline(new HermiteSpline3());
    spline->nodesSortedByTime = std::move(nodesSortedByTime);
    spline->length = length;
    return spline;
}

std::unique_ptr<Collections::Generic::IEnumerator<HermiteSpline3::NodePtr>> HermiteSpline3::GetEnumerator() const {
    return std::make_unique<Collections::Generic::EnumeratorWrapper<NodePtr>>(nodesSortedByTime.cbegin(),
                                                                             nodesSortedByTime.cend());
}

// Returns the index of a node whose time equals the query, else of the first later node. With
// times 0, 0.5, 1 a query of 0.25 gives 1, as does 0.5. An empty spline gives -1.
int HermiteSpline3::FindNodeIndex(float normalisedTime) const {
    // The comparer takes node pointers, so the time is wrapped in a throwaway node whose vectors
    // are never read.
    const NodePtr probe = std::make_shared<Node>(Vector3::zero, Vector3::zero, normalisedTime);
    const int count = static_cast<int>(nodesSortedByTime.size());
    int low = 0;
    int high = count - 1;
    while (low <= high) {
        const int middle = low + ((high - low) >> 1);
        const int order = comparer.Compare(nodesSortedByTime[static_cast<std::size_t>(middle)], probe);
        if (order == 0) return middle;
        if (order < 0) {
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    // Past the last node's time the last node closes the segment.
    return low == count ? count - 1 : low;
}

// Times at or beyond 0 and 1 go straight to the first or last segment without a search. A time
// that falls exactly on a later node selects the segment ending there, because the found index is
// the segment's second node. The returned raw pointers stay valid while the spline holds its
// nodes.
HermiteSpline3::NodePair HermiteSpline3::FindNodesForNormalisedTime(float normalisedTime) const {
    const std::size_t count = nodesSortedByTime.size();
    int firstIndex;
    if (normalisedTime <= 0.0f) {
        firstIndex = 0;
    } else if (normalisedTime >= 1.0f) {
        firstIndex = static_cast<int>(count) - 2;
    } else {
        firstIndex = FindNodeIndex(normalisedTime) - 1;
    }
    // The sign is tested before the cast, since -1 cast to size_t and increased by one wraps to 0
    // and would pass the second test.
    if (firstIndex < 0 || static_cast<std::size_t>(firstIndex) + 1 >= count) ThrowNoSuchNode(normalisedTime, count);
    const auto first = static_cast<std::size_t>(firstIndex);
    return {nodesSortedByTime[first].get(), nodesSortedByTime[first + 1].get()};
}

// Maps the segment to 0..1: between nodes at 0.2 and 0.6 a time of 0.3 gives 0.25. A time of 0
// gives -0.5, so results outside 0..1 are normal.
float HermiteSpline3::CalculateRenormalisedTime(const NodePair& nodes, float normalisedTime) {
    const float start = nodes.first->NormalisedTime();
    return (normalisedTime - start) / (nodes.second->NormalisedTime() - start);
}

Vector3 HermiteSpline3::CalculateValue(float normalisedTime) const {
    const NodePair nodes = FindNodesForNormalisedTime(normalisedTime);
    return SplineHelper::Hermite::CalculateValue(nodes.first->Value(), nodes.first->Gradient(), nodes.second->Value(),
                                                 nodes.second->Gradient(),
                                                 CalculateRenormalisedTime(nodes, normalisedTime));
}

Vector3 HermiteSpline3::CalculateGradient(float normalisedTime) const {
    const NodePair nodes = FindNodesForNormalisedTime(normalisedTime);
    return SplineHelper::Hermite::CalculateGradient(nodes.first->Value(), nodes.first->Gradient(),
                                                    nodes.second->Value(), nodes.second->Gradient(),
                                                    CalculateRenormalisedTime(nodes, normalisedTime));
}

// Does one search for both results. The search throws before either output is written, so a failed
// call leaves them unchanged.
void HermiteSpline3::CalculateValueAndGradient(float normalisedTime, Vector3& value, Vector3& gradient) const {
    const NodePair nodes = FindNodesForNormalisedTime(normalisedTime);
    const float s = CalculateRenormalisedTime(nodes, normalisedTime);
    value = SplineHelper::Hermite::CalculateValue(nodes.first->Value(), nodes.first->Gradient(), nodes.second->Value(),
                                                  nodes.second->Gradient(), s);
    gradient = SplineHelper::Hermite::CalculateGradient(nodes.first->Value(), nodes.first->Gradient(),
                                                        nodes.second->Value(), nodes.second->Gradient(), s);
}

}  // namespace Quorvale::Maths
