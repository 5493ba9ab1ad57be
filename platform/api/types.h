#pragma once
// The device's basic types. The framework and the clock see only these and the standard library.
#include <cstdint>

namespace zubo {

using BOOL = int;
constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using LONG = std::int32_t;
using WCHAR = wchar_t;
using LPCWSTR = const wchar_t*;
using LPWSTR = wchar_t*;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using COLORREF = DWORD;
using ATOM = WORD;

// Handles are opaque values that the platform's handle table checks on every use;
// they are never pointers into the platform's memory.
#define ZUBO_DECLARE_HANDLE(name) struct name##__; using name = name##__*
ZUBO_DECLARE_HANDLE(HANDLE);
ZUBO_DECLARE_HANDLE(HWND);
ZUBO_DECLARE_HANDLE(HINSTANCE);
ZUBO_DECLARE_HANDLE(HMENU);
ZUBO_DECLARE_HANDLE(HICON);
ZUBO_DECLARE_HANDLE(HCURSOR);
ZUBO_DECLARE_HANDLE(HDC);
ZUBO_DECLARE_HANDLE(HGDIOBJ);
ZUBO_DECLARE_HANDLE(HBITMAP);
ZUBO_DECLARE_HANDLE(HPEN);
ZUBO_DECLARE_HANDLE(HBRUSH);
ZUBO_DECLARE_HANDLE(HRGN);
ZUBO_DECLARE_HANDLE(HFONT);
ZUBO_DECLARE_HANDLE(HMODULE);
#undef ZUBO_DECLARE_HANDLE

inline const HANDLE INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-1));

struct POINT {
    LONG x;
    LONG y;
};

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

constexpr COLORREF RGB(int red, int green, int blue) {
    return static_cast<COLORREF>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr WORD LOWORD(std::uintptr_t value) { return static_cast<WORD>(value & 0xFFFF); }
constexpr WORD HIWORD(std::uintptr_t value) { return static_cast<WORD>((value >> 16) & 0xFFFF); }
constexpr LPARAM MAKELPARAM(int low, int high) {
    return static_cast<LPARAM>((static_cast<DWORD>(low) & 0xFFFF) | ((static_cast<DWORD>(high) & 0xFFFF) << 16));
}

}  // namespace zubo
