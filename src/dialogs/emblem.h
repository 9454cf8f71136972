// The title screen's emblem: four woven bands made of lines, arcs and flood fills.
#pragma once

#include "screen/screen.h"

namespace zen {

// The part of the screen the emblem covers (the window icon is taken from it).
inline constexpr ScreenArea kEmblemArea{218, 138, 422, 342};

struct EmblemSegment {
  int x1, y1, x2, y2;
};

struct EmblemArc {
  int cx, cy;
  double start, end;  // radians, anticlockwise on the screen
};

struct EmblemFill {
  int colour;
  int points[4][2];
};

// The angles come from the stored single-precision pi.
inline constexpr float kEmblemPi = 3.14159f;

// The cell edges that stay visible after the weaving, in drawing order.
inline constexpr EmblemSegment kEmblemOutlines[] = {
    {287, 207, 287, 171}, {287, 171, 251, 171}, {287, 201, 251, 201}, {251, 201, 251, 243}, {251, 243, 287, 243},
    {281, 201, 281, 243}, {287, 237, 287, 279}, {317, 237, 317, 279}, {287, 273, 251, 273}, {251, 273, 251, 309},
    {281, 273, 281, 309}, {281, 309, 323, 309}, {323, 309, 323, 273}, {281, 279, 323, 279}, {317, 273, 359, 273},
    {317, 243, 359, 243}, {353, 273, 353, 309}, {353, 309, 389, 309}, {353, 279, 389, 279}, {389, 279, 389, 237},
    {389, 237, 353, 237}, {359, 279, 359, 237}, {353, 243, 353, 201}, {323, 243, 323, 201}, {353, 207, 389, 207},
    {389, 207, 389, 171}, {359, 207, 359, 171}, {359, 171, 317, 171}, {317, 171, 317, 207}, {359, 201, 317, 201},
    {323, 207, 281, 207}, {323, 237, 281, 237},
};

// The half rings closing each band, drawn with the outer radius and then the inner one.
inline constexpr EmblemArc kEmblemArcs[] = {
    {284, 171, 0, kEmblemPi},
    {356, 171, 0, kEmblemPi},
    {284, 309, kEmblemPi, 2.0 * kEmblemPi},
    {356, 309, kEmblemPi, 2.0 * kEmblemPi},
    {251, 204, kEmblemPi / 2.0, 3.0 * kEmblemPi / 2.0},
    {251, 276, kEmblemPi / 2.0, 3.0 * kEmblemPi / 2.0},
    {389, 204, 3.0 * kEmblemPi / 2.0, kEmblemPi / 2.0},
    {389, 276, 3.0 * kEmblemPi / 2.0, kEmblemPi / 2.0},
};
inline constexpr int kEmblemRadii[] = {33, 3};

inline constexpr EmblemFill kEmblemFills[] = {
    {11, {{252, 172}, {288, 208}, {324, 172}, {360, 208}}},
    {13, {{252, 244}, {288, 280}, {324, 244}, {360, 280}}},
    {9, {{288, 172}, {252, 208}, {288, 244}, {252, 280}}},
    {12, {{360, 172}, {324, 208}, {360, 244}, {324, 280}}},
};

// Outlines, arcs, then fills, all bounded by colour 15.
void DrawEmblem(Screen& screen);

}  // namespace zen
