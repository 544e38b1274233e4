#pragma once

#include <windows.h>

namespace fallorix::win32 {

// An off-screen bitmap with a device context to draw on, compatible with a given context; freed
// with the object.
class MemoryImage {
 public:
  MemoryImage(HDC compatibleWith, int width, int height);
  ~MemoryImage();
  MemoryImage(const MemoryImage&) = delete;
  MemoryImage& operator=(const MemoryImage&) = delete;

  // False when the system had no memory for the bitmap; there is nothing to draw on then.
  bool Valid() const { return dc_ != nullptr && bitmap_ != nullptr; }
  HDC Dc() const { return dc_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  int width_;
  int height_;
};

}  // namespace fallorix::win32
