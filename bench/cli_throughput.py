#!/usr/bin/env python3
"""Sequences of PNG frames through chromasift and FFmpeg's colorkey, side by side in one run;
prints one table of the frames per second and of each over colorkey's.

Run through bench/cli_throughput.sh, which installs the packages and builds the tree first. The
frames are FFmpeg's testsrc2 pattern as 8-bit RGBA PNG (an alpha channel, opaque), generated here
once per size and kept in the work folder.

What is timed: every command as a whole process, start to exit (loading, decoding, keying,
encoding, writing), the median of the repeats, the commands taking turns within each repeat so
that the machine's load falls on all of them alike. Both tools write PNG at their defaults:
chromasift's --png-compression 1, FFmpeg's zlib level 6, both with unfiltered rows. The rows:
- chromasift matte: the selection as a one-channel PNG (--matte);
- chromasift footage: the selected footage as RGBA PNG;
- chromasift footage at level 6: the same at FFmpeg's zlib level, for the cost of compression;
- FFmpeg colorkey: RGBA PNG with the key in the alpha channel (the goal's reference);
- FFmpeg colorkey + alphaextract: its key as a one-channel PNG, FFmpeg's matte.
The selections: chromasift takes a soft hue band (hue 0 to 42 degrees, soften 1, saturation from
100/255); colorkey keys around an orange of it. Their models differ; what compares is the cost of
a frame through each tool.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
from pathlib import Path

from bench_common import cpu_model, ffmpeg_version, load_average, wall

KEY = ["--hue-start", "0", "--hue-end", "30", "--hue-soften", "1", "--saturation-start", "100"]
COLORKEY = "colorkey=color=0xFF5A00:similarity=0.3:blend=0.1"
REFERENCE = "FFmpeg colorkey"
# Goals: the row's frames per second over colorkey's, by frame height.
GOALS = {1080: {"chromasift matte": 1.5, "chromasift footage": 1.5},
         2160: {"chromasift matte": 1.0, "chromasift footage": 1.0}}


def make_frames(work, width, height, frames):
    """The testsrc2 frames of this size, made once."""
    folder = work / ("%dx%d" % (width, height))
    if len(list(folder.glob("f_*.png"))) != frames:
        shutil.rmtree(folder, ignore_errors=True)
        folder.mkdir(parents=True)
        subprocess.run(["ffmpeg", "-nostdin", "-v", "error", "-f", "lavfi", "-i",
                        "testsrc2=size=%dx%d:rate=24,format=rgba" % (width, height),
                        "-frames:v", str(frames), folder / "f_%04d.png"], check=True)
    return folder


def commands(tool, frames, out):
    chromasift = [tool, "render", frames / "f_####.png", "--quiet"] + KEY
    ffmpeg = ["ffmpeg", "-nostdin", "-v", "error", "-y", "-i", frames / "f_%04d.png"]
    return {
        "chromasift matte": chromasift + ["-o", out / "m_####.png", "--matte"],
        "chromasift footage": chromasift + ["-o", out / "f_####.png"],
        "chromasift footage at level 6": chromasift + ["-o", out / "f6_####.png",
                                                       "--png-compression", "6"],
        REFERENCE: ffmpeg + ["-vf", COLORKEY, out / "ck_%04d.png"],
        "FFmpeg colorkey + alphaextract": ffmpeg + ["-vf", COLORKEY + ",alphaextract",
                                                    out / "cm_%04d.png"],
    }


def written_megabytes(out):
    return sum(f.stat().st_size for f in out.iterdir()) / 1e6


def time_size(tool, work, width, height, frames, repeats, env):
    source = make_frames(work, width, height, frames)
    out = work / "out"
    runs = commands(tool, source, out)
    seconds = {name: [] for name in runs}
    sizes = {}
    for _ in range(repeats):
        for name, command in runs.items():
            shutil.rmtree(out, ignore_errors=True)
            out.mkdir()
            seconds[name].append(wall(command, env))
            sizes[name] = written_megabytes(out)
            if len(list(out.iterdir())) != frames:
                sys.exit("error: %s wrote %d files for %d frames" %
                         (name, len(list(out.iterdir())), frames))
    shutil.rmtree(out, ignore_errors=True)
    return {name: (statistics.median(times), sizes[name]) for name, times in seconds.items()}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build/release", help="the release build tree")
    parser.add_argument("--work", default="build/throughput", help="folder for frames and outputs")
    parser.add_argument("--frames", type=int, default=48, help="frames per sequence (default 48)")
    parser.add_argument("--repeats", type=int, default=5,
                        help="repeats of every command; the median counts (default 5)")
    parser.add_argument("--sizes", default="1920x1080,3840x2160",
                        help="frame sizes, comma-separated (default 1920x1080,3840x2160)")
    args = parser.parse_args()

    tool = Path(args.build) / "chromasift"
    if not tool.exists():
        sys.exit("error: %s is missing; run bench/cli_throughput.sh" % tool)
    work = Path(args.work).resolve()
    work.mkdir(parents=True, exist_ok=True)
    # No log file below this home: the module does not log.
    home = work / "home"
    home.mkdir(exist_ok=True)
    env = dict(os.environ, HOME=str(home))
    env.pop("HOMEDRIVE", None)
    env.pop("HOMEPATH", None)

    load_before = load_average()
    tables = []
    verdicts = []
    for size in args.sizes.split(","):
        width, height = (int(v) for v in size.split("x"))
        print("timing %d frames of %dx%d ..." % (args.frames, width, height), file=sys.stderr)
        results = time_size(tool, work, width, height, args.frames, args.repeats, env)
        reference_fps = args.frames / results[REFERENCE][0]
        lines = ["| %d frames %dx%d RGBA PNG | seconds | frames/s | ÷ colorkey | MB written |"
                 % (args.frames, width, height), "|---|---:|---:|---:|---:|"]
        for name, (seconds, megabytes) in results.items():
            fps = args.frames / seconds
            lines.append("| %s | %.2f | %.1f | %.2f | %.1f |" %
                         (name, seconds, fps, fps / reference_fps, megabytes))
            goal = GOALS.get(height, {}).get(name)
            if goal is not None:
                ratio = fps / reference_fps
                verdicts.append("%dx%d %s: %.2fx colorkey's frames per second (goal %gx): %s" %
                                (width, height, name, ratio, goal,
                                 "met" if ratio >= goal else "missed"))
        tables.append("\n".join(lines))

    print()
    print("Machine: %d processors (%s); load average %s before, %s after." %
          (os.cpu_count() or 0, cpu_model(), load_before, load_average()))
    print("Versions: %s; chromasift at its defaults (frames in flight and threads from the "
          "cores)." % ffmpeg_version())
    print("chromasift setting: %s; FFmpeg: -vf %s" % (" ".join(KEY), COLORKEY))
    print("Median of %d repeats, whole processes; ÷ colorkey: the row's frames per second over "
          "FFmpeg colorkey's (above 1: faster)." % args.repeats)
    for table in tables:
        print()
        print(table)
    print()
    print("\n".join(verdicts))


if __name__ == "__main__":
    main()
