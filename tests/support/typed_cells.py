#!/usr/bin/python3
"""Texts that a user might type into the cells of a DBF file's table, each with what the grid is to
make of it by the rules of docs/values.md, for the tests that type them, save, and compare the
grid with GDAL's reading. The expectations come from Python's decimal numbers and calendar. The
same seed always gives the same texts.

usage: typed_cells.py SEED FILE.dbf COUNT

Prints COUNT lines, each of the index of a field, a record (from 0), the text typed, and one of:
  shows TEXT         the cell shows TEXT ("" for an empty cell), and nothing is said
  limit TEXT HELD    the field holds no number as far from zero: the cell shows TEXT, and a notice
                     names HELD, as the field holds it
  kept               the cell keeps what it showed, and an error says so
  text               a text, in one of several scripts: shown as typed, unless its field is too
                     short for it, which a notice tells
Every field has some, and every kind of text comes up.
"""

import calendar
import random
import re
import struct
import sys
from decimal import ROUND_HALF_UP, Decimal, getcontext

# A number as the grid takes it, between blanks: what the C++ library reads as a double.
REAL = re.compile(r"[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][-+]?[0-9]+)?")
WHOLE = re.compile(r"[+-]?[0-9]+")
INT64 = (-2**63, 2**63 - 1)
# Enough for every digit that a field holds, and more.
getcontext().prec = 100
# Slips of the fingers, none of which is a number.
SLIPS = ["12..5", "-", "1e", ".", "+", "1e+", "--1", "1.2.3", "1-", "+-3", "e5", "5e-", ". 5"]
SCRIPTS = [
    "abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-.,'",
    "àáâãäåæçèéêëìíîïðñòóôõöøùúûüýþÿßÀÉÖÜ",
    "ąćęłńóśźżĄĆĘŁŃŚŹŻčďěňřšťůž",
    "абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЭЮЯ",
    "αβγδεζηθικλμνξοπρστυφχψωάέήίόύώΑΒΓΔΘΛΞΠΣΦΨΩ",
    "北京上海广州深圳平山台县市区省东南西中国人民",
    "東京都大阪府京都市北海道さくらカタカナ",
    "서울특별시부산광역시대구인천광주",
    "😀🌍🚀",
]


def fields_of(path):
    """The fields of a DBF file: name, type, length and decimals; and its number of records."""
    with open(path, "rb") as file:
        header = file.read(32)
        records = struct.unpack("<I", header[4:8])[0]
        header_length = struct.unpack("<H", header[8:10])[0]
        fields = []
        while file.tell() + 32 <= header_length:
            descriptor = file.read(32)
            if descriptor[0] == 0x0D:
                break
            fields.append((descriptor[11:12].decode("latin-1"), descriptor[16], descriptor[17]))
        return fields, records


def fixed(number, decimals):
    """With exactly that many decimals, rounded half away from zero; zero has no sign."""
    rounded = number.quantize(Decimal(1).scaleb(-decimals), rounding=ROUND_HALF_UP)
    if rounded == 0:
        rounded = abs(rounded)
    return f"{rounded:f}"


def limit(negative, length):
    if not negative:
        return "9" * length
    return "-" + "9" * (length - 1) if length > 1 else "0"


def real_outcome(text, length, decimals):
    if not text.strip():
        return ["shows", ""]
    if not REAL.fullmatch(text.strip()):
        return ["kept"]
    number = Decimal(text.strip())
    for places in range(decimals, -1, -1):
        held = fixed(number, places)
        if len(held) <= length:
            return ["shows", fixed(Decimal(held), decimals)]
    held = limit(number < 0, length)
    return ["limit", fixed(Decimal(held), decimals), held]


def integer_outcome(text, length):
    if not text.strip():
        return ["shows", ""]
    if not WHOLE.fullmatch(text.strip()):
        return ["kept"]
    number = int(text.strip())
    negative = number < 0
    beyond_int64 = not INT64[0] <= number <= INT64[1]
    if beyond_int64 and length - negative >= 19:
        return ["kept"]
    number = max(INT64[0], min(INT64[1], number))
    if len(str(number)) > length:
        return ["limit", limit(negative, length), limit(negative, length)]
    return ["shows", str(number)]


def date_outcome(text):
    text = text.strip()
    if not text:
        return ["shows", ""]
    match = re.fullmatch(r"([0-9]{4})([-/ ]?)([0-9]{2})\2([0-9]{2})", text)
    if not match:
        return ["kept"]
    year, month, day = int(match[1]), int(match[3]), int(match[4])
    # Eight zeros are a missing date, as GDAL writes one.
    if (year, month, day) == (0, 0, 0):
        return ["shows", ""]
    if not (1 <= month <= 12 and 1 <= year and 1 <= day <= calendar.monthrange(year, month)[1]):
        return ["kept"]
    return ["shows", f"{year:04d} {month:02d} {day:02d}"]


def digits(rng, count):
    return "".join(rng.choice("0123456789") for _ in range(count))


def whole_part(rng, count):
    return str(rng.randint(1, 9)) + digits(rng, count - 1) if count else "0"


def sign(rng):
    return rng.choice(["", "", "-", "+"]) if rng.random() < 0.5 else ""


def typed_real(rng, length, decimals):
    room = max(length - decimals - 2, 0)
    kind = rng.choice(["longer", "half", "exponent", "wide", "huge", "many digits", "blank", "slip"])
    if kind == "longer":
        return sign(rng) + whole_part(rng, rng.randint(0, room)) + "." + digits(
            rng, decimals + rng.randint(1, 4))
    if kind == "half":
        return sign(rng) + whole_part(rng, rng.randint(0, room)) + "." + digits(rng, decimals) + "5"
    if kind == "exponent":
        mantissa = str(rng.randint(1, 9)) + "." + digits(rng, rng.randint(0, 4))
        return sign(rng) + mantissa + rng.choice("eE") + str(rng.randint(-decimals - 2, room))
    if kind == "wide":
        return sign(rng) + whole_part(rng, length - decimals + rng.randint(-1, 2)) + "." + digits(
            rng, rng.randint(0, decimals + 1))
    if kind == "huge":
        return sign(rng) + rng.choice(["1e23", "9.99e30", "123456789012345678901234567890"])
    if kind == "many digits":
        return sign(rng) + whole_part(rng, rng.randint(1, 12)) + "." + digits(rng, 20)
    if kind == "blank":
        return rng.choice(["", " ", "   "])
    return rng.choice(SLIPS)


def typed_integer(rng, length):
    kind = rng.choice(["fits", "2^63", "beyond", "wide", "blank", "slip"])
    if kind == "fits":
        return sign(rng) + whole_part(rng, rng.randint(1, max(length - 1, 1)))
    if kind == "2^63":
        return str(rng.choice([2**63 - 1, 2**63, -2**63, -2**63 - 1, 2**63 - rng.randint(1, 1000)]))
    if kind == "beyond":
        return rng.choice(["", "-"]) + whole_part(rng, rng.randint(20, 24))
    if kind == "wide":
        return sign(rng) + whole_part(rng, length + rng.randint(0, 2))
    if kind == "blank":
        return rng.choice(["", "  "])
    return rng.choice(["-", "--5", "1-", "+", "1 2", "5-5", "1.5", "12..5", "1e3"])


def typed_date(rng):
    year = rng.randint(1600, 2400)
    month = rng.randint(1, 12)
    day = rng.randint(1, calendar.monthrange(year, month)[1])
    kind = rng.choice(["day", "day", "leap", "no day", "bad form", "none", "blank"])
    if kind == "leap":
        year, month, day = rng.choice([2000, 2024, 1600, 1900, 2021, 2100]), 2, 29
    elif kind == "no day":
        month, day = rng.choice([(13, 1), (0, 10), (4, 31), (6, 0), (12, 32), (2, 30)])
    elif kind == "bad form":
        return rng.choice([f"{year}-{month}-{day}", f"{year}-{month:02d}/{day:02d}",
                           f"{day:02d}.{month:02d}.{year}", f"{year}{month:02d}{day:02d}0",
                           "5 March", "0"])
    elif kind == "none":
        return "00000000"
    elif kind == "blank":
        return rng.choice(["", "   "])
    separator = rng.choice(["", "-", "/", " "])
    return f"{year:04d}{separator}{month:02d}{separator}{day:02d}"


def typed_text(rng, length):
    script = rng.choice(SCRIPTS)
    text = "".join(rng.choice(script) for _ in range(rng.randint(1, max(length // 2, 1) + 2)))
    return text.strip() or "x"


def main():
    seed, path, count = int(sys.argv[1]), sys.argv[2], int(sys.argv[3])
    rng = random.Random(seed)
    fields, records = fields_of(path)
    for line in range(count):
        # Each field in turn, so that every one has some.
        index = line % len(fields)
        kind, length, decimals = fields[index]
        record = rng.randrange(records)
        if kind in "NF" and decimals > 0:
            text = typed_real(rng, length, decimals)
            outcome = real_outcome(text, length, decimals)
        elif kind in "NF":
            text = typed_integer(rng, length)
            outcome = integer_outcome(text, length)
        elif kind == "D":
            text = typed_date(rng)
            outcome = date_outcome(text)
        else:
            text = typed_text(rng, length)
            outcome = ["text"]
        sys.stdout.write("\t".join([str(index), str(record), text] + outcome) + "\n")


main()
