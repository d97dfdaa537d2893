#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace clipquote {

// Bytes of a text of any size, in a mapping of their own that grows
// without copying them: the kernel hands the pages over to the larger
// mapping (mremap) instead; only the first, least room's bytes are copied
// once, into the huge pages that room beyond it comes in. Room reserved and
// not yet written costs address space, not memory. So a text read in parts
// of unknown number, then quoted over itself, is held once, in pages each
// written once.
class GrowingBytes {
 public:
  GrowingBytes() noexcept = default;
  GrowingBytes(GrowingBytes&& other) noexcept;
  GrowingBytes& operator=(GrowingBytes&& other) noexcept;
  GrowingBytes(const GrowingBytes&) = delete;
  GrowingBytes& operator=(const GrowingBytes&) = delete;
  ~GrowingBytes();

  // A copy of `bytes`; none when there is no room for it.
  static std::optional<GrowingBytes> CopyOf(std::string_view bytes) noexcept;

  // Room for `capacity` bytes in all. False when there is none to be had:
  // the bytes stay as they were.
  [[nodiscard]] bool Reserve(std::size_t capacity) noexcept;
  // The bytes, then `bytes`; false, the bytes as they were, when there is no
  // room for them.
  [[nodiscard]] bool Append(std::string_view bytes) noexcept;
  // Room for `count` bytes past the end, to be read straight into and then
  // made the bytes' by Extend; null when there is none to be had. The room
  // grows in large steps, so that a text read in small parts is moved
  // seldom.
  [[nodiscard]] char* SpareRoom(std::size_t count) noexcept;
  // The first `count` bytes of the spare room are now the bytes' last.
  void Extend(std::size_t count) noexcept { size_ += count; }
  // Keeps the first `count` bytes, or all of them and the first of the room
  // up to `count`, which must be reserved.
  void Resize(std::size_t count) noexcept { size_ = count; }

  char* data() noexcept { return map_; }
  const char* data() const noexcept { return map_; }
  std::size_t size() const noexcept { return size_; }
  std::size_t capacity() const noexcept { return capacity_; }
  bool empty() const noexcept { return size_ == 0; }
  std::string_view view() const noexcept { return {map_, size_}; }
  // NOLINTNEXTLINE(google-explicit-constructor): the bytes are read as text everywhere
  operator std::string_view() const noexcept { return view(); }

 private:
  char* map_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace clipquote
