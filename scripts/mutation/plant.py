#!/usr/bin/python3
"""Finds the places for mutants in C++ sources on the syntax tree (libclang) and plants one.

  plant.py list [--sample N [--headers H]] COMPILE_COMMANDS FILE...
                                          one mutant a line (tab-separated) on stdout: file,
                                          offset, length, replacement, line, column, change,
                                          the line's code; with --sample at most N of a
                                          folder's sources and H of its headers (a header's
                                          mutant rebuilds all that include it), spread evenly
  plant.py apply SOURCE_ROOT DEST_ROOT FILE OFFSET LENGTH REPLACEMENT
                                          writes SOURCE_ROOT/FILE with the change to DEST_ROOT/FILE

Every mutant sits on a real operator, literal, condition, statement or return of the file
itself (not of a header it includes, nor of a macro's expansion). The operators:
  a comparison, arithmetic, logical or bitwise operator replaced (< by <=, == by !=, + by -, ...),
  a condition negated (if, while, for, ?:), a ! or unary - dropped, ++ and -- swapped,
  a number changed by one, true and false swapped,
  a call or assignment statement removed,
  a returned value replaced (a bool negated, a number by 0 or 1, a pointer by nullptr).
"""
import json
import os
import shlex
import sys

import clang.cindex as ci

# Debian's python3-clang-NN does not say where its libclang is; take the one of the same version.
_LIBCLANG = [f"/usr/lib/llvm-{v}/lib/libclang.so.1" for v in range(22, 12, -1)]
for _lib in _LIBCLANG:
    if os.path.exists(_lib):
        ci.Config.set_library_file(_lib)
        break

K = ci.CursorKind
T = ci.TypeKind

# The operator each one becomes: the boundary moved, the test negated, the operation swapped.
BINARY = {
    "<": "<=", "<=": "<", ">": ">=", ">=": ">", "==": "!=", "!=": "==",
    "+": "-", "-": "+", "*": "/", "/": "*", "%": "*",
    "&&": "||", "||": "&&", "&": "|", "|": "&", "^": "|", "<<": ">>", ">>": "<<",
    "+=": "-=", "-=": "+=", "*=": "/=", "/=": "*=", "|=": "&=", "&=": "|=",
}
ARITHMETIC = {"+", "-", "*", "/", "%", "+=", "-=", "*=", "/=", "&", "|", "^", "<<", ">>",
              "|=", "&="}
NUMERIC_TYPES = {T.BOOL, T.CHAR_U, T.UCHAR, T.CHAR16, T.CHAR32, T.USHORT, T.UINT, T.ULONG,
                 T.ULONGLONG, T.CHAR_S, T.SCHAR, T.WCHAR, T.SHORT, T.INT, T.LONG, T.LONGLONG,
                 T.FLOAT, T.DOUBLE, T.LONGDOUBLE, T.ENUM}
NUMBER_TYPES = NUMERIC_TYPES - {T.BOOL, T.ENUM}
STATEMENT_EXPRESSIONS = {K.CALL_EXPR, K.BINARY_OPERATOR, K.COMPOUND_ASSIGNMENT_OPERATOR,
                         K.UNARY_OPERATOR, K.UNEXPOSED_EXPR}


def is_numeric(cursor, kinds=NUMERIC_TYPES):
    return cursor.type.get_canonical().kind in kinds


class Finder:
    def __init__(self, path, text):
        self.path = os.path.realpath(path)
        self.text = text
        self.mutants = {}

    def inside(self, cursor):
        ext = cursor.extent
        return (ext.start.file is not None and ext.end.file is not None
                and os.path.realpath(ext.start.file.name) == self.path
                and os.path.realpath(ext.end.file.name) == self.path
                and ext.start.offset < ext.end.offset)

    def source(self, start, end):
        return self.text[start:end].decode("utf-8", "replace")

    def add(self, start, end, replacement, expected=None):
        original = self.source(start, end)
        if expected is not None and original != expected:
            return  # a macro or an odd extent: the text is not what the tree says
        if original == replacement:
            return
        self.mutants[(start, end - start, replacement)] = original

    def tokens(self, cursor):
        return [t for t in cursor.get_tokens()
                if t.location.file and os.path.realpath(t.location.file.name) == self.path]

    def operator_token(self, cursor, lhs, rhs):
        for tok in self.tokens(cursor):
            s = tok.extent.start.offset
            if lhs.extent.end.offset <= s < rhs.extent.start.offset:
                return tok
        return None

    def binary_spelling(self, cursor):
        kids = list(cursor.get_children())
        if cursor.kind != K.BINARY_OPERATOR or len(kids) != 2:
            return None
        tok = self.operator_token(cursor, kids[0], kids[1])
        return tok.spelling if tok else None

    def wrap_not(self, cond):
        s, e = cond.extent.start.offset, cond.extent.end.offset
        code = self.source(s, e)
        if code.startswith("!") or self.binary_spelling(cond) in ("==", "!="):
            return  # dropping the ! or swapping == and != is the same mutant
        self.add(s, e, "!(" + self.source(s, e) + ")")

    def condition_between(self, cursor, children, open_tok, close_tok):
        for child in children:
            if (child.extent.start.offset == open_tok.extent.end.offset
                    or self.text[open_tok.extent.end.offset:child.extent.start.offset].strip() == b""):
                if (self.text[child.extent.end.offset:close_tok.extent.start.offset].strip() == b""
                        and child.kind.is_expression()):
                    return child
        return None

    def visit(self, cursor, parent_kind=None):
        children = list(cursor.get_children())
        if self.inside(cursor):
            self.mutate(cursor, children, parent_kind)
        for child in children:
            if child.location.file is None or os.path.realpath(child.location.file.name) == self.path:
                self.visit(child, cursor.kind)

    def mutate(self, cursor, children, parent_kind):
        kind = cursor.kind
        if kind in (K.BINARY_OPERATOR, K.COMPOUND_ASSIGNMENT_OPERATOR) and len(children) == 2:
            lhs, rhs = children
            tok = self.operator_token(cursor, lhs, rhs)
            if tok is not None and tok.spelling in BINARY:
                op = tok.spelling
                numeric = is_numeric(lhs) and is_numeric(rhs)
                if op in ARITHMETIC and not numeric:
                    pass  # a string's + or a stream's <<: the swap would not compile
                else:
                    self.add(tok.extent.start.offset, tok.extent.end.offset, BINARY[op], op)
        elif kind == K.UNARY_OPERATOR and len(children) == 1:
            toks = self.tokens(cursor)
            if toks:
                first, last = toks[0], toks[-1]
                operand = children[0]
                if first.extent.start.offset < operand.extent.start.offset:
                    tok = first
                else:
                    tok = last
                op = tok.spelling
                if op in ("++", "--"):
                    self.add(tok.extent.start.offset, tok.extent.end.offset,
                             "--" if op == "++" else "++", op)
                elif op in ("!", "-", "~") and tok is first:
                    # A blank, not nothing: the fields of the list are never empty.
                    self.add(tok.extent.start.offset, tok.extent.end.offset, " ", op)
        elif kind in (K.IF_STMT, K.WHILE_STMT):
            toks = self.tokens(cursor)
            if len(toks) > 2 and toks[1].spelling == "(":
                close = self.matching(toks, 1)
                cond = close is not None and self.condition_between(cursor, children, toks[1], close)
                if cond:
                    self.wrap_not(cond)
            if kind == K.IF_STMT:
                for branch in children[1:]:
                    self.remove_statement(branch)
        elif kind == K.FOR_STMT:
            toks = self.tokens(cursor)
            if len(toks) > 2 and toks[1].spelling == "(":
                semis = [t for t in toks[2:self.index_of(toks, self.matching(toks, 1))]
                         if t.spelling == ";"]
                if len(semis) >= 2:
                    cond = self.condition_between(cursor, children, semis[0], semis[1])
                    if cond:
                        self.wrap_not(cond)
        elif kind == K.CONDITIONAL_OPERATOR and len(children) == 3:
            self.wrap_not(children[0])
        elif kind == K.INTEGER_LITERAL:
            s, e = cursor.extent.start.offset, cursor.extent.end.offset
            lit = self.source(s, e)
            if lit.isdigit():
                self.add(s, e, str(int(lit) + 1), lit)
            else:
                self.add(s, e, "(" + lit + " + 1)")
        elif kind == K.FLOATING_LITERAL:
            s, e = cursor.extent.start.offset, cursor.extent.end.offset
            lit = self.source(s, e)
            self.add(s, e, "(" + lit + " + 1)")
        elif kind == K.CXX_BOOL_LITERAL_EXPR:
            s, e = cursor.extent.start.offset, cursor.extent.end.offset
            lit = self.source(s, e)
            if lit in ("true", "false"):
                self.add(s, e, "false" if lit == "true" else "true", lit)
        elif kind == K.COMPOUND_STMT:
            for child in children:
                self.remove_statement(child)
        elif kind == K.RETURN_STMT and len(children) == 1:
            value = children[0]
            if not self.inside(value):
                return
            s, e = value.extent.start.offset, value.extent.end.offset
            code = self.source(s, e)
            vkind = value.type.get_canonical().kind
            if vkind == T.BOOL:
                if code in ("true", "false"):
                    return  # the literal swap covers it
                self.add(s, e, "!(" + code + ")")
            elif vkind in NUMBER_TYPES:
                self.add(s, e, "1" if code.strip() == "0" else "0")
            elif vkind == T.POINTER and code != "nullptr":
                self.add(s, e, "nullptr")

    def remove_statement(self, stmt):
        if stmt.kind not in STATEMENT_EXPRESSIONS or not self.inside(stmt):
            return
        if stmt.kind == K.UNEXPOSED_EXPR:
            inner = list(stmt.get_children())
            if len(inner) != 1 or inner[0].kind != K.CALL_EXPR:
                return
        if stmt.kind == K.BINARY_OPERATOR and self.binary_spelling(stmt) != "=":
            return
        if stmt.kind == K.UNARY_OPERATOR:
            if not any(t.spelling in ("++", "--") for t in self.tokens(stmt)):
                return
        s, e = stmt.extent.start.offset, stmt.extent.end.offset
        self.add(s, e, "(void)0")

    @staticmethod
    def index_of(toks, tok):
        for i, t in enumerate(toks):
            if t.extent.start.offset == tok.extent.start.offset:
                return i
        return len(toks)

    @staticmethod
    def matching(toks, open_index):
        depth = 0
        for t in toks[open_index:]:
            if t.spelling == "(":
                depth += 1
            elif t.spelling == ")":
                depth -= 1
                if depth == 0:
                    return t
        return None


def compile_flags(commands, path):
    """The include paths and definitions the build compiles PATH (or a neighbour) with."""
    path = os.path.realpath(path)
    best = None
    for entry in commands:
        f = os.path.realpath(entry["file"])
        if f == path:
            best = entry
            break
        if best is None and os.path.dirname(f) == os.path.dirname(path):
            best = entry
    if best is None and commands:
        best = commands[0]
    args = shlex.split(best["command"]) if best else []
    keep, i = ["-std=c++20", "-x", "c++"], 0
    while i < len(args):
        a = args[i]
        if a in ("-I", "-isystem", "-D", "-include") and i + 1 < len(args):
            keep += [a, args[i + 1]]
            i += 1
        elif a.startswith(("-I", "-D", "-isystem")):
            keep.append(a)
        i += 1
    return keep


def evenly(rows, n):
    if n <= 0 or len(rows) <= n:
        return rows
    return [rows[(2 * k + 1) * len(rows) // (2 * n)] for k in range(n)]


def list_mutants(commands_file, files, sample=0, headers=None):
    with open(commands_file) as f:
        commands = json.load(f)
    index = ci.Index.create()
    by_folder = {}
    for path in files:
        with open(path, "rb") as f:
            text = f.read()
        tu = index.parse(path, args=compile_flags(commands, path))
        errors = [d for d in tu.diagnostics if d.severity >= ci.Diagnostic.Error]
        if errors:
            print(f"plant: {path}: {errors[0]} (the file's mutants are skipped)", file=sys.stderr)
            continue
        finder = Finder(path, text)
        finder.visit(tu.cursor)
        lines = text.split(b"\n")
        for (start, length, replacement), original in sorted(finder.mutants.items()):
            line = text.count(b"\n", 0, start) + 1
            column = start - (text.rfind(b"\n", 0, start) + 1) + 1
            code = lines[line - 1].decode("utf-8", "replace").strip()
            shown_from = " ".join(original.split())
            shown_to = " ".join(replacement.split())
            if replacement == " ":
                shown_to = ""
            if replacement == "(void)0":
                shown_to = "(removed)"
            if len(shown_from) > 60:
                shown_from = shown_from[:57] + "…"
            if len(shown_to) > 60:
                shown_to = shown_to[:57] + "…"
            change = f"`{shown_from}`→`{shown_to}`"
            by_folder.setdefault((os.path.dirname(path), path.endswith(".h")), []).append(
                "\t".join([path, str(start), str(length), replacement.replace("\n", " "),
                           str(line), str(column), change, code.replace("\t", " ")]))
    for folder, header in sorted(by_folder):
        n = headers if header and headers is not None else sample
        for row in evenly(by_folder[(folder, header)], n):
            print(row)


def apply_mutant(source_root, dest_root, path, offset, length, replacement):
    with open(os.path.join(source_root, path), "rb") as f:
        text = f.read()
    offset, length = int(offset), int(length)
    mutated = text[:offset] + replacement.encode() + text[offset + length:]
    with open(os.path.join(dest_root, path), "wb") as f:
        f.write(mutated)


if __name__ == "__main__":
    if len(sys.argv) >= 7 and sys.argv[1:3] == ["list", "--sample"] and sys.argv[4] == "--headers":
        list_mutants(sys.argv[6], sys.argv[7:], int(sys.argv[3]), int(sys.argv[5]))
    elif len(sys.argv) >= 5 and sys.argv[1:3] == ["list", "--sample"]:
        list_mutants(sys.argv[4], sys.argv[5:], int(sys.argv[3]))
    elif len(sys.argv) >= 3 and sys.argv[1] == "list":
        list_mutants(sys.argv[2], sys.argv[3:])
    elif len(sys.argv) == 8 and sys.argv[1] == "apply":
        apply_mutant(*sys.argv[2:])
    else:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
