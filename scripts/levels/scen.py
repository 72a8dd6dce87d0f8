#!/usr/bin/env python3
"""Writes a scenario per level (tests/scenarios/level_NN.json, endless_mode.json, try_....json) from the\nlevel layouts (gen.py)."""
import json, math, os, sys

import tempfile

# The layouts are read from gen.py, which writes its scenes to a scratch folder here.
SCRATCH = tempfile.mkdtemp(prefix="levelgen_")
os.makedirs(os.path.join(SCRATCH, "assets", "scenes"), exist_ok=True)
sys.argv = sys.argv[:1] + [SCRATCH]
G = {"__file__": os.path.abspath(__file__)}
PAD_Y = -0.45
exec(open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "gen.py")).read().replace(
    'if __name__ == "__main__":', "if False:"), G)
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def doorway(level, pad, wp_pos):
    """The node a crossing enters or leaves by: the tile centre nearest the waypoint beside it."""
    name, cx, cz, tx, tz, walk = pad
    g = level.grid
    best = None
    for r in range(tz):
        for c in range(tx):
            x = cx - tx * g / 2 + g / 2 + c * g
            z = cz - tz * g / 2 + g / 2 + r * g
            d = math.hypot(x - wp_pos[0], z - wp_pos[1])
            if best is None or d < best[0] - 1e-6:
                best = (d, r * tx + c)
    return best[1]


def screen_point(cam, q, w=1280, h=720):
    """Where the main camera draws a world point, in pixels from the bottom left."""
    cx, cy, cz = cam["position"]
    p = math.radians(cam["rotation"][0])
    t = math.tan(math.radians(cam["components"][0]["fieldOfView"]) / 2)
    v = (q[0] - cx, q[1] - cy, q[2] - cz)
    zc = -v[1] * math.sin(p) + v[2] * math.cos(p)
    yc = v[1] * math.cos(p) + v[2] * math.sin(p)
    nx, ny = v[0] / (zc * t * w / h), yc / (zc * t)
    return round((nx + 1) / 2 * w), round((ny + 1) / 2 * h)


def positions(level):
    pos = {}
    for o in level.objects:
        for c in o.get("children", []):
            if "position" in c and "template" not in c:
                pos[o["name"] + "/" + c["name"]] = (c["position"][0], c["position"][2])
    return pos


def scenario(fn, setup_mode, time_scale, timeout):
    L = fn()
    n = L.num
    pos = positions(L)
    spawner = next(o for o in L.objects if o["name"] == "SpawnManager")["components"][0]
    endless = spawner["spawnLimit"] == "Infinite"
    waves = [] if endless else spawner["waveList"]
    scaled = any(o["name"] == "WaveCheck" for o in L.objects) and not endless
    ready = [o for o in L.objects if o.get("template", "").startswith("Towers/")]  # towers standing from the start
    steps = [
        {"expect": "GameControl#GameControl.levelID", "equals": n},
        {"expect": "GameControl#GameControl.playerLife", "equals": 20},
        {"expect": "GameControl#GameControl.nextScene", "equals": next(
            o for o in L.objects if o["name"] == "GameControl")["components"][0]["nextScene"]},
        {"call": "SpawnManager.GetTotalWaveCount", "expectResult": {"equals": -1 if endless else len(waves)}},
        {"expect": "SpawnManager#SpawnManager.currentWaveID", "equals": -1},
        {"call": "BuildManager.GetTowerCount", "expectResult": {"equals": len(ready)}},
    ]
    # every platform to whole tiles, walkable exactly where a path crosses it
    crossings = {}
    for pname, wl in L.paths:
        for i, w in enumerate(wl):
            if "/" not in w:
                crossings.setdefault(w, []).append((pname, i, wl[i - 1], wl[i + 1]))
    for pad in L.pads:
        name, cx, cz, tx, tz, walk = pad
        steps.append({"expect": name + "#PlatformTD.size", "equals": [tx, tz]})
        steps.append({"expect": name + "#PlatformTD.walkable", "equals": bool(walk)})
    for name, uses in crossings.items():
        pad = next(p for p in L.pads if p[0] == name)
        steps.append({"call": "PlatformTD.GetSubPathCount", "on": name + "#PlatformTD",
                      "expectResult": {"equals": len(uses)}})
        for k, (pname, i, before, after) in enumerate(uses):
            steps.append({"expect": pname + "#PathTD.isLinearPath", "equals": False})
            steps.append({"expect": "%s#PathTD.wpSectionList[%d].isPlatform" % (pname, i), "equals": True})
            steps.append({"expect": "%s#PlatformTD.subPathList[%d].startN" % (name, k),
                          "equals": doorway(L, pad, pos[before])})
            steps.append({"expect": "%s#PlatformTD.subPathList[%d].endN" % (name, k),
                          "equals": doorway(L, pad, pos[after])})
    # every platform can be reached by a tap through the main camera at 1280 x 720
    cam = next(o for o in L.objects if o["name"] == "Main Camera")
    doors = [doorway(L, next(p for p in L.pads if p[0] == name), pos[w])
             for name, uses in crossings.items() for (_, _, b, a) in uses for w in (b, a)]
    for pad in L.pads:
        name, cx, cz, tx, tz, walk = pad
        g = L.grid
        tiles = [(r, c) for r in range(tz) for c in range(tx)]
        if walk:  # a tile away from the doorways, so the answer is not a refusal
            dpos = [divmod(d, tx) for name2, d in [(name, d) for d in doors]]
            tiles.sort(key=lambda rc: -min(abs(rc[0] - dr) + abs(rc[1] - dc) for dr, dc in dpos))
        else:
            tiles.sort(key=lambda rc: abs(rc[0] - (tz - 1) / 2) + abs(rc[1] - (tx - 1) / 2))
        standing = [(o["position"][0], o["position"][2]) for o in ready]
        if standing:  # a tile no tower stands on, as far from them as the pad allows
            def tile_pos(rc):
                return (cx - tx * g / 2 + g / 2 + rc[1] * g, cz - tz * g / 2 + g / 2 + rc[0] * g)
            tiles.sort(key=lambda rc: -min(math.hypot(tile_pos(rc)[0] - x, tile_pos(rc)[1] - z) for x, z in standing))
        r, c = tiles[0]
        x = cx - tx * g / 2 + g / 2 + c * g
        z = cz - tz * g / 2 + g / 2 + r * g
        sx, sy = screen_point(cam, (x, 0.05, z))
        # the tower list is the tower database's business: only the tile and the platform matter here
        steps.append({"set": name + "#PlatformTD.availableTowerIDList", "value": []})
        steps.append({"call": "BuildManager.CheckBuildPoint", "args": [[sx, sy], -1],
                      "expectResult": {"equals": {"status": "Available", "position": [x, PAD_Y + 0.5, z], "platform": name,
                                                    "availableTowerIDList": []}}})
    # the level's wave data after the difficulty scaling: the first clear reward doubled (a try-out
    # level's waves play as authored)
    if waves:
        k = 2 if scaled else 1
        steps.append({"expect": "SpawnManager#SpawnManager.waveList[0].rscGainList[0]", "equals": k * waves[0]["rscGainList"][0]})
        steps.append({"expect": "SpawnManager#SpawnManager.waveList[%d].rscGainList[0]" % (len(waves) - 1),
                      "equals": k * waves[-1]["rscGainList"][0]})
    if ready:
        # the showcased tower alone cannot hold the level: it ends one way or the other
        steps += [
            {"call": "SpawnManager.Spawn"},
            {"call": "Time.SetTimeScale", "args": [time_scale]},
            {"wait": {"event": "onGameOverE", "timeout": timeout}},
            {"expect": "GameControl#GameControl.gameState", "equals": "Over"},
            {"expectEvent": "onCreepDestroyedE"},
            {"expectEvent": "onGameOverE", "count": 1},
        ]
        return {"name": "%s is set up as authored, its showcased tower standing ready" % L.name,
                "scene": L.name, "seed": n, "steps": steps}
    # with nobody defending, the creeps walk every route to the gate and the level is lost; in
    # round play the next wave follows by itself
    if spawner["spawnMode"] == "Round":
        setup_mode = "WaveCleared"
    if setup_mode:
        steps.append({"set": "SpawnManager#SpawnManager.spawnMode", "value": setup_mode})
    steps += [
        {"call": "SpawnManager.Spawn"},
        {"expectEvent": "onNewWaveE", "args": [1], "count": 1},
        {"call": "Time.SetTimeScale", "args": [time_scale]},
        {"wait": {"event": "onGameOverE", "args": [False], "timeout": timeout}},
        {"expect": "GameControl#GameControl.playerLife", "equals": 0},
        {"expect": "GameControl#GameControl.gameState", "equals": "Over"},
        {"expect": "GameControl#GameControl.playerWon", "equals": False},
        {"expectEvent": "onCreepDestinationE"},
        {"expectNoEvent": "onCreepDestroyedE"},
        {"expectEvent": "onGameOverE", "count": 1},
    ]
    return {"name": "%s is set up as authored and is lost when nobody defends it" % L.name,
            "scene": L.name, "seed": n, "steps": steps}


if __name__ == "__main__":
    for name, fn in G["LEVELS"].items():
        sc = scenario(fn, None, 8, 200)
        path = os.path.join(ROOT, "tests", "scenarios", sc["scene"].lower().replace(" ", "_") + ".json")
        with open(path, "w") as f:
            f.write(G["dump"](sc))
            f.write("\n")
        print(path, len(sc["steps"]), "steps")
