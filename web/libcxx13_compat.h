#pragma once
// What the C++ library of Debian's emscripten (libc++ 13) lacks of C++20 and C++17 and this
// program uses: std::bit_cast, and std::from_chars and std::to_chars for floating point. Only the browser build includes
// this (before every source); newer libraries have both and never see it.

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000

namespace std {

template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}

// A float read as the C library reads it (correctly rounded), with from_chars's rules: no
// leading blanks or plus sign, and out of range only where the value overflows or a value that
// is not zero underflows to zero.
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format format = chars_format::general) {
    const std::string text(first, last);
    if (text.empty() || text[0] == '+' || text[0] == ' ' || text[0] == '\t')
        return {first, errc::invalid_argument};
    std::string accepted = text;
    if (format == chars_format::fixed) {
        // Without an exponent: the C library would read one, so stop before it.
        std::size_t end = accepted.find_first_of("eE");
        if (end != std::string::npos) accepted.resize(end);
    }
    errno = 0;
    char* end = nullptr;
    float read = std::strtof(accepted.c_str(), &end);
    if (end == accepted.c_str()) return {first, errc::invalid_argument};
    const char* stop = first + (end - accepted.c_str());
    if (errno == ERANGE && (std::isinf(read) || read == 0.0f))
        return {stop, errc::result_out_of_range};
    value = read;
    return {stop, errc{}};
}

// A double written as the C library writes it with a precision (exactly rounded, as to_chars).
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format,
                                int precision) {
    const char* pattern = format == chars_format::scientific ? "%.*e"
                          : format == chars_format::fixed    ? "%.*f"
                          : format == chars_format::hex      ? "%.*a"
                                                             : "%.*g";
    char text[512];
    const int size = std::snprintf(text, sizeof text, pattern, precision, value);
    if (size < 0 || size >= static_cast<int>(sizeof text) || size > last - first)
        return {last, errc::value_too_large};
    std::memcpy(first, text, static_cast<std::size_t>(size));
    return {first + size, errc{}};
}

}  // namespace std

#endif
