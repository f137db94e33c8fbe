// FileFingerprints: the files a run wrote, as 64-bit fingerprints of what
// identifies each (platform/disk_file_system.cc), in about 10 bytes a file
// at every moment of a run of millions of files.
//
// Most fingerprints sit in one sorted array that grows in place (mremap
// moves pages, not bytes); the newest in a small open-addressing table,
// merged into the array when half full. A std::unordered_set costs about 45
// bytes an entry, and a growing std::vector twice its size while it moves.
#pragma once

#include <cstddef>
#include <cstdint>

namespace polydiv {

class FileFingerprints {
 public:
  FileFingerprints() = default;
  ~FileFingerprints();
  FileFingerprints(const FileFingerprints&) = delete;
  FileFingerprints& operator=(const FileFingerprints&) = delete;

  bool Contains(std::uint64_t fingerprint) const noexcept;
  // False where the memory could not be had; the set is then as it was.
  bool Insert(std::uint64_t fingerprint) noexcept;
  std::size_t size() const noexcept { return sorted_count_ + recent_count_; }

 private:
  // Anonymous pages: untouched ones cost nothing, and a grown array keeps
  // its place or moves without a copy.
  struct Pages {
    std::uint64_t* data = nullptr;
    std::size_t bytes = 0;
    // Room for `entries` entries, the contents kept; false when out of memory.
    bool Reserve(std::size_t entries) noexcept;
    void Release() noexcept;
  };

  // Moves the table's entries into the sorted array and starts a new table
  // sized to the set.
  bool Merge() noexcept;
  bool StartTable(std::size_t slots) noexcept;

  Pages sorted_;
  std::size_t sorted_count_ = 0;
  // Open addressing, linear probing, 0 for an empty slot; its size a power
  // of two.
  Pages recent_;
  std::size_t recent_slots_ = 0;
  std::size_t recent_count_ = 0;
};

}  // namespace polydiv
