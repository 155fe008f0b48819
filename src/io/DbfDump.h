#pragma once

#include <iosfwd>

class DbfFileReader;

// A table as text, for diagnosis.

void PrintHeader(const DbfFileReader& table, std::ostream& out);
void PrintFieldDesc(const DbfFileReader& table, int field, std::ostream& out);
void PrintColumn(const DbfFileReader& table, int field, std::ostream& out);
