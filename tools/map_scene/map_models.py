"""The town's sample models (boxes, not art) and the asset-mapping rows that name them.

The building rows follow the data sheet's buildings: every building of a class shares its class's
model per level. Running it again rewrites the same files.
"""
import json

# Plot i's model stands at this offset from its marker (30 units out from the junction, see
# make_map_scene.py), so it covers the plot's 3 x 3 block of the decoration grid.
QUADRANTS = [(12.1, 12.1), (12.1, -12.1), (-12.1, -12.1), (-12.1, 12.1)]
CLIPS = [  # (name, animated property, keys (time, value), loops)
    ("anim_building_built_bounce_in", "localScale.y", [(0, 0), (0.5, 1.2), (1.0, 1)], False),
    ("anim_building_moved_bounce_in", "localScale.y", [(0, 0), (0.25, 1.1), (0.5, 1)], False),
    ("anim_building_moved_bounce_out", "localScale.y", [(0, 1), (0.25, 1.1), (0.5, 0)], False),
    ("anim_building_selected_bounce_loop", "localScale.y", [(0, 1), (0.5, 1.08), (1.0, 1)], True),
    ("anim_building_destroyed_demolition", "localPosition.y", [(0, 0), (0.75, 0.5), (1.5, -6)], False),
]
CLASS_SIZE = {"cottage": ("Small", [6, 8]), "hall": ("Medium", [9, 10]), "landmark": ("Large", [12, 12])}
LEVELS = 3
SELECTIONS = {"prefab_building_selection_selected_small": 10, "prefab_building_selection_selected_medium": 13,
              "prefab_building_selection_selected_large": 16, "prefab_building_selection_unselected_large": 16,
              "prefab_deco_selected_x1": 7, "prefab_deco_selected_x2": 14, "prefab_deco_selected_x3": 21}
EVENT_ID = "spring_fair"
ASSET = "Quorvale.Utilities.AssetManagement.AssetMapping+Asset, fw_assets"
PARAMETER = "Quorvale.Utilities.AssetManagement.AssetMapping+Parameter, fw_assets"
ALIAS = "Quorvale.Utilities.AssetManagement.AssetMapping+Alias, fw_assets"


def box(name, position, scale, **extra):
    return {"name": name, "transform": {"position": position, "scale": scale},
            "components": [{"type": "Engine.BoxCollider"}], **extra}


def ref(ident):
    return {"$ref": "#" + ident}


def clip(name, prop, keys, loops):
    out = {"name": name, "curves": [{"path": "Model", "type": "Engine.Transform", "propertyName": prop,
                                     "curve": {"keys": [{"time": t, "value": v} for t, v in keys]}}]}
    if loops:
        out["wrapMode"] = "Loop"
    return out


def quadrant(i, offset, body):
    animation = {"type": "Engine.Animation",
                 "values": {"playAutomatically": False, "animations": [clip(*c) for c in CLIPS]}}
    return {"name": f"Quadrant{i}", "id": f"quadrant{i}", "transform": {"position": [offset[0], 0, offset[1]]},
            "components": [animation, {"type": "Fennmoor.MapBuildingQuadrant",
                                       "values": {"quadrantCenterTransform": ref(f"centre{i}")}}],
            # The corner is the model the clips move: only the plot's own corner shows.
            "children": [{"name": "Model", "id": f"corner{i}", "active": i == 0, "children": [body]},
                         {"name": "Centre", "id": f"centre{i}", "transform": {"position": [0, body["transform"]["scale"][1] / 2, 0]}},
                         {"name": "SelectionMarker", "id": f"marker{i}", "transform": {"position": [0, 8, 0]}}]}


def template(root):
    return {"format": 1, "objects": [root]}


def building(name, size, footprint, height):
    """A building model: one quadrant per corner of the plot, the box standing on the active one."""
    body = box("Body", [0, height / 2, 0], [footprint[0], height, footprint[1]])
    ids = range(len(QUADRANTS))
    return template({"name": name, "components": [{"type": "Fennmoor.MapBuilding", "values": {
        "location": 0, "size": size,
        "buildingQuadrantAnimationComponents": [ref(f"quadrant{i}") for i in ids],
        "cornerList": [ref(f"corner{i}") for i in ids],
        "mapBuildingQuadrants": [ref(f"quadrant{i}") for i in ids],
        "buildingQuadrantSelectionNodeMarkers": [ref(f"marker{i}") for i in ids]}}],
        "children": [quadrant(i, offset, body) for i, offset in enumerate(QUADRANTS)]})


def event_building(name, height):
    body = box("Body", [0, height / 2, 0], [20, height, 20])
    return template({"name": name, "components": [{"type": "Fennmoor.MapEventBuilding", "values": {
        "location": 0, "buildingQuadrantAnimationComponents": [ref("quadrant0")], "cornerList": [ref("corner0")]}}],
        "children": [quadrant(0, (0, 0), body)]})


def background(level, spacing):
    """The ground under the level's junctions and, under "SceneryObjects", a tree on every 30 units
    of two rows through the plots and two rows outside them (the plots' trees are hidden at load)."""
    length = spacing * level
    trees = [box(f"Tree{row}_{k}", [round(-spacing / 2 + 30 * k, 2), 2, z], [3, 4, 3])
             for row, z in enumerate((-75, -40, 40, 75)) for k in range(int(length // 30) + 1)]
    return template({"name": f"prefab_background_level{level:02d}", "children": [
        box("Ground", [round(length / 2 - spacing / 2, 2), -1.1, 0], [round(length + spacing, 2), 0.2, 200]),
        {"name": "SceneryObjects", "tag": "SceneryObjects", "children": trees}]})


TRAFFIC_GROUPS = 5
TRAFFIC_STAGES = 5


def traffic_lights():
    """A post per corner, upright (working) or leaning (damaged), and the two route lights; the
    flowing one stops the cars 10 units before the junction on the horizontal road."""
    corners = [(-6, -6), (6, -6), (6, 6), (-6, 6)]
    working = [box(f"Light{i}", [x, 2.5, z], [0.6, 5, 0.6]) for i, (x, z) in enumerate(corners)]
    damaged = [{**box(f"Leaning{i}", [x, 2, z], [0.6, 5, 0.6]), "transform": {"position": [x, 2, z], "eulerAngles": [0, 0, 30],
                                                                              "scale": [0.6, 5, 0.6]}}
               for i, (x, z) in enumerate(corners)]
    light = lambda name, x, z: {"name": name, "id": name, "transform": {"position": [x, 0, z]},
                                "components": [{"type": "Fennmoor.TrafficLight", "values": {"inGoState": True}}]}
    return template({"name": "MapJunctionTrafficLights", "components": [{"type": "Fennmoor.MapJunctionTrafficLights", "values": {
        "workingLights": ref("working"), "damagedLights": ref("damaged"),
        "flowingTrafficRouteLight": ref("flowing"), "trafficJamRouteLight": ref("jam")}}],
        "children": [{"name": "Working", "id": "working", "children": working},
                     {"name": "Damaged", "id": "damaged", "active": False, "children": damaged},
                     light("flowing", -10, -3.5), light("jam", -3.5, -10)]})


def waiting_traffic(group, stage):
    """A queue of stage + 1 cars waiting on the junction's four approaches (group g's cars are g
    units wider apart), and a marker at each queue's far end: the points that must be off screen."""
    gap = 7 + group
    cars, markers = [], []
    for side, (dx, dz) in enumerate([(-1, 0), (1, 0), (0, -1), (0, 1)]):
        lane_x, lane_z = (0, -3.5 * dx) if dx else (3.5 * dz, 0)
        for k in range(stage + 1):
            d = 14 + gap * k
            cars.append(box(f"Car{side}_{k}", [lane_z if dz else dx * d, 0.75, dz * d if dz else lane_x], [2, 1.5, 2]))
        d = 14 + gap * (stage + 1)
        markers.append({"name": f"Marker{side}", "transform": {"position": [dx * d, 0, dz * d]}})
    name = f"prefab_traffic_group{group}_stage{stage}"
    return template({"name": name, "components": [{"type": "Fennmoor.MapWaitingTraffic", "values": {
        "waitingTrafficStage": stage, "visibleMarkersParent": ref("markers")}}],
        "children": [{"name": "Cars", "children": cars}, {"name": "Markers", "id": "markers", "children": markers}]})


def decoration(ident, footprint):
    return template({"name": f"prefab_deco_{ident}", "components": [{"type": "Fennmoor.MapDecoration", "values": {
        "decorationId": ident, "numberOfGridSpacesX": footprint, "numberOfGridSpacesZ": footprint}}],
        "children": [box("Model", [3.5 * (footprint - 1), 1.5, 3.5 * (footprint - 1)], [2 * footprint, 3, 2 * footprint])]})


def models(buildings, decorations, junctions, spacing):
    out = {}
    for cls, (size, footprint) in CLASS_SIZE.items():
        for level in range(1, LEVELS + 1):
            out[f"building_{cls}_{level:02d}"] = building(f"building_{cls}_{level:02d}", size, footprint, 2 + 3 * level)
    out["prefab_building_empty"] = building("prefab_building_empty", "Small", [16, 16], 0.2)
    out["prefab_building_emptyevent"] = event_building("prefab_building_emptyevent", 0.2)
    out[f"building_event_{EVENT_ID}"] = event_building(f"building_event_{EVENT_ID}", 10)
    out["prefab_building_eventcarpark"] = template(box("prefab_building_eventcarpark", [0, 0.05, -18], [30, 0.1, 10]))
    for level in range(1, junctions + 2):
        out[f"prefab_background_level{level:02d}"] = background(level, spacing)
    out["MapJunctionTrafficLights"] = traffic_lights()
    for group in range(TRAFFIC_GROUPS):
        for stage in range(TRAFFIC_STAGES):
            out[f"prefab_traffic_group{group}_stage{stage}"] = waiting_traffic(group, stage)
    out["MapTrafficHonking"] = template({"name": "MapTrafficHonking", "components": [
        {"type": "Engine.ParticleSystem", "values": {"duration": 1, "loop": True, "playOnAwake": True}}]})
    # The map's blank car: the pool gives it its model (the low-detail one) and its drive.
    out["MapVehicle"] = template({"name": "MapVehicle", "components": [{"type": "Fennmoor.VehicleMap"}]})
    out["prefab_deco_grid"] = template(box("prefab_deco_grid", [0, 0, 0], [6.5, 0.05, 6.5]))
    for name, width in SELECTIONS.items():
        out[name] = template(box(name, [0, 0.1, 0], [width, 0.1, width]))
    for ident, footprint in decorations:
        out[f"prefab_deco_{ident}"] = decoration(ident, footprint)
    return out


def parameter(name, values):
    return {"objectTypeJsonParser": PARAMETER, "Name": name, "Values": values}


def asset(name):
    return {"objectTypeJsonParser": ASSET, "Name": name}


def alias(name):
    return {"objectTypeJsonParser": ALIAS, "Name": name}


def mapping_rows(buildings, decorations, junctions):
    """The map's rows: building type and level, background level, event and level, decoration."""
    levels = lambda prefix: {**{f"level{n:02d}": asset(f"{prefix}_{n:02d}") for n in range(1, LEVELS + 1)}, "default": alias("level01")}
    rows = {"building": parameter("Building", {**{ident: parameter("Level", levels(f"building_{cls}")) for ident, cls in buildings},
                                               "default": asset("building_unknown")})}
    rows["background"] = parameter("Level", {**{f"{n:02d}": asset(f"prefab_background_level{n:02d}") for n in range(1, junctions + 2)},
                                             "default": alias("01")})
    rows["event"] = parameter("EventId", {EVENT_ID: parameter("Level", {"default": asset(f"building_event_{EVENT_ID}")})})
    rows["deco"] = parameter("Decoration", {ident: asset(f"prefab_deco_{ident}") for ident, _ in decorations})
    rows["traffic"] = parameter("Group", {str(g): parameter("Stage", {str(s): asset(f"prefab_traffic_group{g}_stage{s}")
                                                                      for s in range(TRAFFIC_STAGES)})
                                          for g in range(TRAFFIC_GROUPS)})
    return rows


def sheet_records(content, kind):
    sheet = json.loads((content / "Resources" / "Data" / "metadata_storage.json").read_text())
    return next(entry["value"] for entry in sheet["mapEntryList"] if entry["key"] == kind)


def dumps(value, indent=""):
    """JSON with one value a line, and any value that fits in 100 characters on one line."""
    flat = json.dumps(value)
    if len(indent) + len(flat) <= 100 or not isinstance(value, (dict, list)) or not value:
        return flat
    inner = indent + " "
    if isinstance(value, dict):
        items = [f"{inner}{json.dumps(k)}: {dumps(v, inner).lstrip()}" for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + indent + "}"
    return "[\n" + ",\n".join(inner + dumps(v, inner).lstrip() for v in value) + "\n" + indent + "]"


def write(content, junctions, spacing):
    buildings = [(b["id"], b["buildingClass"]) for b in sheet_records(content, "Fennmoor.DataStorageBuilding")]
    decorations = [(d["id"], d["gridSize"]) for d in sheet_records(content, "Fennmoor.DataStorageDecoration")]
    for name, doc in models(buildings, decorations, junctions, spacing).items():
        (content / "templates" / f"{name}.template.json").write_text(dumps(doc) + "\n")
    path = content / "Resources" / "Data" / "data_assetmapping.json"
    mapping = json.loads(path.read_text())
    values = {key: value for key, value in mapping["Values"].items() if key != "default"}
    values.update(mapping_rows(buildings, decorations, junctions))
    values["default"] = mapping["Values"]["default"]
    mapping["Values"] = values
    path.write_text(json.dumps(mapping, indent=2) + "\n")
