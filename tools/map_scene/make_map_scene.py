#!/usr/bin/env python3
"""Writes the map's content: content/scenes/Map.scene.json (the map scene's root, the ground the
drags hit (layer 8), one junction locator per junction with its four plots, and the event junction
with its plot), the town's sample models in content/templates (buildings per class and level, the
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


def plot(junction, index):
    sx = PLOT_OFFSET if index in (2, 3) else -PLOT_OFFSET
    sz = PLOT_OFFSET if index in (1, 2) else -PLOT_OFFSET
    return {"name": f"Plot{index}", "id": f"j{junction}plot{index}", "transform": {"position": [sx, 0, sz]},
            "components": [{"type": "Fennmoor.BuildingLocator", "values": {"buildingId": index}}]}


def junction(j):
    return {"name": f"Junction{j}", "transform": {"position": [round(SPACING * j, 2), 0, 0]},
            "components": [{"type": "Fennmoor.JunctionLocator", "values": {"id": j, "intersectingRoads": ROADS}}],
            "children": [plot(j, i) for i in range(4)]}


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
    return {"format": 1, "objects": objects}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--junctions", type=int, default=3)
    root = pathlib.Path(__file__).resolve().parents[2]
    parser.add_argument("--out", type=pathlib.Path, default=root / "content" / "scenes" / "Map.scene.json")
    args = parser.parse_args()
    args.out.write_text(json.dumps(scene(args.junctions), indent=1) + "\n")
    map_models.write(root / "content", args.junctions, SPACING)


if __name__ == "__main__":
    main()
