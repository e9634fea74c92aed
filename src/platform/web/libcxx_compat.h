// Included ahead of every source in the browser build: Debian's emscripten ships a C++
// library that predates std::bit_cast, which its compiler already has as a builtin.
#pragma once

#include <version>

#if !defined(__cpp_lib_bit_cast)
#include <bit>

namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From));
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif
