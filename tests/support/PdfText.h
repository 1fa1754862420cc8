#pragma once

#include <QString>

namespace zelo::test {

// Whether poppler's pdftotext is installed (package poppler-utils).
bool havePdfToText();

// The text of a PDF file as pdftotext reads it (reading order, a form feed
// between pages); an empty text when the tool fails.
QString pdfText(const QString &pdfFile);

} // namespace zelo::test
