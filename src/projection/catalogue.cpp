// What the catalogue's entries say of themselves, in every build; the loader of PROJ's module
// is catalogue_module.cpp (the page has its own).
#include "projection/catalogue.h"

namespace klux {

const char* CatalogueGroupName(CatalogueGroup group) {
  switch (group) {
    case CatalogueGroup::Pseudocylindrical: return "pseudocylindrical";
    case CatalogueGroup::OtherWorld: return "other world";
    case CatalogueGroup::Interrupted: return "interrupted";
    case CatalogueGroup::AzimuthalAndOthers: return "azimuthal and others";
  }
  return "";
}

std::string CatalogueProjection::Operation() const {
  return "+proj=" + entry_.Name + (parameters_.empty() ? "" : " " + parameters_);
}

const CatalogueEntry* FindCatalogueEntry(const std::string& name) {
  for (const CatalogueEntry& e : ProjCatalogue().Entries)
    if (e.Name == name) return &e;
  return nullptr;
}

}  // namespace klux
