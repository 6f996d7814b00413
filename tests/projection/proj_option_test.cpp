// --proj's words checked before PROJ sees them: the name, the centre and PROJ's further
// parameters, and what the design sets refused.
#include "projection/proj_option.h"

#include <gtest/gtest.h>

namespace klux {
namespace {

// Each case gives the option text and what the parse must yield: the name, the centre longitude
// and latitude, and the leftover PROJ parameters. Longitudes are wrapped into one turn, so -330
// gives 30 and -180 gives 180. Parameters that are neither +proj, +lon_0 nor +lat_0 are kept in
// their given order, as "+W=0.5 +M=2" shows.
TEST(ProjOption, TakesTheNameTheCentreAndFurtherParameters) {
  struct Case {
    const char* text;
    const char* name;
    double lon, lat;
    const char* parameters;
  };
  const Case cases[] = {
      {"+proj=wintri", "wintri", 0, 0, ""},
      {"  +proj=igh_o\t+lon_0=-160  ", "igh_o", -160, 0, ""},
      {"+lat_0=45 +proj=moll +lon_0=-330", "moll", 30, 45, ""},
      {"+proj=wintri +lon_0=-180", "wintri", 180, 0, ""},
      {"+proj=wintri +lat_1=50.5 +lon_0=10", "wintri", 10, 0, "+lat_1=50.5"},
      {"+proj=hammer +W=0.5 +M=2", "hammer", 0, 0, "+W=0.5 +M=2"},
      {"+proj=laea +lat_0=-90", "laea", 0, -90, ""},
  };
  for (const Case& c : cases) {
    CatalogueChoice choice;
    // ParseProjOption returns an empty string on success and the message otherwise. ASSERT ends
    // the case on a message, because the fields checked below would mean nothing then.
    ASSERT_EQ(ParseProjOption(c.text, choice), "") << c.text;
    EXPECT_EQ(choice.Name, c.name) << c.text;
    EXPECT_EQ(choice.CentralMeridian, c.lon) << c.text;
    EXPECT_EQ(choice.CentreLatitude, c.lat) << c.text;
    EXPECT_EQ(choice.Parameters, c.parameters) << c.text;
    CatalogueChoice again;
    // Writing the choice back as text and parsing it again must give an equal choice. This relies
    // on CatalogueChoice's operator== and on ProjOptionText printing what the parser accepts.
    ASSERT_EQ(ParseProjOption(ProjOptionText(choice), again), "") << ProjOptionText(choice);
    EXPECT_EQ(again, choice) << ProjOptionText(choice);
  }
}

TEST(ProjOption, RefusesWhatIsNoProjectionOrIsTheDesigns) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"", "it names no projection: give +proj=NAME"},
      {"+lon_0=10", "it names no projection: give +proj=NAME"},
      {"wintri", "\"wintri\" is no PROJ parameter: they are +NAME=VALUE"},
      {"+proj=", "+proj needs the name of a projection"},
      {"+proj=win/tri", "the value of +proj holds a character PROJ's parameters never hold"},
      {"+proj=wintri +proj=moll", "+proj is given twice"},
      {"+proj=wintri +lon_0=east", "+lon_0 needs degrees from -360 to 360"},
      {"+proj=wintri +lon_0=400", "+lon_0 needs degrees from -360 to 360"},
      {"+proj=wintri +lat_0=90.5", "+lat_0 needs degrees from -90 to 90"},
      {"+proj=wintri +lat_0=nan", "+lat_0 needs degrees from -90 to 90"},
      {"+proj=wintri +R=1", "+R is the design's to set, not PROJ's: leave it out"},
      {"+proj=wintri +ellps=WGS84", "+ellps is the design's to set, not PROJ's: leave it out"},
      {"+proj=wintri +x_0=100", "+x_0 is the design's to set, not PROJ's: leave it out"},
      {"+proj=wintri +o_proj=moll", "+o_proj is the design's to set, not PROJ's: leave it out"},
      {"+proj=wintri +nadgrids=@null", "the value of +nadgrids holds a character PROJ's parameters never hold"},
      {"+proj=wintri +=3", "\"+=3\" has no parameter name"},
      {"+proj=wintri +la-t=3", "\"+la-t=3\" is no PROJ parameter"},
  };
  for (const Case& c : cases) {
    // The choice starts with a marked name so that the check below can see that a refused text
    // leaves the choice as it was.
    CatalogueChoice choice{"unchanged", "", 1, 2};
    // The whole message is compared, so rewording any error means changing these cases too.
    EXPECT_EQ(ParseProjOption(c.text, choice), c.error) << c.text;
    EXPECT_EQ(choice.Name, "unchanged") << c.text;
  }
}

}  // namespace
}  // namespace klux
