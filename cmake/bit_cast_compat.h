// Older libc++ (emscripten 3.1.6's) has C++20's <bit> without std::bit_cast; its clang has
// the builtin the standard one is made of. Forced into every file of such a build only.
#pragma once

#include <bit>

#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif
