#!/usr/bin/env python3
"""One UHD RGBA frame through chromasift, OpenCV, FFmpeg and a parallel copy, at one thread and at
all threads, in 8-bit, 16-bit and float; prints a table per depth of the times per frame and of
each time over chromasift's, then the goals and whether this run meets them.

Run through bench/compare_tools.sh, which installs the packages and builds the tree first. Only
local files are used: the frame is generated here (noise, written once as raw RGBA and as PNG).

What is timed, per frame (the median of the repeats):
- chromasift render: the tool renders a sequence of the frame with the module's log switched on
  (HOME pointed at a folder holding ventaro/chromasift_ae.log); the module's own stopwatch
  ("overall render time") times each render without file decoding or encoding. One frame is in
  flight at a time: by default the tool reads, renders and writes a frame per core side by side,
  and the stopwatch, a wall clock, would also count the other frames' renders, PNG decoding and
  encoding competing for the same cores (at one thread the render time came out twice the host
  path's).
- chromasift whole call: the host-path benchmark (bench/host_path_bench), smart pre-render and
  smart render with the effect object and its pool built and torn down, on its own noise frame;
  with the band below and, for scale, with the effect's defaults (every pixel selected, no curve).
- chromasift tool process: the tool rendering one PNG into a PNG, start to exit.
- OpenCV: cvtColor RGBA -> HLS alone, and HLS + inRange + the mask applied (widened to RGBA,
  bitwise_and), all into buffers kept from frame to frame.
- FFmpeg: colorkey and hsvkey over rawvideo RGBA, the frame looped; the run of the same input
  through the null filter is subtracted. hsvkey works on YUVA: once with the RGBA -> YUVA 4:4:4
  conversion subtracted too (the filter alone), once with it counted.
- parallel copy: the benchmark's copy of the frame, read once and written once, from the caches
  and from main memory.
The selections: chromasift and OpenCV take the same band (hue 0 to 42 degrees, saturation from
100/255); chromasift softens the hue (soften 1). colorkey and hsvkey key around an orange of that
band; their models differ, their cost per pixel is what compares.

16-bit and float: the same colours (the 8-bit noise on each depth's scale). chromasift's time is
the host-path benchmark's whole call on its 16-bit or float frame; OpenCV converts CV_16U or
CV_32F RGBA to HLS where it takes the type; FFmpeg's colorkey runs on rawvideo rgba64le and
gbrapf32le where it takes the format without a conversion of its own (a row says so where it
does not); the copy is the benchmark's copy of the same frame. The speed-up over one thread is the
host-path benchmark's at 1, 2, 4, ... and all threads.
"""

import argparse
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import time
from pathlib import Path

import cv2
import numpy as np

from bench_common import cpu_model, ffmpeg_version, load_average, median_wall, wall

WIDTH, HEIGHT = 3840, 2160
MEGAPIXELS = WIDTH * HEIGHT / 1e6

# The band: hue 0..30 of 255 (0..42.35 degrees), saturation 100..255 of 255, any lightness.
CHROMASIFT_KEY = ["--hue-start", "0", "--hue-end", "30", "--hue-soften", "1",
                  "--saturation-start", "100", "--show", "selected-footage"]
# OpenCV's 8-bit HLS: hue in degrees / 2, lightness and saturation 0..255.
HLS_LOW = np.array([0, 0, 100], dtype=np.uint8)
HLS_HIGH = np.array([21, 255, 255], dtype=np.uint8)
COLORKEY = "colorkey=color=0xFF5A00:similarity=0.3:blend=0.1"
HSVKEY = "hsvkey=hue=21:sat=0.7:val=0.5:similarity=0.2:blend=0.1"
YUVA = "format=yuva444p"


def make_frame(work):
    """Noise, every pixel its own colour, opaque; written as raw RGBA and as PNG."""
    rng = np.random.default_rng(20240611)
    frame = np.empty((HEIGHT, WIDTH, 4), dtype=np.uint8)
    frame[..., :3] = rng.integers(0, 256, (HEIGHT, WIDTH, 3), dtype=np.uint8)
    frame[..., 3] = 255
    raw = work / "frame.rgba"
    png = work / "frame.png"
    frame.tofile(raw)
    if not cv2.imwrite(str(png), cv2.cvtColor(frame, cv2.COLOR_RGBA2BGRA)):
        sys.exit("error: cannot write %s" % png)
    return frame, raw, png


def deep_frames(frame, work):
    """The same colours in 16-bit and float: (name, frame for OpenCV, raw file, FFmpeg format)."""
    frame16 = frame.astype(np.uint16) * 257  # FFmpeg's rgba64le: white is 65535
    raw16 = work / "frame.rgba64le"
    frame16.tofile(raw16)
    frame32 = frame.astype(np.float32) / np.float32(255.0)
    rawf = work / "frame.gbrapf32le"
    # gbrapf32le is planar: green, blue, red, alpha.
    np.stack([frame32[..., 1], frame32[..., 2], frame32[..., 0], frame32[..., 3]]).tofile(rawf)
    return [("16-bit", "ARGB16", frame16, raw16, "rgba64le"),
            ("float", "ARGBFloat", frame32, rawf, "gbrapf32le")]


def chromasift_render(tool, png, work, threads, frames):
    """Median of the module's own render times over a sequence of the frame."""
    home = work / "home"
    log = home / "ventaro" / "chromasift_ae.log"
    log.parent.mkdir(parents=True, exist_ok=True)
    log.write_text("")
    sequence = work / "sequence"
    shutil.rmtree(sequence, ignore_errors=True)
    sequence.mkdir()
    for i in range(1, frames + 1):
        os.symlink(png.resolve(), sequence / ("in.%04d.png" % i))
    env = dict(os.environ, HOME=str(home))
    env.pop("HOMEDRIVE", None)
    env.pop("HOMEPATH", None)
    wall([tool, "render", sequence / "in.####.png", "-o", sequence / "out.####.png",
          "--frames", "1-%d" % frames, "--threads", str(threads), "--frames-in-flight", "1",
          "--quiet"] + CHROMASIFT_KEY,
         env)
    times = [float(t) for t in
             re.findall(r"overall render time: (\S+) seconds", log.read_text())]
    if len(times) != frames:
        sys.exit("error: the module logged %d render times for %d frames" % (len(times), frames))
    shutil.rmtree(sequence)
    return statistics.median(times)


def chromasift_process(tool, png, work, threads, repeats):
    home = work / "quiet-home"  # no log file: the module does not log
    home.mkdir(exist_ok=True)
    env = dict(os.environ, HOME=str(home))
    env.pop("HOMEDRIVE", None)
    env.pop("HOMEPATH", None)
    return median_wall([tool, "render", png, "-o", work / "tool_out.png", "--threads",
                        str(threads), "--quiet"] + CHROMASIFT_KEY, repeats, env)


def host_path_bench(bench, work, thread_counts, repeats):
    """Median seconds per frame of the benchmark's whole host path and of its copies, in the
    three depths."""
    counts = "|".join(str(n) for n in thread_counts)
    pattern = ("^(HostPath/(ARGB8|ARGB16|ARGBFloat)/noise/3840x2160/(key|defaults)|"
               "Copy/(ARGB8|ARGB16|ARGBFloat)/3840x2160/(cached|memory))"
               "/threads:(%s)/" % counts)
    out = work / "host_path_bench.json"
    subprocess.run([bench, "--benchmark_filter=" + pattern,
                    "--benchmark_repetitions=%d" % repeats,
                    "--benchmark_report_aggregates_only=true",
                    "--benchmark_out=%s" % out, "--benchmark_out_format=json"],
                   check=True, stdout=subprocess.DEVNULL)
    scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
    seconds = {}
    for run in json.loads(out.read_text())["benchmarks"]:
        if run.get("aggregate_name") == "median":
            seconds[run["run_name"].replace("/real_time", "")] = (
                run["real_time"] * scale[run["time_unit"]])
    return seconds


def opencv_convert(frame, threads, repeats):
    """Median seconds of cvtColor RGB -> HLS on a frame of any depth; None where OpenCV does not
    take the type."""
    cv2.setNumThreads(threads)
    try:
        hls = cv2.cvtColor(frame, cv2.COLOR_RGB2HLS)
    except cv2.error:
        return None
    times = []
    for _ in range(repeats):
        start = time.perf_counter()
        cv2.cvtColor(frame, cv2.COLOR_RGB2HLS, dst=hls)
        times.append(time.perf_counter() - start)
    return statistics.median(times)


def opencv_times(frame, threads, repeats):
    cv2.setNumThreads(threads)
    hls = np.empty((HEIGHT, WIDTH, 3), dtype=np.uint8)
    mask = np.empty((HEIGHT, WIDTH), dtype=np.uint8)
    mask4 = np.empty((HEIGHT, WIDTH, 4), dtype=np.uint8)
    out = np.empty_like(frame)

    def convert():
        cv2.cvtColor(frame, cv2.COLOR_RGB2HLS, dst=hls)

    # Every step writes all of its buffer, so kept buffers give the right output for any frame
    # (bitwise_and with mask= would leave the unselected pixels of the previous frame).
    def key():
        cv2.cvtColor(frame, cv2.COLOR_RGB2HLS, dst=hls)
        cv2.inRange(hls, HLS_LOW, HLS_HIGH, dst=mask)
        cv2.cvtColor(mask, cv2.COLOR_GRAY2RGBA, dst=mask4)
        cv2.bitwise_and(frame, mask4, dst=out)

    result = {}
    for name, work in (("convert", convert), ("key", key)):
        work()  # warm up: the pool starts, the buffers are touched
        times = []
        for _ in range(repeats):
            start = time.perf_counter()
            work()
            times.append(time.perf_counter() - start)
        result[name] = statistics.median(times)
    return result


def ffmpeg_takes(raw, pix_fmt, filters):
    """Whether the filters take the raw format as it is: FFmpeg says so in its verbose log when
    it has to insert a conversion first."""
    done = subprocess.run(["ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "verbose",
                           "-f", "rawvideo", "-pix_fmt", pix_fmt, "-s", "%dx%d" % (WIDTH, HEIGHT),
                           "-i", raw, "-frames:v", "1", "-vf", filters, "-an", "-f", "null", "-"],
                          capture_output=True, text=True)
    return done.returncode == 0 and "auto-inserting filter" not in done.stderr


def ffmpeg_run(raw, pix_fmt, threads, frames, repeats, filters):
    """Seconds per frame of a run of the looped raw frame through the filters."""
    command = ["ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error",
               "-filter_threads", str(threads), "-threads", str(threads),
               "-f", "rawvideo", "-pix_fmt", pix_fmt, "-s", "%dx%d" % (WIDTH, HEIGHT),
               "-framerate", "25", "-stream_loop", str(frames - 1), "-i", raw,
               "-threads", str(threads), "-vf", filters, "-an", "-f", "null", "-"]
    return median_wall(command, repeats) / frames


def ffmpeg_times(raw, threads, frames, repeats):
    """Per frame: colorkey and hsvkey over the null filter's run, hsvkey also over the
    conversion's run."""
    def run(filters):
        return ffmpeg_run(raw, "rgba", threads, frames, repeats, filters)

    null = run("null")
    yuva = run(YUVA)
    colorkey = run(COLORKEY)
    hsvkey = run(YUVA + "," + HSVKEY)
    return {"null": null, "colorkey": colorkey - null, "hsvkey": hsvkey - yuva,
            "hsvkey_converted": hsvkey - null}


def scaling_counts(threads):
    """1, 2, 4, ... and all threads, as the host-path benchmark runs them."""
    counts = []
    n = 1
    while n < threads:
        counts.append(n)
        n *= 2
    return counts + [threads]


def table(title, times, counts, reference):
    """A Markdown table: per row the milliseconds per frame and the time over the reference
    row's at each thread count; a row without a time shows its note instead."""
    header = "| %s |" % title
    rule = "|---|"
    for n in counts:
        header += " %d thr ms | ÷ chromasift |" % n
        rule += "---:|---:|"
    lines = [header, rule]
    for row, by_threads in times.items():
        if isinstance(by_threads, str):
            lines.append("| %s |%s" % (row, " %s | - |" % by_threads * len(counts)))
            continue
        line = "| %s |" % row
        for n in counts:
            seconds = by_threads.get(n)
            if seconds is None or not reference.get(n):
                line += " - | - |"
            else:
                line += " %.2f | %.2f |" % (seconds * 1e3, seconds / reference[n])
        lines.append(line)
    return "\n".join(lines)


def verdict(met):
    return "met" if met else "missed"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build/release", help="the release build tree")
    parser.add_argument("--work", default="build/compare", help="folder for frames and outputs")
    parser.add_argument("--frames", type=int, default=20,
                        help="frames per chromasift sequence and per FFmpeg run (default 20)")
    parser.add_argument("--repeats", type=int, default=5,
                        help="repeats of every timing; the median counts (default 5)")
    parser.add_argument("--threads", type=int, default=os.cpu_count() or 1,
                        help="the all-threads count (default: the processors)")
    args = parser.parse_args()

    build = Path(args.build)
    tool = build / "chromasift"
    bench = build / "bench" / "host_path_bench"
    for needed in (tool, bench):
        if not needed.exists():
            sys.exit("error: %s is missing; run bench/compare_tools.sh" % needed)
    work = Path(args.work)
    work.mkdir(parents=True, exist_ok=True)
    counts = [1, args.threads] if args.threads > 1 else [1]
    scaling = scaling_counts(args.threads)
    load_before = load_average()

    frame, raw, png = make_frame(work)
    deep = deep_frames(frame, work)
    times = {}  # row -> {threads: seconds}
    deep_times = {name: {} for name, *_ in deep}

    def put(row, threads, seconds, into=times):
        into.setdefault(row, {})[threads] = seconds

    print("timing the host path at %s threads ..." % ", ".join(map(str, scaling)),
          file=sys.stderr)
    bench_seconds = host_path_bench(bench, work, scaling, args.repeats)
    for n in counts:
        print("timing at %d thread%s ..." % (n, "" if n == 1 else "s"), file=sys.stderr)
        put("chromasift render (module's timer, in the tool)", n,
            chromasift_render(tool, png, work, n, args.frames))
        put("chromasift whole call (host_path_bench)", n,
            bench_seconds.get("HostPath/ARGB8/noise/3840x2160/key/threads:%d" % n))
        put("chromasift whole call, the effect's defaults (host_path_bench)", n,
            bench_seconds.get("HostPath/ARGB8/noise/3840x2160/defaults/threads:%d" % n))
        put("chromasift tool process (PNG in, PNG out)", n,
            chromasift_process(tool, png, work, n, args.repeats))
        cv = opencv_times(frame, n, args.repeats)
        put("OpenCV cvtColor RGBA->HLS", n, cv["convert"])
        put("OpenCV HLS + inRange + mask", n, cv["key"])
        ff = ffmpeg_times(raw, n, args.frames, args.repeats)
        put("FFmpeg colorkey (null run subtracted)", n, ff["colorkey"])
        put("FFmpeg hsvkey (YUVA conversion subtracted)", n, ff["hsvkey"])
        put("FFmpeg hsvkey with RGBA->YUVA conversion", n, ff["hsvkey_converted"])
        put("FFmpeg null run (the baseline)", n, ff["null"])
        put("parallel copy, frame in the caches", n,
            bench_seconds.get("Copy/ARGB8/3840x2160/cached/threads:%d" % n))
        put("parallel copy, from main memory", n,
            bench_seconds.get("Copy/ARGB8/3840x2160/memory/threads:%d" % n))
        for name, bench_name, deep_frame, deep_raw, pix_fmt in deep:
            rows = deep_times[name]
            put("chromasift whole call (host_path_bench)", n,
                bench_seconds.get("HostPath/%s/noise/3840x2160/key/threads:%d" % (bench_name, n)),
                rows)
            put("chromasift whole call, the effect's defaults (host_path_bench)", n,
                bench_seconds.get("HostPath/%s/noise/3840x2160/defaults/threads:%d" %
                                  (bench_name, n)), rows)
            convert = opencv_convert(deep_frame, n, args.repeats)
            if convert is None:
                rows["OpenCV cvtColor RGBA->HLS"] = "no %s HLS in OpenCV" % name
            else:
                put("OpenCV cvtColor RGBA->HLS", n, convert, rows)
            if ffmpeg_takes(deep_raw, pix_fmt, COLORKEY):
                null = ffmpeg_run(deep_raw, pix_fmt, n, args.frames, args.repeats, "null")
                colorkey = ffmpeg_run(deep_raw, pix_fmt, n, args.frames, args.repeats, COLORKEY)
                put("FFmpeg colorkey on %s (null run subtracted)" % pix_fmt, n, colorkey - null,
                    rows)
                put("FFmpeg null run on %s (the baseline)" % pix_fmt, n, null, rows)
            else:
                rows["FFmpeg colorkey on %s" % pix_fmt] = "does not take %s" % pix_fmt
            put("parallel copy, frame in the caches", n,
                bench_seconds.get("Copy/%s/3840x2160/cached/threads:%d" % (bench_name, n)), rows)
            put("parallel copy, from main memory", n,
                bench_seconds.get("Copy/%s/3840x2160/memory/threads:%d" % (bench_name, n)), rows)

    reference = times["chromasift render (module's timer, in the tool)"]
    print()
    print("Machine: %d processors (%s); load average %s before, %s after." %
          (os.cpu_count() or 0, cpu_model(), load_before, load_average()))
    print("Versions: %s, OpenCV %s, numpy %s." % (ffmpeg_version(), cv2.__version__,
                                                  np.__version__))
    print("chromasift setting: %s" % " ".join(CHROMASIFT_KEY))
    print("÷ chromasift: the row's time over chromasift's at the same thread count (above 1: "
          "chromasift is faster); 8-bit against the render time, 16-bit and float against the "
          "whole call.")
    print()
    print(table("per 3840x2160 RGBA 8-bit frame", times, counts, reference))
    for name, *_ in deep:
        rows = deep_times[name]
        print()
        print(table("per 3840x2160 RGBA %s frame" % name, rows, counts,
                    rows["chromasift whole call (host_path_bench)"]))

    # The goals, at one thread and at all of them.
    print()
    print("Goals (the soft band):")
    goals = []
    top = counts[-1]
    for n in counts:
        render = reference[n]
        colorkey = times["FFmpeg colorkey (null run subtracted)"][n] / render
        hls = times["OpenCV cvtColor RGBA->HLS"][n] / render
        goals.append(("8-bit, %d thread%s: at least 3x FFmpeg colorkey's speed" %
                      (n, "" if n == 1 else "s"), "%.2fx" % colorkey, colorkey >= 3))
        goals.append(("8-bit, %d thread%s: at least OpenCV RGB->HLS's speed" %
                      (n, "" if n == 1 else "s"), "%.2fx" % hls, hls >= 1))
    for name, rows in [("8-bit", times)] + [(name, deep_times[name]) for name, *_ in deep]:
        call = rows["chromasift whole call (host_path_bench)"].get(top)
        copy = rows["parallel copy, from main memory"].get(top)
        if call and copy:
            goals.append(("%s, %d threads: whole call within 2x the parallel copy from memory" %
                          (name, top), "%.2fx" % (call / copy), call / copy <= 2))
    for name, bench_name in [("8-bit", "ARGB8")] + [(d[0], d[1]) for d in deep]:
        one = bench_seconds.get("HostPath/%s/noise/3840x2160/key/threads:1" % bench_name)
        for n in scaling[1:]:
            at_n = bench_seconds.get("HostPath/%s/noise/3840x2160/key/threads:%d" %
                                     (bench_name, n))
            if one and at_n:
                speedup = one / at_n
                goals.append(("%s host path, %d threads: speed-up at least 0.8 x %d = %.1f" %
                              (name, n, n, 0.8 * n), "%.2f" % speedup, speedup >= 0.8 * n))
    print("| goal | this run | |")
    print("|---|---:|---|")
    for goal, value, met in goals:
        print("| %s | %s | %s |" % (goal, value, verdict(met)))
    for n in counts:
        defaults = times["chromasift whole call, the effect's defaults (host_path_bench)"].get(n)
        copy = times["parallel copy, from main memory"].get(n)
        hls = times["OpenCV cvtColor RGBA->HLS"][n]
        if defaults:
            print("%2d thread%s, the effect's defaults: whole call %.2fx OpenCV HLS's speed, %.1fx "
                  "the copy from memory" % (n, " " if n == 1 else "s", hls / defaults,
                                            defaults / copy if copy else float("nan")))
    print()
    print("Megapixels per second of chromasift's render: " + ", ".join(
        "%d thread%s %.0f" % (n, "" if n == 1 else "s", MEGAPIXELS / reference[n])
        for n in counts))


if __name__ == "__main__":
    main()
