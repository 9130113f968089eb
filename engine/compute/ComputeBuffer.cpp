/*
 * Allocates a buffer's zeroed memory, frees it, and guards the copies into it. CheckElement comes
 * before any copy and refuses a released buffer or an element size other than the stride.
 */
#include "engine/compute/ComputeBuffer.h"

#include "engine/core/Log.h"

namespace engine::compute {

ComputeBuffer::ComputeBuffer(int count, int stride) : count_(count > 0 ? count : 0), stride_(stride > 0 ? stride : 0) {
  size_t n = static_cast<size_t>(count_) * static_cast<size_t>(stride_);
  // Rounds up to whole alignment units: 10 elements of 12 bytes are 120 bytes, which take 4 units
  // of 32. size_ keeps the exact 120, so copies leave the padding out.
  storage_.resize((n + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t));
  data_ = reinterpret_cast<std::byte*>(storage_.data());
  size_ = n;
  if (n > 0) std::memset(data_, 0, n);
}

void ComputeBuffer::Release() {
  // Count and stride keep their values after a release, so this flag is what tells users the data
  // is gone.
  valid_ = false;
  storage_.clear();
  storage_.shrink_to_fit();
  data_ = nullptr;
  size_ = 0;
}

bool ComputeBuffer::CheckElement(size_t elementSize, const char* what) const {
  if (!valid_) {
    Log::Error(std::string("ComputeBuffer.") + what + ": the buffer was released");
    return false;
  }
  if (elementSize != static_cast<size_t>(stride_)) {
    Log::Error(std::string("ComputeBuffer.") + what + ": elements of " + std::to_string(elementSize) +
               " bytes in a buffer of stride " + std::to_string(stride_));
    return false;
  }
  return true;
}

bool ComputeBuffer::SetBytes(const void* src, size_t elementSize, size_t n) {
  if (!CheckElement(elementSize, "SetData")) return false;
  if (n > static_cast<size_t>(count_)) {
    Log::Error("ComputeBuffer.SetData: " + std::to_string(n) + " elements for a buffer of " + std::to_string(count_));
    return false;
  }
  if (n > 0) std::memcpy(data_, src, n * elementSize);
  return true;
}

}  // namespace engine::compute
