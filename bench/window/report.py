#!/usr/bin/python3
"""Figures of a window run: frame times from `picturebook --frame-log` and resident memory
samples ("seconds RSS_kB HWM_kB", one a line)."""

import statistics
import sys

FRAME_MS = 1000 / 60
# A screen change: the frame before the new screen's first frame through its transition.
CHANGE_SECONDS = 1.2


def percentile(values, p):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(round(p / 100 * (len(ordered) - 1))))]


def main(frames_path, memory_path):
    frames = []
    with open(frames_path) as f:
        for line in f:
            t, ms, scene = line.split()
            frames.append((float(t), float(ms), scene))
    frames = frames[1:]  # the first frame waited for the window to open
    durations = [ms for _, ms, _ in frames]

    changes = []  # (index of the new screen's first frame, from, to)
    for i in range(1, len(frames)):
        if frames[i][2] != frames[i - 1][2]:
            changes.append((i, frames[i - 1][2], frames[i][2]))
    near_change = set()
    rows = []
    for i, before, after in changes:
        end = frames[i][0] + CHANGE_SECONDS
        span = [i - 1] + [j for j in range(i, len(frames)) if frames[j][0] <= end]
        near_change.update(span)
        worst = max(span, key=lambda j: frames[j][1])
        rows.append((frames[i][0], before, after, frames[worst][1]))
    between = [frames[j][1] for j in range(len(frames)) if j not in near_change]

    seconds = frames[-1][0] - frames[0][0]
    print(f"frames: {len(frames)} in {seconds:.1f} s ({len(frames) / seconds:.1f} per second)")
    print(f"frame time: median {statistics.median(durations):.2f} ms, "
          f"99th percentile {percentile(durations, 99):.2f} ms, worst {max(durations):.2f} ms")
    if between:
        late = sum(1 for ms in between if ms > 1.5 * FRAME_MS)
        print(f"between screen changes: median {statistics.median(between):.2f} ms, "
              f"99th percentile {percentile(between, 99):.2f} ms, worst {max(between):.2f} ms, "
              f"{late} of {len(between)} frames over {1.5 * FRAME_MS:.0f} ms")
    print("worst frame at each screen change:")
    for t, before, after, worst in rows:
        print(f"  {t:8.2f} s  {before:>16} -> {after:<16} {worst:7.2f} ms")
    if rows:
        print(f"worst at any screen change: {max(r[3] for r in rows):.2f} ms")

    memory = []
    with open(memory_path) as f:
        for line in f:
            t, rss, hwm = line.split()
            memory.append((float(t), int(rss), int(hwm)))
    splash = [rss for t, rss, _ in memory if 1.0 <= t <= 4.0]
    base = statistics.median(splash) if splash else memory[0][1]
    peak = max(hwm for _, _, hwm in memory)
    print(f"resident memory: {base / 1024:.1f} MB in the splash's first seconds, "
          f"peak {peak / 1024:.1f} MB ({(peak - base) / 1024:+.1f} MB), "
          f"at the end {memory[-1][1] / 1024:.1f} MB")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
