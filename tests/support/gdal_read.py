#!/usr/bin/python3
"""Prints a layer or table as GDAL reads it, for the tests that check what other programs see.

usage: gdal_read.py [--shapes] [--exact-reals] [--open-option NAME=VALUE]...
                    [--within XMIN YMIN XMAX YMAX] FILE

One line a fact, its words separated by tabs; in a word a backslash, tab, line feed and carriage
return are written as \\\\, \\t, \\n and \\r, and a null cell as \\N alone:
  layer    geometry type, number of features
  encoding the code page that GDAL read the texts in ("" when it took them as they are)
  crs      AUTHORITY:CODE when GDAL knows one, else the WKT; "" when the layer has none
  field    name, type (Integer, Integer64, Real, String, Date, ...), width, precision
  row      the cells of one feature as GDAL gives them as text; with --exact-reals, a real
           with the fewest digits that read back as the double that GDAL holds; with --within,
           only the features that GDAL finds in that box, as a query in space asks for them
  shape    that feature's geometry as WKT (with --shapes)
  message  a warning or error that GDAL reported while reading
"""

import sys

from osgeo import gdal, ogr

messages = []


def escape(text):
    if text is None:
        return "\\N"
    return (text.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n")
            .replace("\r", "\\r"))


def emit(*words):
    sys.stdout.write("\t".join(escape(str(w)) if w is not None else "\\N" for w in words) + "\n")


def on_error(level, number, text):
    if level >= gdal.CE_Warning:
        messages.append(text)


def main(argv):
    shapes = False
    exact_reals = False
    options = []
    box = None
    args = argv[1:]
    while args and args[0].startswith("--"):
        flag = args.pop(0)
        if flag == "--shapes":
            shapes = True
        elif flag == "--exact-reals":
            exact_reals = True
        elif flag == "--open-option":
            options.append(args.pop(0))
        elif flag == "--within":
            box = [float(args.pop(0)) for _ in range(4)]
        else:
            raise SystemExit("unknown option " + flag)
    if len(args) != 1:
        raise SystemExit(__doc__)
    # A name or text that is no UTF-8 is passed on byte for byte.
    sys.stdout.reconfigure(errors="surrogateescape")
    gdal.PushErrorHandler(on_error)
    gdal.UseExceptions()
    source = gdal.OpenEx(args[0], gdal.OF_VECTOR, open_options=options)
    layer = source.GetLayer(0)
    if box is not None:
        layer.SetSpatialFilterRect(*box)
    emit("layer", ogr.GeometryTypeToName(layer.GetGeomType()), layer.GetFeatureCount())

    metadata = layer.GetMetadata_Dict("SHAPEFILE") or {}
    emit("encoding", metadata.get("SOURCE_ENCODING", ""))

    reference = layer.GetSpatialRef()
    crs = ""
    if reference is not None:
        reference.AutoIdentifyEPSG()
        name, code = reference.GetAuthorityName(None), reference.GetAuthorityCode(None)
        crs = f"{name}:{code}" if name and code else reference.ExportToWkt()
    emit("crs", crs)

    definition = layer.GetLayerDefn()
    for i in range(definition.GetFieldCount()):
        field = definition.GetFieldDefn(i)
        emit("field", field.GetName(), ogr.GetFieldTypeName(field.GetType()), field.GetWidth(),
             field.GetPrecision())

    for feature in layer:
        cells = []
        for i in range(definition.GetFieldCount()):
            set_ = feature.IsFieldSetAndNotNull(i)
            if not set_:
                cells.append(None)
            elif exact_reals and definition.GetFieldDefn(i).GetType() == ogr.OFTReal:
                cells.append(repr(feature.GetFieldAsDouble(i)))
            else:
                cells.append(feature.GetFieldAsString(i))
        emit("row", *cells)
        if shapes:
            geometry = feature.GetGeometryRef()
            emit("shape", geometry.ExportToIsoWkt() if geometry is not None else None)

    for text in messages:
        emit("message", text)


if __name__ == "__main__":
    main(sys.argv)
