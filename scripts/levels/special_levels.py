# "Endless Mode" and the try-out levels. Read by gen.py (exec), which supplies the helpers.


@level
def endless():
    """Endless Mode: three caves, one crossing and waves without end, new kinds joining as the
    waves go on and the rewards growing with them."""
    L = Level(30, 1.5, name="Endless Mode")
    world(L, (64, 50), (0, 0), colour=[0.4, 0.5, 0.32, 1], clear=(0.58, 0.62, 0.74, 1))
    L.pad("Crossing", 0, 0, 6, 6, walkable=True)
    exit_ = [(12, 0), (12, -8), (23, -8)]
    road(L, "West Path", [(-23, 0), "Crossing"] + exit_)
    road(L, "North Path", [(-14, 15), (-14, 9), (0, 9), "Crossing"] + exit_, keep=False)
    road(L, "East Path", [(23, 12), (8, 12), (8, 1), "Crossing"] + exit_, keep=False)
    build_pads(L, (-24, 24, -14, 14), 56)
    decorate(L, (-24, 24, -14, 14), 16)
    paths = ["West Path", "North Path", "East Path"]
    kinds = [("Runner", 1, 18, 3.5, 0, 0), ("Brute", 3, 120, 20, 0, 0), ("Splitter", 5, 50, 7, 0, 0),
             ("Flyer", 6, 30, 5, 0, 0), ("Shielded", 8, 35, 5.5, 35, 4), ("Gunner", 10, 45, 7, 0, 0),
             ("Regenerator", 12, 60, 8.5, 0, 0), ("Medic", 14, 35, 5, 0, 0), ("Phantom", 16, 40, 6.5, 0, 0),
             ("Boss", 20, 500, 55, 80, 8)]
    managers(L,
             spawn={"spawnMode": "Continous", "spawnLimit": "Infinite", "autoStart": True, "autoStartDelay": 25,
                    "allowSkip": True, "defaultPath": ref("West Path", "PathTD"),
                    "waveGenerator": endless_generator(paths, kinds)},
             build={"buildMode": "PointNBuild", "disableBuildWhenInPlay": False},
             rsc={"startingValueList": [300, 20]},
             wavecheck={"HesoDamage": 1, "HesoGiap": 1, "HesoSpeed": 1},
             control={})
    camera_fit(L, 62, 45)
    return L


def tryout(name, num, showcase, helpers, kinds, start, hp=1.0):
    """A short level that shows one tower at work: it stands ready on the middle pad (with the
    helpers it works with), five waves suited to it come down one road, and any end leads to the
    upgrade shop. No wave scaling: the level has no number."""
    L = Level(num, 1.5, name=name)
    world(L, (64, 44), (0, 0), colour=[0.38, 0.56, 0.3, 1])
    # the road turns tight round the middle pad, so the tower on its corner reaches two stretches
    road(L, "Path", [(-23, 6), (-4.75, 6), (-4.75, -4.75), (4.75, -4.75), (4.75, 6), (23, 6)])
    L.pad("Showcase", 0, 0, 4, 4)
    build_pads(L, FIELD, 32)
    decorate(L, FIELD, 16)
    for template, dx, dz in [(showcase, -2.25, -2.25)] + helpers:
        L.add({"template": "Towers/" + template, "name": template.split("/")[-1], "position": [dx, 0, dz]})
    managers(L,
             spawn={"spawnMode": "WaveCleared", "spawnLimit": "Finite", "autoStart": True, "autoStartDelay": 15,
                    "allowSkip": True, "defaultPath": ref("Path", "PathTD"),
                    "waveList": plan_waves(L, 5, kinds, [None], hp=hp, gold=(15, 25))},
             build={"buildMode": "PointNBuild", "disableBuildWhenInPlay": False},
             rsc={"startingValueList": [start, 10]},
             wavecheck=None,
             control={"nextScene": "Upgrade"})
    camera_fit(L, 62, 45)
    return L


@level
def try_laser():
    return tryout("Try Laser", 6, "Laser/Laser Tower 2", [],
                  [("Phantom", 0, 3), ("Shielded", 1, 2), ("Runner", 0, 1)], 150, hp=0.6)


@level
def try_power():
    return tryout("Try Power", 10, "Power/Power Buff Tower 2", [("Gun/Gun Tower 2", -0.75, -2.25),
                                                                 ("Gun/Gun Tower 2", -2.25, -0.75)],
                  [("Runner", 0, 3), ("Brute", 1, 2), ("Splitter", 2, 1)], 150)


@level
def try_ice():
    return tryout("Try Ice", 15, "Ice/Ice Tower 2", [("Gun/Gun Tower 1", 2.25, -2.25)],
                  [("Runner", 0, 3), ("Splitter", 1, 2), ("Regenerator", 2, 1)], 150)


@level
def try_lightning():
    return tryout("Try Lightning", 20, "Lightning/Lighting Beam 2", [],
                  [("Runner", 0, 3), ("Splitter", 0, 2), ("Flyer", 1, 1), ("Brute", 2, 1)], 150)
