// The start-up design without boundary files, shared by the map pass tests.
#pragma once
#include <gtest/gtest.h>

#include "graticule/convert_limits.h"
#include "model/map_design.h"

namespace klux::test {

// The map the program starts with (Mercator, 80 S to 80 N), with no boundary
// file in any slot: each test names the files it draws.
inline MapDesign StartDesignWithoutFiles() {
  MapDesign design;
  SetDefaults(design);
  EXPECT_EQ(ComputeDefaultParameters(design), kGridOk);
  for (InputFileSlot& slot : design.InputFiles) slot.Name.clear();
  return design;
}

}  // namespace klux::test
