#!/usr/bin/python3
"""Writes a random table as other programs write them, for the tests that compare our reading and
writing with theirs. The same seed always gives the same table.

usage: generated_tables.py layer SEED CODE_PAGE FOLDER
       generated_tables.py unnamed SEED CODE_PAGE FOLDER
       generated_tables.py csv SEED QUOTING FOLDER

layer: FOLDER/t.shp, a layer of points written by GDAL in CODE_PAGE (CP936, EUC-KR, UTF-8, ...),
named in its .cpg by one of the names that GDAL writes for it, or in byte 29 of its header, or for
UTF-8 in neither, as R's foreign::write.dbf leaves it. Its fields: ID (1, 2, ...), texts and field
names drawn from the whole code page (in one table of five from ASCII alone), some of them cut at a
byte count as other writers cut them, whole numbers around 2^31, 2^53 and 2^63, reals of 1 to 17
digits, dates, and missing cells. Prints:
  declared  how the code page is named: "cpg" or "byte 29" and the name, or "none"
  typed     the index of a text field, and a text that fills it in the code page, as a user might
            type one: of characters that GDAL wrote and read back in it
  other script  the index of a text field, and a text of other scripts, which the code page
            cannot hold, and which the field holds in UTF-8 (but for UTF-8 and GB18030, which
            hold them all, and in which the field holds it)
What the layer holds is what GDAL reads of it.

unnamed: the same layer of a CODE_PAGE other than UTF-8 without its .cpg, as R's foreign::write.dbf
leaves a table in the system's code page and as a layer comes that is passed on without it. Typed
texts fill their field in UTF-8.

csv: FOLDER/t.csv, written by Python's csv module with QUOTING (MINIMAL, ALL or NONNUMERIC), with a
first line of names. Prints what the file holds by the rules of docs/values.md, a line a fact, its
words separated by tabs and escaped as gdal_read.py escapes them:
  column  the name as written; the name that it is to have, and "replaced" where that is made
          for a name that no field could have or that a column before it has ("" else); its type
          (integer, real or string); for a column of numbers that falls to texts, the first of its
          cells that is none and its record, from 1 ("" and 0 for a column that does not fall); how
          many of its bare NAs are missing values, and the record of the first (0 for none); and
          how many of its numbers a double holds only rounded, the first of them and the nearest
          that a double holds, in the fewest digits that read back ("" for none)
  row     the cells of one record: a number as written, a text as it is to be shown, \\N for a
          missing number
"""

import csv
import datetime
import decimal
import os
import random
import re
import subprocess
import sys
import unicodedata

from osgeo import gdal, ogr

# The language driver byte that names each code page, where one does.
LANGUAGE_DRIVERS = {"CP936": 77, "CP949": 78, "CP950": 79, "CP932": 19, "CP1251": 201,
                    "CP1252": 3, "ISO-8859-1": 87}

# The names of each code page that GDAL's ENCODING option writes into a .cpg as it is given them,
# and that GDAL and the system's converter both know it by.
SPELLINGS = {
    "CP936": ["CP936", "936", "GBK"],
    "CP949": ["CP949", "949", "UHC"],
    "CP950": ["CP950", "950"],
    "CP932": ["CP932", "932"],
    "CP1251": ["CP1251", "1251", "ANSI 1251", "WINDOWS-1251"],
    "CP1252": ["CP1252", "1252", "WINDOWS-1252"],
    "CP1253": ["CP1253", "1253", "WINDOWS-1253"],
    "ISO-8859-1": ["ISO-8859-1", "88591", "8859-1", "ISO8859-1", "LATIN1"],
    "UTF-8": ["UTF-8", "UTF8"],
    "EUC-KR": ["EUC-KR", "euckr", "EUCKR", "CSEUCKR"],
    "GB2312": ["GB2312", "EUC-CN", "EUCCN", "csGB2312"],
    "EUC-JP": ["EUC-JP", "eucJP", "EUCJP"],
    "GB18030": ["GB18030"],
    "KOI8-R": ["KOI8-R", "koi8r", "CSKOI8R"],
    "ISO-8859-2": ["ISO-8859-2", "88592", "ISO8859-2", "ISO_8859-2"],
    "ISO-8859-5": ["ISO-8859-5", "88595", "ISO8859-5", "ISO_8859-5"],
    "ISO-8859-7": ["ISO-8859-7", "88597", "ISO8859-7", "ISO_8859-7"],
}


def codec(code_page):
    """Python's name of the code page."""
    return code_page.lower().replace("iso-8859-1", "latin-1")


def escape(text):
    if text is None:
        return "\\N"
    return (text.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n")
            .replace("\r", "\\r"))


def emit(*words):
    sys.stdout.write("\t".join(escape(w) for w in words) + "\n")


def printable(char):
    return unicodedata.category(char)[0] not in "CZ" or char == " "


def repertoire(code_page):
    """Every character that the code page holds in one or two bytes, and in EUC-JP in three, other
    than controls and blanks other than ' '."""
    if code_page == "UTF-8":
        return None
    sequences = [bytes([first]) for first in range(0x20, 0x100)]
    sequences += [bytes([first, second]) for first in range(0x80, 0x100)
                  for second in range(0x40, 0x100)]
    if code_page == "EUC-JP":
        sequences += [bytes([0x8F, second, third]) for second in range(0xA1, 0xFF)
                      for third in range(0xA1, 0xFF)]
    chars = set()
    for sequence in sequences:
        try:
            text = sequence.decode(codec(code_page))
        except UnicodeDecodeError:
            continue
        if len(text) == 1 and printable(text):
            chars.add(text)
    return sorted(chars)


def any_character(rng):
    """Of all of Unicode that a text may hold, beyond the first plane too."""
    while True:
        point = rng.choice([rng.randrange(0x20, 0x800), rng.randrange(0x800, 0x10000),
                            rng.randrange(0x10000, 0x30000)])
        char = chr(point)
        if printable(char):
            return char


class Texts:
    def __init__(self, code_page, rng):
        self.rng = rng
        self.chars = repertoire(code_page)
        # GB18030 holds all of Unicode, most of it in four bytes.
        self.all_too = code_page == "GB18030"
        self.ascii_only = False

    def char(self):
        if self.ascii_only or self.rng.random() < 0.2:
            return chr(self.rng.randrange(0x21, 0x7F))
        if self.all_too and self.rng.random() < 0.3:
            return any_character(self.rng)
        return self.rng.choice(self.chars) if self.chars else any_character(self.rng)

    def text_over(self, code_page, most_bytes):
        """A text that may take more bytes than `most_bytes` in the code page, as GDAL then cuts
        it."""
        text = ""
        target = most_bytes + self.rng.randint(-8, 8)
        while len(text.encode(codec(code_page), "replace")) < target:
            text += self.char()
        return text

    def text(self, most):
        return "".join(self.char() for _ in range(self.rng.randint(1, most)))

    def name(self):
        # Longer than the 10 bytes of a name, now and then, which GDAL then cuts. No writer starts
        # or ends one with a blank, and GDAL reads no name with a double quote from a CSV file,
        # nor one quoted for its comma where a backslash comes before the closing quote: it takes
        # the two for a quote within the name.
        while True:
            name = self.char() + "".join(self.char() for _ in range(self.rng.randint(0, 6)))
            if name.strip() == name and '"' not in name and not ("," in name and "\\" in name):
                return name


def whole_number(rng, around=None):
    around = around or rng.choice([2**31, 2**53, 2**63])
    number = around - rng.randint(1, 1000) if around == 2**63 else around + rng.randint(-1000, 1000)
    return number if rng.random() < 0.5 else -number


def real_number(rng):
    """A real of 1 to 17 significant digits, as a text and as its double."""
    digits = rng.randint(1, 17)
    mantissa = "".join(rng.choice("0123456789") for _ in range(digits)).lstrip("0") or "0"
    point = rng.randint(0, min(len(mantissa), 8))
    text = mantissa[:len(mantissa) - point] or "0"
    if point:
        text += "." + mantissa[len(mantissa) - point:]
    return ("-" if rng.random() < 0.3 else "") + text


def layer(seed, code_page, folder, unnamed=False):
    rng = random.Random(seed)
    texts = Texts(code_page, rng)
    if code_page == "UTF-8":
        declared = rng.choice(["cpg", "none"])
    elif code_page in LANGUAGE_DRIVERS:
        declared = rng.choice(["cpg", "byte 29"])
    else:
        declared = "cpg"
    if unnamed:
        declared = "cpg"
    # As many layers are, of English names: the texts that a user types are then the only ones
    # beyond ASCII.
    texts.ascii_only = rng.random() < 0.2
    encoding = {"cpg": rng.choice(SPELLINGS[code_page]),
                "byte 29": f"LDID/{LANGUAGE_DRIVERS.get(code_page)}", "none": ""}[declared]

    gdal.UseExceptions()
    gdal.PushErrorHandler("CPLQuietErrorHandler")
    source = ogr.GetDriverByName("ESRI Shapefile").CreateDataSource(folder + "/t.shp")
    target = source.CreateLayer("t", geom_type=ogr.wkbPoint, options=[f"ENCODING={encoding}"])
    num_records = rng.randint(2, 6)

    fields = [("ID", ogr.OFTInteger, 6, 0, lambda row: row + 1)]
    for _ in range(rng.randint(1, 3)):
        fields.append((texts.name(), ogr.OFTString, 0, 0, lambda row: texts.text(8)))
    if rng.random() < 0.5:
        # Texts around the 254 bytes that GDAL cuts a text to, inside a character or not.
        fields.append((texts.name(), ogr.OFTString, 0, 0,
                       lambda row: texts.text_over("UTF-8" if declared == "none" else code_page,
                                                   254)))
    cut_texts = {}
    cut_field = len(fields)
    if declared == "none":
        # As R's foreign::write.dbf cuts a UTF-8 text that is too long for its field: at a byte
        # count, inside a character. GDAL writes whole characters, and the bytes are cut after.
        width = rng.randint(4, 20)

        def cut(row):
            whole = texts.text(width).encode()
            if len(whole) > width:
                cut_texts[row] = whole[:width]
            return whole[:width].decode("utf-8", "ignore")
        fields.append((texts.name(), ogr.OFTString, width, 0, cut))
    for _ in range(rng.randint(1, 2)):
        # GDAL reads a field of more than 18 digits as reals, as it must one of 19.
        around = rng.choice([2**31, 2**53, 2**63])
        fields.append((texts.name(), ogr.OFTInteger64, 20 if around == 2**63 else 18, 0,
                       lambda row, around=around: whole_number(rng, around)))
    for _ in range(rng.randint(1, 2)):
        fields.append((texts.name(), ogr.OFTReal, 24, rng.randint(1, 15),
                       lambda row: float(real_number(rng))))
    fields.append((texts.name(), ogr.OFTDate, 0, 0,
                   lambda row: datetime.date(1900, 1, 1) + datetime.timedelta(rng.randrange(70000))))

    for name, kind, width, precision, _ in fields:
        definition = ogr.FieldDefn(name, kind)
        if width:
            definition.SetWidth(width)
            definition.SetPrecision(precision)
        target.CreateField(definition)
    for row in range(num_records):
        feature = ogr.Feature(target.GetLayerDefn())
        for index, (_, kind, width, _, value) in enumerate(fields):
            cell = value(row)
            if index > 0 and rng.random() < 0.15:
                feature.SetFieldNull(index)
            elif kind == ogr.OFTDate:
                feature.SetField(index, cell.year, cell.month, cell.day, 0, 0, 0, 0)
            else:
                feature.SetField(index, cell)
        point = ogr.Geometry(ogr.wkbPoint)
        point.AddPoint_2D(500000 + rng.uniform(0, 1000), 4500000 + rng.uniform(0, 1000))
        feature.SetGeometry(point)
        target.CreateFeature(feature)
    source = None
    if cut_texts:
        cut_cells(folder + "/t.dbf", cut_field, cut_texts)
    if unnamed:
        unnamed_layer(folder, code_page, rng, texts)
        return
    emit("declared", declared if declared == "none" else f"{declared} {encoding}")
    emit_typed(folder + "/t.shp", "UTF-8" if declared == "none" else code_page, rng,
               page_chars=page_chars(texts, code_page))


def unnamed_layer(folder, code_page, rng, texts):
    """The layer without its .cpg, as R's foreign::write.dbf leaves a table of the system's code
    page, and as a layer comes that is passed on without it: the texts that GDAL wrote in the page
    are bytes of no page named. Those that a user types are measured in UTF-8."""
    os.remove(folder + "/t.cpg")
    with open(folder + "/t.dbf", "r+b") as file:
        file.seek(29)
        file.write(b"\0")
    emit("declared", "none")
    emit_typed(folder + "/t.shp", "UTF-8", rng, ["ENCODING=" + code_page],
               page_chars(texts, code_page))


def page_chars(texts, code_page):
    """For a layer of ASCII alone, the characters of its code page that a user may type: those that
    the system's converter, which GDAL and we use, writes and reads back as Python does."""
    if not texts.ascii_only:
        return []
    if not texts.chars:
        return list(OTHER_SCRIPTS)
    lines = "\n".join(texts.chars).encode()
    written = subprocess.run(["iconv", "-c", "-f", "UTF-8", "-t", code_page], input=lines,
                             capture_output=True).stdout
    back = subprocess.run(["iconv", "-f", code_page, "-t", "UTF-8"], input=written,
                          capture_output=True, check=True).stdout.decode().split("\n")
    return [char for char, read in zip(texts.chars, back) if char == read and char != " "]


def cut_cells(path, field, texts):
    """Writes the bytes of `texts`, by record, into that field of the DBF file."""
    with open(path, "r+b") as file:
        dbf = bytearray(file.read())
        header_length = int.from_bytes(dbf[8:10], "little")
        record_length = int.from_bytes(dbf[10:12], "little")
        offset = 1 + sum(dbf[32 + 32 * i + 16] for i in range(field))
        width = dbf[32 + 32 * field + 16]
        for record, text in texts.items():
            start = header_length + record * record_length + offset
            dbf[start:start + width] = text.ljust(width, b" ")
        file.seek(0)
        file.write(dbf)


# Characters of several scripts, for a text that a user types in another script than the layer's.
OTHER_SCRIPTS = ("\u0141\u00f3d\u017a\u0105\u011b\u0152\u0391\u03bb\u03c9\u0416\u044f"
                 "\u05d0\u0628\u0e01\u4e2d\u6587\uac00\ud55c\u3042\u30a2\U0001f600")


def emit_typed(path, code_page, rng, open_options=(), page_chars=()):
    """For each text field, a text that fills it in the code page, as a user might type one, of
    characters that GDAL has written and read back in it, or of `page_chars` where it wrote none
    beyond ASCII; and one of those other scripts that the code page cannot hold, and that the field
    holds in UTF-8, but for UTF-8 and GB18030, which hold them all, and in which the field holds
    it."""
    source = gdal.OpenEx(path, gdal.OF_VECTOR, open_options=list(open_options))
    table = source.GetLayer(0)
    definition = table.GetLayerDefn()
    chars = sorted({char for feature in table for i in range(definition.GetFieldCount())
                    if definition.GetFieldDefn(i).GetType() == ogr.OFTString
                    for char in (feature.GetFieldAsString(i) or "") if printable(char) and
                    char != " " and not 0xDC80 <= ord(char) <= 0xDCFF} | set(page_chars))
    for i in range(definition.GetFieldCount()):
        field = definition.GetFieldDefn(i)
        if field.GetType() != ogr.OFTString or not chars:
            continue
        typed = ""
        while True:
            fitting = [char for char in chars
                       if len((typed + char).encode(codec(code_page))) <= field.GetWidth()]
            if not fitting:
                break
            typed += rng.choice(fitting)
        emit("typed", str(i), typed)
        foreign = [char for char in OTHER_SCRIPTS if not encodes(char, codec(code_page))]
        # A code page that holds them all, as GB18030 does, keeps them, in bytes of its own.
        measure = "utf-8" if foreign else codec(code_page)
        other = ""
        for _ in range(rng.randint(1, 4)):
            char = rng.choice(foreign or OTHER_SCRIPTS)
            if len((other + char).encode(measure)) <= field.GetWidth():
                other += char
        if other:
            emit("other script", str(i), other)


def encodes(char, codec):
    try:
        char.encode(codec)
        return codec != "utf-8"
    except UnicodeEncodeError:
        return False


# By the rules of docs/values.md.
WHOLE = re.compile(r"-?[0-9]+")
REAL = re.compile(r"-?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][-+]?[0-9]+)?")
FIELD_NAME = re.compile(r"[A-Za-z][A-Za-z0-9_]{0,9}")
# How writers write a missing value: Python's None, an empty text, R's NA, a float's nan, the text
# of None, and a spreadsheet's N/A.
MISSING = [None, "", "NA", float("nan"), "None", "N/A"]


def csv_cells(rng, kind, num_records, quoting):
    """The values of a column as a program hands them to the csv module."""
    as_texts = rng.random() < 0.3  # as a spreadsheet or a program that reads texts hands them on
    values = []
    for _ in range(num_records):
        if rng.random() < 0.2:
            # A code beside a text in quotes would be a text of its own.
            codes_missing = [None, ""] + (["NA"] if quoting == "MINIMAL" else [])
            values.append(rng.choice(MISSING if kind != "code" else codes_missing))
        elif kind == "integer":
            number = whole_number(rng) if rng.random() < 0.5 else rng.randint(-99999, 99999)
            values.append(str(number) if as_texts else number)
        elif kind == "real":
            text = real_number(rng) if rng.random() < 0.5 else repr(rng.uniform(-1e6, 1e6))
            values.append(text if as_texts else float(text))
        elif kind == "code":
            values.append("0" + str(rng.randint(0, 99999)).zfill(rng.randint(1, 5)))
        else:
            values.append("".join(rng.choice("abcdefghijklmnopqrstuvwxyz ,\"'")
                                  for _ in range(rng.randint(1, 8))).strip() or "x")
    return values


def csv_name(rng, taken):
    if rng.random() < 0.3:
        # As a spreadsheet names its columns.
        words = ["Median", "Income", "County", "Name", "Pct", "White", "pop", "Rate"]
        return rng.choice(words) + rng.choice([" ", ".", ". "]) + rng.choice(words)
    first = rng.choice("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")
    rest = "".join(rng.choice("ABCXYZabcxyz0123456789_") for _ in range(rng.randint(0, 9)))
    return first + rest


def written_cells(path):
    """Each record of the file as (text, in quotes) pairs, as the file has them."""
    records = []
    with open(path, newline="", encoding="utf-8") as file:
        for line in file.read().splitlines()[1:]:
            cells = []
            for match in re.finditer(r'("(?:[^"]|"")*"|[^,]*)(,|$)', line):
                word = match.group(1)
                if word.startswith('"'):
                    cells.append((word[1:-1].replace('""', '"'), True))
                else:
                    cells.append((word, False))
                if match.group(2) == "":
                    break
            records.append(cells)
    return records


def shown_as_another(text):
    """Whether a double shows the number that the text writes as another: with the fewest digits
    that read back as it, which 9007199254740993 and 3.14159265358979323846 have not."""
    return decimal.Decimal(text) != decimal.Decimal(repr(float(text)))


def expected_column(cells, every_cell_quoted):
    """The type of a column, how each cell is shown, the first cell that is no number where the
    column falls to texts (and its index), and whether its bare NAs are missing values. A number
    in quotes is told of only where every cell of the file is quoted: beside bare cells, quotes mark
    a text."""
    def missing(cell):
        text, quoted = cell
        return text.strip() == "" or (text == "NA" and not quoted)

    held = [cell for cell in cells if not missing(cell)]
    # A column of missing cells alone holds whole numbers.
    if all(WHOLE.fullmatch(text) for text, _ in held):
        if not any(len(text.lstrip("-")) > 1 and text.lstrip("-")[0] == "0" for text, _ in held):
            return "integer", [None if missing(cell) else cell[0] for cell in cells], "", -1, True
        # Codes such as 01001; a bare NA beside them is a missing text.
        return "string", ["" if missing(cell) else cell[0] for cell in cells], "", -1, True
    # A whole number that a double shows as another keeps the column texts.
    if held and all(REAL.fullmatch(text) for text, _ in held) and not any(
            WHOLE.fullmatch(text) and shown_as_another(text) for text, _ in held):
        return "real", [None if missing(cell) else cell[0] for cell in cells], "", -1, True
    # Beside bare texts a bare NA is the text NA; beside texts that are all in quotes, none.
    all_quoted = all(quoted for _, quoted in held)
    shown = ["" if cell[0].strip() == "" or (all_quoted and missing(cell)) else cell[0]
             for cell in cells]
    counted = [text for text, quoted in held if every_cell_quoted or not quoted]
    none = [row for row, cell in enumerate(cells)
            if not missing(cell) and not REAL.fullmatch(cell[0])]
    if not none or not any(REAL.fullmatch(text) for text in counted):
        return "string", shown, "", -1, all_quoted
    # The cell that no column of numbers holds: a bare NA is a missing number to it.
    return "string", shown, cells[none[0]][0].strip(), none[0], all_quoted


def csv_table(seed, quoting, folder):
    rng = random.Random(seed)
    num_records = rng.randint(1, 6)
    kinds = [rng.choice(["integer", "real", "code", "text"]) for _ in range(rng.randint(1, 5))]
    names = []
    for _ in kinds:
        names.append(csv_name(rng, names))
    columns = [csv_cells(rng, kind, num_records, quoting) for kind in kinds]
    path = folder + "/t.csv"
    with open(path, "w", newline="", encoding="utf-8") as file:
        writer = csv.writer(file, quoting=getattr(csv, "QUOTE_" + quoting))
        writer.writerow(names)
        for row in range(num_records):
            writer.writerow([column[row] for column in columns])

    records = written_cells(path)
    every_cell_quoted = all(quoted for record in records for _, quoted in record)
    shown_rows = [[] for _ in records]
    field_names = [name.strip().upper() for name in names]
    for index, name in enumerate(field_names):
        if not FIELD_NAME.fullmatch(name) or name in field_names[:index]:
            field_names[index] = ""
    # Each of the others is the first free of VAR_1, VAR_2, ...
    taken = set(field_names)
    counter = 0
    for index, name in enumerate(names):
        cells = [record[index] for record in records]
        kind, shown, first, first_row, na_missing = expected_column(cells, every_cell_quoted)
        field_name = field_names[index]
        replaced = ""
        if not field_name:
            while not field_name or field_name in taken:
                counter += 1
                field_name = f"VAR_{counter}"
            taken.add(field_name)
            # A column without a name, as R writes that of its row names, has none to tell of.
            replaced = "replaced" if name.strip() else ""
        bare_na = [row for row, (text, quoted) in enumerate(cells)
                   if text == "NA" and not quoted] if na_missing else []
        rounded = [cell[0] for cell in cells if kind == "real" and cell[0].strip() and
                   not (cell[0] == "NA" and not cell[1]) and shown_as_another(cell[0])]
        emit("column", name, field_name, replaced, kind, first, str(first_row + 1),
             str(len(bare_na)), str(bare_na[0] + 1 if bare_na else 0), str(len(rounded)),
             rounded[0] if rounded else "", repr(float(rounded[0])) if rounded else "")
        for row, cell in enumerate(shown):
            shown_rows[row].append(cell)
    for cells in shown_rows:
        emit("row", *cells)


def main(argv):
    if len(argv) != 5 or argv[1] not in ("layer", "unnamed", "csv"):
        raise SystemExit(__doc__)
    kind, seed, choice, folder = argv[1:]
    if kind == "unnamed":
        layer(int(seed), choice, folder, unnamed=True)
    else:
        (layer if kind == "layer" else csv_table)(int(seed), choice, folder)


if __name__ == "__main__":
    main(sys.argv)
