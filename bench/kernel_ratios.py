#!/usr/bin/env python3
"""Single-thread speed of the vectorised row kernel over the scalar one, from one run of
selection_kernel_bench: per pixel format and image, for the effect's defaults with soften 0 to 3
and for a hard band (soften 0, a hue band from a saturation up, which tests every pixel), the
ratio of the scalar kernel's time to the best vector level's, lowest and highest over the five
sizes.

    bench/kernel_ratios.py [--bench PATH] [--min-time SECONDS] [--json FILE]

--json reads the results of an earlier run (--benchmark_out) instead of running the benchmark.
Prints a Markdown table; not part of the test suite.
"""
import argparse
import json
import re
import subprocess
import sys
import tempfile
from collections import defaultdict

NAME = re.compile(r"^Kernel/(?P<format>\w+)/(?P<image>\w+)/(?P<size>\d+x\d+)/"
                  r"(soften:(?P<soften>\d)|(?P<band>band))/(?P<level>\w+)$")


def run(bench, min_time):
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        subprocess.run([bench, "--benchmark_filter=^Kernel/",
                        "--benchmark_min_time=%g" % min_time,
                        "--benchmark_out=" + out.name, "--benchmark_out_format=json"],
                       check=True, stdout=subprocess.DEVNULL)
        with open(out.name) as f:
            return json.load(f)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--bench", default="build/release/bench/selection_kernel_bench")
    parser.add_argument("--min-time", type=float, default=0.2,
                        help="seconds per benchmark (default 0.2)")
    parser.add_argument("--json", help="results of an earlier run instead of a new one")
    args = parser.parse_args()
    if args.json:
        with open(args.json) as f:
            results = json.load(f)
    else:
        results = run(args.bench, args.min_time)

    times = {}
    for b in results["benchmarks"]:
        m = NAME.match(b["name"])
        if m and b.get("run_type", "iteration") == "iteration":
            soften = "band" if m.group("band") else m.group("soften")
            times[(m.group("format"), m.group("image"), m.group("size"), soften,
                   m.group("level"))] = b["real_time"]
    ratios = defaultdict(list)
    levels = set()
    for (fmt, image, size, soften, level), t in times.items():
        if level == "scalar":
            continue
        levels.add(level)
    best = "avx2" if "avx2" in levels else "sse2"
    for (fmt, image, size, soften, level), t in times.items():
        if level != best:
            continue
        scalar = times.get((fmt, image, size, soften, "scalar"))
        if scalar:
            ratios[(fmt, image, soften)].append(scalar / t)
    if not ratios:
        sys.exit("no kernel results")
    formats = sorted({k[0] for k in ratios}, key=lambda f: (f.startswith("BGRA"), f))
    images = ["noise", "gradient", "grey"]
    print("%s kernel over the scalar kernel, one thread (lowest to highest over the sizes)\n" % best)
    print("| format / image | band, soften 0 | defaults, soften 0 | soften 1 | soften 2 "
          "| soften 3 |")
    print("|---|---:|---:|---:|---:|---:|")
    for fmt in formats:
        for image in images:
            cells = []
            for soften in ["band", "0", "1", "2", "3"]:
                r = ratios.get((fmt, image, soften))
                cells.append("%.1f–%.1f" % (min(r), max(r)) if r else "-")
            if any(c != "-" for c in cells):
                print("| %s %s | %s |" % (fmt, image, " | ".join(cells)))


if __name__ == "__main__":
    main()
