#pragma once

#include "platform/Handles.h"

#include <functional>
#include <string>

inline constexpr unsigned MB_OK = 0x0;
inline constexpr unsigned MB_YESNO = 0x4;
inline constexpr unsigned MB_ICONERROR = 0x10;
inline constexpr int IDOK = 1;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;
inline constexpr int SW_SHOWNORMAL = 1;

// A modal box over Owner with the buttons of Type and no icon unless Type asks for
// one; the first button is the default. Returns the button chosen.
int MessageBoxA(HWND Owner, const std::string& Text, const std::string& Caption, unsigned Type);

// Opens File with the desktop's default program for it: a web address in the browser,
// a file name (relative to the working directory) as that kind of file.
void ShellExecuteA(HWND Owner, const std::string& Operation, const std::string& File,
                   const char* Parameters, const char* Directory, int ShowCommand);

// The address ShellExecuteA opens for File: File itself when it has a scheme, else the
// file's own address in the working directory.
std::string ShellExecuteAddress(const std::string& File);

// Seams for tests: while set, these stand in for the real box and browser.
using MessageBoxHandler = std::function<int(HWND Owner, const std::string& Text,
                                            const std::string& Caption, unsigned Type)>;
using ShellExecuteHandler = std::function<void(HWND Owner, const std::string& Operation,
                                               const std::string& File, int ShowCommand)>;
void SetMessageBoxHandler(MessageBoxHandler Handler);
void SetShellExecuteHandler(ShellExecuteHandler Handler);
