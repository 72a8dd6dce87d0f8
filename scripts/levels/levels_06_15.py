# Levels 06 to 15. Read by gen.py (exec), which supplies the helpers.
HP_FACTOR.update({6: 1.2, 7: 0.59, 8: 0.49, 9: 0.83, 10: 0.74, 11: 0.65, 12: 0.65, 13: 0.70, 14: 0.77, 15: 0.68})
GOLD_FACTOR.update({})

FIELD = (-24, 24, -13, 13)  # where pads and scenery go on a standard field


@level
def level06():
    """The Long Bend: one road snakes four times across the field, so a tower between two rows
    guards both. Phantoms come, and the laser that burns them opens."""
    L = Level(6, 1.5)
    world(L, (64, 44), (0, 0), colour=[0.36, 0.55, 0.25, 1])
    road(L, "Path", [(-23, 9), (15, 9), (15, 3), (-15, 3), (-15, -3), (15, -3), (15, -9), (23, -9)])
    build_pads(L, FIELD, 52)
    decorate(L, FIELD, 20)
    play(L, "Round", "PointNBuild",
         plan_waves(L, 10, [("Runner", 0, 3), ("Brute", 1, 2), ("Splitter", 2, 1), ("Phantom", 3, 3),
                            ("Shielded", 5, 1), ("Flyer", 6, 1)], [None], hp=1.1, gold=(12, 24)),
         "Path", 230, 1.0)
    camera_fit(L, 62, 45)
    return L


@level
def level07():
    """The Fork and the Join: two roads from the west wind to one junction, and one lane leaves it
    for the gate; what gets past the junction has one way left to go."""
    L = Level(7, 1.5)
    world(L, (64, 46), (0, 0), colour=[0.4, 0.56, 0.26, 1])
    L.pad("Junction", 4, 0, 5, 5, walkable=True)
    road(L, "North Path", [(-23, 11), (-8, 11), (-8, 1.5), "Junction", (13, 0), (13, 8), (23, 8)])
    road(L, "South Path", [(-23, -11), (3, -11), "Junction", (13, 0), (13, 8), (23, 8)], keep=False)
    build_pads(L, FIELD, 52)
    decorate(L, FIELD, 20)
    play(L, "WaveCleared", "DragNDrop",
         plan_waves(L, 12, [("Runner", 0, 3), ("Splitter", 1, 2), ("Brute", 2, 2), ("Flyer", 3, 1),
                            ("Phantom", 5, 2), ("Shielded", 7, 1)], ["North Path", "South Path"], hp=1.1,
                    gold=(12, 24)),
         "North Path", 240, 1.0)
    camera_fit(L, 62, 45)
    return L


@level
def level08():
    """Sky Raid: the road walks all the way round the lake; flyers cross straight over it, so the
    islands are where they are caught."""
    L = Level(8, 1.5)
    world(L, (64, 46), (0, 0), colour=[0.42, 0.58, 0.3, 1])
    water(L, "Lake", 0, 1, 26, 18)
    shore = arc(0, 0, 17, 12, 180, 0, 16)
    road(L, "Path", [(-23, 0), (17, 0, shore), (23, 0)])
    flyway(L, [(-17, 0), (17, 0)])
    L.pad("Island West", -6, 2.5, 3, 2)
    L.pad("Island East", 6, 2.5, 3, 2)
    build_pads(L, FIELD, 36)
    decorate(L, FIELD, 18)
    play(L, "Continous", "PointNBuild",
         plan_waves(L, 12, [("Flyer", 0, 5), ("Runner", 0, 2), ("Shielded", 3, 1), ("Phantom", 5, 1),
                            ("Brute", 6, 1)], [None], hp=1.1, gold=(12, 24), timed=True),
         "Path", 240, 1.0)
    camera_fit(L, 62, 45)
    return L


@level
def level09():
    """The Maze Field: the road crosses one wide field creeps walk as they please; every tower on it
    is a wall they must walk round."""
    L = Level(9, 2.0)
    world(L, (64, 46), (0, 0), colour=[0.38, 0.52, 0.24, 1])
    L.pad("Field", 0, 0, 10, 7, walkable=True)
    road(L, "Path", [(-23, 10), (-15, 10), (-15, 0), "Field", (15, 0), (15, -10), (23, -10)])
    build_pads(L, FIELD, 24, sizes=((2, 2), (3, 2), (2, 3)))
    decorate(L, FIELD, 20)
    play(L, "WaveCleared", "DragNDrop",
         plan_waves(L, 12, [("Runner", 0, 3), ("Brute", 1, 2), ("Splitter", 2, 2), ("Regenerator", 4, 2),
                            ("Medic", 6, 1), ("Gunner", 7, 1)], [None], hp=1.15, gold=(12, 26)),
         "Path", 250, 1.0)
    camera_fit(L, 62, 45)
    return L


@level
def level10():
    """The Old Keep: two roads meet before the gate, and a boss walks one of them twice."""
    L = Level(10, 1.5)
    world(L, (64, 46), (0, 0), colour=[0.44, 0.5, 0.3, 1], clear=(0.62, 0.58, 0.66, 1))
    L.pad("Gatehouse", 10, 0, 5, 5, walkable=True)
    road(L, "North Path", [(-10, 13), (-10, 7), (-2, 7), (-2, 0), "Gatehouse", (23, 0)])
    road(L, "West Path", [(-23, -5), (-8, -5), (-8, -10), (10, -10), "Gatehouse", (23, 0)], keep=False)
    build_pads(L, FIELD, 52)
    decorate(L, FIELD, 18)
    play(L, "Round", "PointNBuild",
         plan_waves(L, 12, [("Runner", 0, 3), ("Brute", 1, 2), ("Shielded", 2, 2), ("Flyer", 3, 1),
                            ("Phantom", 4, 2), ("Medic", 6, 1)], ["North Path", "West Path"], hp=1.2,
                    gold=(14, 26), bosses=(5, 11)),
         "North Path", 260, 1.1)
    camera_fit(L, 62, 45)
    return L


@level
def level11():
    """Iron March: heavy brutes tramp down a long valley; bullets glance off them, missiles do not."""
    L = Level(11, 2.0)
    world(L, (64, 46), (0, 0), colour=[0.55, 0.5, 0.32, 1], clear=(0.7, 0.7, 0.62, 1))
    L.pad("Ford", -6, 0, 4, 4, walkable=True)
    L.pad("Bridge", 9, 0, 4, 4, walkable=True)
    road(L, "Path", [(-23, 0), "Ford", (1.5, 0), "Bridge", (23, 0)])
    build_pads(L, FIELD, 40, sizes=((2, 2), (3, 2), (4, 2), (2, 3)))
    decorate(L, FIELD, 18, kinds=("Rock", "Rock", "Pine", "Boulder", "Fence"))
    play(L, "Continous", "PointNBuild",
         plan_waves(L, 12, [("Brute", 0, 5), ("Runner", 0, 1), ("Splitter", 2, 1), ("Gunner", 4, 1),
                            ("Regenerator", 6, 1)], [None], hp=1.2, gold=(14, 26), timed=True),
         "Path", 260, 1.1)
    camera_fit(L, 62, 45)
    return L


@level
def level12():
    """Shield Wall: shielded creeps round a high plateau; lasers strip shields, bullets bounce off."""
    L = Level(12, 1.5)
    world(L, (64, 46), (0, 0), colour=[0.5, 0.52, 0.5, 1], clear=(0.6, 0.66, 0.74, 1))
    road(L, "Path", [(-23, -9), (-15, -9), (-15, 9), (15, 9), (15, -9), (23, -9)])
    L.pad("Plateau", 0, 0, 12, 8)
    build_pads(L, FIELD, 24)
    decorate(L, FIELD, 18, kinds=("Rock", "Pine", "Rock", "Boulder"))
    play(L, "WaveCleared", "DragNDrop",
         plan_waves(L, 12, [("Shielded", 0, 5), ("Runner", 0, 1), ("Phantom", 2, 1), ("Flyer", 4, 1),
                            ("Medic", 5, 1)], [None], hp=1.2, gold=(14, 26)),
         "Path", 260, 1.1)
    camera_fit(L, 62, 45)
    return L


@level
def level13():
    """Three Gates: caves to the north, west and south, and every road runs to one crossing."""
    L = Level(13, 1.5)
    world(L, (64, 48), (0, 0), colour=[0.36, 0.54, 0.28, 1])
    L.pad("Crossroads", 4, 0, 5, 5, walkable=True)
    road(L, "West Path", [(-23, 0), "Crossroads", (14, 0), (14, -6), (23, -6)])
    road(L, "North Path", [(-12, 14), (-12, 9), (4, 9), "Crossroads", (14, 0), (14, -6), (23, -6)], keep=False)
    road(L, "South Path", [(-12, -14), (-12, -9), (3, -9), "Crossroads", (14, 0), (14, -6), (23, -6)],
         keep=False)
    build_pads(L, FIELD, 52)
    decorate(L, FIELD, 18)
    play(L, "Round", "PointNBuild",
         plan_waves(L, 12, [("Runner", 0, 3), ("Splitter", 1, 2), ("Brute", 2, 2), ("Flyer", 3, 1),
                            ("Gunner", 5, 1), ("Phantom", 6, 1), ("Shielded", 7, 1)],
                    ["West Path", "North Path", "South Path"], hp=1.2, gold=(14, 28)),
         "West Path", 270, 1.1)
    camera_fit(L, 62, 45)
    return L


@level
def level14():
    """Green Hollow: the road swings through three hollows; regenerators and medics heal on the long
    bends, so damage must come all at once."""
    L = Level(14, 1.5)
    world(L, (64, 46), (0, 0), colour=[0.28, 0.5, 0.24, 1])
    road(L, "Path", [(-23, 0), (-8, 0, arc(-15.5, 0, 7.5, 9, 180, 0, 10)),
                     (8, 0, arc(0, 0, 8, 9, 180, 360, 10)), (23, 0, arc(15.5, 0, 7.5, 9, 180, 0, 10)[0:] + [(23, 0)])])
    build_pads(L, FIELD, 48)
    decorate(L, FIELD, 22, kinds=("Tree", "Tree", "Pine", "Tree", "Rock"))
    play(L, "Continous", "DragNDrop",
         plan_waves(L, 12, [("Regenerator", 0, 4), ("Runner", 0, 2), ("Medic", 2, 2), ("Splitter", 3, 1),
                            ("Brute", 5, 1), ("Flyer", 6, 1)], [None], hp=1.2, gold=(14, 28), timed=True),
         "Path", 270, 1.1)
    camera_fit(L, 62, 45)
    return L


@level
def level15():
    """Twin Titans: two long roads side by side, a boss on each at the end."""
    L = Level(15, 1.5)
    world(L, (64, 46), (0, 0), colour=[0.46, 0.48, 0.3, 1], clear=(0.66, 0.56, 0.56, 1))
    road(L, "North Path", [(-23, 10), (-10, 10), (-10, 4), (6, 4), (6, 10), (16, 10), (16, 0), (23, 0)])
    road(L, "South Path", [(-23, -10), (-10, -10), (-10, -4), (6, -4), (6, -10), (16, -10), (16, 0), (23, 0)],
         keep=False)
    build_pads(L, FIELD, 52)
    decorate(L, FIELD, 18)
    play(L, "WaveCleared", "PointNBuild",
         plan_waves(L, 13, [("Runner", 0, 2), ("Brute", 0, 2), ("Shielded", 1, 2), ("Gunner", 2, 1),
                            ("Regenerator", 3, 1), ("Phantom", 4, 1), ("Flyer", 5, 1), ("Medic", 6, 1)],
                    ["North Path", "South Path"], hp=1.25, gold=(14, 28), bosses=(6, 12),
                    finale=[("Boss", 2)]),
         "North Path", 280, 1.2)
    camera_fit(L, 62, 45)
    return L
