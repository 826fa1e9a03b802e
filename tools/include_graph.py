#!/usr/bin/env python3
"""Prints which source folder includes which, and every circle among them.

A folder is a game folder (`player`, `level_play`, ...), `app`, or one folder of the runtime
(`runtime/core`, `runtime/render`, ...). An edge A -> B means a file in A includes a header of
B; the files behind each edge are listed so a circle can be traced to the line that makes it.

    tools/include_graph.py                  the graph, then the circles (exit 1 if there are any)
    tools/include_graph.py --cycles         the circles only
    tools/include_graph.py --only runtime/  only the folders whose names start so
    tools/include_graph.py --layers         the circles of the whole tree, then every include
                                            that does not go down the layer order written in
                                            docs/architecture.md ("Layers"); exit 1 on either
                                            (CTest runs this)

Tests and benchmarks are left out: they may include anything. `--root DIR` looks at another
tree than the one the script is in (its own tests build small trees).
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SKIP = {"tests", "bench", "tools", "docs", "assets", "build", "build-asan"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def folder_of(path):
    """The node a project-relative path belongs to, or None outside the sources."""
    parts = path.split("/")
    if len(parts) < 2 or parts[0] in SKIP or parts[0].startswith("."):
        return None
    if parts[0] == "runtime":
        return "runtime/" + parts[1] if len(parts) > 2 else None
    return parts[0]


def collect():
    edges = {}  # (from, to) -> list of "file: include"
    nodes = set()
    for dirpath, dirnames, filenames in os.walk(ROOT):
        rel_dir = os.path.relpath(dirpath, ROOT)
        top = rel_dir.split("/")[0]
        if top in SKIP or top.startswith("build") or (top.startswith(".") and rel_dir != "."):
            dirnames[:] = []
            continue
        for name in filenames:
            if not name.endswith((".cpp", ".hpp", ".h")):
                continue
            rel = os.path.normpath(os.path.join(rel_dir, name))
            src = folder_of(rel)
            if src is None:
                continue
            nodes.add(src)
            with open(os.path.join(ROOT, rel), encoding="utf-8", errors="replace") as f:
                for line in f:
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    dst = folder_of(m.group(1))
                    if dst is None or dst == src or not os.path.exists(os.path.join(ROOT, m.group(1))):
                        continue
                    nodes.add(dst)
                    edges.setdefault((src, dst), []).append(rel + ": " + m.group(1))
    return nodes, edges


def read_layers(path=None):
    """The layer order from the first fenced block under "## Layers", top first.

    Each line of the block names one layer: its first word is a folder (`runtime` stands for
    every runtime folder); the rest of the line is its description. Returns {folder: rank},
    higher ranks on top, or raises ValueError naming what is missing.
    """
    path = path or os.path.join(ROOT, "docs", "architecture.md")
    if not os.path.exists(path):
        raise ValueError(path + ": missing, so there is no layer order to check against")
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    try:
        start = next(i for i, l in enumerate(lines) if l.strip() == "## Layers")
    except StopIteration:
        raise ValueError(path + ": no '## Layers' section")
    block, inside = [], False
    for line in lines[start + 1:]:
        if line.startswith("## "):
            break
        if line.strip().startswith("```"):
            if inside:
                break
            inside = True
            continue
        if inside and line.strip():
            block.append(line.split()[0].rstrip("/"))
    if not block:
        raise ValueError(path + ": the 'Layers' section has no fenced block with the order")
    return {name: len(block) - i for i, name in enumerate(block)}


def layer_of(node):
    return "runtime" if node.startswith("runtime/") else node


def layer_breaks(nodes, edges, ranks):
    """Lines telling each folder missing from the order and each include that does not go down."""
    out = []
    for n in sorted({layer_of(n) for n in nodes}):
        if n not in ranks:
            out.append("folder '" + n + "' is not in the layer order (docs/architecture.md, Layers)")
    for (a, b), files in sorted(edges.items()):
        la, lb = layer_of(a), layer_of(b)
        if la == lb or la not in ranks or lb not in ranks:
            continue
        if ranks[lb] >= ranks[la]:
            out.append(a + " -> " + b + " goes up the layer order")
            out.extend("      " + f for f in files)
    return out


def strongly_connected(nodes, edges):
    """Tarjan's algorithm; returns the components with more than one folder."""
    succ = {n: sorted(b for (a, b) in edges if a == n) for n in nodes}
    index, low, on_stack, stack, out = {}, {}, set(), [], []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in succ[v]:
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            comp = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                comp.append(w)
                if w == v:
                    break
            if len(comp) > 1:
                out.append(sorted(comp))

    for n in sorted(nodes):
        if n not in index:
            visit(n)
    return out


def main():
    global ROOT
    args = sys.argv[1:]
    if "--root" in args:
        i = args.index("--root")
        if i + 1 >= len(args):
            print("--root needs a folder", file=sys.stderr)
            return 2
        ROOT = os.path.abspath(args[i + 1])
        del args[i:i + 2]
    cycles_only = "--cycles" in args
    nodes, edges = collect()
    if "--only" in args:
        i = args.index("--only")
        if i + 1 >= len(args):
            print("--only needs a folder prefix", file=sys.stderr)
            return 2
        prefix = args[i + 1]
        nodes = {n for n in nodes if n.startswith(prefix)}
        edges = {k: v for k, v in edges.items() if k[0] in nodes and k[1] in nodes}
    breaks = []
    if "--layers" in args:
        try:
            breaks = layer_breaks(nodes, edges, read_layers())
        except ValueError as e:
            breaks = [str(e)]
        cycles_only = True
    if not cycles_only:
        for n in sorted(nodes):
            targets = sorted(b for (a, b) in edges if a == n)
            print(n + " -> " + (", ".join(targets) if targets else "(nothing)"))
    circles = strongly_connected(nodes, edges)
    for line in breaks:
        print(line)
    if not circles:
        print("no circles")
        return 1 if breaks else 0
    for comp in circles:
        print("circle: " + " <-> ".join(comp))
        members = set(comp)
        for (a, b), files in sorted(edges.items()):
            if a in members and b in members:
                print("  " + a + " -> " + b)
                for f in files:
                    print("      " + f)
    return 1


if __name__ == "__main__":
    sys.exit(main())
