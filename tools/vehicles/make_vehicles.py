#!/usr/bin/env python3
"""Writes a sample model template for every vehicle row of content/Resources/Data/data_application.json:
content/templates/vehicle_<id>.template.json, a box body sized per kind with its dust and exhaust
points, named as the asset-mapping sheet's "vehicle" rows expect.

    tools/vehicles/make_vehicles.py
"""
import json
import pathlib

# Body width, height and length per kind; unknown kinds get a car's.
BODIES = {
    "hatchback": (1.8, 1.2, 4.0),
    "delivery_van": (2.0, 2.0, 5.0),
    "city_bus": (2.5, 3.0, 11.0),
    "hay_tractor": (2.2, 2.4, 4.5),
    "cash_van": (2.0, 2.0, 5.0),
}


def template(vehicle_id):
    width, height, length = BODIES.get(vehicle_id, BODIES["hatchback"])
    rear = round(-length / 2, 2)
    return {"format": 1, "objects": [{
        "name": f"vehicle_{vehicle_id}",
        "components": [{"type": "Fennmoor.VehicleModel", "values": {
            "dustNodes": [{"$ref": "#dust"}], "exhaustNodes": [{"$ref": "#exhaust"}], "exhaustVfx": "DirtyExhaust"}}],
        "children": [
            {"name": "Body", "transform": {"position": [0, round(height / 2, 2), 0], "scale": [width, height, length]},
             "components": [{"type": "Engine.BoxCollider"}]},
            {"name": "Dust", "id": "dust", "transform": {"position": [0, 0, rear]}},
            {"name": "Exhaust", "id": "exhaust", "transform": {"position": [0.5, 0.3, rear]}},
        ]}]}


def main():
    content = pathlib.Path(__file__).resolve().parents[2] / "content"
    data = json.loads((content / "Resources" / "Data" / "data_application.json").read_text())
    rows = next(entry["value"] for entry in data["mapEntryList"] if entry["key"] == "Fennmoor.DataStorageVehicle")
    for row in rows:
        out = content / "templates" / f"vehicle_{row['id']}.template.json"
        out.write_text(json.dumps(template(row["id"]), indent=1) + "\n")


if __name__ == "__main__":
    main()
