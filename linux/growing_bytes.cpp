#include "linux/growing_bytes.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <utility>

namespace clipquote {
namespace {

// The least room mapped, in pages of the usual size: a small text costs one
// mapping, never a move, and a page or a few.
constexpr std::size_t kLeastRoom = std::size_t{64} << 10;
// Room beyond the least comes in huge pages where the kernel has them: a
// mapping aligned to them, asked for them before any of it is touched, so
// that a fault brings in 2 MiB rather than 4 KiB. Each fault costs as much
// as zeroing tens of pages (in a virtual machine far more), and a text of
// megabytes in pages of 4 KiB takes thousands of them.
constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::size_t PageSize() noexcept {
  static const auto size = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  return size;
}

// The least room, in whole pages.
std::size_t LeastRoom() noexcept {
  const std::size_t page = PageSize();
  return (kLeastRoom + page - 1) / page * page;
}

// `count` rounded up to whole huge pages; none when that, with the huge
// page more that aligning it takes, overflows.
std::optional<std::size_t> WholeHugePages(std::size_t count) noexcept {
  if (count > static_cast<std::size_t>(-1) - 2 * kHugePage) {
    return std::nullopt;
  }
  return (count + kHugePage - 1) / kHugePage * kHugePage;
}

// A mapping of `length` (whole huge pages) that starts at a huge page's
// boundary, asked for huge pages; none when there is no room for it.
void* MapForHugePages(std::size_t length) noexcept {
  const std::size_t mapped = length + kHugePage;
  void* map = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (map == MAP_FAILED) {
    return nullptr;
  }
  // The address space around the aligned part given back.
  char* const start = static_cast<char*>(map);
  const std::size_t before = (kHugePage - reinterpret_cast<std::uintptr_t>(start) % kHugePage) % kHugePage;
  char* const aligned = start + before;
  if (before != 0) {
    munmap(start, before);
  }
  const std::size_t after = mapped - before - length;
  if (after != 0) {
    munmap(aligned + length, after);
  }
  // Advice only: without huge pages the text is held all the same.
  static_cast<void>(madvise(aligned, length, MADV_HUGEPAGE));
  return aligned;
}

}  // namespace

GrowingBytes::GrowingBytes(GrowingBytes&& other) noexcept
    : map_(std::exchange(other.map_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

GrowingBytes& GrowingBytes::operator=(GrowingBytes&& other) noexcept {
  if (this != &other) {
    GrowingBytes gone(std::move(*this));
    map_ = std::exchange(other.map_, nullptr);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
  }
  return *this;
}

GrowingBytes::~GrowingBytes() {
  if (map_ != nullptr) {
    munmap(map_, capacity_);
  }
}

std::optional<GrowingBytes> GrowingBytes::CopyOf(std::string_view bytes) noexcept {
  GrowingBytes copy;
  if (!copy.Append(bytes)) {
    return std::nullopt;
  }
  return copy;
}

bool GrowingBytes::Reserve(std::size_t capacity) noexcept {
  if (map_ != nullptr && capacity <= capacity_) {
    return true;
  }
  if (capacity <= LeastRoom()) {
    void* map = mmap(nullptr, LeastRoom(), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (map == MAP_FAILED) {
      return false;
    }
    map_ = static_cast<char*>(map);
    capacity_ = LeastRoom();
    return true;
  }
  const std::optional<std::size_t> length = WholeHugePages(capacity);
  if (!length) {
    return false;
  }
  void* map = MapForHugePages(*length);
  if (map == nullptr) {
    return false;
  }
  if (capacity_ > LeastRoom()) {
    // Huge pages already: moved over into the place just mapped, aligned
    // as they are, so that the kernel moves each one's entry in the page
    // tables, not its bytes.
    if (mremap(map_, capacity_, *length, MREMAP_MAYMOVE | MREMAP_FIXED, map) == MAP_FAILED) {
      munmap(map, *length);
      return false;
    }
  } else if (map_ != nullptr) {
    // The least room's few bytes copied, for the huge page they go to.
    if (size_ != 0) {
      std::memcpy(map, map_, size_);
    }
    munmap(map_, capacity_);
  }
  map_ = static_cast<char*>(map);
  capacity_ = *length;
  return true;
}

char* GrowingBytes::SpareRoom(std::size_t count) noexcept {
  if (map_ == nullptr || count > capacity_ - size_) {
    if (count > static_cast<std::size_t>(-1) - size_) {
      return nullptr;
    }
    // Doubled, each move's page tables paid for by as much text again.
    const std::size_t doubled = capacity_ > static_cast<std::size_t>(-1) / 2 ? size_ + count : 2 * capacity_;
    if (!Reserve(size_ + count > doubled ? size_ + count : doubled) && !Reserve(size_ + count)) {
      return nullptr;
    }
  }
  return map_ + size_;
}

bool GrowingBytes::Append(std::string_view bytes) noexcept {
  char* room = SpareRoom(bytes.size());
  if (room == nullptr) {
    return false;
  }
  if (!bytes.empty()) {
    std::memcpy(room, bytes.data(), bytes.size());
  }
  Extend(bytes.size());
  return true;
}

}  // namespace clipquote
