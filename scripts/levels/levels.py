# Levels 01 to 05. Read by gen.py (exec), which supplies the helpers.
HP_FACTOR = {1: 1.0, 2: 0.8, 3: 0.75, 4: 0.78, 5: 0.85}
GOLD_FACTOR = {1: 1.5, 2: 1.5, 3: 1.5, 4: 1.5, 5: 1.5}

# Level 04 brings in the creeps that shoot back and the shielded; Level 05 those that heal and
# regenerate, and the first boss.
L4_WAVES_F = lambda: [
    wave([sub("Runner", 6, 1.0, hp=20), sub("Runner", 6, 1.0, delay=0.5, hp=20, path="North Path")], 10),
    wave([sub("Brute", 2, 3.5, hp=110), sub("Shielded", 4, 1.5, hp=35, shield=30, path="North Path")], 12),
    wave([sub("Flyer", 6, 1.2, hp=32), sub("Splitter", 4, 2, hp=55, path="North Path")], 14),
    wave([sub("Gunner", 3, 2.5, hp=45), sub("Runner", 8, 0.8, hp=24, path="North Path")], 14),
    wave([sub("Splitter", 4, 2, hp=55), sub("Shielded", 5, 1.3, hp=38, shield=32, path="North Path")], 16),
    wave([sub("Brute", 5, 2.2, hp=130), sub("Flyer", 6, 1.3, delay=1, hp=34, path="North Path")], 16),
    wave([sub("Runner", 16, 0.5, hp=26), sub("Gunner", 4, 2, delay=3, hp=50, path="North Path"),
          sub("Shielded", 2, 3, delay=4, hp=38, shield=32, path="North Path")], 18),
    wave([sub("Flyer", 10, 0.9, hp=36), sub("Splitter", 6, 1.5, hp=60, path="North Path")], 18),
    wave([sub("Brute", 6, 2, hp=140), sub("Flyer", 8, 1.1, hp=38, path="North Path"),
          sub("Shielded", 6, 1.2, delay=5, hp=40, shield=35)], 20),
    wave([sub("Brute", 3, 3, hp=260), sub("Shielded", 4, 1.5, delay=1, hp=40, shield=36),
          sub("Runner", 16, 0.5, delay=2, hp=28, path="North Path"), sub("Gunner", 4, 2, delay=4, hp=55, path="North Path")], 0),
]
L5_WAVES_F = lambda: [
    wave([sub("Runner", 8, 0.9, hp=22), sub("Runner", 8, 0.9, delay=0.5, hp=22, path="South Path")], 10, duration=22),
    wave([sub("Brute", 4, 2.5, hp=120), sub("Flyer", 5, 1.2, delay=3, hp=34, path="Ridge Path")], 12, duration=24),
    wave([sub("Shielded", 6, 1.4, hp=38, shield=32, path="South Path"), sub("Runner", 10, 0.7, hp=24, path="Ridge Path")], 14, duration=24),
    wave([sub("Gunner", 4, 2.2, hp=50, path="South Path"), sub("Brute", 4, 2.4, delay=1, hp=130)], 14, duration=26),
    wave([sub("Regenerator", 4, 1.6, hp=65), sub("Flyer", 6, 1.1, hp=36, path="Ridge Path"),
          sub("Medic", 2, 3, delay=2, hp=38)], 16, duration=26),
    wave([sub("Shielded", 6, 1.3, hp=40, shield=34, path="South Path"), sub("Splitter", 4, 1.6, hp=65),
          sub("Runner", 10, 0.6, delay=4, hp=26, path="Ridge Path")], 16, duration=28),
    wave([sub("Brute", 6, 2, hp=140, path="South Path"), sub("Medic", 2, 3, delay=2, hp=40, path="South Path"),
          sub("Flyer", 8, 1, delay=3, hp=38, path="Ridge Path")], 18, 1, duration=28),
    wave([sub("Runner", 18, 0.45, hp=28), sub("Gunner", 5, 1.8, delay=1, hp=55, path="South Path"),
          sub("Shielded", 6, 1.2, delay=3, hp=40, shield=36, path="Ridge Path")], 18, duration=28),
    wave([sub("Regenerator", 8, 1.2, hp=70), sub("Flyer", 8, 1.0, hp=40, path="South Path"),
          sub("Flyer", 8, 0.9, delay=5, hp=40, path="Ridge Path")], 20, duration=30),
    wave([sub("Boss", 1, 1, hp=550, shield=90, path="South Path"), sub("Medic", 3, 2.5, delay=1, hp=42, path="South Path"),
          sub("Runner", 16, 0.5, delay=3, hp=30, path="Ridge Path"), sub("Brute", 5, 2, delay=5, hp=150)], 20, 2, duration=32),
    wave([sub("Flyer", 12, 0.8, hp=42, path="Ridge Path"), sub("Shielded", 8, 1.1, hp=44, shield=40),
          sub("Gunner", 5, 1.8, delay=4, hp=60, path="South Path")], 22, duration=32),
    wave([sub("Boss", 2, 6, hp=650, shield=110), sub("Brute", 8, 1.6, delay=2, hp=160, path="South Path"),
          sub("Regenerator", 8, 1.1, delay=4, hp=70, path="Ridge Path"), sub("Medic", 3, 3, delay=5, hp=45)], 0),
]

@level
def level01():
    """First Road: one road over one crossing the creeps walk; runners, then brutes and splitters."""
    L = Level(1, 1.5)
    world(L, (64, 40), (0, 0))
    L.pad("Crossing", 0, 0, 7, 5, walkable=True)
    L.pad("Pad West", -18, 2.5, 4, 2)
    L.pad("Pad Bend", -9, 4, 2, 2)
    L.pad("Pad North", 0, 7, 6, 2)
    L.pad("Pad South", 0, -7, 6, 2)
    L.pad("Pad Corner", 9, -4, 2, 2)
    L.pad("Pad East", 18, -2.5, 4, 2)
    waypoints_group(L, "Waypoints", [
        ("Spawn", -22, 7), ("Bend 1", -13, 7), ("Bend 2", -13, 0), ("Crossing In", -6.25, 0),
        ("Crossing Out", 6.25, 0), ("Bend 3", 13, 0), ("Bend 4", 13, -7), ("Gate", 22, -7)])
    path(L, "Path", ["Waypoints/Spawn", "Waypoints/Bend 1", "Waypoints/Bend 2", "Waypoints/Crossing In",
                     "Crossing", "Waypoints/Crossing Out", "Waypoints/Bend 3", "Waypoints/Bend 4", "Waypoints/Gate"])
    trail(L, "Path")
    scenery(L, [("Cave", -24.5, 7, 1, 90), ("Keep", 24.5, -7),
                ("Tree", -20, -4), ("Tree", -16, -7, 1.2), ("Tree", -8, -9), ("Pine", -22, -9), ("Pine", -11, 10),
                ("Tree", 8, 9.5), ("Pine", 16, 8), ("Tree", 21, 5, 1.3), ("Pine", 9, -10), ("Rock", -5, 9.5),
                ("Rock", 6, -10), ("Rock", 17, -10.5), ("Fence", -18, 10), ("Fence", 20, 1.5)])
    managers(L,
             spawn={"spawnMode": "Round", "spawnLimit": "Finite", "autoStart": False, "allowSkip": False,
                    "defaultPath": ref("Path", "PathTD"),
                    "waveList": [
                        wave([sub("Runner", 6, 1.4, hp=14)], 10),
                        wave([sub("Runner", 8, 1.1, hp=16)], 12),
                        wave([sub("Runner", 6, 1.1, hp=18), sub("Brute", 2, 3, delay=7, hp=80)], 14),
                        wave([sub("Runner", 10, 0.9, hp=18), sub("Splitter", 3, 2.5, delay=5, hp=40)], 16),
                        wave([sub("Runner", 12, 0.8, hp=20), sub("Brute", 3, 2.5, delay=6, hp=100)], 20),
                    ]},
             build={"buildMode": "PointNBuild", "disableBuildWhenInPlay": False},
             rsc={"startingValueList": [200, 10]},
             wavecheck={"HesoDamage": 0.5, "HesoGiap": 0.5, "HesoSpeed": 1},
             control={})
    camera_fit(L, 62, 45)
    return L


@level
def level02():
    """Two Roads: caves to the north-west and south-west, both roads over one crossing to the gate."""
    L = Level(2, 1.5)
    world(L, (64, 42), (0, 0), colour=[0.36, 0.56, 0.22, 1])
    L.pad("Crossing", 2, 0, 7, 7, walkable=True)
    L.pad("Pad Middle", -14, 0, 6, 2)
    L.pad("Pad North", 2, 8, 6, 2)
    L.pad("Pad South", 2, -8, 6, 2)
    L.pad("Pad North East", 14.5, 4, 4, 2)
    L.pad("Pad South East", 14.5, -4, 4, 2)
    L.pad("Pad North West", -16, 4.75, 4, 2)
    L.pad("Pad South West", -16, -4.75, 4, 2)
    waypoints_group(L, "Waypoints", [
        ("North Spawn", -22, 7.5), ("North Bend 1", -9.5, 7.5), ("North Bend 2", -9.5, 3), ("North In", -4.25, 3),
        ("South Spawn", -22, -7.5), ("South Bend 1", -9.5, -7.5), ("South Bend 2", -9.5, -3), ("South In", -4.25, -3),
        ("Crossing Out", 8.25, 0), ("Gate", 22, 0)])
    path(L, "North Path", ["Waypoints/North Spawn", "Waypoints/North Bend 1", "Waypoints/North Bend 2",
                           "Waypoints/North In", "Crossing", "Waypoints/Crossing Out", "Waypoints/Gate"])
    path(L, "South Path", ["Waypoints/South Spawn", "Waypoints/South Bend 1", "Waypoints/South Bend 2",
                           "Waypoints/South In", "Crossing", "Waypoints/Crossing Out", "Waypoints/Gate"])
    trail(L, "North Path")
    trail(L, "South Path")
    scenery(L, [("Cave", -24.5, 7.5, 1, 90), ("Cave", -24.5, -7.5, 1, 90), ("Keep", 24.5, 0),
                ("Tree", -14, 10), ("Pine", -5, 10.5), ("Tree", 10, 10), ("Pine", 20, 8), ("Tree", 22, -8, 1.2),
                ("Tree", -14, -10), ("Pine", -4, -10.5), ("Tree", 11, -10), ("Rock", -20, 0.5), ("Rock", 19, 5),
                ("Rock", 8, -11), ("Pine", -21, 11), ("Pine", -21, -11), ("Fence", 18, -9)])
    managers(L,
             spawn={"spawnMode": "WaveCleared", "spawnLimit": "Finite", "autoStart": False, "allowSkip": False,
                    "defaultPath": ref("North Path", "PathTD"),
                    "waveList": [
                        wave([sub("Runner", 4, 1.5, hp=16), sub("Runner", 4, 1.5, delay=0.7, hp=16, path="South Path")], 12),
                        wave([sub("Runner", 6, 1.2, hp=18), sub("Runner", 6, 1.2, delay=0.6, hp=18, path="South Path")], 14),
                        wave([sub("Brute", 2, 4, hp=80), sub("Runner", 6, 1.1, delay=2, hp=18, path="South Path")], 16),
                        wave([sub("Runner", 8, 1.0, hp=20), sub("Splitter", 2, 3, delay=1, hp=45, path="South Path")], 16),
                        wave([sub("Runner", 10, 0.8, hp=20), sub("Brute", 2, 3, delay=4, hp=100, path="South Path")], 18),
                        wave([sub("Brute", 3, 2.5, hp=100), sub("Runner", 10, 0.8, hp=20, path="South Path"),
                              sub("Splitter", 2, 3, delay=6, hp=50)], 20),
                        wave([sub("Runner", 12, 0.7, hp=22), sub("Runner", 12, 0.7, delay=0.3, hp=22, path="South Path"),
                              sub("Brute", 3, 2.5, delay=5, hp=110, path="South Path")], 20),
                    ]},
             build={"buildMode": "PointNBuild", "disableBuildWhenInPlay": False},
             rsc={"startingValueList": [220, 10]},
             wavecheck={"HesoDamage": 0.6, "HesoGiap": 0.6, "HesoSpeed": 1},
             control={})
    camera_fit(L, 62, 45)
    return L


@level
def level03():
    """Hill and Valley: the road climbs over two crossings; timed waves, and the first flyers."""
    L = Level(3, 2.0)
    world(L, (66, 44), (0, 0), colour=[0.34, 0.54, 0.26, 1])
    L.pad("Crossing West", -8, 0, 4, 5, walkable=True)
    L.pad("Crossing East", 8, 0, 4, 5, walkable=True)
    L.pad("Pad Middle", 0, 0, 2, 4)
    L.pad("Pad West", -17, 2, 3, 2)
    L.pad("Pad East", 17, 0, 3, 2)
    L.pad("Pad North", 0, 8.5, 4, 1)
    waypoints_group(L, "Waypoints", [
        ("Spawn", -22, 8.5),
        ("Hill Bend", -8, 6.75, [(-16, 8.5), (-12, 8.4), (-9.6, 7.8), (-8, 6.75)]),
        ("West Out", -8, -6.75),
        ("Valley", 8, -6.75, [(-6.8, -8.6), (-3, -9.4), (3, -9.4), (6.8, -8.6), (8, -6.75)]),
        ("East Out", 8, 6.75), ("Ridge", 12, 8.5), ("Gate", 22, 8.5)])
    # the crossings' doorways sit just outside their ends
    path(L, "Path", ["Waypoints/Spawn", "Waypoints/Hill Bend", "Crossing West", "Waypoints/West Out",
                     "Waypoints/Valley", "Crossing East", "Waypoints/East Out", "Waypoints/Ridge", "Waypoints/Gate"])
    scenery(L, [("Cave", -24.5, 8.5, 1, 90), ("Keep", 24.5, 8.5),
                ("Pine", -20, -3), ("Pine", -18, -7), ("Pine", -14, -10), ("Tree", -21, -10, 1.3), ("Pine", 14, -9),
                ("Tree", 19, -7, 1.2), ("Pine", 21, -3), ("Rock", 0, 4.8), ("Rock", -3, -4.5), ("Rock", 14, 4),
                ("Tree", -4, 12), ("Tree", 5, 12), ("Pine", -14, 12), ("Rock", 13, -5), ("Fence", 17, 4)])
    managers(L,
             spawn={"spawnMode": "Continous", "spawnLimit": "Finite", "autoStart": True, "autoStartDelay": 30,
                    "allowSkip": True, "defaultPath": ref("Path", "PathTD"),
                    "waveList": [
                        wave([sub("Runner", 8, 1.1, hp=18)], 10, duration=22),
                        wave([sub("Runner", 8, 1.0, hp=20), sub("Flyer", 3, 2, delay=4, hp=28)], 12, duration=24),
                        wave([sub("Brute", 4, 3, hp=100), sub("Runner", 6, 1, delay=5, hp=20)], 14, duration=28),
                        wave([sub("Flyer", 8, 1.2, hp=30)], 14, duration=24),
                        wave([sub("Splitter", 6, 1.8, hp=50), sub("Runner", 8, 0.8, delay=4, hp=22)], 16, duration=28),
                        wave([sub("Brute", 5, 2.5, hp=110), sub("Flyer", 5, 1.5, delay=6, hp=32)], 18, 1, duration=30),
                        wave([sub("Runner", 16, 0.55, hp=24), sub("Splitter", 4, 2, delay=5, hp=55)], 20, duration=30),
                        wave([sub("Brute", 6, 2.2, hp=120), sub("Flyer", 6, 1.3, delay=3, hp=35),
                              sub("Runner", 12, 0.6, delay=8, hp=24)], 0),
                    ]},
             build={"buildMode": "DragNDrop", "disableBuildWhenInPlay": False},
             rsc={"startingValueList": [240, 15]},
             wavecheck={"HesoDamage": 0.8, "HesoGiap": 0.8, "HesoSpeed": 1},
             control={})
    camera_fit(L, 62, 45)
    return L


@level
def level04():
    """Crossroads: two roads cross on one platform round a boulder; shielded creeps and gunners."""
    L = Level(4, 1.5)
    world(L, (66, 46), (0, 0), colour=[0.4, 0.54, 0.24, 1])
    L.pad("Crossing", 0, 0, 9, 7, walkable=True)
    L.pad("Pad North West", -13, 6, 4, 3)
    L.pad("Pad South West", -13, -6, 4, 3)
    L.pad("Pad North East", 10.5, 7.5, 4, 3)
    L.pad("Pad South East", 10.5, -4.5, 4, 3)
    L.pad("Pad Far East", 19, 4.5, 3, 2)
    waypoints_group(L, "Waypoints", [
        ("West Spawn", -22, 0), ("West In", -7.75, 0), ("West Out", 7.75, 0), ("East Bend", 15, 0),
        ("North Spawn", 0, 13), ("North In", 0, 6.25), ("South Out", 0, -6.25), ("South Bend 1", 0, -9),
        ("South Bend 2", 15, -9), ("Gate", 22, 0)])
    L.add({"template": "Levels/Boulder", "name": "Boulder", "position": [1.5, 0.05, 1.5]})
    path(L, "West Path", ["Waypoints/West Spawn", "Waypoints/West In", "Crossing", "Waypoints/West Out",
                          "Waypoints/East Bend", "Waypoints/Gate"])
    path(L, "North Path", ["Waypoints/North Spawn", "Waypoints/North In", "Crossing", "Waypoints/South Out",
                           "Waypoints/South Bend 1", "Waypoints/South Bend 2", "Waypoints/East Bend", "Waypoints/Gate"])
    scenery(L, [("Cave", -24.5, 0, 1, 90), ("Cave", 0, 15.5, 1, 180), ("Keep", 24.5, 0),
                ("Pine", -20, 8), ("Pine", -21, -8), ("Tree", -7, 11), ("Tree", 7, 12), ("Pine", 17, 11),
                ("Tree", -7, -11), ("Pine", 6, -12), ("Tree", 21, -8, 1.3), ("Rock", -19, 3), ("Rock", -19, -3),
                ("Rock", 19, -4), ("Rock", -4, 13), ("Fence", 18, -12)])
    managers(L,
             spawn={"spawnMode": "WaveCleared", "spawnLimit": "Finite", "autoStart": True, "autoStartDelay": 25,
                    "allowSkip": True, "defaultPath": ref("West Path", "PathTD"),
                    "waveList": L4_WAVES_F()},
             build={"buildMode": "PointNBuild", "disableBuildWhenInPlay": False},
             rsc={"startingValueList": [250, 20]},
             wavecheck={"HesoDamage": 1.0, "HesoGiap": 1.0, "HesoSpeed": 1},
             control={})
    camera_fit(L, 62, 45)
    return L


@level
def level05():
    """The Fork: a road forks round two crossings and a third joins from the ridge; healers,
    regenerators and the first boss."""
    L = Level(5, 2.0)
    world(L, (68, 48), (0, 2), colour=[0.38, 0.5, 0.26, 1])
    L.pad("Crossing North", -4, 5, 4, 3, walkable=True)
    L.pad("Crossing South", -4, -5, 4, 3, walkable=True)
    L.pad("Pad Middle", -4, 0, 4, 1)
    L.pad("Pad Centre", 4, 0, 2, 3)
    L.pad("Pad North West", -18.5, 5, 2, 2)
    L.pad("Pad South West", -18.5, -5, 2, 2)
    L.pad("Pad North East", 15, 4, 4, 2)
    L.pad("Pad South East", 15, -4, 4, 2)
    L.pad("Pad Top", 5, 10, 3, 1)
    waypoints_group(L, "Waypoints", [
        ("West Spawn", -22, 0), ("Fork", -14, 0), ("North Bend", -14, 5), ("North In", -9.25, 5),
        ("North Out", 1.25, 5), ("North East Bend", 8, 5), ("Join", 8, 0),
        ("South Bend", -14, -5), ("South In", -9.25, -5), ("South Out", 1.25, -5), ("South East Bend", 8, -5),
        ("Ridge Spawn", -4, 14), ("Ridge In", -4, 9.25), ("Gate", 22, 0)])
    path(L, "North Path", ["Waypoints/West Spawn", "Waypoints/Fork", "Waypoints/North Bend", "Waypoints/North In",
                           "Crossing North", "Waypoints/North Out", "Waypoints/North East Bend", "Waypoints/Join",
                           "Waypoints/Gate"])
    path(L, "South Path", ["Waypoints/West Spawn", "Waypoints/Fork", "Waypoints/South Bend", "Waypoints/South In",
                           "Crossing South", "Waypoints/South Out", "Waypoints/South East Bend", "Waypoints/Join",
                           "Waypoints/Gate"])
    path(L, "Ridge Path", ["Waypoints/Ridge Spawn", "Waypoints/Ridge In", "Crossing North", "Waypoints/North Out",
                           "Waypoints/North East Bend", "Waypoints/Join", "Waypoints/Gate"])
    scenery(L, [("Cave", -24.5, 0, 1, 90), ("Cave", -4, 16.5, 1, 180), ("Keep", 24.5, 0),
                ("Pine", -21, 9), ("Pine", -21, -9), ("Tree", -12, 11), ("Pine", 12, 11), ("Tree", 20, 9),
                ("Tree", -12, -10), ("Pine", 3, -10), ("Tree", 12, -10, 1.2), ("Pine", 21, -9), ("Rock", -10, 0.2),
                ("Rock", 11, 0.5), ("Rock", 2, 13), ("Boulder", 3.5, 13.5), ("Fence", 18, 8)])
    managers(L,
             spawn={"spawnMode": "Continous", "spawnLimit": "Finite", "autoStart": True, "autoStartDelay": 25,
                    "allowSkip": True, "defaultPath": ref("North Path", "PathTD"),
                    "waveList": L5_WAVES_F()},
             build={"buildMode": "DragNDrop", "disableBuildWhenInPlay": False},
             rsc={"startingValueList": [260, 20]},
             wavecheck={"HesoDamage": 1.2, "HesoGiap": 1.2, "HesoSpeed": 1},
             control={"nextScene": "Level 06"})
    camera_fit(L, 62, 45)
    return L
