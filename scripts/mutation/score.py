#!/usr/bin/python3
"""Prints the survivors of a mutation run that are not listed as equivalent, and the score of
each folder.

  score.py RESULTS EQUIVALENTS [TREE]
  score.py --select RESULTS EQUIVALENTS [TREE] < LIST
                                      the mutants of LIST (plant.py's rows) that survived in
                                      RESULTS and are not listed, found by file, change and code
  score.py --prune RESULTS TREE       drops from RESULTS the rows that TREE no longer holds

TREE: the sources the rows are checked against. A row whose line only moved (lines added or
removed above it, its indentation changed) follows it to its new place; a row is stale when its
file is gone or its code was changed or removed: it is left out of the figures, since a mutant
of that code is no longer in the program.

RESULTS: one mutant a line, its status (killed, timeout, survived, uncompiled, unused: the
tests' build does not compile the file) then the
mutant as plant.py lists it. EQUIVALENTS: `FILE | CHANGE | CODE | REASON` a line (# comments),
where CODE is the mutated line's code, blanks as they are written; a survivor is equivalent when
file, change and code match, whatever line the code has moved to. Where the same code stands on
several lines and only some of its mutants are equivalent (a `Flush();` in several functions),
CODE may be `PREVIOUS ⏎ CODE`: the nearest non-blank line above it, then the line; that entry
matches only where the line before is PREVIOUS (checked in TREE, so only when one is given).
Exits 1 when a survivor is not listed.
"""
import os
import sys


# Joins the line before and the mutated line in an entry that names both.
CONTEXT = " \u23ce "


def key(path, change, code):
    return (path.strip(), change.strip(),
            CONTEXT.join(" ".join(part.split()) for part in code.split(CONTEXT)))


def listed(known, fields, tree):
    """The key under which a results row is listed as equivalent, or None: by its code alone,
    or, with a tree, by the line before and its code."""
    path, change, code = fields[1], fields[7], fields[8]
    plain = key(path, change, code)
    if plain in known:
        return plain
    if tree is None:
        return None
    previous = tree.line_before(path, fields)
    if previous is None:
        return None
    with_context = key(path, change, previous + CONTEXT + code)
    return with_context if with_context in known else None


def read_equivalents(path):
    known = {}
    if not os.path.exists(path):
        return known
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            head = line.split(" | ", 2)
            if len(head) != 3 or " | " not in head[2]:
                print(f"{path}:{number}: not FILE | CHANGE | CODE | REASON", file=sys.stderr)
                continue
            code, reason = head[2].rsplit(" | ", 1)
            known[key(head[0], head[1], code)] = reason
    return known


class Tree:
    """The sources as they stand, read once a file."""

    def __init__(self, root):
        self.root = root
        self.texts = {}

    def text(self, path):
        if path not in self.texts:
            try:
                with open(os.path.join(self.root, path), "rb") as f:
                    self.texts[path] = f.read()
            except OSError:
                self.texts[path] = None
        return self.texts[path]

    def locate(self, fields):
        """The results row with its mutant's place in the sources as they stand now, or None
        when the code it was planted in is gone. A line that only moved (lines added or removed
        above it, or its indentation changed) takes its row along: the line of the same code
        nearest to where it was, holding the mutated text at the same column or only once."""
        text = self.text(fields[1])
        try:
            offset, length, line_number, column = (int(fields[2]), int(fields[3]),
                                                   int(fields[5]), int(fields[6]))
        except ValueError:
            return None
        if text is None:
            return None
        code = fields[8].strip()
        # The change shows the original text first: `from`→`to`, long ones cut with an ellipsis.
        shown = " ".join(fields[7].split("`→`", 1)[0].lstrip("`").rstrip("…").split())

        def sits_at(at):
            original = text[at:at + length].decode("utf-8", "replace")
            return at + length <= len(text) and " ".join(original.split()).startswith(shown)

        lines = text.split(b"\n")
        starts = [0]
        for piece in lines[:-1]:
            starts.append(starts[-1] + len(piece) + 1)
        here = text.count(b"\n", 0, min(offset, len(text)))
        if (here < len(lines) and " ".join(lines[here].decode("utf-8", "replace").split()) ==
                " ".join(code.split()) and sits_at(offset)):
            return fields
        candidates = sorted((abs(n + 1 - line_number), n) for n, piece in enumerate(lines)
                            if piece.decode("utf-8", "replace").strip() == code)
        for _, n in candidates:
            line = lines[n].decode("utf-8", "replace")
            at = starts[n] + column - 1
            if not sits_at(at):
                first = line.find(shown)
                if first < 0 or line.find(shown, first + 1) >= 0:
                    continue
                at = starts[n] + len(line[:first].encode("utf-8"))
                if not sits_at(at):
                    continue
            moved = list(fields)
            moved[2], moved[5] = str(at), str(n + 1)
            moved[6] = str(at - starts[n] + 1)
            return moved
        return None

    def line_before(self, path, fields):
        """The nearest non-blank line above the row's line, trimmed, or None."""
        text = self.text(path)
        try:
            number = int(fields[5])
        except ValueError:
            return None
        if text is None:
            return None
        lines = text.decode("utf-8", "replace").split("\n")
        for n in range(min(number, len(lines) + 1) - 2, -1, -1):
            if lines[n].strip():
                return lines[n].strip()
        return None

    def holds(self, fields):
        """Whether the mutant of a results row still sits on the code it was planted in."""
        return self.locate(fields) is not None


def read_rows(results_path, tree=None):
    """The rows of RESULTS (a list of fields each) and how many were stale."""
    rows, stale, seen = [], 0, set()
    with open(results_path, encoding="utf-8") as f:
        for row in f:
            fields = row.rstrip("\n").split("\t")
            if len(fields) < 9:
                continue
            if tree is not None:
                fields = tree.locate(fields)
                if fields is None:
                    stale += 1
                    continue
                # Two results that now name the same mutant: the first (the newer) stands.
                place = tuple(fields[1:5])
                if place in seen:
                    continue
                seen.add(place)
            rows.append(fields)
    return rows, stale


def main(results_path, equivalents_path, tree_root=None):
    known = read_equivalents(equivalents_path)
    folders = {}
    survivors = []
    used = set()
    tree = Tree(tree_root) if tree_root else None
    rows, stale = read_rows(results_path, tree)
    for fields in rows:
        status, path, line, column, change, code = (fields[0], fields[1], fields[5],
                                                    fields[6], fields[7], fields[8])
        counts = folders.setdefault(os.path.dirname(path), dict.fromkeys(
            ("killed", "timeout", "survived", "equivalent", "uncompiled", "unused"), 0))
        entry = listed(known, fields, tree) if status == "survived" else None
        if entry is not None:
            status = "equivalent"
            used.add(entry)
        counts[status] = counts.get(status, 0) + 1
        if status == "survived":
            survivors.append(f"{path}:{line}:{column}: {change}    {code}")
    for s in survivors:
        print("SURVIVED " + s)
    print()
    print(f"{'folder':32} {'mutants':>7} {'killed':>6} {'timeout':>7} {'survived':>8} "
          f"{'equiv.':>6} {'no build':>8} {'score':>6}")
    for folder in sorted(folders):
        c = folders[folder]
        caught = c["killed"] + c["timeout"]
        counted = caught + c["survived"]
        total = counted + c["equivalent"] + c["uncompiled"] + c["unused"]
        score = f"{100 * caught / counted:5.1f}%" if counted else "    -"
        print(f"{folder:32} {total:7} {c['killed']:6} {c['timeout']:7} {c['survived']:8} "
              f"{c['equivalent']:6} {c['uncompiled'] + c['unused']:8} {score:>6}")
    print("(score: caught / (caught + survived); equivalents and mutants that do not build are "
          "left out)")
    if stale:
        print(f"({stale} results of code that has changed since were left out: run those files "
              "again)")
    return 1 if survivors else 0


def select(results_path, equivalents_path, tree_root=None):
    known = read_equivalents(equivalents_path)
    tree = Tree(tree_root) if tree_root else None
    wanted = set()
    with open(results_path, encoding="utf-8") as f:
        for row in f:
            fields = row.rstrip("\n").split("\t")
            if len(fields) >= 9 and fields[0] == "survived":
                if tree is not None:
                    fields = tree.locate(fields)
                if fields is not None and listed(known, fields, tree) is None:
                    wanted.add(key(fields[1], fields[7], fields[8]))
    for row in sys.stdin:
        fields = row.rstrip("\n").split("\t")
        if len(fields) >= 8 and key(fields[0], fields[6], fields[7]) in wanted:
            sys.stdout.write(row)
    return 0


def prune(results_path, tree_root):
    rows, _ = read_rows(results_path, Tree(tree_root))
    with open(results_path + ".pruned", "w", encoding="utf-8") as f:
        for fields in rows:
            f.write("\t".join(fields) + "\n")
    os.replace(results_path + ".pruned", results_path)
    return 0


if __name__ == "__main__":
    if len(sys.argv) in (4, 5) and sys.argv[1] == "--select":
        sys.exit(select(*sys.argv[2:]))
    if len(sys.argv) == 4 and sys.argv[1] == "--prune":
        sys.exit(prune(sys.argv[2], sys.argv[3]))
    if len(sys.argv) not in (3, 4):
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(main(*sys.argv[1:]))
