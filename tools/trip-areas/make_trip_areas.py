#!/usr/bin/env python3
"""Makes people/resources/trip_areas.json, the trip areas the application ships, from the metro
areas of people/resources/area_codes.json (itself made by tools/area-tables from registry data).

One trip area per metro: its id, its display names, its state, its main city followed by its
towns, and its geographic area codes. The output depends only on the input file.

    python3 make_trip_areas.py ../../people/resources/area_codes.json ../../people/resources/trip_areas.json
"""

import json
import sys

SCHEMA = "plimsy-trip-areas/1"


def area_name(name):
    """The metro's name as an area: as it stands when it already says "area", else with " area"."""
    return name if "area" in name.lower() else name + " area"


def trip_area(metro, non_geographic):
    name = area_name(metro["name"])
    cities = []
    for town in [metro["city"]] + metro["towns"]:
        if town not in cities:
            cities.append(town)
    codes = [code for code in metro["codes"] if code not in non_geographic]
    return {
        "id": metro["id"],
        "name": name,
        "inName": "in the " + name,
        "planName": metro["name"],
        "state": metro["state"],
        "cities": cities,
        "codes": codes,
    }


def main(source, target):
    with open(source, encoding="utf-8") as f:
        index = json.load(f)
    non_geographic = set(index["nonGeographic"])
    areas = [trip_area(metro, non_geographic) for metro in index["metros"]]
    areas = [area for area in areas if area["codes"]]
    with open(target, "w", encoding="utf-8") as f:
        json.dump({"schema": SCHEMA, "areas": areas}, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: make_trip_areas.py AREA_CODES_JSON TRIP_AREAS_JSON")
    main(sys.argv[1], sys.argv[2])
