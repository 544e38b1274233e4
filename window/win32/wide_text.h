#pragma once

#include <string>
#include <string_view>

namespace fallorix::win32 {

// The game's texts are UTF-8; the Windows calls take UTF-16.
std::wstring Widen(std::string_view utf8);

}  // namespace fallorix::win32
