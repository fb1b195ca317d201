// Key codes as the form's key handler receives them (the classic virtual-key
// numbers, so handlers compare against the same values they always did).
#pragma once

enum : int {
  VK_RETURN = 0x0D,
  VK_ESCAPE = 0x1B,
  VK_PRIOR = 0x21,  // Page Up
  VK_NEXT = 0x22,   // Page Down
  VK_END = 0x23,
  VK_HOME = 0x24,
  VK_LEFT = 0x25,
  VK_UP = 0x26,
  VK_RIGHT = 0x27,
  VK_DOWN = 0x28,
  VK_INSERT = 0x2D,
  VK_DELETE = 0x2E,
};
