#!/usr/bin/env python3
"""Prints what failed in the test runs of the build folders given: for each failing test its
name, the command that ran it, GoogleTest's lines naming the failed cases with what each printed,
and the last lines of its output, then the seed that runs the tests again in the same order.

ctest keeps every test's whole output in <build>/Testing/Temporary/LastTest.log and the failed
tests' names in LastTestsFailed.log; a folder whose tests did not run (its build failed, or an
earlier step did) has neither, and is said to have none.

usage: summarize-failed-tests.py [--seed N] [--lines N] BUILD_FOLDER...
"""
import argparse
import pathlib
import re
import sys

RULE = "-" * 58


def failed_names(folder):
    """The failed tests' names in the order ctest ran them, or None when no run is recorded."""
    path = folder / "Testing" / "Temporary" / "LastTestsFailed.log"
    if not path.is_file():
        return None
    names = []
    for line in path.read_text(errors="replace").splitlines():
        number, _, name = line.partition(":")
        if number.strip().isdigit() and name:
            names.append(name.strip())
    return names


def test_records(folder):
    """Each test's record in LastTest.log: its command, its output and how it ended."""
    path = folder / "Testing" / "Temporary" / "LastTest.log"
    records = {}
    if not path.is_file():
        return records
    text = path.read_text(errors="replace")
    # A record runs from "N/M Testing: NAME" to the next one.
    starts = list(re.finditer(r"^\d+/\d+ Testing: (.+)$", text, re.MULTILINE))
    for index, start in enumerate(starts):
        end = starts[index + 1].start() if index + 1 < len(starts) else len(text)
        body = text[start.end():end]
        command = re.search(r"^Command: (.*)$", body, re.MULTILINE)
        output = re.search(r"^Output:\n" + re.escape(RULE) + r"\n(.*?)<end of output>", body, re.DOTALL | re.MULTILINE)
        # How it ended: "Test Failed.", "***Timeout", "***Exception: ..." and the like.
        verdict = re.search(r"^(?!Test time)(Test \w+\.|\*\*\*.*)$", body.split("<end of output>")[-1], re.MULTILINE)
        records[start.group(1).strip()] = {
            "command": command.group(1) if command else "",
            "output": output.group(1) if output else body,
            "verdict": verdict.group(0) if verdict else "",
        }
    return records


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--seed", help="the shuffle seed of the run")
    parser.add_argument("--lines", type=int, default=30, help="last lines of each failing test's output")
    parser.add_argument("folders", nargs="+")
    arguments = parser.parse_args()

    print("=" * 78)
    print("Summary of the failed tests")
    failures = 0
    for folder in map(pathlib.Path, arguments.folders):
        names = failed_names(folder)
        if names is None:
            if (folder / "Testing" / "Temporary" / "LastTest.log").is_file():
                print(f"{folder}: every test passed")
            else:
                print(f"{folder}: no tests ran there (a build or an earlier step failed: see above)")
            continue
        records = test_records(folder)
        for name in names:
            failures += 1
            record = records.get(name, {"command": "", "output": "", "verdict": ""})
            lines = record["output"].rstrip("\n").splitlines()
            # GoogleTest repeats the failed cases in its closing list: each once, with its time.
            failed_cases = {}
            for line in lines:
                case = re.match(r"\[  FAILED  \] ([^ ,(]+)", line)
                if case and "listed below" not in line:
                    failed_cases.setdefault(case.group(1), line)
            print(RULE)
            print(f"FAILED: {name} ({folder}) {record['verdict']}")
            if record["command"]:
                print(f"  command: {record['command']}")
            for name_of_case, line in failed_cases.items():
                print(f"  {line}")
                # What the case printed, from its start to its verdict: where the failure is told.
                start = next((i for i, text in enumerate(lines) if text == f"[ RUN      ] {name_of_case}"), None)
                end = next((i for i, text in enumerate(lines) if text == line), None)
                if start is not None and end is not None and start < end:
                    told = lines[start + 1:end]
                    if len(told) > arguments.lines:
                        told = told[:arguments.lines // 2] + ["..."] + told[-arguments.lines // 2:]
                    for text in told:
                        print(f"      {text}")
            print(f"  last {min(arguments.lines, len(lines))} of {len(lines)} lines of its output:")
            for line in lines[-arguments.lines:]:
                print(f"    {line}")
            print(f"  again: (cd {folder} && GTEST_SHUFFLE=1 GTEST_RANDOM_SEED={arguments.seed or '<seed>'} "
                  f"ctest -R '^{name}$' --output-on-failure)")
    print(RULE)
    print(f"{failures} failed test(s)" + (f"; tests ran in a shuffled order with seed {arguments.seed}" if arguments.seed else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main())
