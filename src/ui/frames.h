#pragma once
// Flat windows with a drop shadow, and the saving and putting back of the
// cells under a rectangle.

#include <cstdint>

#include "platform/text/short_text.h"

// Columns x1 .. x2 - 1 and rows y1 .. y2, with the cells saved from under
// them. The store comes from AllocBlock and goes back through ReleaseBlock
// when the region is restored or, still saved, goes out of scope.
struct SavedRegion {
    std::int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::uint8_t* cells = nullptr;   // while saved

    SavedRegion() = default;
    SavedRegion(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom)
        : x1(left), y1(top), x2(right), y2(bottom) {}
    SavedRegion(const SavedRegion&) = delete;
    SavedRegion& operator=(const SavedRegion&) = delete;
    SavedRegion& operator=(SavedRegion&& other) noexcept;
    ~SavedRegion();
};

void DrawBox(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
             std::uint8_t fillAttr, std::uint8_t shadowAttr);
void DrawPanel(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
               const ShortText& title, std::uint8_t titleAttr, std::uint8_t bodyAttr,
               std::uint8_t shadowAttr);
void DrawButton(std::int16_t x1, std::int16_t x2, std::int16_t row, const ShortText& text,
                std::uint8_t attr, std::uint8_t shadowAttr);

// The shadow of a window over columns x1 .. x2 and rows y1 .. y2.
void DrawShadow(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                std::uint8_t shadowAttr);

void SaveRegion(SavedRegion& region);
// Puts the saved cells back and gives the store back.
void RestoreRegion(SavedRegion& region);
