// The Projection menu laid out from the projection list, and choosing a projection from it.
#include "app/projection_choice.h"

#include "graticule/parameter_dialog.h"
#include "projection/projection_list.h"
#include "ui/program.h"

namespace klux {

namespace {

// The projection of each menu item from 1 on; nullptr for the separators.
std::vector<const ProjectionRecord*> MenuLayout() {
  std::vector<const ProjectionRecord*> items;
  const ProjectionRecord* previous = nullptr;
  for (const ProjectionRecord* record : ProjectionList()) {
    if (previous && previous->Group != record->Group) items.push_back(nullptr);
    items.push_back(record);
    previous = record;
  }
  items.push_back(nullptr);  // before "Exit"
  return items;
}

const std::vector<const ProjectionRecord*>& Layout() {
  static const std::vector<const ProjectionRecord*> layout = MenuLayout();
  return layout;
}

}  // namespace

std::vector<std::string> ProjectionMenuItems() {
  std::vector<std::string> items;
  for (const ProjectionRecord* record : Layout())
    items.push_back(record ? std::string(1, char(record->MenuHotLetter)) + std::string(record->MenuItem)
                           : std::string());
  items.push_back(std::string(1, char(2)) + "Exit");
  return items;
}

int ProjectionMenuExitItem() { return int(Layout().size()) + 1; }

const ProjectionRecord* ProjectionAtMenuItem(int item) {
  const std::vector<const ProjectionRecord*>& layout = Layout();
  if (item < 1 || item > int(layout.size())) return nullptr;
  return layout[size_t(item - 1)];
}

void EditMapBoundaries(Program& p) {
  EditMapParameters(p, Mode::GridValues);
  if (UsesStandardParallels(p.Design.Projection)) EditStandardParallels(p);
}

void EditStandardParallels(Program& p) {
  EditMapParameters(p, Mode::StdParallels);
}

void ChooseProjection(Program& p, const ProjectionRecord& projection) {
  // One of the thirteen takes the place of a catalogue projection.
  p.Design.Catalogue = CatalogueChoice{};
  p.Design.ProjectionTitle = std::string(projection.Title);
  p.Design.Projection = projection.Code;
  EditMapBoundaries(p);
}

}  // namespace klux
