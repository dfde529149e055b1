#include "windows/file_view.h"

#include <algorithm>
#include <cstring>

FileView::~FileView() {
  if (bytes_ != nullptr) UnmapViewOfFile(bytes_);
  if (mapping_ != nullptr) CloseHandle(mapping_);
}

bool FileView::Map(HANDLE handle, std::uint64_t size) {
  if (size == 0 || size > SIZE_MAX) return false;
  mapping_ = CreateFileMappingW(handle, nullptr, PAGE_READONLY, 0, 0, nullptr);
  if (mapping_ == nullptr) return false;
  bytes_ = static_cast<const std::uint8_t*>(
      MapViewOfFile(mapping_, FILE_MAP_READ, 0, 0, static_cast<SIZE_T>(size)));
  if (bytes_ == nullptr) {
    CloseHandle(mapping_);
    mapping_ = nullptr;
    return false;
  }
  size_ = size;
  return true;
}

std::size_t FileView::CopyAt(std::uint64_t offset, std::uint8_t* buffer, std::size_t size) const {
  if (offset >= size_) return 0;
  const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(size, size_ - offset));
  std::memcpy(buffer, bytes_ + offset, count);
  return count;
}
