#include "linux/growing_bytes.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <utility>

namespace clipquote {
namespace {

// The least room mapped: a small text costs one mapping, never a move.
constexpr std::size_t kLeastRoom = std::size_t{64} << 10;
// From this much room on, the text's pages are asked to be huge ones where
// the kernel has them: a fault then brings in 2 MiB, rather than 4 KiB, and
// a large text's first touches cost a few hundred faults, not thousands.
constexpr std::size_t kHugePagesFrom = std::size_t{4} << 20;

std::size_t PageSize() noexcept {
  static const auto size = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  return size;
}

// `count` rounded up to whole pages; none when that overflows.
std::optional<std::size_t> WholePages(std::size_t count) noexcept {
  const std::size_t page = PageSize();
  if (count > static_cast<std::size_t>(-1) - (page - 1)) {
    return std::nullopt;
  }
  return (count + page - 1) / page * page;
}

void AskForHugePages(void* map, std::size_t length) noexcept {
  if (length >= kHugePagesFrom) {
    // Advice only: without huge pages the text is held all the same.
    static_cast<void>(madvise(map, length, MADV_HUGEPAGE));
  }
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
  const std::optional<std::size_t> length = WholePages(capacity < kLeastRoom ? kLeastRoom : capacity);
  if (!length) {
    return false;
  }
  void* map = map_ == nullptr ? mmap(nullptr, *length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
                              : mremap(map_, capacity_, *length, MREMAP_MAYMOVE);
  if (map == MAP_FAILED) {
    return false;
  }
  AskForHugePages(map, *length);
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
