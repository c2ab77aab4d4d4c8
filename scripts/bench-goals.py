#!/usr/bin/env python3
"""Passes the benchmarks' output through and ends it with how many of its goals were met.

A goal line reads "label: VALUE [unit] (goal: at most GOAL[unit][; more])": the value is the last
number before the goal's parenthesis, the goal the number after "at most". A line that says a
measure was "not measured" or "not counted" has no value: it is listed apart, so that a measure
that stopped running cannot pass for a goal met. The output is read as it comes, line by line, so
the benchmarks' progress still shows.

Usage: benchmarks | bench-goals.py       (exits 1 when the input holds no goal line)
       bench-goals.py FILE...
"""
import re
import sys

NUMBER = r"[+-]?\d+(?:\.\d+)?(?:[eE][+-]?\d+)?"
GOAL = re.compile(r"\(goal: at most (" + NUMBER + r")")
UNMEASURED = re.compile(r": not (?:measured|counted)\b")
# The benchmark library colours its console output, and a line printed after it may begin
# with the colour's reset.
COLOUR = re.compile(r"\x1b\[[0-9;]*m")


def read_goal(line):
    """(value, goal) of a goal line, None for any other line."""
    found = GOAL.search(line)
    if found is None:
        return None
    values = re.findall(NUMBER, line[: found.start()].rsplit(": ", 1)[-1])
    if not values:
        return None
    return float(values[-1]), float(found.group(1))


def summarise(lines, out):
    met, unmet, unmeasured, malformed = 0, [], [], []
    for line in lines:
        out.write(line)
        out.flush()
        text = COLOUR.sub("", line).strip()
        if UNMEASURED.search(text):
            unmeasured.append(text)
            continue
        if "(goal: at most" not in text:
            continue
        read = read_goal(text)
        if read is None:
            malformed.append(text)
        elif read[0] <= read[1]:
            met += 1
        else:
            unmet.append(text)
    total = met + len(unmet) + len(malformed)
    out.write("\n%d of %d goal lines met\n" % (met, total))
    for title, listed in (("unmet", unmet), ("goal lines without a value", malformed),
                          ("measures that did not run", unmeasured)):
        if listed:
            out.write("%s:\n" % title)
            for text in listed:
                out.write("  %s\n" % text)
    return total


def main(paths):
    if not paths:
        return 0 if summarise(sys.stdin, sys.stdout) > 0 else 1
    lines = []
    for path in paths:
        with open(path, encoding="utf-8", errors="replace") as file:
            lines.extend(file)
    return 0 if summarise(lines, sys.stdout) > 0 else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
