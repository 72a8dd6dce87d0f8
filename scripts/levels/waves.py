# Waves for the levels from 06 on, made from a short plan per level, and the endless level's
# generator settings. Read by gen.py (exec), which supplies sub() and wave().
import random as _wrandom

# How each kind comes: creeps per group at the start and at the end of a level, seconds between
# two of them, the template's hit points and (for shielded kinds) shield.
KINDS = {
    "Runner":      dict(count=(8, 16), interval=0.7, hp=20),
    "Brute":       dict(count=(2, 6), interval=2.4, hp=160),
    "Splitter":    dict(count=(3, 7), interval=1.6, hp=60),
    "Flyer":       dict(count=(5, 12), interval=1.0, hp=35),
    "Shielded":    dict(count=(4, 9), interval=1.3, hp=40, shield=40),
    "Gunner":      dict(count=(3, 6), interval=2.0, hp=50),
    "Regenerator": dict(count=(3, 8), interval=1.5, hp=70),
    "Medic":       dict(count=(1, 3), interval=3.0, hp=40),
    "Phantom":     dict(count=(4, 10), interval=1.2, hp=45),
    "Boss":        dict(count=(1, 2), interval=6.0, hp=600, shield=100),
}

# Gold per creep on average, so a wave's clear reward can be weighed against what it pays.
GOLD_PER_KILL = {"Runner": 5.5, "Brute": 14, "Splitter": 9.5, "Flyer": 7.5, "Shielded": 12, "Gunner": 12,
                 "Regenerator": 12, "Medic": 14, "Phantom": 13, "Boss": 70}


def plan_waves(level, count, kinds, paths, hp=1.0, gold=(10, 22), bosses=(), rush=None, timed=False,
               crystal_every=4, seed=None, finale=None):
    """The level's waves. kinds: (kind, first wave index, weight) - a kind leads the wave it
    arrives in; paths: the path names the sub-waves take in turn (None: the default path);
    hp: the level's hit-point factor on the templates (the wave scaling adds its own growth);
    gold: clear reward of the first and the next-to-last wave (the last pays nothing, the level
    ends); bosses: wave indices that bring a boss; rush: a move-speed factor for every sub-wave;
    timed: each wave gets a duration for timed play; finale: extra (kind, count) in the last wave."""
    rng = _wrandom.Random(seed if seed is not None else level.num * 104729)
    waves = []
    for w in range(count):
        t = w / max(1, count - 1)
        eligible = [(k, first, weight) for k, first, weight in kinds if first <= w]
        newcomers = [k for k, first, _ in kinds if first == w]
        groups = 1 + (w >= 1) + (w >= count // 2) + (w == count - 1)
        groups = min(groups, len(eligible) + len(newcomers))
        chosen = list(newcomers[:groups])
        pool = [(k, weight) for k, _, weight in eligible if k not in chosen and k != "Boss"]
        while len(chosen) < groups and pool:
            total = sum(weight for _, weight in pool)
            r = rng.uniform(0, total)
            for i, (k, weight) in enumerate(pool):
                r -= weight
                if r <= 0:
                    break
            chosen.append(pool.pop(i)[0])
        subs = []
        if w in bosses:
            chosen.insert(0, "Boss")
        if finale and w == count - 1:
            chosen.extend(k for k, _ in finale if k not in chosen)
        start = 0.0
        for i, k in enumerate(chosen):
            spec = KINDS[k]
            lo, hi = spec["count"]
            n = round(lo + (hi - lo) * t)
            if k == "Boss":
                n = 1 + (w == count - 1 and count >= 12 and hp >= 1.5)
            if finale and w == count - 1:
                n = dict(finale).get(k, n)
            interval = spec["interval"]
            path = paths[(w + i) % len(paths)] if paths else None
            hit_points = spec["hp"] * hp * (0.85 + 0.3 * t)
            shield = spec.get("shield")
            if shield:
                shield = round(shield * (0.8 + 0.6 * t) * max(1.0, hp) ** 0.5)
            spd = None
            if rush:
                spd = round(_TEMPLATE_SPEED[k] * rush, 2)
            subs.append(sub(k, n, interval, delay=round(start, 1), hp=round(hit_points), path=path,
                            spd=spd, shield=shield))
            start += 1.5 + (interval * n * 0.35 if timed else 0.5 * i)
        reward = 0 if w == count - 1 else round(gold[0] + (gold[1] - gold[0]) * w / max(1, count - 2))
        crystal = 1 if crystal_every and w % crystal_every == crystal_every - 1 and w < count - 1 else 0
        duration = None
        if timed:
            spawn_time = max(s.get("delay", 0) + s["interval"] * (s["count"] - 1) for s in subs)
            duration = round(max(20, spawn_time + 14))
        waves.append(wave(subs, reward, crystal, duration=duration))
    return waves


_TEMPLATE_SPEED = {"Runner": 4.5, "Brute": 1.8, "Splitter": 2.5, "Flyer": 3, "Shielded": 2.5, "Gunner": 2.2,
                   "Regenerator": 2.4, "Medic": 2.5, "Phantom": 3.2, "Boss": 1.5, "Mini": 3.5}


def ramp(start, inc, lo, hi, dev=0.2):
    """A generator value that grows by inc each wave from start, kept within [lo, hi]."""
    return {"startValue": start, "incMultiplier": inc, "devMultiplier": dev, "minValue": lo, "maxValue": hi}


def endless_generator(paths, kinds):
    """The endless level's wave generator: kinds are (kind, first wave number, hit points at the
    start, hit points added per wave, shield at the start, shield per wave); rewards grow with the
    wave."""
    units = []
    for kind, first, hp0, hp_inc, sh0, sh_inc in kinds:
        speed = _TEMPLATE_SPEED[kind]
        units.append({
            "unit": res("Creeps/" + kind), "minWave": first,
            "HP": ramp(hp0, hp_inc, 1, 100000, 0.15),
            "shield": ramp(sh0, sh_inc, 0, 100000, 0.15),
            "speed": ramp(speed, 0, speed * 0.8, speed * 1.3, 0.1),
            "interval": ramp(KINDS[kind]["interval"], -0.01, 0.3, 6, 0.1)})
    return {"similarSubWave": False, "waveSpacingTimeMin": 4, "waveSpacingTimeMax": 7,
            "subWaveCount": ramp(1, 0.12, 1, 4), "unitCount": ramp(6, 0.9, 3, 60),
            "pathList": [ref(p, "PathTD") for p in paths], "utiliseAllPath": True,
            "rscSettingList": [ramp(12, 1.2, 8, 120, 0.1), ramp(0, 0.06, 0, 6, 0.1)],
            "unitSettingList": units}


def play(level, mode, build, waves, default_path, start, heso, crystal=15, control=None, auto_delay=25):
    """The level's managers for one of the three spawn modes: in round play every wave is called,
    the others start by themselves after auto_delay seconds and may be called early."""
    spawn = {"spawnMode": mode, "spawnLimit": "Finite", "autoStart": mode != "Round",
             "allowSkip": mode != "Round", "defaultPath": ref(default_path, "PathTD"), "waveList": waves}
    if mode != "Round":
        spawn["autoStartDelay"] = auto_delay
    managers(level, spawn=spawn, build={"buildMode": build, "disableBuildWhenInPlay": False},
             rsc={"startingValueList": [start, crystal]},
             wavecheck={"HesoDamage": heso, "HesoGiap": heso, "HesoSpeed": 1}, control=control or {})
