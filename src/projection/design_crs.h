// The design as a PROJ operation on the Earth sphere: what the georeferenced outputs and the
// comparisons with PROJ take from a design, apart from the drawing.
#pragma once
#include <string>

#include "model/map_design.h"

namespace klux {

// The sphere the program's maps stand for, in metres: the unit sphere's
// coordinates times this are the map's coordinates on the Earth.
inline constexpr double kEarthRadiusMetres = 6371000.0;

// The design's projection as a PROJ operation on that sphere, in metres:
// "+proj=... +lon_0=... ... +R=6371000 +units=m +no_defs". Longitude and
// latitude (degrees) inside the map's window go to the program's own
// projected coordinates times kEarthRadiusMetres. "" for a design whose
// projection is unknown.
std::string DesignProjString(const MapDesign& design);

// Why a design has no PROJ string, as every command says it:
// "no known projection (code 180)".
std::string UnknownProjectionText(const MapDesign& design);

// How far, in earth radii, the program's drawing may stand from PROJ's
// formula of the same name (0 where they agree to rounding).
double DesignProjDifference(const MapDesign& design);

// The pieces the projection records give their operations from: a number as
// PROJ reads it, and the design's central meridian in degrees east.
std::string ProjNumber(double value);
double CentralMeridianDegrees(const MapDesign& design);

}  // namespace klux
