// Writes a question bank into Exam.db and renders its media beside it.
#pragma once

#include "BankSource.h"

#include <QString>

namespace Bank {

// Creates a fresh database at `dbPath` (replacing any file there only when writing succeeded)
// with the five tables, the indexes and the sources' rows. Titles are enciphered.
// Throws DbError or ConvertError.
void writeDatabase(const Sources& sources, const QString& dbPath);

// Renders bank/pictures/*.svg to upload/*.jpg and copies bank/flash/NAME.html to
// flash/NAME.html and flash/NAMEx.html, both folders beside the database.
// Returns false (with problems reported) when a source cannot be rendered or copied.
bool writeMedia(const QString& bankFolder, const QString& outFolder, const ProblemSink& problems);

// Renders an SVG icon to a square transparent PNG of `size` pixels (the program's icon in the
// sizes a desktop theme wants). False when the SVG cannot be read or the PNG written.
bool renderIcon(const QString& svgPath, int size, const QString& pngPath);

} // namespace Bank
