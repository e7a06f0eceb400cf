#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""The layer check fails on each kind of fault, naming it, and passes a clean tree."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                      "check-layers.py")


def run_check(files):
    """Writes {path: text} into a fresh tree and runs the check over it."""
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as out:
                out.write(text)
        done = subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True,
                              check=False)
        return done.returncode, done.stdout


BASE = {
    "app/shell/Theme.h": "#pragma once\n",
    "app/label/model/LabelModel.h": '#include "shell/Theme.h"\n',
    "app/label/panels/PanelWidgets.h": '#include "label/model/LabelModel.h"\n',
    "app/label/screen/LabelScreen.cpp": '#include "label/panels/PanelWidgets.h"\n',
    "printer_library/include/zarvo_mac.h": "#pragma once\n",
    "app/printer_bridge/Binding.cpp": '#include "zarvo_mac.h"\n#include <vector>\n',
    "cli/main.cpp": '#include "label/screen/LabelScreen.cpp"\n#include "Generated.h"\n',
    "host/main.cpp": "#pragma once\n",
}


class CheckLayersTest(unittest.TestCase):
    def test_a_tree_that_keeps_the_order_passes(self):
        status, output = run_check(BASE)
        self.assertEqual(status, 0, output)
        self.assertEqual(output, "")

    def test_each_fault_fails_and_is_named(self):
        cases = [
            ("an include of a layer above",
             {"app/shell/Theme.cpp": '#include "label/model/LabelModel.h"\n'},
             ["app/shell/Theme.cpp:1", "label/model/LabelModel.h", "app/label/model",
              "above app/shell"]),
            ("a relative include of a layer above",
             {"app/shell/Theme.cpp": '#include "../label/model/LabelModel.h"\n'},
             ["app/shell/Theme.cpp:1", "app/label/model", "above app/shell"]),
            ("another folder of the same layer",
             {"host/Window.cpp": '#include "../cli/main.cpp"\n'},
             ["host/Window.cpp:1", "host and cli share a layer"]),
            ("two folders of one layer that include each other",
             {"app/label/panels/PanelWidgets.cpp": '#include "label/screen/LabelScreen.cpp"\n'},
             ["app/label/panels and app/label/screen include each other"]),
            ("a folder outside the order",
             {"app/reports/Report.cpp": '#include "shell/Theme.h"\n'},
             ["app/reports/Report.cpp", "no folder of the layer order"]),
        ]
        for name, extra, expected in cases:
            with self.subTest(name):
                status, output = run_check({**BASE, **extra})
                self.assertEqual(status, 1, output)
                for words in expected:
                    self.assertIn(words, output)


if __name__ == "__main__":
    unittest.main()
