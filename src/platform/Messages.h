#pragma once
// Window messages as the system speaks of them: a number, a word parameter
// (the virtual-key code of a key message, the key flags of a mouse message), a
// long parameter (client position of a mouse message, two signed 16-bit
// halves) and the screen position of the cursor that every queued message
// carries.

#include <QPoint>
#include <cstdint>

class QWidget;

inline constexpr std::uint32_t WM_KEYDOWN = 0x0100;  // 256
inline constexpr std::uint32_t WM_KEYUP = 0x0101;    // 257
inline constexpr std::uint32_t WM_CHAR = 0x0102;
inline constexpr std::uint32_t WM_MOUSEMOVE = 0x0200;    // 512
inline constexpr std::uint32_t WM_LBUTTONDOWN = 0x0201;  // 513
inline constexpr std::uint32_t WM_LBUTTONUP = 0x0202;    // 514
inline constexpr std::uint32_t WM_LBUTTONDBLCLK = 0x0203;
inline constexpr std::uint32_t WM_RBUTTONDOWN = 0x0204;  // 516
inline constexpr std::uint32_t WM_RBUTTONUP = 0x0205;    // 517
inline constexpr std::uint32_t WM_RBUTTONDBLCLK = 0x0206;
inline constexpr std::uint32_t WM_MBUTTONDOWN = 0x0207;
inline constexpr std::uint32_t WM_MBUTTONUP = 0x0208;
inline constexpr std::uint32_t WM_MBUTTONDBLCLK = 0x0209;

// Key flags of mouse messages.
inline constexpr std::uint32_t MK_LBUTTON = 0x0001;
inline constexpr std::uint32_t MK_RBUTTON = 0x0002;
inline constexpr std::uint32_t MK_SHIFT = 0x0004;
inline constexpr std::uint32_t MK_CONTROL = 0x0008;
inline constexpr std::uint32_t MK_MBUTTON = 0x0010;

// Virtual-key codes used by the system.
inline constexpr int VK_BACK = 8;
inline constexpr int VK_TAB = 9;
inline constexpr int VK_RETURN = 13;
inline constexpr int VK_SHIFT = 16;
inline constexpr int VK_CONTROL = 17;
inline constexpr int VK_MENU = 18;
inline constexpr int VK_ESCAPE = 27;
inline constexpr int VK_SPACE = 32;
inline constexpr int VK_PRIOR = 33;
inline constexpr int VK_NEXT = 34;
inline constexpr int VK_END = 35;
inline constexpr int VK_HOME = 36;
inline constexpr int VK_LEFT = 37;
inline constexpr int VK_UP = 38;
inline constexpr int VK_RIGHT = 39;
inline constexpr int VK_DOWN = 40;
inline constexpr int VK_INSERT = 45;
inline constexpr int VK_DELETE = 46;
inline constexpr int VK_F1 = 112;
inline constexpr int VK_F11 = 122;
inline constexpr int VK_F12 = 123;

// One message. Message, WParam and LParam as the window system has them; Pt
// the cursor's screen position when the message was queued; Target the widget
// the message is addressed to (nullptr when none); Result the answer of the
// handler.
struct TMsg {
    std::uint32_t Message = 0;
    std::uintptr_t WParam = 0;
    std::intptr_t LParam = 0;
    QPoint Pt;
    QWidget* Target = nullptr;
    std::intptr_t Result = 0;
};

// Packs a client position the way mouse messages carry it.
inline std::intptr_t MakeMousePos(int x, int y)
{
    return std::intptr_t((std::uint32_t(std::uint16_t(x)) | (std::uint32_t(std::uint16_t(y)) << 16)));
}
// The low and high halves of a mouse message's position, each a signed 16-bit value.
inline int MsgPosX(const TMsg& m) { return std::int16_t(std::uint16_t(std::uint32_t(m.LParam) & 0xFFFFu)); }
inline int MsgPosY(const TMsg& m) { return std::int16_t(std::uint16_t((std::uint32_t(m.LParam) >> 16) & 0xFFFFu)); }

// The virtual-key code of a Qt key (0 for keys the system has no code for).
int QtKeyToVirtualKey(int qtKey);
