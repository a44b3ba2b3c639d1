#!/usr/bin/python3
"""score.py keeps the results of code that is still there, follows a line that only moved, and
leaves out those whose code changed or went, so that a folder's figure never counts a mutant
twice or one of removed code:
run by ctest (MutationTool.LeavesOutResultsOfChangedCode)."""
import os
import subprocess
import sys
import tempfile

here = os.path.dirname(os.path.abspath(__file__))
score = os.path.join(here, "..", "..", "scripts", "mutation", "score.py")

source_then = "int f(int a) {\n    return a < 3;\n}\n"
source_now = "// a comment moves the code one line down\nint f(int a) {\n    return a < 3;\n}\n"


def row(status, offset, line, change, code, path="src/x/f.cpp"):
    return "\t".join([status, path, str(offset), "1", "<=", str(line), "14", change, code]) + "\n"


failures = []
with tempfile.TemporaryDirectory() as tree:
    os.makedirs(os.path.join(tree, "src", "x"))
    with open(os.path.join(tree, "src", "x", "f.cpp"), "w") as f:
        f.write(source_now)
    results = os.path.join(tree, "results.tsv")
    offset_then = source_then.index("<")
    offset_now = source_now.index("<")
    # The newest results first, as the run writes them.
    with open(results, "w") as f:
        f.write(row("killed", offset_now, 3, "`<`→`<=`", "return a < 3;"))     # this run's
        f.write(row("survived", offset_then, 2, "`<`→`<=`", "return a < 3;"))  # the same, before
        f.write(row("survived", offset_now, 3, "`<`→`<=`", "return a < 4;"))   # line rewritten
        f.write(row("survived", 0, 1, "`int`→`long`", "int g();", "src/x/gone.cpp"))
    equivalents = os.path.join(tree, "equivalents.txt")
    open(equivalents, "w").close()

    shown = subprocess.run([sys.executable, score, results, equivalents, tree],
                           capture_output=True, text=True)
    if shown.returncode != 0 or "SURVIVED" in shown.stdout:
        failures.append("a stale survivor was shown:\n" + shown.stdout)
    if "100.0%" not in shown.stdout or "2 results of code that has changed" not in shown.stdout:
        failures.append("the figure is not of the one result that holds:\n" + shown.stdout)

    subprocess.run([sys.executable, score, "--prune", results, tree], check=True)
    with open(results) as f:
        kept = f.readlines()
    if len(kept) != 1 or not kept[0].startswith("killed"):
        failures.append("--prune kept: " + "".join(kept))

    without_tree = subprocess.run([sys.executable, score, results, equivalents],
                                  capture_output=True, text=True).stdout
    if "100.0%" not in without_tree:
        failures.append("without a tree every row counts:\n" + without_tree)

    # A line that only moved takes its result along, to its new line and place.
    with open(results, "w") as f:
        f.write(row("survived", offset_then, 2, "`<`→`<=`", "return a < 3;"))
    subprocess.run([sys.executable, score, "--prune", results, tree], check=True)
    with open(results) as f:
        moved = f.read().split("\t")
    if moved[2] != str(offset_now) or moved[5] != "3":
        failures.append("the moved line's result did not follow it: " + "\t".join(moved))

# The same code in two functions, only one of its mutants equivalent: the entry that names the
# line before matches that one alone, wherever the lines have moved.
with tempfile.TemporaryDirectory() as tree:
    os.makedirs(os.path.join(tree, "src", "x"))
    source = "void a() {\n    flush();\n}\n\nvoid b() {\n\n    flush();\n}\n"
    with open(os.path.join(tree, "src", "x", "f.cpp"), "w") as f:
        f.write("// moved\n" + source)
    results = os.path.join(tree, "results.tsv")
    removal = "`flush()`→`(removed)`"
    with open(results, "w") as f:
        for at in (i for i in range(len(source)) if source.startswith("flush()", i)):
            f.write("\t".join(["survived", "src/x/f.cpp", str(at), "7", "",
                               str(source.count("\n", 0, at) + 1), "5", removal,
                               "flush();"]) + "\n")
    equivalents = os.path.join(tree, "equivalents.txt")
    with open(equivalents, "w", encoding="utf-8") as f:
        f.write("src/x/f.cpp | " + removal + " | void b() { \u23ce flush(); | b flushes nothing\n")
    shown = subprocess.run([sys.executable, score, results, equivalents, tree],
                           capture_output=True, text=True, encoding="utf-8").stdout
    survivors = [line for line in shown.splitlines() if line.startswith("SURVIVED")]
    if len(survivors) != 1 or not survivors[0].startswith("SURVIVED src/x/f.cpp:3:"):
        failures.append("the entry with its line before matched:\n" + shown)
    without_tree = subprocess.run([sys.executable, score, results, equivalents],
                                  capture_output=True, text=True, encoding="utf-8").stdout
    if without_tree.count("SURVIVED") != 2:
        failures.append("without a tree an entry with its line before matched:\n" + without_tree)

for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
