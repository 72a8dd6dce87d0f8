# Roads, build pads and scenery for the levels from 06 on. Read by gen.py (exec), which supplies
# the scene helpers (Level, pad, path, trail, scenery).
import random as _random

DOOR = 1.0   # a crossing's doorway waypoint sits this far outside the platform's edge
CLEAR = 1.5  # build pads keep at least this far from a road


def _pad_rect(level, name):
    for n, cx, cz, tx, tz, walk in level.pads:
        if n == name:
            return cx, cz, tx * level.grid / 2, tz * level.grid / 2
    raise KeyError("%s: no platform called %r" % (level.name, name))


def _doorway(level, pad, beside, leaving):
    """The plain waypoint just outside a crossing, in line with the waypoint before (or after) it:
    a road reaches a crossing square to one of its sides."""
    cx, cz, hx, hz = _pad_rect(level, pad)
    x, z = beside
    if abs(z - cz) <= hz and abs(x - cx) > hx:
        return (cx + (hx + DOOR) * (1 if x > cx else -1), z)
    if abs(x - cx) <= hx and abs(z - cz) > hz:
        return (x, cz + (hz + DOOR) * (1 if z > cz else -1))
    raise ValueError("%s: the road %s crossing %s from (%g, %g) must meet one of its sides squarely"
                     % (level.name, "leaving" if leaving else "entering", pad, x, z))


def road(level, name, spec, dynamicOffset=0.8, show_trail=True, cave=True, keep=True):
    """A path from its spawn to the gate, with its waypoints under one group "<name> Points".
    spec items: (x, z) a plain waypoint; (x, z, [(x, z), ...]) one reached along a curve through
    the given points; "Pad" a walkable platform the road crosses, entered and left through doorway
    waypoints added one unit outside its edges. The spawn gets a cave and the gate a keep."""
    wps, refs, line = [], [], []
    group = name + " Points"
    bends = 0

    def plain(label, x, z, sub=None):
        wps.append((label, x, z, sub) if sub else (label, x, z))
        refs.append(group + "/" + label)
        line.extend(sub if sub else [(x, z)])

    for i, item in enumerate(spec):
        if isinstance(item, str):
            before = spec[i - 1]
            after = spec[i + 1]
            if isinstance(before, str) or isinstance(after, str):
                raise ValueError("%s: %s needs a plain waypoint on each side" % (level.name, item))
            door_in = _doorway(level, item, before[:2], False)
            door_out = _doorway(level, item, after[:2], True)
            plain(item + " In", *door_in)
            refs.append(item)
            plain(item + " Out", *door_out)
            continue
        if i == 0:
            label = "Spawn"
        elif i == len(spec) - 1:
            label = "Gate"
        else:
            bends += 1
            label = "Bend %d" % bends
        plain(label, item[0], item[1], item[2] if len(item) > 2 else None)
    waypoints_group(level, group, wps)
    path(level, name, refs, dynamicOffset)
    level.lines.append(line)
    if show_trail:
        trail(level, name)
    ends = []
    if cave:
        ends.append(_end_piece("Cave", line))
    if keep:
        ends.append(_end_piece("Keep", line[::-1]))
    level.ends.extend(ends)
    return refs


def _end_piece(kind, line):
    """A cave behind a road's first point, facing down it, or a keep beyond its last (line
    reversed)."""
    at = line[0]
    toward = next((p for p in line[1:] if math.hypot(p[0] - at[0], p[1] - at[1]) > 1e-6), (at[0] + 1, at[1]))
    dx, dz = at[0] - toward[0], at[1] - toward[1]
    n = math.hypot(dx, dz) or 1
    x, z = at[0] + dx / n * 2.5, at[1] + dz / n * 2.5
    if kind == "Cave":  # its mouth faces down the road
        return (kind, round(x, 2), round(z, 2), 1, round(math.degrees(math.atan2(-dx, -dz))) % 360)
    return (kind, round(x, 2), round(z, 2))


def _samples(line, step=0.5):
    out = []
    for a, b in zip(line, line[1:]):
        n = max(1, int(math.hypot(b[0] - a[0], b[1] - a[1]) / step))
        out.extend((a[0] + (b[0] - a[0]) * k / n, a[1] + (b[1] - a[1]) * k / n) for k in range(n))
    out.append(line[-1])
    return out


def _rect_dist(x, z, cx, cz, hx, hz):
    return math.hypot(max(abs(x - cx) - hx, 0), max(abs(z - cz) - hz, 0))


class _Buckets:
    """Points sorted into unit cells, to find those near a rectangle quickly."""
    def __init__(self, points):
        self.cells = {}
        for i, (x, z) in enumerate(points):
            self.cells.setdefault((math.floor(x), math.floor(z)), []).append((i, x, z))

    def near(self, cx, cz, hx, hz, reach):
        for gx in range(math.floor(cx - hx - reach), math.floor(cx + hx + reach) + 1):
            for gz in range(math.floor(cz - hz - reach), math.floor(cz + hz + reach) + 1):
                for i, x, z in self.cells.get((gx, gz), ()):
                    if _rect_dist(x, z, cx, cz, hx, hz) <= reach:
                        yield i


def build_pads(level, area, tiles, sizes=((2, 2), (3, 2), (2, 3), (4, 2), (2, 4), (3, 3)), reach=5.5,
               gap=1.0, step=0.5, prefix="Pad"):
    """Build platforms where towers would reach the most road not reached yet, until about `tiles`
    tiles stand. area is (minx, maxx, minz, maxz); pads keep CLEAR from every road, `gap` from one
    another and clear of the caves and keeps."""
    g = level.grid
    roads = [p for line in level.lines for p in _samples(line, 0.25)]
    marks = [p for line in level.lines + level.air_lines for p in _samples(line, 1.0)]
    road_index, mark_index = _Buckets(roads), _Buckets(marks)
    blocked = [(e[1], e[2], 1.6, 1.6) for e in level.ends]
    blocked += [(cx, cz, tx * g / 2 + gap, tz * g / 2 + gap) for _, cx, cz, tx, tz, _ in level.pads]
    cands = []
    minx, maxx, minz, maxz = area
    for tx, tz in sizes:
        hx, hz = tx * g / 2, tz * g / 2
        x = minx + hx
        while x <= maxx - hx + 1e-9:
            z = minz + hz
            while z <= maxz - hz + 1e-9:
                if next(road_index.near(x, z, hx, hz, CLEAR - 1e-6), None) is None and \
                   all(abs(x - bx) >= hx + bhx or abs(z - bz) >= hz + bhz for bx, bz, bhx, bhz in blocked):
                    near = list(mark_index.near(x, z, hx, hz, reach))
                    if near:
                        cands.append((x, z, tx, tz, near))
                z += step
            x += step
    covered = [0] * len(marks)
    placed = []
    for name, cx, cz, tx, tz, walk in level.pads:
        placed.append((cx, cz, tx * g / 2, tz * g / 2))
    total = 0
    count = 0
    while total < tiles and cands:
        best, best_score = None, 0
        for c in cands:
            x, z, tx, tz, near = c
            score = sum(1.0 / (1 + covered[i]) for i in near) * (tx * tz) ** 0.5
            if score > best_score + 1e-9:
                best, best_score = c, score
        if best is None:
            break
        x, z, tx, tz, near = best
        count += 1
        level.pad("%s %d" % (prefix, count), round(x, 2), round(z, 2), tx, tz)
        total += tx * tz
        for i in near:
            covered[i] += 1
        hx, hz = tx * g / 2, tz * g / 2
        cands = [c for c in cands if abs(c[0] - x) >= hx + c[2] * g / 2 + gap or
                 abs(c[1] - z) >= hz + c[3] * g / 2 + gap]
    return total


TREES = ("Tree", "Pine", "Pine", "Tree", "Rock", "Pine", "Tree", "Rock", "Fence", "Boulder")


def decorate(level, area, count, kinds=TREES, seed=None):
    """Trees, rocks and fences on free ground (away from roads and pads), drawn from the level's own
    seed so the layout stays the same from one generation to the next; the caves and keeps too."""
    rng = _random.Random(seed if seed is not None else level.num * 7919 + len(level.name))
    g = level.grid
    roads = [p for line in level.lines for p in _samples(line, 0.5)]
    minx, maxx, minz, maxz = area
    items = list(level.ends)
    spots = []
    tries = 0
    while len(spots) < count and tries < count * 60:
        tries += 1
        x = round(rng.uniform(minx - 3, maxx + 3), 1)
        z = round(rng.uniform(minz - 3, maxz + 3), 1)
        if any(math.hypot(x - px, z - pz) < 2.2 for px, pz in roads):
            continue
        if any(_rect_dist(x, z, cx, cz, tx * g / 2, tz * g / 2) < 1.0 for _, cx, cz, tx, tz, _ in level.pads):
            continue
        if any(((x - cx) / (w / 2 + 1)) ** 2 + ((z - cz) / (d / 2 + 1)) ** 2 < 1 for cx, cz, w, d in level.waters):
            continue
        if any(math.hypot(x - sx, z - sz) < 2.4 for sx, sz in spots) or \
           any(math.hypot(x - e[1], z - e[2]) < 3 for e in level.ends):
            continue
        spots.append((x, z))
        kind = kinds[rng.randrange(len(kinds))]
        scale = round(rng.choice((1, 1, 1, 1.2, 1.3, 0.9)), 1)
        turn = rng.choice((0, 0, 30, 60, 90, 120))
        items.append((kind, x, z, scale, turn) if turn else (kind, x, z, scale))
    scenery(level, items)


def arc(cx, cz, rx, rz, start, end, steps):
    """Points on an ellipse from angle start to end (degrees, 0 = east, 90 = north)."""
    return [(round(cx + rx * math.cos(math.radians(start + (end - start) * k / steps)), 2),
             round(cz + rz * math.sin(math.radians(start + (end - start) * k / steps)), 2))
            for k in range(steps + 1)]


def water(level, name, cx, cz, w, d, colour=(0.26, 0.46, 0.72, 1)):
    """A flat disc of water on the ground; creeps walk round it, flyers over it."""
    level.waters.append((cx, cz, w, d))
    level.add({"name": name, "position": [cx, -0.01, cz], "scale": [w, 0.004, d],
               "components": [{"class": "Model", "mesh": "Cylinder", "color": list(colour)}]})


def flyway(level, line):
    """Where flyers cross straight over the ground creeps' detour: pads are placed to reach it."""
    level.air_lines.append(line)
