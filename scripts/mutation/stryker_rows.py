#!/usr/bin/python3
"""StrykerJS's JSON report as result rows of scripts/mutation-test.sh (see score.py), so that the
page's survivors are printed, listed as equivalent and scored as the C++ ones are.

  stryker_rows.py REPORT_JSON > RESULTS
"""
import json
import sys

STATUS = {"Killed": "killed", "Timeout": "timeout", "Survived": "survived",
          "NoCoverage": "survived", "CompileError": "uncompiled", "RuntimeError": "uncompiled",
          "Ignored": "unused"}


def shown(text):
    text = " ".join(text.split())
    return text if len(text) <= 60 else text[:57] + "…"


def main(report_path):
    with open(report_path, encoding="utf-8") as f:
        report = json.load(f)
    for path, entry in sorted(report["files"].items()):
        lines = entry["source"].split("\n")
        for mutant in entry["mutants"]:
            start, end = mutant["location"]["start"], mutant["location"]["end"]
            first = lines[start["line"] - 1]
            if start["line"] == end["line"]:
                original = first[start["column"] - 1:end["column"] - 1]
            else:
                original = first[start["column"] - 1:] + " …"
            change = f"`{shown(original)}`→`{shown(mutant.get('replacement', ''))}`"
            print("\t".join([STATUS.get(mutant["status"], "uncompiled"), path, "0", "0", "-",
                             str(start["line"]), str(start["column"]), change, first.strip()]))


if __name__ == "__main__":
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    main(sys.argv[1])
