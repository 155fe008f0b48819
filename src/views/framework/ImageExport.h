#pragma once

#include <wx/bitmap.h>
#include <wx/string.h>

class Project;
class TemplateCanvas;

/// Asks for a file, proposing `name`, and saves the canvas as BMP, PNG or SVG. The type that the
/// user chose decides the extension, whatever was typed. The files of `project` are refused.
void ExportImage(TemplateCanvas& canvas, const Project& project, const wxString& name);

void CopyToClipboard(const wxBitmap& picture);
