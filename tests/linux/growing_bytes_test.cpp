#include "linux/growing_bytes.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>

namespace clipquote {
namespace {

// Bytes that tell every position from its neighbours.
std::string Numbered(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) {
    bytes[i] = static_cast<char>('a' + (i * 7 + i / 251) % 26);
  }
  return bytes;
}

TEST(GrowingBytes, NothingAppendedIsStillRoomToReadInto) {
  // An empty part, as an owner's INCR of no items is: the next parts then
  // need the room it made.
  GrowingBytes bytes;
  ASSERT_TRUE(bytes.Append(""));
  EXPECT_TRUE(bytes.empty());
  ASSERT_TRUE(bytes.Append("text"));
  EXPECT_EQ(bytes.view(), "text");
  const std::optional<GrowingBytes> copy = GrowingBytes::CopyOf("");
  ASSERT_TRUE(copy.has_value());
  EXPECT_TRUE(copy->empty());
}

TEST(GrowingBytes, KeepsEveryByteThroughEachGrowth) {
  const std::string text = Numbered(std::size_t{9} << 20);
  // Parts of uneven sizes, some read straight into the room.
  for (const std::size_t part : {std::size_t{1}, std::size_t{4093}, std::size_t{262144}, std::size_t{5} << 20}) {
    SCOPED_TRACE(part);
    GrowingBytes bytes;
    std::size_t grown = 0;
    for (std::size_t at = 0; at < text.size(); at += part) {
      const std::string_view piece = std::string_view(text).substr(at, part);
      const std::size_t before = bytes.capacity();
      if ((at / part) % 2 == 0) {
        ASSERT_TRUE(bytes.Append(piece));
      } else {
        char* room = bytes.SpareRoom(piece.size());
        ASSERT_NE(room, nullptr);
        piece.copy(room, piece.size());
        bytes.Extend(piece.size());
      }
      grown += bytes.capacity() != before ? 1 : 0;
    }
    ASSERT_TRUE(bytes.view() == text);
    // Grown in large steps, not part by part.
    EXPECT_LE(grown, 12U);
  }
}

TEST(GrowingBytes, ReservingAndMovingKeepTheBytes) {
  GrowingBytes bytes;
  ASSERT_TRUE(bytes.Append("the text"));
  ASSERT_TRUE(bytes.Reserve(std::size_t{16} << 20));
  EXPECT_GE(bytes.capacity(), std::size_t{16} << 20);
  EXPECT_EQ(bytes.view(), "the text");
  GrowingBytes moved(std::move(bytes));
  EXPECT_EQ(moved.view(), "the text");
  GrowingBytes assigned;
  ASSERT_TRUE(assigned.Append("gone"));
  assigned = std::move(moved);
  EXPECT_EQ(assigned.view(), "the text");
  assigned.Resize(3);
  EXPECT_EQ(assigned.view(), "the");
}

TEST(GrowingBytes, RoomBeyondTheAddressSpaceIsRefused) {
  GrowingBytes bytes;
  ASSERT_TRUE(bytes.Append("kept"));
  EXPECT_FALSE(bytes.Reserve(static_cast<std::size_t>(-1) - 10));
  EXPECT_EQ(bytes.SpareRoom(static_cast<std::size_t>(-1) - 2), nullptr);
  EXPECT_EQ(bytes.view(), "kept");
}

}  // namespace
}  // namespace clipquote
