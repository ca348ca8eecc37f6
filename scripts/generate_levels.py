#!/usr/bin/env python3
"""Lays out the shipped levels in data/levels/.

Levels 1 to 10 are the suburbs of the first release: longer roads and sparser gas cans as the levels
rise, the gas-can spacing searched per level for a chosen fuel margin (from level 6 on they need
upgrades). They come out exactly as they always have.

Levels 11 to 50 come from the table LEVELS below, one row each, every row with random streams of
its own (one each for the cans, the obstacles, the zombies and the decoration), so that changing one
level leaves the others as they are, and changing a level's cans leaves its zombies where they were.
A row names the place (its theme), the road (length, width, gas cans), the zombies by kind, the
obstacles by kind, and what is new about it: the first runner or brute, a horde, a gauntlet of
obstacles, a dry stretch without cans, a wide or a narrow road. Every tenth level from 20 on is a
horde of at least 200 zombies.

Deterministic: run it again and the same files come out. `horde-highway validate` checks the result
and `horde-highway levels check` plays it."""
import json
import os
import random

# The garage around the start: walls at x = +-7.5 up to z = 11; decoration beside it keeps clear.
GARAGE_BACK = 11
GARAGE_CLEAR_X = 9.5
# No more than this many things that collide within any 10 units of road (the level file rules
# allow 60); hordes stay below it with room to spare.
CROWD = 50
CROWD_LENGTH = 10.0

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "levels")

DECORATION = {
    "suburbs": ["tree", "tree", "rock", "lamp", "wreck"],
    "desert": ["cactus", "cactus", "mesa", "bones", "dust_wreck"],
    "snow": ["pine", "pine", "snowman", "snow_rock", "cold_lamp"],
    "city": ["ruin", "ruin", "rubble", "burnt_car", "bent_lamp"],
}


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


def write(n, level):
    with open(os.path.join(OUT, f"{n:02d}.json"), "w") as f:
        f.write(compact(level))


# ---- Levels 1 to 10: the suburbs, as first shipped ----

def first_ten():
    random.seed(7)
    names = ["First Drive", "Warm Engines", "Long Straight", "Roadblock Alley", "Dead Man's Mile",
             "Dry Tank", "The Gauntlet", "Scrapyard Run", "Night Shift", "Last Exit"]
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
        write(n, level)


# ---- Levels 11 to 50 ----
#
# theme, name, length (units), half width of the road, gas-can spacing (units between cans),
# zombies (walkers, runners, brutes), obstacles (blocks, barrels, barricades), and the features:
#   horde      the zombies stand in waves across the road
#   gauntlet   half of the obstacles crowd one stretch of the road
#   dry        a stretch of a third of the road without a can
# A fully upgraded car drives 23 units a second on 0.04 of a tank a second: a tank lasts about 575
# units and a can adds about 110; hits slow it, and a slower car burns more per unit of road.
LEVELS = {
    # The desert at dusk: the runners come, then barrels and barricades, and the first horde.
    11: ("desert", "Sun-Bleached Road", 850, 4, 233, (48, 0, 0), (8, 0, 0), []),
    12: ("desert", "Runners at Dawn", 880, 4, 238, (40, 12, 0), (8, 0, 0), []),
    13: ("desert", "Cactus Alley", 910, 4, 170, (44, 14, 0), (12, 0, 0), ["gauntlet"]),
    14: ("desert", "Barrel Run", 940, 4, 184, (52, 14, 0), (6, 8, 0), []),
    15: ("desert", "Dry Gulch", 970, 4, 168, (50, 16, 0), (8, 4, 0), ["dry"]),
    16: ("desert", "Mirage Mile", 1000, 5, 177, (58, 18, 0), (8, 5, 0), []),
    17: ("desert", "Barricade Pass", 1030, 4, 246, (56, 18, 0), (4, 3, 7), []),
    18: ("desert", "Scorched Gauntlet", 1060, 4, 201, (60, 20, 0), (12, 4, 6), ["gauntlet"]),
    19: ("desert", "Sandstorm", 1090, 4, 159, (64, 26, 0), (8, 5, 4), ["dry"]),
    20: ("desert", "The Dust Horde", 1120, 5, 205, (170, 50, 0), (4, 6, 2), ["horde"]),
    21: ("desert", "Last Oasis", 1150, 4, 187, (70, 26, 0), (8, 6, 6), []),
    22: ("desert", "Brute Awakening", 1180, 4, 255, (64, 22, 6), (8, 5, 4), []),
    # Snow by night: the brutes grow in number; ice and darkness, pines and snowmen.
    23: ("snow", "Frozen Tracks", 1210, 4, 233, (70, 20, 8), (10, 5, 4), []),
    24: ("snow", "Ice Road", 1240, 3, 214, (66, 24, 8), (8, 4, 4), []),
    25: ("snow", "Snowblind", 1270, 4, 184, (74, 26, 10), (10, 6, 5), ["dry"]),
    26: ("snow", "Pine Gauntlet", 1300, 4, 286, (72, 24, 10), (16, 6, 6), ["gauntlet"]),
    27: ("snow", "Black Ice", 1330, 5, 244, (80, 28, 12), (10, 7, 6), []),
    28: ("snow", "Avalanche Drop", 1360, 4, 207, (84, 30, 12), (12, 6, 8), ["dry"]),
    29: ("snow", "Cold Barrels", 1390, 4, 258, (86, 28, 14), (6, 14, 6), []),
    30: ("snow", "The Frost Horde", 1420, 5, 252, (160, 50, 20), (6, 8, 4), ["horde"]),
    31: ("snow", "Whiteout", 1450, 4, 207, (90, 32, 14), (12, 7, 8), ["dry"]),
    32: ("snow", "Glacier Mile", 1480, 6, 260, (94, 34, 16), (14, 8, 8), []),
    33: ("snow", "Brute Blizzard", 1510, 4, 320, (70, 26, 26), (10, 7, 8), []),
    34: ("snow", "Frozen Fuel", 1540, 4, 148, (96, 36, 16), (12, 10, 8), ["dry", "gauntlet"]),
    35: ("snow", "Summit Pass", 1570, 3, 208, (94, 36, 18), (12, 8, 9), []),
    # The ruined city under ash: everything at once, longer and denser to the end.
    36: ("city", "City Limits", 1600, 4, 267, (100, 36, 18), (12, 8, 8), []),
    37: ("city", "Ash Avenue", 1630, 5, 182, (104, 38, 18), (14, 9, 9), ["dry"]),
    38: ("city", "Broken Boulevard", 1660, 4, 372, (106, 40, 20), (18, 8, 10), ["gauntlet"]),
    39: ("city", "Rubble Run", 1690, 4, 333, (110, 40, 20), (14, 10, 10), []),
    40: ("city", "The Ash Horde", 1720, 5, 310, (170, 60, 24), (8, 10, 6), ["horde"]),
    41: ("city", "Overpass", 1750, 3, 290, (108, 42, 20), (14, 8, 10), []),
    42: ("city", "Burnt Blocks", 1780, 4, 193, (112, 44, 22), (16, 10, 10), ["dry"]),
    43: ("city", "Barricade Square", 1810, 5, 272, (110, 42, 22), (8, 8, 18), ["gauntlet"]),
    44: ("city", "Dead Mall Drive", 1840, 4, 292, (116, 46, 22), (16, 12, 10), []),
    45: ("city", "Ruin Row", 1870, 4, 220, (118, 46, 24), (16, 10, 12), ["dry"]),
    46: ("city", "Brute Parade", 1900, 5, 283, (90, 36, 40), (14, 10, 10), []),
    47: ("city", "Gridlock", 1930, 4, 342, (120, 48, 24), (20, 12, 12), ["gauntlet"]),
    48: ("city", "Final Stretch", 1960, 4, 325, (122, 50, 26), (16, 12, 12), ["dry"]),
    49: ("city", "No Way Back", 1990, 3, 418, (124, 50, 26), (18, 12, 12), []),
    50: ("city", "The Last Horde", 2020, 5, 354, (180, 70, 30), (10, 12, 8), ["horde"]),
}

OBSTACLE_WIDTH = {"block": 1.6, "barrel": 0.9, "barricade": 4.5}


def place_cans(rng, finish, spacing, dry):
    """Cans from z 40 to the gate, alternating sides; none on the dry stretch (the middle third)."""
    cans = []
    z = 40.0
    dry_from, dry_to = (finish * 0.4, finish * 0.4 + finish / 3.0) if dry else (None, None)
    while z < finish - 15:
        if not (dry and dry_from <= z <= dry_to):
            side = 1 if len(cans) % 2 == 0 else -1
            cans.append({"x": round(side * rng.uniform(1.5, 3.0), 1), "z": round(z, 1)})
        z += spacing
    if dry:
        # The last can before the stretch fills the tank as far as it goes.
        before = [c for c in cans if c["z"] < dry_from]
        if before:
            cans.append({"x": round(-before[-1]["x"], 1), "z": round(before[-1]["z"] + 8, 1)})
    return sorted(cans, key=lambda c: c["z"])


def place_obstacles(rng, finish, half, counts, gauntlet):
    """Blocks, barrels and barricades between z 70 and the gate, each with a "Target" marker before it.
    A barricade covers one side of the road and leaves the other open."""
    kinds = [k for k, c in zip(("block", "barrel", "barricade"), counts) for _ in range(c)]
    rng.shuffle(kinds)
    total = len(kinds)
    obstacles, targets = [], []
    for i, kind in enumerate(kinds):
        if gauntlet and i % 2 == 0:
            # Half of them in one stretch of a fifth of the road, two thirds of the way along.
            start = finish * 0.55
            z = start + (i / max(1, total)) * finish * 0.2
        else:
            z = 70 + i * (finish - 90) / max(1, total)
        z = round(z + rng.uniform(-4, 4), 1)
        if kind == "barricade":
            side = rng.choice([-1, 1])
            x = side * (half - OBSTACLE_WIDTH["barricade"] / 2 + 0.2)
        else:
            lanes = [-(half - 1.5), -1.0, 1.0, half - 1.5]
            x = rng.choice(lanes)
        entry = {"x": round(x, 1), "z": z}
        if kind != "block":
            entry["kind"] = kind
        else:
            entry["size"] = [1.6, 1.0, 1.0]
        obstacles.append(entry)
        targets.append({"x": round(x, 1), "z": round(z - 6, 1)})
    obstacles.sort(key=lambda e: e["z"])
    targets.sort(key=lambda e: e["z"])
    return obstacles, targets


def place_zombies(rng, finish, half, counts, horde):
    """Walkers (in three looks), runners and brutes between z 40 and the gate; a horde stands in waves."""
    kinds = [k for k, c in zip(("walker", "runner", "brute"), counts) for _ in range(c)]
    rng.shuffle(kinds)
    zombies = []
    waves = 9
    for i, kind in enumerate(kinds):
        if horde:
            # Waves evenly along the road, each a few units deep, across the whole width.
            wave = i % waves
            centre = 60 + wave * (finish - 100) / (waves - 1)
            z = centre + rng.uniform(-9, 9)
        else:
            z = rng.uniform(40, finish - 5)
        zombie = {"x": round(rng.uniform(-(half - 0.2), half - 0.2), 1), "z": round(z, 1)}
        if kind == "walker":
            zombie["look"] = rng.randrange(3)
        else:
            zombie["kind"] = kind
        zombies.append(zombie)
    zombies.sort(key=lambda e: e["z"])
    return zombies


def crowd_ok(level):
    """No stretch of 10 units holds more than CROWD things that collide."""
    zs = sorted(e["z"] for key in ("zombies", "gas_cans", "obstacles", "targets") for e in level[key])
    first = 0
    for last in range(len(zs)):
        while zs[last] - zs[first] > CROWD_LENGTH:
            first += 1
        if last - first + 1 > CROWD:
            return False
    return True


def decorate(rng, theme, length):
    deco = []
    for z in range(10, int(length) + 20, 18):
        side = rng.choice([-1, 1])
        kind = rng.choice(DECORATION[theme])
        x = side * rng.uniform(7.5, 12)
        if z < GARAGE_BACK + 2:
            x = side * max(abs(x), GARAGE_CLEAR_X)
        deco.append({"kind": kind, "x": round(x, 1), "z": z})
    return deco


def later_level(n):
    theme, name, length, half, spacing, zombie_counts, obstacle_counts, features = LEVELS[n]
    # A stream each for the cans, the obstacles, the zombies and the decoration, so that tuning one
    # of them leaves the others where they were.
    streams = [random.Random(1000 * k + n) for k in (1, 2, 3, 4)]
    finish = length - 10
    cans = place_cans(streams[0], finish, spacing, "dry" in features)
    obstacles, targets = place_obstacles(streams[1], finish, half, obstacle_counts, "gauntlet" in features)
    zombies = place_zombies(streams[2], finish, half, zombie_counts, "horde" in features)
    level = {"name": name, "theme": theme, "length": length, "restraint": [-half, half], "finish": {"z": finish},
             "gas_cans": cans, "obstacles": obstacles, "targets": targets, "zombies": zombies,
             "decoration": decorate(streams[3], theme, length)}
    assert crowd_ok(level), f"level {n}: too crowded"
    if n % 10 == 0:
        assert len(zombies) >= 200, f"level {n}: a horde needs 200 zombies"
    return level


if __name__ == "__main__":
    import sys
    if len(sys.argv) == 4:
        # Tuning: one later level with another gas-can spacing, to the file given.
        n, spacing = int(sys.argv[1]), float(sys.argv[2])
        row = list(LEVELS[n])
        row[4] = spacing
        LEVELS[n] = tuple(row)
        with open(sys.argv[3], "w") as f:
            f.write(compact(later_level(n)))
        sys.exit(0)
    first_ten()
    for n in sorted(LEVELS):
        write(n, later_level(n))
    print("wrote", 10 + len(LEVELS), "levels to", os.path.normpath(OUT))
