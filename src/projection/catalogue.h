// PROJ's projections offered beside the thirteen: the catalogue as PROJ's module measured it, and
// a projection of it ready to draw. The core reaches PROJ only through the module klux-proj.so.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "projection/map_projection.h"

namespace klux {

// The groups the catalogue is listed in.
enum class CatalogueGroup { Pseudocylindrical, OtherWorld, Interrupted, AzimuthalAndOthers };
// "pseudocylindrical", "other world", "interrupted", "azimuthal and others".
const char* CatalogueGroupName(CatalogueGroup group);

// How a catalogue projection draws the sphere.
enum class CatalogueShape {
  World,        // the whole sphere, cut along the antimeridian
  Interrupted,  // the whole sphere, cut along the antimeridian and its interruptions
  Cap,          // a circle about the map's centre
};

// One projection of the catalogue, as measured on the unit sphere.
struct CatalogueEntry {
  std::string Name;      // PROJ's: "wintri"
  std::string FullName;  // PROJ's first line of its description: "Winkel Tripel"
  CatalogueGroup Group = CatalogueGroup::OtherWorld;
  CatalogueShape Shape = CatalogueShape::World;
  // A cap's radius (degrees): the largest circle about the centre that PROJ
  // draws finite, bounded and without a cut.
  double CapRadius = 180;
  // An interrupted map's cuts besides the antimeridian, in the normal aspect.
  std::vector<Interruption> Interruptions;
  // PROJ's inverse takes every point of the map back (a GIS file's points
  // can be placed on the globe).
  bool HasInverse = true;
  // What PROJ's operation assumes by default and its reference system must
  // be told ("+lat_1=..."): read as a reference system, PROJ takes another
  // default for it.
  std::string CrsDefaults;
  // The map's extent on the unit sphere.
  double XMin = 0, XMax = 0, YMin = 0, YMax = 0;
};

// An entry of PROJ's list that is not in the catalogue, and why.
struct LeftOutProjection {
  std::string Name, FullName, Reason;
};

struct ProjectionCatalogue {
  std::vector<CatalogueEntry> Entries;  // by name
  std::vector<LeftOutProjection> LeftOut;
  std::string Error;  // why there is no catalogue (PROJ's module could not be loaded)
};

// A catalogue projection ready to draw: PROJ's operation on the unit sphere
// in its normal aspect, longitude 0 at the map's centre. The thirteen's
// turn of the globe for an aspect is the caller's.
class CatalogueProjection {
 public:
  virtual ~CatalogueProjection() = default;
  const CatalogueEntry& Entry() const { return entry_; }
  // PROJ's further parameters as the user gave them ("+lat_1=50"), "" for
  // PROJ's defaults.
  const std::string& Parameters() const { return parameters_; }
  // "+proj=wintri" and the parameters: the operation without the centre.
  std::string Operation() const;

  // The point at a longitude east of the centre and a latitude (degrees)
  // on the unit sphere; false where PROJ gives none.
  virtual bool Forward(double lon, double lat, double& x, double& y) const = 0;
  // The same for many points at once; x and y are NaN where PROJ gives none.
  virtual void ForwardMany(size_t count, const double* lon, const double* lat, double* x, double* y) const = 0;
  // PROJ's scale factors (proj_factors) at a point of the normal aspect,
  // degrees east of the centre and north: along the meridian (h), along the
  // parallel (k) and of areas; false where PROJ gives none.
  struct Factors {
    double Meridian = 0, Parallel = 0, Areal = 0;
  };
  virtual bool ScaleFactors(double lon, double lat, Factors& factors) const = 0;

 protected:
  CatalogueEntry entry_;
  std::string parameters_;
};

// The catalogue, measured once from PROJ's list when first asked for.
const ProjectionCatalogue& ProjCatalogue();
// The entry of a name, or null.
const CatalogueEntry* FindCatalogueEntry(const std::string& name);

// The catalogue projection `name` with PROJ's further `parameters` ("" or
// "+lat_1=50 ..."), measured again when they change its shape; "" and
// `projection` set, or why not in one line ("PROJ does not know the
// projection xyz", "Mercator is not in the catalogue: ...").
std::string OpenCatalogueProjection(const std::string& name, const std::string& parameters,
                                    std::shared_ptr<const CatalogueProjection>& projection);

// "" when PROJ's module is loaded (loading it now if need be), else why not.
std::string CatalogueModuleProblem();

}  // namespace klux
