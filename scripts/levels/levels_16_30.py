# Levels 16 to 30. Read by gen.py (exec), which supplies the helpers.
HP_FACTOR.update({16: 1.00, 17: 0.61, 18: 0.45, 19: 0.89, 20: 0.65, 21: 0.99, 22: 0.73, 23: 0.59, 24: 0.51, 25: 0.67,
                  26: 0.43, 27: 0.54, 28: 0.74, 29: 0.57, 30: 0.53})
GOLD_FACTOR.update({})

ALL_KINDS = [("Runner", 0, 2), ("Brute", 0, 2), ("Splitter", 1, 1), ("Flyer", 1, 1), ("Shielded", 2, 1),
             ("Gunner", 3, 1), ("Regenerator", 3, 1), ("Medic", 4, 1), ("Phantom", 4, 1)]


@level
def level16():
    """Splitter Swarm: a road folding up and down a narrow canyon; every splitter bursts into three,
    so what hits many at once wins."""
    L = Level(16, 1.5)
    world(L, (64, 46), (0, 0), colour=[0.58, 0.46, 0.32, 1], clear=(0.74, 0.66, 0.56, 1))
    road(L, "Path", [(-23, 9), (-12, 9), (-12, -9), (-4, -9), (-4, 9), (4, 9), (4, -9), (12, -9), (12, 9),
                     (23, 9)])
    build_pads(L, FIELD, 52)
    decorate(L, FIELD, 16, kinds=("Rock", "Rock", "Boulder", "Pine"))
    play(L, "Continous", "PointNBuild",
         plan_waves(L, 12, [("Splitter", 0, 5), ("Runner", 0, 2), ("Brute", 2, 1), ("Regenerator", 4, 1),
                            ("Flyer", 5, 1)], [None], hp=1.25, gold=(14, 28), timed=True),
         "Path", 280, 1.2)
    camera_fit(L, 62, 45)
    return L


@level
def level17():
    """Double Maze: two fields in a row for creeps to walk as they please; a maze on the first is
    wasted if the second lets them straight through."""
    L = Level(17, 2.0)
    world(L, (64, 46), (0, 0), colour=[0.38, 0.54, 0.26, 1])
    L.pad("West Field", -9, 0, 6, 6, walkable=True)
    L.pad("East Field", 9, 0, 6, 6, walkable=True)
    road(L, "Path", [(-23, 0), "West Field", (0, 0), "East Field", (23, 0)])
    build_pads(L, FIELD, 28, sizes=((2, 2), (3, 2), (2, 3)))
    decorate(L, FIELD, 20)
    play(L, "WaveCleared", "DragNDrop",
         plan_waves(L, 12, [("Runner", 0, 3), ("Brute", 0, 2), ("Splitter", 1, 2), ("Regenerator", 3, 1),
                            ("Shielded", 4, 1), ("Medic", 6, 1), ("Gunner", 7, 1)], [None], hp=1.3,
                    gold=(14, 28)),
         "Path", 280, 1.2)
    camera_fit(L, 62, 45)
    return L


@level
def level18():
    """Air and Ground: the road goes the long way round three sides of the field; flyers cut
    across the open side."""
    L = Level(18, 1.5)
    world(L, (64, 46), (0, 0), colour=[0.4, 0.56, 0.3, 1])
    loop = [(-16, -10), (-16, 10), (16, 10), (16, -10)]
    road(L, "Path", [(-23, -10), (16, -10, loop), (23, -10)])
    flyway(L, [(-16, -10), (16, -10)])
    build_pads(L, FIELD, 52)
    decorate(L, FIELD, 18)
    play(L, "Continous", "PointNBuild",
         plan_waves(L, 12, [("Flyer", 0, 3), ("Runner", 0, 2), ("Brute", 1, 2), ("Gunner", 3, 1),
                            ("Shielded", 4, 1), ("Phantom", 6, 1)], [None], hp=1.3, gold=(14, 28), timed=True),
         "Path", 290, 1.2)
    camera_fit(L, 62, 45)
    return L


@level
def level19():
    """Gunner Ridge: gunners stop to shoot at the towers along the ridge road; medics keep them up."""
    L = Level(19, 1.5)
    world(L, (64, 46), (0, 0), colour=[0.5, 0.5, 0.34, 1], clear=(0.68, 0.7, 0.7, 1))
    road(L, "Path", [(-23, 8), (-14, 8), (-7, -8), (0, 8), (7, -8), (14, 8), (23, 8)])
    build_pads(L, FIELD, 52)
    decorate(L, FIELD, 16, kinds=("Rock", "Pine", "Boulder", "Fence"))
    play(L, "Round", "DragNDrop",
         plan_waves(L, 12, [("Gunner", 0, 4), ("Runner", 0, 1), ("Shielded", 2, 1), ("Brute", 2, 1),
                            ("Medic", 4, 2), ("Phantom", 6, 1)], [None], hp=1.3, gold=(15, 30)),
         "Path", 290, 1.2)
    camera_fit(L, 62, 45)
    return L


@level
def level20():
    """The Siege: three armies, two crossings before the gate, and bosses halfway and at the end."""
    L = Level(20, 1.5)
    world(L, (64, 48), (0, 0), colour=[0.44, 0.46, 0.3, 1], clear=(0.64, 0.54, 0.54, 1))
    L.pad("Outer Yard", -4, 0, 5, 5, walkable=True)
    L.pad("Inner Yard", 11, 0, 4, 5, walkable=True)
    road(L, "West Path", [(-23, 0), "Outer Yard", (4, 0), "Inner Yard", (23, 0)])
    road(L, "North Path", [(-14, 14), (-14, 8), (-4, 8), "Outer Yard", (4, 0), "Inner Yard", (23, 0)], keep=False)
    road(L, "South Path", [(4, -14), (4, -8), (11, -8), "Inner Yard", (23, 0)], keep=False)
    build_pads(L, FIELD, 52)
    decorate(L, FIELD, 16)
    play(L, "WaveCleared", "PointNBuild",
         plan_waves(L, 15, ALL_KINDS, ["West Path", "North Path", "South Path"], hp=1.35, gold=(15, 30),
                    bosses=(7, 14), finale=[("Boss", 2)]),
         "West Path", 300, 1.3)
    camera_fit(L, 62, 45)
    return L


@level
def level21():
    """Phantom Night: in the dark, phantoms dodge bullets and shrug off missiles along a looping
    road; lasers and lightning see them."""
    L = Level(21, 1.5)
    world(L, (64, 46), (0, 0), colour=[0.2, 0.28, 0.26, 1], clear=(0.12, 0.14, 0.26, 1), sun=(35, 60, 0))
    road(L, "Path", [(-23, -4), (-8, -4, arc(-8, 4, 8, 8, 270, 90, 10)), (8, 4, arc(8, 4, 8, 8, 180, -180, 18)),
                     (23, 4)])
    build_pads(L, FIELD, 52)
    decorate(L, FIELD, 16, kinds=("Pine", "Pine", "Rock", "Tree"))
    play(L, "Continous", "PointNBuild",
         plan_waves(L, 13, [("Phantom", 0, 5), ("Runner", 0, 1), ("Flyer", 2, 1), ("Shielded", 4, 1),
                            ("Medic", 6, 1)], [None], hp=1.35, gold=(15, 30), timed=True),
         "Path", 300, 1.3)
    camera_fit(L, 62, 45)
    return L


@level
def level22():
    """The Long Road: five lengths of road up and down the field and waves that never let up."""
    L = Level(22, 1.5)
    world(L, (64, 48), (0, 0), colour=[0.42, 0.58, 0.28, 1])
    road(L, "Path", [(-23, 12), (18, 12), (18, 6), (-18, 6), (-18, 0), (18, 0), (18, -6), (-18, -6),
                     (-18, -12), (23, -12)])
    build_pads(L, (-24, 24, -14, 14), 44)
    decorate(L, (-24, 24, -14, 14), 16)
    play(L, "Continous", "DragNDrop",
         plan_waves(L, 14, ALL_KINDS, [None], hp=1.4, gold=(15, 30), timed=True),
         "Path", 300, 1.3)
    camera_fit(L, 62, 45)
    return L


@level
def level23():
    """Split Stream: the road forks round an island and joins again, twice; the two streams swap
    sides in the middle."""
    L = Level(23, 1.5)
    world(L, (64, 46), (0, 0), colour=[0.36, 0.54, 0.3, 1])
    water(L, "West Pond", -9.5, 0, 8, 8)
    water(L, "East Pond", 9.5, 0, 8, 8)
    road(L, "North Path", [(-23, 0), (-16, 0), (-16, 7), (-3, 7), (-3, 0), (3, 0), (3, -7), (16, -7), (16, 0),
                           (23, 0)])
    road(L, "South Path", [(-23, 0), (-16, 0), (-16, -7), (-3, -7), (-3, 0), (3, 0), (3, 7), (16, 7), (16, 0),
                           (23, 0)], cave=False, keep=False)
    build_pads(L, FIELD, 52)
    decorate(L, FIELD, 16)
    play(L, "WaveCleared", "PointNBuild",
         plan_waves(L, 13, ALL_KINDS, ["North Path", "South Path"], hp=1.4, gold=(15, 30)),
         "North Path", 310, 1.3)
    camera_fit(L, 62, 45)
    return L


@level
def level24():
    """Archipelago: a marsh of small islands; the road winds between them and flyers come over."""
    L = Level(24, 1.5)
    world(L, (64, 46), (0, 0), colour=[0.34, 0.5, 0.36, 1])
    water(L, "Marsh", 0, 0, 44, 24, colour=(0.3, 0.5, 0.6, 1))
    road(L, "Path", [(-23, 4), (-12, 4, arc(-12, -2, 6, 6, 180, 90, 4)[:-1] + [(-12, 4)]), (0, -6), (10, 4),
                     (16, -4), (23, -4)])
    build_pads(L, FIELD, 52, sizes=((2, 2),))
    decorate(L, FIELD, 12, kinds=("Rock", "Pine", "Tree"))
    play(L, "Round", "DragNDrop",
         plan_waves(L, 13, [("Flyer", 0, 3), ("Runner", 0, 2), ("Splitter", 1, 1), ("Shielded", 2, 1),
                            ("Phantom", 3, 1), ("Regenerator", 5, 1), ("Medic", 6, 1)], [None], hp=1.4,
                    gold=(16, 32)),
         "Path", 310, 1.3)
    camera_fit(L, 62, 45)
    return L


@level
def level25():
    """Stone Giants: two crossings on one long road and two bosses, one after the other."""
    L = Level(25, 2.0)
    world(L, (64, 46), (0, 0), colour=[0.5, 0.48, 0.4, 1], clear=(0.62, 0.6, 0.62, 1))
    L.pad("Upper Crossing", -7, 6, 5, 4, walkable=True)
    L.pad("Lower Crossing", 7, -6, 5, 4, walkable=True)
    road(L, "Path", [(-23, 6), "Upper Crossing", (0, 6), (0, -6), "Lower Crossing", (23, -6)])
    build_pads(L, FIELD, 32, sizes=((2, 2), (3, 2), (2, 3)))
    decorate(L, FIELD, 16, kinds=("Rock", "Boulder", "Pine"))
    play(L, "Continous", "PointNBuild",
         plan_waves(L, 14, ALL_KINDS, [None], hp=1.45, gold=(16, 32), bosses=(6, 13), timed=True,
                    finale=[("Boss", 2)]),
         "Path", 320, 1.35)
    camera_fit(L, 62, 45)
    return L


@level
def level26():
    """Rush Hour: everything comes faster down a short road with one field to slow it on."""
    L = Level(26, 1.5)
    world(L, (64, 46), (0, 0), colour=[0.46, 0.56, 0.28, 1])
    L.pad("Square", 0, 0, 7, 6, walkable=True)
    road(L, "Path", [(-23, 8), (-12, 8), (-12, 0), "Square", (12, 0), (12, -8), (23, -8)])
    build_pads(L, FIELD, 52)
    decorate(L, FIELD, 16)
    play(L, "WaveCleared", "PointNBuild",
         plan_waves(L, 13, [("Runner", 0, 3), ("Phantom", 0, 2), ("Flyer", 1, 1), ("Splitter", 2, 1),
                            ("Shielded", 3, 1), ("Brute", 4, 1)], [None], hp=1.45, gold=(16, 32), rush=1.25),
         "Path", 320, 1.35, control={})
    camera_fit(L, 62, 45)
    return L


@level
def level27():
    """The Grand Maze: one great field, two caves, one gate; the maze is the whole defence."""
    L = Level(27, 2.0)
    world(L, (64, 48), (0, 0), colour=[0.38, 0.52, 0.26, 1])
    L.pad("Grand Field", 0, 0, 13, 9, walkable=True)
    road(L, "North Path", [(-23, 5), "Grand Field", (17, 0), (23, 0)])
    road(L, "South Path", [(-23, -5), "Grand Field", (17, 0), (23, 0)], keep=False)
    build_pads(L, (-24, 24, -14, 14), 16, sizes=((2, 2), (3, 2)))
    decorate(L, (-24, 24, -14, 14), 16)
    play(L, "Round", "DragNDrop",
         plan_waves(L, 14, ALL_KINDS, ["North Path", "South Path"], hp=1.5, gold=(16, 32)),
         "North Path", 330, 1.4)
    camera_fit(L, 62, 45)
    return L


@level
def level28():
    """Four Winds: caves on four sides of one crossing; the gate lies to the east."""
    L = Level(28, 1.5)
    world(L, (64, 50), (0, 0), colour=[0.4, 0.55, 0.3, 1])
    L.pad("Compass", 2, 0, 5, 5, walkable=True)
    exit_ = [(14, 0), (14, 8), (23, 8)]
    road(L, "West Path", [(-23, 0), "Compass"] + exit_)
    road(L, "North West Path", [(-23, 12), (-8, 12), (-8, 2), "Compass"] + exit_, keep=False)
    road(L, "South West Path", [(-23, -12), (-8, -12), (-8, -2), "Compass"] + exit_, keep=False)
    road(L, "South Path", [(2, -15), "Compass"] + exit_, keep=False)
    build_pads(L, (-24, 24, -14, 14), 52)
    decorate(L, (-24, 24, -14, 14), 16)
    play(L, "Continous", "PointNBuild",
         plan_waves(L, 14, ALL_KINDS, ["West Path", "North West Path", "South West Path", "South Path"],
                    hp=1.5, gold=(16, 32), timed=True),
         "West Path", 340, 1.4)
    camera_fit(L, 62, 45)
    return L


@level
def level29():
    """Last Stand: two long roads, every kind of creep, no pause between waves."""
    L = Level(29, 1.5)
    world(L, (64, 48), (0, 0), colour=[0.44, 0.5, 0.3, 1], clear=(0.6, 0.58, 0.64, 1))
    road(L, "North Path", [(-23, 12), (-6, 12), (-6, 5), (-16, 5), (-16, 0), (16, 0), (23, 0)])
    road(L, "South Path", [(-23, -12), (6, -12), (6, -5), (16, -5), (16, 0), (23, 0)], keep=False)
    build_pads(L, (-24, 24, -14, 14), 52)
    decorate(L, (-24, 24, -14, 14), 16)
    play(L, "Continous", "DragNDrop",
         plan_waves(L, 15, ALL_KINDS, ["North Path", "South Path"], hp=1.55, gold=(16, 32), bosses=(14,),
                    timed=True),
         "North Path", 340, 1.45)
    camera_fit(L, 62, 45)
    return L


@level
def level30():
    """The Warlord: the last level; three roads to the gate, a boss every few waves and three at
    the end."""
    L = Level(30, 1.5)
    world(L, (64, 50), (0, 0), colour=[0.4, 0.4, 0.3, 1], clear=(0.5, 0.38, 0.4, 1), sun=(40, 20, 0))
    L.pad("Drawbridge", 12, 0, 4, 5, walkable=True)
    road(L, "West Path", [(-23, 0), "Drawbridge", (23, 0)])
    road(L, "North Path", [(-16, 15), (-16, 8), (12, 8), "Drawbridge", (23, 0)], keep=False)
    road(L, "South Path", [(-16, -15), (-16, -8), (12, -8), "Drawbridge", (23, 0)], keep=False)
    build_pads(L, (-24, 24, -14, 14), 52)
    decorate(L, (-24, 24, -14, 14), 14, kinds=("Rock", "Boulder", "Pine", "Fence"))
    play(L, "WaveCleared", "PointNBuild",
         plan_waves(L, 16, ALL_KINDS, ["West Path", "North Path", "South Path"], hp=1.6, gold=(18, 34),
                    bosses=(4, 9, 15), finale=[("Boss", 3)]),
         "West Path", 360, 1.5)
    camera_fit(L, 62, 45)
    return L
