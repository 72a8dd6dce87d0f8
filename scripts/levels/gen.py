#!/usr/bin/env python3
"""Writes every level scene (assets/scenes/Level NN.json, "Endless Mode.json", "Try ....json") from
the layouts in this folder and checks the camera framing."""
import json, math, os, sys

# The project root (three levels up from here), or the folder given on the command line.
ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PAD_Y = -0.45  # a platform is a unit-high cube; its top sits just above the terrain

GRASS = [0.32, 0.56, 0.24, 1]


def ref(name, comp=None):
    r = {"ref": name}
    if comp:
        r["component"] = comp
    return r


def res(path):
    return {"resource": path}


def tuning(num):
    """Per-level hit-point factor: HPX="1:0.8,2:0.6" in the environment overrides the table."""
    table = dict(HP_FACTOR)
    for item in filter(None, os.environ.get("HPX", "").split(",")):
        k, v = item.split(":")
        table[int(k)] = float(v)
    TUNE["hp"] = table.get(num, 1.0)
    table = dict(GOLD_FACTOR)
    for item in filter(None, os.environ.get("GX", "").split(",")):
        k, v = item.split(":")
        table[int(k)] = float(v)
    TUNE["gold"] = table.get(num, 1.0)


LAST_LEVEL = 30


class Level:
    """One scene being written. num is the level number (perks read it); name the scene's name,
    "Level NN" unless given."""
    def __init__(self, num, grid, name=None):
        tuning(num)
        self.num = num
        self.name = name or "Level %02d" % num
        self.grid = grid
        self.clear = [0.55, 0.72, 0.86, 1]
        self.objects = []
        self.pads = []       # (name, cx, cz, tx, tz, walkable)
        self.points = []     # every point the player must see
        self.paths = []
        self.lines = []      # each road as the points it is drawn through (layout.py)
        self.ends = []       # caves and keeps at the roads' ends
        self.air_lines = []  # where flyers cut across
        self.waters = []     # lakes: (x, z, width, depth)

    def add(self, obj):
        self.objects.append(obj)
        return obj

    def pad(self, name, cx, cz, tx, tz, walkable=False, extra=None):
        g = self.grid
        obj = {"template": "Levels/WalkPad" if walkable else "Levels/BuildPad", "name": name,
               "position": [cx, PAD_Y, cz], "scale": [tx * g, 1, tz * g]}
        if extra:
            obj["overrides"] = extra
        self.pads.append((name, cx, cz, tx, tz, walkable))
        for sx in (-1, 1):
            for sz in (-1, 1):
                self.points.append((cx + sx * tx * g / 2, 0, cz + sz * tz * g / 2))
        return self.add(obj)

    def wp(self, name, x, z, sub=None):
        obj = {"name": name, "position": [x, 0, z]}
        if sub:
            obj["components"] = [{"class": "WPSubPath", "posList": [[px, 0, pz] for px, pz in sub]}]
            for px, pz in sub:
                self.points.append((px, 0, pz))
        self.points.append((x, 0, z))
        return self.add(obj)


def waypoints_group(level, name, wps):
    """Waypoints as children of one object keep the scene list short."""
    children = []
    for w in wps:
        nm, x, z = w[0], w[1], w[2]
        sub = w[3] if len(w) > 3 else None
        obj = {"name": nm, "position": [x, 0, z]}
        if sub:
            obj["components"] = [{"class": "WPSubPath", "posList": [[px, 0, pz] for px, pz in sub]}]
            for px, pz in sub:
                level.points.append((px, 0, pz))
        level.points.append((x, 0, z))
        children.append(obj)
    level.add({"name": name, "children": children})


def path(level, name, wplist, dynamicOffset=0.8):
    level.paths.append((name, wplist))
    level.add({"name": name, "components": [
        {"class": "PathTD", "dynamicOffset": dynamicOffset, "wpList": [ref(w) for w in wplist]}]})


def trail(level, pathname):
    """A run of sparks along a path, so a new player sees where the creeps will walk."""
    name = pathname + " Trail"
    level.add({"name": name, "components": [
        {"class": "ParticleEmitter", "playOnCreate": True, "emissionRate": 0, "startSize": 0.6, "startLifetime": 1.6,
         "startSpeed": 0, "startColor": [1, 0.9, 0.4, 0.9], "fadeOut": True, "maxParticles": 200},
        {"class": "PathIndicator", "path": ref(pathname, "PathTD"), "pSystem": ref(name, "ParticleEmitter"),
         "delayBeforeStart": 1, "speed": 8, "updateRate": 0.08}]})


TUNE = {"hp": 1.0, "gold": 1.0}


def sub(unit, count, interval, delay=0, hp=None, path=None, spd=None, shield=None):
    s = {"unit": res("Creeps/" + unit), "count": count, "interval": interval}
    if hp is not None:
        hp = max(1, round(hp * TUNE["hp"]))
    if delay:
        s["delay"] = delay
    if hp is not None:
        s["overrideHP"] = hp
    if shield is not None:
        s["overrideShield"] = shield
    if spd is not None:
        s["overrideMoveSpd"] = spd
    if path:
        s["path"] = ref(path, "PathTD")
    return s


def wave(subs, gold, crystal=0, duration=None, life=0):
    w = {"subWaveList": subs, "rscGainList": [round(gold * TUNE["gold"]), crystal]}
    if duration is not None:
        w["duration"] = duration
    if life:
        w["lifeGain"] = life
    return w


def next_scene(level):
    """Next leads to the following level; after the last one (and from the special levels) to the
    level list."""
    if level.name == "Level %02d" % level.num and level.num < LAST_LEVEL:
        return "Level %02d" % (level.num + 1)
    return "Level Select"


def managers(level, spawn, build, rsc, wavecheck, control):
    """The level's own managers; wavecheck None leaves the wave scaling out (the try-out levels)."""
    gc = {"class": "GameControl", "levelID": level.num, "playerLife": 20, "capLife": True, "playerLifeCap": 20,
          "sellTowerRefundRatio": 0.6, "resetTargetAfterShoot": True, "ffSpeed": 2.5, "timeStep": 0.015,
          "nextScene": next_scene(level), "mainMenu": "Level Select"}
    gc.update(control)
    level.add({"name": "GameControl", "components": [gc]})
    level.add({"name": "SpawnManager", "components": [dict({"class": "SpawnManager"}, **spawn)]})
    if wavecheck is not None:
        level.add({"name": "WaveCheck", "components": [dict({"class": "WaveCheck"}, **wavecheck)]})
    level.add({"name": "ResourceManager", "components": [dict({"class": "ResourceManager"}, **rsc)]})
    level.add({"name": "BuildManager", "components": [dict({"class": "BuildManager", "gridSize": level.grid,
                                                             "autoAdjustTextureToGrid": True}, **build)]})
    furniture(level)


def furniture(level):
    """What every level carries, whatever its layout: the managers and panels each level needs
    beside its own spawner, builder and resources. Each has its own slot below; add a new manager
    or panel under its slot (the slots keep additions from meeting in a merge)."""
    # abilities
    level.add({"name": "AbilityManager", "components": [{"class": "AbilityManager"}]})

    # perks
    level.add({"name": "PerkManager", "components": [{"class": "PerkManager"}]})

    # selection, range and tile markers
    level.add({"name": "IndicatorControl", "components": [{
        "class": "IndicatorControl",
        "indicatorSelected": res("Indicators/SelectedIndicator"),
        "rangeIndicator": res("Indicators/RangeIndicator"),
        "rangeIndicatorCone": res("Indicators/RangeIndicatorCone"),
        "indicatorCursor": res("Levels/TileCursor"),
        "indicatorBuildTile": res("Levels/TileSelected")}]})

    # damage by armour
    level.add({"name": "DamageTable", "components": [{"class": "DamageTable"}]})

    # level audio
    level.add({"name": "AudioManager", "components": [{"class": "AudioManager"}]})

    # camera control

    # first-person control

    # the in-level interface and its panels
    level.add({"template": "UI/LevelInterface", "name": "Canvas"})

    # level end, pause and the level's name


def world(level, size, centre, sun=(50, 35, 0), clear=(0.55, 0.72, 0.86, 1), colour=GRASS):
    w, d = size
    cx, cz = centre
    level.clear = list(clear)
    level.add({"name": "Sun", "rotation": list(sun),
               "components": [{"class": "Light", "color": [1, 0.97, 0.9, 1], "intensity": 1.0, "ambient": [0.4, 0.41, 0.45, 1]}]})
    level.add({"name": "Terrain", "layer": 26, "position": [cx, -0.02, cz + 6], "scale": [w + 30, 1, d + 30],
               "components": [{"class": "Model", "mesh": "Plane", "color": colour},
                              {"class": "BoxCollider", "size": [1, 0.04, 1], "center": [0, -0.02, 0]}]})


def scenery(level, items):
    children = []
    for i, it in enumerate(items):
        kind, x, z = it[0], it[1], it[2]
        s = it[3] if len(it) > 3 else 1
        o = {"template": "Levels/" + kind, "name": "%s %d" % (kind, i + 1), "position": [x, 0, z]}
        if s != 1:
            o["scale"] = [s, s, s]
        if len(it) > 4:
            o["rotation"] = [0, it[4], 0]
        children.append(o)
        if kind in ("Cave", "Keep"):  # the ends of the walk stay in view
            level.points.append((x, 0, z))
    level.add({"name": "Scenery", "children": children})


# ---------------------------------------------------------------- camera framing

def hull(points):
    """The convex outline of ground points (all at height 0), in order."""
    pts = sorted(set((q[0], q[2]) for q in points))
    if len(pts) < 3:
        return [(x, 0, z) for x, z in pts]

    def cross(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])

    lower, upper = [], []
    for p in pts:
        while len(lower) >= 2 and cross(lower[-2], lower[-1], p) <= 0:
            lower.pop()
        lower.append(p)
    for p in reversed(pts):
        while len(upper) >= 2 and cross(upper[-2], upper[-1], p) <= 0:
            upper.pop()
        upper.append(p)
    return [(x, 0, z) for x, z in lower[:-1] + upper[:-1]]


def camera_fit(level, pitch, fov, margin=(0.92, 0.86), yaw=0.0):
    """Places the camera above the play area so every point lands inside the screen at 16:9."""
    pts = hull(level.points)  # the screen's extremes lie on the ground's outline
    aspect = 16 / 9
    p = math.radians(pitch)
    fwd = (0, -math.sin(p), math.cos(p))
    up = (0, math.cos(p), math.sin(p))
    t = math.tan(math.radians(fov) / 2)
    minx = min(q[0] for q in pts); maxx = max(q[0] for q in pts)
    minz = min(q[2] for q in pts); maxz = max(q[2] for q in pts)
    cx = (minx + maxx) / 2

    def proj(c, q):
        v = (q[0] - c[0], q[1] - c[1], q[2] - c[2])
        zc = v[0] * fwd[0] + v[1] * fwd[1] + v[2] * fwd[2]
        xc = v[0]
        yc = v[0] * up[0] + v[1] * up[1] + v[2] * up[2]
        return xc / (zc * t * aspect), yc / (zc * t)

    best = None
    for hi in range(40, 800):
        h = hi * 0.1
        back = h / math.tan(p)
        cands = []
        for dz in [k * 0.25 for k in range(-40, 41)]:
            c = (cx, h, (minz + maxz) / 2 - back + dz)
            xy = [proj(c, q) for q in pts]
            if min(q[1] for q in xy) < -5:
                continue
            cands.append((abs(max(y for _, y in xy) + min(y for _, y in xy)), c, xy))
        if not cands:
            continue
        _, c, xy = min(cands, key=lambda a: a[0])
        if all(abs(a) <= margin[0] and abs(b) <= margin[1] for a, b in xy):
            best = c
            break
    c = best
    xs = [proj(c, q) for q in level.points]
    level.camera = {"name": "Main Camera", "position": [round(c[0], 2), round(c[1], 2), round(c[2], 2)],
                    "rotation": [pitch, 0, 0],
                    "components": [{"class": "Camera", "main": True, "fieldOfView": fov, "near": 0.5, "far": 300,
                                    "clearColor": level.clear}]}
    level.objects.insert(0, level.camera)
    print("%s camera %s  ndc x[%.2f, %.2f] y[%.2f, %.2f]" % (
        level.name, level.camera["position"], min(a for a, _ in xs), max(a for a, _ in xs),
        min(b for _, b in xs), max(b for _, b in xs)))


def check_layout(level):
    """Build pads must keep clear of the creeps' walk; crossings must have their doorways outside."""
    g = level.grid
    wpos = {}
    for o in level.objects:
        for c in [o] + o.get("children", []):
            if "position" in c and "name" in c and "template" not in c:
                wpos[c["name"]] = c
    segs = []
    for name, wl in level.paths:
        pts = []
        for w in wl:
            o = wpos.get(w)
            if o is None:
                pts.append(None)  # a platform
                continue
            for sc in o.get("components", []):
                if sc["class"] == "WPSubPath":
                    pts.extend((p[0], p[2]) for p in sc["posList"])
                    break
            else:
                pts.append((o["position"][0], o["position"][2]))
        for a, b in zip(pts, pts[1:]):
            if a and b:
                segs.append((a, b))
    for name, cx, cz, tx, tz, walk in level.pads:
        hx, hz = tx * g / 2, tz * g / 2
        for (a, b) in segs:
            # sample the segment and measure the distance to the pad rectangle
            for k in range(41):
                x = a[0] + (b[0] - a[0]) * k / 40
                z = a[1] + (b[1] - a[1]) * k / 40
                dx = max(abs(x - cx) - hx, 0)
                dz = max(abs(z - cz) - hz, 0)
                d = math.hypot(dx, dz)
                if not walk and d < 1.2:
                    print("  WARNING %s: pad %s is %.2f from the walk at (%.1f, %.1f)" % (level.name, name, d, x, z))
                    break
    for i, p in enumerate(level.pads):
        for q in level.pads[i + 1:]:
            ox = abs(p[1] - q[1]) - (p[3] + q[3]) * g / 2
            oz = abs(p[2] - q[2]) - (p[4] + q[4]) * g / 2
            if ox < 0.3 and oz < 0.3:
                print("  WARNING %s: pads %s and %s touch" % (level.name, p[0], q[0]))


def write(level):
    check_layout(level)
    path = os.path.join(ROOT, "assets", "scenes", level.name + ".json")
    with open(path, "w") as f:
        f.write(dump({"objects": level.objects}))
        f.write("\n")


def dump(v, ind=0):
    """JSON with one object or short list per line, so the scene reads and diffs well."""
    s = json.dumps(v, separators=(", ", ": "))
    if len(s) + ind <= 110:
        return s
    pad = "  " * (ind + 1)
    if isinstance(v, dict):
        items = [pad + json.dumps(k) + ": " + dump(x, ind + 1) for k, x in v.items()]
        return "{\n" + ",\n".join(items) + "\n" + "  " * ind + "}"
    if isinstance(v, list):
        items = [pad + dump(x, ind + 1) for x in v]
        return "[\n" + ",\n".join(items) + "\n" + "  " * ind + "]"
    return s


LEVELS = {}


def level(fn):
    LEVELS[fn.__name__] = fn
    return fn


# The helpers for roads, pads and waves, then the levels in order.
for _part in ("layout.py", "waves.py", "levels.py", "levels_06_15.py", "levels_16_30.py", "special_levels.py"):
    _file = os.path.join(os.path.dirname(os.path.abspath(__file__)), _part)
    exec(compile(open(_file).read(), _file, "exec"))

if __name__ == "__main__":
    for name, fn in LEVELS.items():
        write(fn())
