#!/usr/bin/env python3
"""The layer check of tools/include_graph.py against small trees built for each case."""
import os
import subprocess
import sys
import tempfile
import unittest

TOOL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "include_graph.py")

ORDER = """# Architecture

## Layers

Top first.

```
app        the program
upper      a higher game folder
lower      a lower game folder
runtime    the runtime
```

## Include graph
"""

# Each file of the tree and the headers it includes. A good tree goes strictly down.
GOOD = {
    "runtime/core/object.hpp": [],
    "runtime/render/sprite.hpp": ["runtime/core/object.hpp"],
    "lower/thing.hpp": ["runtime/render/sprite.hpp"],
    "upper/controller.hpp": ["lower/thing.hpp", "runtime/core/object.hpp"],
    "app/main.cpp": ["upper/controller.hpp", "lower/thing.hpp"],
}


def run(files, doc=ORDER):
    with tempfile.TemporaryDirectory() as root:
        if doc is not None:
            os.makedirs(os.path.join(root, "docs"))
            with open(os.path.join(root, "docs", "architecture.md"), "w") as f:
                f.write(doc)
        for path, includes in files.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as f:
                f.write("".join('#include "' + i + '"\n' for i in includes))
        out = subprocess.run([sys.executable, TOOL, "--layers", "--root", root], capture_output=True, text=True)
        return out.returncode, out.stdout + out.stderr


class LayerCheck(unittest.TestCase):
    def test_a_tree_that_goes_down_passes(self):
        code, out = run(GOOD)
        self.assertEqual(code, 0, out)
        self.assertIn("no circles", out)

    def test_each_fault_fails_and_names_its_cause(self):
        cases = [
            ("a lower folder includes a higher one",
             {**GOOD, "lower/thing.cpp": ["upper/controller.hpp"]},
             ["lower -> upper goes up the layer order", "lower/thing.cpp: upper/controller.hpp"]),
            ("a game folder includes the program",
             {**GOOD, "upper/controller.cpp": ["app/main.cpp"]},
             ["upper -> app goes up the layer order"]),
            ("the runtime includes a game folder",
             {**GOOD, "runtime/render/sprite.cpp": ["lower/thing.hpp"]},
             ["runtime/render -> lower goes up the layer order"]),
            ("a folder missing from the order",
             {**GOOD, "traps/spike.hpp": ["lower/thing.hpp"]},
             ["folder 'traps' is not in the layer order"]),
            ("a circle inside the runtime",
             {**GOOD, "runtime/core/object.cpp": ["runtime/render/sprite.hpp"]},
             ["circle: runtime/core <-> runtime/render"]),
        ]
        for name, files, expected in cases:
            with self.subTest(name):
                code, out = run(files)
                self.assertEqual(code, 1, out)
                for line in expected:
                    self.assertIn(line, out)

    def test_an_include_of_a_missing_file_is_no_edge(self):
        code, out = run({**GOOD, "lower/thing.cpp": ["upper/gone.hpp"]})
        self.assertEqual(code, 0, out)

    def test_without_an_order_to_check_against_it_fails(self):
        for name, doc in [("no document", None), ("no Layers section", "# Architecture\n"),
                          ("a Layers section without its block", "## Layers\n\nNothing here.\n")]:
            with self.subTest(name):
                code, out = run(GOOD, doc)
                self.assertEqual(code, 1, out)
                self.assertIn("architecture.md", out)


if __name__ == "__main__":
    unittest.main()
