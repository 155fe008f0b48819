/*
 * Writes the polygons as WKT in a CSV file and has ogr2ogr turn that into the shapefile.
 */
#include "support/IslandsLayer.h"

#include "support/GdalReading.h"

wxString WriteIslandsLayer(const TempFolder& folder) {
  const wxString csv = folder.Write("islands.csv",
                                    "ID,WKT\n"
                                    "1,\"MULTIPOLYGON (((30 0,31 0,31 1,30 1,30 0)),"
                                    "((0 0,10 0,10 10,0 10,0 0),(6 6,8 6,8 8,6 8,6 6)))\"\n"
                                    "2,\"POLYGON ((14 0,18 0,18 4,14 4,14 0))\"\n"
                                    "3,\"POLYGON ((-10 0,-6 0,-6 4,-10 4,-10 0))\"\n");
  // The open options keep the WKT from also becoming a text field, and let ID be read as a number,
  // not as text.
  RunOgr2ogr({"-f", "ESRI Shapefile", "-nlt", "MULTIPOLYGON", "-oo", "KEEP_GEOM_COLUMNS=NO", "-oo",
              "AUTODETECT_TYPE=YES", folder.Path("islands.shp"), csv});
  return folder.Path("islands.shp");
}
