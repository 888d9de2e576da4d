#!/usr/bin/env python3
"""Writes the map's content: content/scenes/Map.scene.json (the scene's initialiser, which loads the
town as its asset scene), content/scenes/MapAssets.scene.json (the map scene's root, the ground the
drags hit (layer 8), one junction locator per junction with its four plots, the event junction
with its plot, and the through roads of the ambient traffic with their spline lanes), the town's
sample models in content/templates (buildings per class and level, the
empty and event plots, backgrounds per level, traffic lights, grid piece, selection highlights,
decorations) and their asset-mapping rows in content/Resources/Data/data_assetmapping.json.

    tools/map_scene/make_map_scene.py [--junctions N] [--out PATH]
"""
import argparse
import json
import pathlib

import map_models

SPACING = 14 * 7.15  # a junction's decoration grid, so neighbouring grids touch
PLOT_OFFSET = 30
ROADS = ["HorizontalCenter", "VerticalCenter"]
LANE_OFFSET = 3.5  # each road has a lane either side of its centre line, one per direction
STOP_BEFORE = 10  # a junction's flowing-traffic light stops cars this far before its centre


def plot(junction, index):
    sx = PLOT_OFFSET if index in (2, 3) else -PLOT_OFFSET
    sz = PLOT_OFFSET if index in (1, 2) else -PLOT_OFFSET
    return {"name": f"Plot{index}", "id": f"j{junction}plot{index}", "transform": {"position": [sx, 0, sz]},
            "components": [{"type": "Fennmoor.BuildingLocator", "values": {"buildingId": index}}]}


def junction(j):
    return {"name": f"Junction{j}", "transform": {"position": [round(SPACING * j, 2), 0, 0]},
            "components": [{"type": "Fennmoor.JunctionLocator", "values": {"id": j, "intersectingRoads": ROADS}}],
            "children": [plot(j, i) for i in range(4)]}


def vector(v):
    return dict(zip("xyz", v))


def lane(name, points, road):
    """A lane through the points, one spline node a point at times by distance, each tangent the
    chord of its segment (so a straight run is linear in time)."""
    lengths = [0.0]
    for a, b in zip(points, points[1:]):
        lengths.append(lengths[-1] + sum((q - p) ** 2 for p, q in zip(a, b)) ** 0.5)
    total = lengths[-1]
    nodes = []
    for i, p in enumerate(points):
        a, b = points[max(i - 1, 0)], points[min(i + 1, len(points) - 1)]
        span = 1 if i in (0, len(points) - 1) else 2
        gradient = [round((q - r) / span, 3) for q, r in zip(b, a)]
        nodes.append({"value": vector(p), "gradient": vector(gradient), "normalisedTime": round(lengths[i] / total, 6)})
    return {"name": name, "id": name, "components": [
        {"type": "Fennmoor.VehicleRouteMap", "values": {"laneSplineNodes": nodes, "laneSplineLength": round(total, 3)}},
        {"type": "Fennmoor.LaneControllerMap", "values": {"vehicleRoute": {"$ref": "#" + name}, "roadId": road}}]}


def roads(junctions):
    """HorizontalCenter runs along x through every junction, VerticalCenter along z through the
    first; nodes stand at the road's ends and on both sides of each junction it crosses."""
    first, last = -SPACING, SPACING * junctions
    stops = sorted(x for j in range(junctions) for x in (SPACING * j - STOP_BEFORE, SPACING * j + STOP_BEFORE))
    xs = [first] + stops + [last]
    east = [[round(x, 2), 0, -LANE_OFFSET] for x in xs]
    west = [[round(x, 2), 0, LANE_OFFSET] for x in reversed(xs)]
    zs = [-150, -STOP_BEFORE, STOP_BEFORE, 150]
    north = [[LANE_OFFSET, 0, z] for z in zs]
    south = [[-LANE_OFFSET, 0, z] for z in reversed(zs)]
    out = []
    for road, lanes in (("HorizontalCenter", [("East", east), ("West", west)]), ("VerticalCenter", [("North", north), ("South", south)])):
        out.append({"name": road, "components": [{"type": "Fennmoor.RoadControllerMap", "values": {
            "roadId": road, "laneControllers": [{"$ref": f"#{road}{n}"} for n, _ in lanes]}}],
            "children": [lane(f"{road}{n}", points, road) for n, points in lanes]})
    return out


def scene(junctions):
    objects = [
        {"name": "MapSceneRoot", "components": [{"type": "Fennmoor.MapSceneRoot"}]},
        {"name": "Ground", "layer": 8, "transform": {"position": [round(SPACING * (junctions - 1) / 2, 2), -1, 0],
                                                      "scale": [round(SPACING * (junctions + 2), 2), 1, 400]},
         "components": [{"type": "Engine.BoxCollider"}]},
    ]
    objects += [junction(j) for j in range(junctions)]
    objects.append({"name": "EventJunction", "transform": {"position": [round(-SPACING, 2), 0, 0]},
                    "components": [{"type": "Fennmoor.EventJunctionLocator", "values": {"id": 10}}],
                    "children": [{"name": "EventPlot", "components": [{"type": "Fennmoor.EventBuildingLocator"}]}]})
    objects += roads(junctions)
    return {"format": 1, "objects": objects}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--junctions", type=int, default=3)
    root = pathlib.Path(__file__).resolve().parents[2]
    parser.add_argument("--out", type=pathlib.Path, default=root / "content" / "scenes" / "MapAssets.scene.json")
    args = parser.parse_args()
    args.out.write_text(json.dumps(scene(args.junctions), indent=1) + "\n")
    initialiser = {"format": 1, "objects": [{"name": "MapInitialiser", "components": [
        {"type": "Fennmoor.MapInitialiser", "values": {"assetSceneName": args.out.name.split(".")[0]}}]}]}
    (args.out.parent / "Map.scene.json").write_text(json.dumps(initialiser, indent=1) + "\n")
    map_models.write(root / "content", args.junctions, SPACING)


if __name__ == "__main__":
    main()
