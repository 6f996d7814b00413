#!/usr/bin/env python3
"""Tests of the world map generator's joining of GMT's pieces: shorelines cut
at the antimeridian come back as closed rings."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_world_map  # noqa: E402

E, W = 180 * 60, -180 * 60


class JoinAcrossTheAntimeridian(unittest.TestCase):
    def test_a_shoreline_cut_at_180_degrees_is_one_ring_again(self):
        # Eurasia's main piece ends on 180 E, Chukotka's piece goes on from
        # 180 W back to where Eurasia's began (as in GSHHG's low resolution).
        eurasia = [(4140, E), (4000, 0), (3900, E)]
        chukotka = [(3900, W), (4000, W + 60), (4140, W)]
        joined = make_world_map.join_pieces([eurasia, chukotka])
        self.assertEqual(len(joined), 1)
        self.assertTrue(make_world_map.closed(joined[0]))
        self.assertEqual(joined[0][:3], eurasia)

    def test_pieces_in_either_order_join(self):
        first = [(100, W), (150, W + 30), (200, W)]
        second = [(200, E), (150, E - 30), (100, E)]
        self.assertEqual(len(make_world_map.join_pieces([first, second])), 1)

    def test_a_ring_round_the_pole_is_closed_as_it_is(self):
        antarctica = [(-4672, E), (-4500, 0), (-4672, W)]
        joined = make_world_map.join_pieces([antarctica])
        self.assertEqual(joined, [antarctica])
        self.assertTrue(make_world_map.closed(antarctica))

    def test_lines_that_only_touch_the_antimeridian_stay_apart(self):
        river = [(10, E - 60), (20, E)]
        other = [(30, W), (40, W + 60)]
        self.assertEqual(len(make_world_map.join_pieces([river, other])), 2)


if __name__ == "__main__":
    unittest.main()
