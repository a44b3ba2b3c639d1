#!/usr/bin/python3
"""plant.py finds each kind of mutant on a small source, and none inside a string or in a header
the source includes: run by ctest (MutationTool.FindsEachKindOfMutant)."""
import json
import os
import subprocess
import sys
import tempfile

here = os.path.dirname(os.path.abspath(__file__))
plant = os.path.join(here, "..", "..", "scripts", "mutation", "plant.py")
fixture = os.path.join(here, "plant_fixture.cpp")

with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as commands:
    json.dump([], commands)
rows = subprocess.run([sys.executable, plant, "list", commands.name, fixture], check=True,
                      capture_output=True, text=True).stdout.splitlines()
os.unlink(commands.name)
found = {(int(r.split("\t")[4]), r.split("\t")[6]) for r in rows}

expected = {
    (8, "`0`→`1`"),                                  # a number changed
    (9, "`a < b`→`!(a < b)`"), (9, "`<`→`<=`"),      # a condition negated, a boundary moved
    (9, "`+`→`-`"), (9, "`s = a + b`→`(removed)`"),  # an operation swapped, a statement removed
    (10, "`&&`→`||`"), (10, "`!=`→`==`"), (10, "`+=`→`-=`"),
    (11, "`<=`→`<`"), (11, "`++`→`--`"), (11, "`*`→`/`"), (11, "`i <= 4`→`!(i <= 4)`"),
    (12, "`Touch(s)`→`(removed)`"),                  # a call removed
    (14, "`c`→`!(c)`"), (14, "`-`→``"),              # ?: negated, a unary minus dropped
    (14, "`c ? s : -s`→`0`"),                         # a returned number replaced
    (18, "`a == 1 || !true`→`!(a == 1 || !true)`"),  # a returned bool negated
    (18, "`true`→`false`"), (18, "`!`→``"),
    (22, "`x > 0.5 ? \"x\" : nullptr`→`nullptr`"),   # a returned pointer replaced
    (22, "`0.5`→`(0.5 + 1)`"),
}
missing = expected - found
inside_text = [r for r in rows if int(r.split("\t")[4]) == 13 and r.split("\t")[6].startswith("`<`")]
outside = [r for r in rows if int(r.split("\t")[4]) < 7]
if missing or inside_text or outside:
    print("missing:", sorted(missing), "\nin a string:", inside_text, "\nin the header:", outside)
    print("found:", sorted(found))
    sys.exit(1)
