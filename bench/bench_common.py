"""What the benchmark scripts share: the machine's description, the FFmpeg version and wall-clock
timing of whole processes."""

import statistics
import subprocess
import sys
import time
from pathlib import Path


def load_average():
    try:
        return " ".join(Path("/proc/loadavg").read_text().split()[:3])
    except OSError:
        return "unknown"


def cpu_model():
    try:
        for line in Path("/proc/cpuinfo").read_text().splitlines():
            if line.startswith("model name"):
                return line.split(":", 1)[1].strip()
    except OSError:
        pass
    return "unknown processor"


def wall(command, env=None):
    """Seconds from start to exit; the command must succeed."""
    start = time.perf_counter()
    done = subprocess.run(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    seconds = time.perf_counter() - start
    if done.returncode != 0:
        sys.exit("error: %s failed (%d):\n%s" % (" ".join(map(str, command)), done.returncode,
                                                 done.stderr.decode(errors="replace")))
    return seconds


def median_wall(command, repeats, env=None):
    return statistics.median(wall(command, env) for _ in range(repeats))


def ffmpeg_version():
    done = subprocess.run(["ffmpeg", "-version"], capture_output=True, text=True)
    first = done.stdout.splitlines()[0] if done.stdout else "ffmpeg"
    return " ".join(first.split()[:3])
