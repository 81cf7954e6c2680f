#pragma once
// The DOS error numbers that the file, directory and memory services report.

constexpr int ErrFileNotFound = 2;
constexpr int ErrPathNotFound = 3;
constexpr int ErrTooManyOpenFiles = 4;
constexpr int ErrAccessDenied = 5;
constexpr int ErrInvalidDrive = 15;
constexpr int ErrNoMoreFiles = 18;
constexpr int ErrReadFailed = 100;
constexpr int ErrWriteFailed = 101;
constexpr int ErrFileNotOpen = 103;
constexpr int ErrNotOpenForInput = 104;
constexpr int ErrNotOpenForOutput = 105;
constexpr int ErrHeapOverflow = 203;
constexpr int ErrInvalidPointer = 204;
