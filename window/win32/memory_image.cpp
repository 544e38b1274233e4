/*
 * Selects a bitmap into a memory context and unwinds that on destruction.
 */
#include "memory_image.h"

namespace fallorix::win32 {

MemoryImage::MemoryImage(HDC compatibleWith, int width, int height)
    : width_(width), height_(height) {
  dc_ = CreateCompatibleDC(compatibleWith);
  // Based on compatibleWith, because a new memory context would give a monochrome bitmap.
  bitmap_ = CreateCompatibleBitmap(compatibleWith, width, height);
  if (dc_ != nullptr && bitmap_ != nullptr) previous_ = SelectObject(dc_, bitmap_);
}

MemoryImage::~MemoryImage() {
  // The bitmap must leave the context before it can be deleted.
  if (previous_ != nullptr) SelectObject(dc_, previous_);
  if (bitmap_ != nullptr) DeleteObject(bitmap_);
  if (dc_ != nullptr) DeleteDC(dc_);
}

}  // namespace fallorix::win32
