#pragma once
// A 3-D path through control nodes, each with a position, a tangent and a normalised time. Vehicles
// advance a normalised time along it; lane splines come with the scenes, others are sampled from
// animations.
#include <memory>
#include <vector>

#include "engine/lang/maths.hpp"
#include "framework/collections/generic/IEnumerable.hpp"

namespace Quorvale::Maths {

// HermiteSpline3::Node. Declared outside so the spline can be a sequence of it.
class HermiteSpline3Node {
public:
    HermiteSpline3Node(const sys::Vector3& value, const sys::Vector3& gradient, float normalisedTime)
        : value(value), gradient(gradient), normalisedTime(normalisedTime) {}

    const sys::Vector3& Value() const { return value; }
    const sys::Vector3& Gradient() const { return gradient; }
    float NormalisedTime() const { return normalisedTime; }

private:
    // Immutable: splines share nodes rather than copy them.
    sys::Vector3 value;
    sys::Vector3 gradient;
    float normalisedTime;
};

namespace SplineHelper {
struct Hermite {
    Hermite() = delete;
    // The cubic Hermite basis. Tangents are used as given, not scaled by the segment's time span.
    static sys::Vector3 CalculateValue(const sys::Vector3& p0, const sys::Vector3& m0, const sys::Vector3& p1,
                                       const sys::Vector3& m1, float t);
    // A linear blend of the tangents (t clamped to 0..1), not the cubic's derivative.
    static sys::Vector3 CalculateGradient(const sys::Vector3& p0, const sys::Vector3& m0, const sys::Vector3& p1,
                                          const sys::Vector3& m1, float t);
};
}  // namespace SplineHelper

class HermiteSpline3 final : public Collections::Generic::IEnumerable<std::shared_ptr<HermiteSpline3Node>> {
public:
    using Node = HermiteSpline3Node;
    using NodePtr = std::shared_ptr<Node>;

    struct NodeComparerByNormalisedTime {
        // 0 also when either time is NaN.
        int Compare(const NodePtr& node1, const NodePtr& node2) const {
            if (node1->NormalisedTime() < node2->NormalisedTime()) return -1;
            if (node1->NormalisedTime() > node2->NormalisedTime()) return 1;
            return 0;
        }
    };

    static constexpr NodeComparerByNormalisedTime comparer{};

    // Length is the polyline through the nodes in the order given; the nodes are then sorted by
    // time (equal times in no promised order). A null node is an argument-null error.
    explicit HermiteSpline3(const Collections::Generic::IEnumerable<NodePtr>& nodes);

    // A spline as stored with a scene: the nodes are taken in their stored order (expected ascending
    // in time) and the stored length as it stands.
    static std::shared_ptr<HermiteSpline3> FromStoredData(std::vector<NodePtr> nodesSortedByTime, float length);

    float Length() const { return length; }

    // Nodes in ascending time. The enumerator reads this spline, so the spline must outlive it.
    std::unique_ptr<Collections::Generic::IEnumerator<NodePtr>> GetEnumerator() const override;

    // A spline needs two nodes, and a time strictly inside 0..1 must lie after the first node's
    // time; other queries raise an index-out-of-range error. Outside the nodes' time range the end
    // segment's cubic is extrapolated and the gradient is the end node's.
    sys::Vector3 CalculateValue(float normalisedTime) const;
    sys::Vector3 CalculateGradient(float normalisedTime) const;
    void CalculateValueAndGradient(float normalisedTime, sys::Vector3& value, sys::Vector3& gradient) const;

private:
    HermiteSpline3() = default;

    struct NodePair {
        const Node* first;
        const Node* second;
    };
    NodePair FindNodesForNormalisedTime(float normalisedTime) const;
    int FindNodeIndex(float normalisedTime) const;
    static float CalculateRenormalisedTime(const NodePair& nodes, float normalisedTime);

    std::vector<NodePtr> nodesSortedByTime;
    float length = 0.0f;
};

}  // namespace Quorvale::Maths
