#!/usr/bin/env python3
"""Tests of the font library generator: which X font it takes for each size."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_fon  # noqa: E402


def props(weight="Medium", slant="R", points=14, family="Helvetica", dpi=100, setwidth="Normal"):
    return {"FAMILY_NAME": family, "WEIGHT_NAME": weight, "SLANT": slant, "SETWIDTH_NAME": setwidth,
            "POINT_SIZE": points * 10, "RESOLUTION_Y": dpi, "CHARSET_REGISTRY": "ISO8859",
            "CHARSET_ENCODING": "1"}


class ChoiceOfSource(unittest.TestCase):
    def test_the_regular_face_at_the_size_asked_for(self):
        candidates = [
            ("helvB14-ISO8859-1.pcf.gz", props(weight="Bold")),
            ("helvBO14-ISO8859-1.pcf.gz", props(weight="Bold", slant="O")),
            ("helvO14-ISO8859-1.pcf.gz", props(slant="O")),
            ("helvR12-ISO8859-1.pcf.gz", props(points=12)),
            ("helvR14-ISO8859-1.pcf.gz", props()),
            ("helvR14-75.pcf.gz", props(dpi=75)),
            ("helvR14-narrow.pcf.gz", props(setwidth="Narrow")),
            ("courR14-ISO8859-1.pcf.gz", props(family="Courier")),
        ]
        self.assertEqual(make_fon.choose_source(candidates, "Helvetica", 14), "helvR14-ISO8859-1.pcf.gz")
        self.assertEqual(make_fon.choose_source(candidates, "Helvetica", 12), "helvR12-ISO8859-1.pcf.gz")
        self.assertEqual(make_fon.choose_source(candidates, "Courier", 14), "courR14-ISO8859-1.pcf.gz")

    def test_a_file_named_regular_that_holds_the_bold_face_is_not_taken(self):
        candidates = [("helvR14-ISO8859-1.pcf.gz", props(weight="Bold"))]
        with self.assertRaises(ValueError):
            make_fon.choose_source(candidates, "Helvetica", 14)

    def test_no_source_or_two_sources_stop_the_generator(self):
        with self.assertRaises(ValueError):
            make_fon.choose_source([], "Helvetica", 14)
        with self.assertRaises(ValueError):
            make_fon.choose_source([("a", props()), ("b", props())], "Helvetica", 14)

    @unittest.skipUnless(os.path.isdir(make_fon.SOURCE_DIR), "xfonts-100dpi is not installed")
    def test_the_installed_fonts_give_the_regular_face_for_every_size(self):
        for _prefix, face, stem, sizes, _fixed, _family in make_fon.FACES:
            for font, points in zip(make_fon.source_fonts(make_fon.SOURCE_DIR, stem, face, sizes), sizes):
                self.assertEqual(font.props["WEIGHT_NAME"], "Medium", (face, points))
                self.assertEqual(font.props["POINT_SIZE"], points * 10, (face, points))


if __name__ == "__main__":
    unittest.main()
