// Looking up projections by code and menu position, and the group each belongs to.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "projection/projection_record.h"

namespace klux {

// The projections in menu order.
std::span<const ProjectionRecord* const> ProjectionList();
// The record of a code, or nullptr when the code names no projection.
const ProjectionRecord* FindProjection(int16_t code);
// The record at a menu position, 1 to the list's length; nullptr outside.
const ProjectionRecord* ProjectionAtMenuPosition(int position);
// Menu position of a code, 0 when unknown.
int MenuPositionOfProjection(int16_t code);
// ProjectionTitle of a code, "" when unknown.
std::string_view ProjectionTitleOf(int16_t code);
bool IsAzimuthal(int16_t code);
bool IsConic(int16_t code);
bool IsCylindrical(int16_t code);
bool IsWorld(int16_t code);
// Projections that take standard parallels: Equirectangular and the conics.
bool UsesStandardParallels(int16_t code);
// Projections whose southern standard parallel mirrors the northern one.
bool MirrorsStandardParallels(int16_t code);

}  // namespace klux
