#include "platform/disk_file_system_fingerprints.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <bit>

namespace polydiv {
namespace {

// The table of a small set: two pages.
constexpr std::size_t kMinSlots = 1024;

// 0 marks an empty slot, so the fingerprint 0 is kept as 1.
std::uint64_t Key(std::uint64_t fingerprint) { return fingerprint == 0 ? 1 : fingerprint; }

}  // namespace

FileFingerprints::~FileFingerprints() {
  sorted_.Release();
  recent_.Release();
}

bool FileFingerprints::Pages::Reserve(std::size_t entries) noexcept {
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  const std::size_t wanted = (entries * sizeof(std::uint64_t) + page - 1) / page * page;
  if (wanted <= bytes) return true;
  void* grown = data == nullptr ? ::mmap(nullptr, wanted, PROT_READ | PROT_WRITE,
                                         MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
                                : ::mremap(data, bytes, wanted, MREMAP_MAYMOVE);
  if (grown == MAP_FAILED) return false;
  data = static_cast<std::uint64_t*>(grown);
  bytes = wanted;
  return true;
}

void FileFingerprints::Pages::Release() noexcept {
  if (data != nullptr) ::munmap(data, bytes);
  data = nullptr;
  bytes = 0;
}

bool FileFingerprints::Contains(std::uint64_t fingerprint) const noexcept {
  const std::uint64_t key = Key(fingerprint);
  if (recent_slots_ != 0) {
    for (std::size_t i = key & (recent_slots_ - 1); recent_.data[i] != 0;
         i = (i + 1) & (recent_slots_ - 1)) {
      if (recent_.data[i] == key) return true;
    }
  }
  return std::binary_search(sorted_.data, sorted_.data + sorted_count_, key);
}

bool FileFingerprints::Insert(std::uint64_t fingerprint) noexcept {
  const std::uint64_t key = Key(fingerprint);
  if (recent_slots_ == 0 && !StartTable(kMinSlots)) return false;
  // Half full: linear probing stays short.
  if (2 * (recent_count_ + 1) > recent_slots_ && !Merge()) return false;
  std::size_t i = key & (recent_slots_ - 1);
  for (; recent_.data[i] != 0; i = (i + 1) & (recent_slots_ - 1)) {
    if (recent_.data[i] == key) return true;
  }
  recent_.data[i] = key;
  ++recent_count_;
  return true;
}

bool FileFingerprints::Merge() noexcept {
  const std::size_t total = sorted_count_ + recent_count_;
  if (!sorted_.Reserve(total)) return false;
  std::uint64_t* const table = recent_.data;
  std::size_t taken = 0;
  for (std::size_t i = 0; i < recent_slots_; ++i) {
    if (table[i] != 0) table[taken++] = table[i];
  }
  std::sort(table, table + taken);
  // From the back, so that the array is its own merge buffer.
  std::uint64_t* const sorted = sorted_.data;
  std::size_t from_sorted = sorted_count_;
  std::size_t from_table = taken;
  for (std::size_t to = total; from_table > 0;) {
    if (from_sorted > 0 && sorted[from_sorted - 1] > table[from_table - 1]) {
      sorted[--to] = sorted[--from_sorted];
    } else {
      sorted[--to] = table[--from_table];
    }
  }
  sorted_count_ = total;
  recent_count_ = 0;
  // A table of an eighth to a quarter of the set: 2 bytes a file at most,
  // and a merge after every sixteenth of the set.
  return StartTable(std::max(kMinSlots, std::bit_floor(total / 4)));
}

bool FileFingerprints::StartTable(std::size_t slots) noexcept {
  // Fresh pages are zero: every slot empty without a write.
  recent_.Release();
  recent_slots_ = 0;
  if (!recent_.Reserve(slots)) return false;
  recent_slots_ = slots;
  return true;
}

}  // namespace polydiv
