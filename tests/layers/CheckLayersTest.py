"""The layer check over small planted trees: every wrong include is named
with its file and line, and the includes the layers allow pass."""
import importlib.machinery
import importlib.util
import os
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "..", "..", "scripts", "check-layers")
loader = importlib.machinery.SourceFileLoader("check_layers", SCRIPT)
module_def = importlib.util.spec_from_loader("check_layers", loader)
check_layers = importlib.util.module_from_spec(module_def)
loader.exec_module(check_layers)

# (file under src/, what it includes, whether that is against the layers)
CASES = [
    ("output/Page.cpp", '"report/ReportPage.h"', True),
    ("output/Page.cpp", '"output/windows/Twips.h"', True),
    ("rules/Chart.cpp", '"report/PreviewWindow.h"', True),
    ("output/Page.cpp", '"places/PlacesContext.h"', True),
    ("places/Zones.cpp", '"output/PageStyle.h"', True),
    ("places/Zones.cpp", '"session/Session.h"', True),
    ("places/Zones.cpp", '"report/Generator.h"', True),
    ("platform/db/Db.cpp", '"engine/Horoscope.h"', True),
    ("engine/Moon.cpp", '"platform/core/Dates.h"', True),
    ("engine/Moon.cpp", "<output/PageStyle.h>", True),
    ("common/Value.h", '"platform/core/Clock.h"', True),
    ("horoscope/HoroscopeForm.cpp", '"app/Application.h"', True),
    ("horoscope/HoroscopeForm.cpp", '"places/PlaceSearch.h"', False),
    ("app/main.cpp", '"horoscope/HoroscopeForm.h"', False),
    ("report/Page.cpp", '"rules/ZorvathChart.h"', False),
    ("report/Page.cpp", '"output/windows/Twips.h"', False),
    ("output/windows/Set.cpp", '"output/PageStyle.h"', False),
    ("rules/Chart.cpp", '"platform/surface/Surface.h"', False),
    ("platform/db/Db.cpp", '"common/Error.h"', False),
    ("engine/Moon.cpp", '"engine/Bodies.h"', False),
    ("engine/Moon.cpp", '"BodiesInternal.h"', False),
    ("app/main.cpp", "<QApplication>", False),
    ("platform/db/DataFiles.cpp", "<QSettings>", True),
    ("platform/db/Db.cpp", "<QtCore/QString>", True),
    ("engine/Moon.cpp", "<QDate>", True),
    ("common/Value.h", "<QVariant>", True),
    ("platform/surface/Surface.cpp", "<QPainter>", False),
    ("platform/installation/Ini.cpp", "<QSettings>", False),
    ("platform/db/Db.cpp", "<queue>", False),
]


def plant(root, files):
    for rel, text in files.items():
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)


class CheckLayersTest(unittest.TestCase):
    def test_each_include_is_judged_by_the_layers(self):
        for rel, target, wrong in CASES:
            with self.subTest(file=rel, include=target), tempfile.TemporaryDirectory() as src:
                plant(src, {rel: f"#pragma once\n// x\n#include {target}\n"})
                faults = check_layers.check(src)
                if wrong:
                    self.assertEqual(len(faults), 1, faults)
                    self.assertTrue(faults[0].startswith(f"src/{rel}:3: "), faults[0])
                    self.assertIn(target.strip('"<>'), faults[0])
                else:
                    self.assertEqual(faults, [])

    def test_a_folder_without_a_layer_fails(self):
        with tempfile.TemporaryDirectory() as src:
            plant(src, {"extras/Tool.cpp": '#include "common/Value.h"\n'})
            faults = check_layers.check(src)
            self.assertEqual(len(faults), 1, faults)
            self.assertIn("src/extras", faults[0])

    def test_the_program_exits_non_zero_on_a_fault_and_zero_without(self):
        with tempfile.TemporaryDirectory() as src:
            plant(src, {"rules/Chart.cpp": '#include "output/PageStyle.h"\n'})
            self.assertEqual(check_layers.main(["check-layers", src]), 0)
            plant(src, {"output/PageStyle.h": '#include "rules/Chart.h"\n'})
            self.assertEqual(check_layers.main(["check-layers", src]), 1)


if __name__ == "__main__":
    unittest.main()
