#pragma once
// A buffer of count elements of stride bytes each, what kernels read and
// write. The data lives in memory; uploads and read-backs are copies, so a
// caller's array is never shared with a kernel.
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace engine::compute {

class ComputeBuffer {
 public:
  /// count and stride below 0 count as 0 (the buffer then holds nothing).
  ComputeBuffer(int count, int stride);

  int count() const { return count_; }
  int stride() const { return stride_; }
  size_t sizeBytes() const { return size_; }
  /// False once released; kernels refuse a released buffer.
  bool IsValid() const { return valid_; }
  /// Frees the memory; the buffer can no longer be bound.
  void Release();

  /// Copies data in, from element 0. T must be stride bytes and data at most
  /// count elements; otherwise nothing is copied and an error line says why.
  template <class T>
  bool SetData(const std::vector<T>& data) {
    return SetBytes(data.data(), sizeof(T), data.size());
  }
  /// Copies every element out into data (resized to count). T must be stride bytes.
  template <class T>
  bool GetData(std::vector<T>& data) const {
    if (!CheckElement(sizeof(T), "GetData")) return false;
    data.resize(static_cast<size_t>(count_));
    if (size_ > 0) std::memcpy(data.data(), data_, size_);
    return true;
  }
  /// Writes value into every element (what a kernel's output starts from).
  template <class T>
  bool Fill(const T& value) {
    if (!CheckElement(sizeof(T), "Fill")) return false;
    for (int i = 0; i < count_; ++i) std::memcpy(data_ + static_cast<size_t>(i) * stride_, &value, sizeof(T));
    return true;
  }

  /// Element i as T, or null when i is outside the buffer or T is not stride
  /// bytes. For kernels: a thread past the data gets null instead of a stray write.
  template <class T>
  T* At(int i) {
    if (!valid_ || i < 0 || i >= count_ || sizeof(T) != static_cast<size_t>(stride_)) return nullptr;
    return reinterpret_cast<T*>(data_ + static_cast<size_t>(i) * stride_);
  }
  template <class T>
  const T* At(int i) const {
    return const_cast<ComputeBuffer*>(this)->At<T>(i);
  }

 private:
  bool SetBytes(const void* src, size_t elementSize, size_t n);
  bool CheckElement(size_t elementSize, const char* what) const;

  int count_;
  int stride_;
  bool valid_ = true;
  // Kept aligned for any element type a kernel reads through At.
  std::vector<std::max_align_t> storage_;
  std::byte* data_ = nullptr;
  size_t size_ = 0;
};

}  // namespace engine::compute
