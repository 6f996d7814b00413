// The texts of the file error windows.
#include "ui/file_error_message.h"

#include <gtest/gtest.h>

#include <string>

namespace klux {
namespace {

TEST(FileErrorMessage, ThreeKindsOfWindow) {
  MessageList full = FileErrorMessage(61, " in Page90!", "C:\\OUT.TXT");
  // Widened to the longest line, which follows it a column further in.
  EXPECT_EQ(full[1], "DISK DRIVE C IS FULL!" + std::string(12, ' '));
  EXPECT_EQ(full[4], "unneeded files from the disk.");
  EXPECT_EQ(full[5], " OK ");
  MessageList door = FileErrorMessage(71, " in Page90!", "");
  EXPECT_EQ(door[1], "DISK DRIVE IS NOT READY!");
  EXPECT_EQ(door[3], "  The drive may be empty.");
  EXPECT_EQ(door[4], "");
  MessageList other = FileErrorMessage(57, " in Page90!", "");
  EXPECT_EQ(other[1], "ERROR  57 in Page90!");
  EXPECT_EQ(other[2], "");
}

}  // namespace
}  // namespace klux
