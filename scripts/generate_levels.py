#!/usr/bin/env python3
"""Lays out the shipped levels in data/levels/: longer roads and sparser gas cans as the levels rise.

Gas-can spacing is searched per level so that a car that takes every can at the base speed and
fuel rate reaches the gate with a chosen margin (negative from level 6: those levels need upgrades).
Deterministic: run it again and the same files come out. `horde-highway validate` checks the result."""
import json
import os
import random

# The garage around the start: walls at x = +-7.5 up to z = 11; decoration beside it keeps clear.
GARAGE_BACK = 11
GARAGE_CLEAR_X = 9.5

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "levels")


def compact(level):
    """One line per list entry, so that diffs of a level stay readable."""
    lines = ["{"]
    keys = list(level.keys())
    for i, key in enumerate(keys):
        value = level[key]
        comma = "," if i < len(keys) - 1 else ""
        if isinstance(value, list) and value and isinstance(value[0], dict):
            lines.append(f'  "{key}": [')
            for j, entry in enumerate(value):
                lines.append("    " + json.dumps(entry, separators=(", ", ": ")) + ("," if j < len(value) - 1 else ""))
            lines.append("  ]" + comma)
        else:
            lines.append(f'  "{key}": ' + json.dumps(value, separators=(", ", ": ")) + comma)
    lines.append("}")
    return "\n".join(lines) + "\n"


random.seed(7)
names = ["First Drive","Warm Engines","Long Straight","Roadblock Alley","Dead Man's Mile",
         "Dry Tank","The Gauntlet","Scrapyard Run","Night Shift","Last Exit"]
for n in range(1, 11):
    length = 160 + (n-1)*45
    finish = length - 10
    # gas cans: fewer per distance as levels rise
    target_margin = [0.5, 0.45, 0.4, 0.38, 0.18, -0.1, -0.2, -0.3, -0.4, -0.5][n-1]
    def estimate(cans):
        fuel, z = 1.0, 0.0
        for c in sorted(c["z"] for c in cans):
            fuel -= (c - z) / 15 * 0.12
            if fuel <= 0: return fuel
            fuel = min(1.0, fuel + 0.19); z = c
        return fuel - (finish - z) / 15 * 0.12
    state = random.getstate()
    best = None
    for tenth in range(200, 700):
        spacing = tenth / 10.0
        random.setstate(state)
        cans = []
        z = 40.0
        while z < finish - 15:
            side = 1 if len(cans) % 2 == 0 else -1
            cans.append({"x": round(side * random.uniform(1.8, 3.2), 1), "z": round(z, 1)})
            z += spacing
        m = estimate(cans)
        if best is None or abs(m - target_margin) < abs(best[0] - target_margin):
            best = (m, cans, random.getstate())
    cans = best[1]
    random.setstate(best[2])
    obstacles, targets = [], []
    count = 1 + n
    for i in range(count):
        oz = round(70 + i * (finish - 90) / max(1, count), 1)
        ox = random.choice([-2.5, -1.0, 1.0, 2.5])
        obstacles.append({"x": ox, "z": oz, "size": [1.6, 1.0, 1.0]})
        targets.append({"x": ox, "z": round(oz - 6, 1)})
    zombies = []
    for i in range(6 + n * 4):
        zombies.append({"x": round(random.uniform(-3.8, 3.8), 1), "z": round(random.uniform(40, finish - 5), 1),
                        "look": random.randrange(3)})
    zombies.sort(key=lambda e: e["z"])
    deco = []
    for z in range(10, int(length) + 20, 18):
        side = random.choice([-1, 1])
        kind = random.choice(["tree", "tree", "rock", "lamp", "wreck"])
        x = side * random.uniform(7, 12)
        if z < GARAGE_BACK + 2:
            x = side * max(abs(x), GARAGE_CLEAR_X)  # a tree crown must not show through the garage wall
        deco.append({"kind": kind, "x": round(x, 1), "z": z})
    level = {"name": names[n-1], "length": length, "restraint": [-4, 4], "finish": {"z": finish},
             "gas_cans": cans, "obstacles": obstacles, "targets": targets, "zombies": zombies, "decoration": deco}
    with open(os.path.join(OUT, f"{n:02d}.json"), "w") as f:
        f.write(compact(level))
print("wrote 10 levels to", os.path.normpath(OUT))
