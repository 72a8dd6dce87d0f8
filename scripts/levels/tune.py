#!/usr/bin/env python3
"""Finds each level's hit-point factor for a number of bot wins out of the seeds.

    scripts/levels/tune.py --levels 1..10 --wins 8 [--seeds 10] [--jobs 6] [--upgrades 2] [--rounds 6]

The levels are written with trial factors into a scratch copy of the assets (the HPX setting of
gen.py), played with `garrison --balance`, and each factor is halved towards the win count it
missed by. The factors found are printed as a HP_FACTOR table to copy into the level files; the
assets themselves are left alone."""
import argparse, csv, os, shutil, subprocess, sys, tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))


def level_numbers(spec):
    out = []
    for part in spec.split(","):
        a, _, b = part.partition("..")
        out.extend(range(int(a), int(b or a) + 1))
    return out


def current_factors():
    """The factors the level files hold now."""
    g = {"__file__": os.path.join(HERE, "gen.py")}
    src = open(os.path.join(HERE, "gen.py")).read().replace('if __name__ == "__main__":', "if False:")
    scratch = tempfile.mkdtemp(prefix="tune_read_")
    os.makedirs(os.path.join(scratch, "assets", "scenes"))
    argv, sys.argv = sys.argv, [sys.argv[0], scratch]
    try:
        exec(compile(src, "gen.py", "exec"), g)
    finally:
        sys.argv = argv
        shutil.rmtree(scratch)
    return g["HP_FACTOR"]


def play(assets, levels, factors, args):
    env = dict(os.environ, HPX=",".join("%d:%.4f" % (n, f) for n, f in factors.items()))
    subprocess.run([sys.executable, os.path.join(HERE, "gen.py"), os.path.dirname(assets)], env=env, check=True,
                   stdout=subprocess.DEVNULL)
    out = os.path.join(os.path.dirname(assets), "table")
    cmd = [args.garrison, "--assets", assets, "--balance", "--levels", ",".join(str(n) for n in levels),
           "--seeds", str(args.seeds), "--jobs", str(args.jobs), "--out", out]
    if args.upgrades:
        cmd += ["--upgrades", args.upgrades]
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wins = {}
    with open(os.path.join(out, "balance.csv")) as f:
        for row in csv.DictReader(f):
            wins[int(row["level"][-2:])] = int(row["wins"])
    return wins


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("--levels", required=True)
    p.add_argument("--wins", type=int, required=True, help="the bot's wins to aim for")
    p.add_argument("--seeds", type=int, default=10)
    p.add_argument("--jobs", type=int, default=6)
    p.add_argument("--upgrades", default="")
    p.add_argument("--rounds", type=int, default=6)
    p.add_argument("--garrison", default=os.path.join(ROOT, "build", "default", "garrison"))
    args = p.parse_args()
    levels = level_numbers(args.levels)
    known = current_factors()
    factors = {n: known.get(n, 1.0) for n in levels}
    low = {n: None for n in levels}   # a factor the bot wins more at
    high = {n: None for n in levels}  # one it wins less at
    scratch = tempfile.mkdtemp(prefix="tune_")
    try:
        shutil.copytree(os.path.join(ROOT, "assets"), os.path.join(scratch, "assets"))
        for r in range(args.rounds):
            wins = play(os.path.join(scratch, "assets"), levels, factors, args)
            print("round %d: %s" % (r + 1, "  ".join("%02d:%.2f=%d" % (n, factors[n], wins[n]) for n in levels)))
            for n in levels:
                if wins[n] == args.wins:
                    continue
                if wins[n] > args.wins:
                    low[n] = factors[n]
                    factors[n] = (low[n] + high[n]) / 2 if high[n] else factors[n] * 1.4
                else:
                    high[n] = factors[n]
                    factors[n] = (low[n] + high[n]) / 2 if low[n] else factors[n] * 0.7
                factors[n] = round(factors[n], 3)
        print("HP_FACTOR.update({%s})" % ", ".join("%d: %.2f" % (n, factors[n]) for n in levels))
    finally:
        shutil.rmtree(scratch)


if __name__ == "__main__":
    main()
